#pragma once
// MENU_RESOURCES: what the menu widgets read from the menu desktop that is running: the menu
// text library ("data\misc\setup.lib"), the five colour remap tables, the picture pack
// ("data\gfx\res\guimain.rx") and the four menu fonts. The desktop owns every one of them,
// fills a MENU_RESOURCES while it builds itself and installs it as the current one; it
// uninstalls it (null) when it is destroyed. Widgets in the desktop's tree read their text
// styles through their window chain (GUI_ELEMENT::Style); `desktop` gives the styles to
// code that runs before its window is in the tree (a list box measures its rows when it is
// created).
//
// Every look-up answers null while no menu desktop is installed or the resource is missing,
// so a widget then draws without it rather than crash.
#include <cstdint>

class GFX_BOB;
class GFX_BOB_LIST;
class GUI_DESKTOP;
struct GUI_TEXT_STYLE;
class GFX_FONT;
class TEXT_LIBRARY;

// The colour remap tables by role (256 bytes each, palette index to palette index).
constexpr int MENU_REMAP_DARKEN = 0;       // backgrounds of text views, the chat panel
constexpr int MENU_REMAP_DARK_BEVEL = 1;   // dark bevel, pressed shadow, disabled buttons
constexpr int MENU_REMAP_LIGHT_BEVEL = 2;  // light bevel
constexpr int MENU_REMAP_HOVER = 3;        // hover highlight of the buttons
constexpr int MENU_REMAP_CARET = 4;        // the caret of the text entry
constexpr int MENU_REMAP_TABLE_COUNT = 5;

// The fonts by role.
constexpr int MENU_FONT_MAIN_A = 0;    // "data\gfx\fonts\maina.fnt"
constexpr int MENU_FONT_MAIN_B = 1;    // "data\gfx\fonts\mainb.fnt"
constexpr int MENU_FONT_WON = 2;       // "data\gfx\fonts\won.fnt"
constexpr int MENU_FONT_BRIEFING = 3;  // "data\gfx\fonts\briefing.fnt"
constexpr int MENU_FONT_COUNT = 4;

struct MENU_RESOURCES {
  const TEXT_LIBRARY* texts = nullptr;
  const uint8_t* remapTables[MENU_REMAP_TABLE_COUNT] = {};
  const GFX_BOB_LIST* pictures = nullptr;
  const GFX_FONT* fonts[MENU_FONT_COUNT] = {};
  const GUI_DESKTOP* desktop = nullptr;  // the menu desktop itself, for its text styles
};

// Installs the resources of the menu desktop now running (not copied: they must outlive the
// installation); null uninstalls them.
void SetMenuResources(const MENU_RESOURCES* resources);
// The installed resources, null when none.
const MENU_RESOURCES* MenuResources();

// The text of that number in the menu text library; null without a library or a text.
const char* MenuText(uint16_t number);
// Remap table `index` (MENU_REMAP_...); null when missing or out of range.
const uint8_t* MenuRemapTable(int index);
// Picture `index` of the menu picture pack; null when missing.
const GFX_BOB* MenuPicture(int32_t index);
// Font `index` (MENU_FONT_...); null when missing or out of range.
const GFX_FONT* MenuFont(int index);
// Text style `index` of the menu desktop; null without one or out of range.
const GUI_TEXT_STYLE* MenuTextStyle(int index);
