#pragma once
// The small look-ups through which the in-game interface reaches the session's GUI sprite
// pack ("data\gfx\res\gui.rx"), the game text library ("data\misc\text.lib") and the
// graphics tables. Every one answers null (or an empty text) while the session has not
// loaded the resource, so widgets draw nothing rather than crash.
#include <cstdint>

struct GFX_PALETTE;
struct GFX_SURFACE;
class GFX_BOB;
class GFX_BOB_LIST;

// GUI sprites by role.
constexpr uint16_t GUI_UNIT_ICON_FIRST = 140;      // + unit type
constexpr uint16_t GUI_TILE_OVERLAY_FIRST = 250;   // + plan marker index
constexpr uint16_t GUI_HOUSE_ICON_FIRST = 300;     // + house type
constexpr uint16_t GUI_WARE_ICON_FIRST = 350;      // + ware
constexpr uint16_t GUI_UNIT_PICTURE_FIRST = 520;   // + unit type: the large portrait
// Game texts by role.
constexpr uint16_t TEXT_HOUSE_NAME_FIRST = 1;      // + house type
constexpr uint16_t TEXT_WARE_NAME_FIRST = 40;      // + ware
constexpr uint16_t TEXT_UNIT_NAME_FIRST = 70;      // + unit type

const GFX_BOB* GetGuiSprite(uint16_t index);
const GFX_BOB_LIST* GetGuiSpritePack();
const GFX_BOB* GuiWareIcon(uint8_t ware);
const GFX_BOB* GuiUnitIcon(uint8_t unitType);
const GFX_BOB* GuiUnitPicture(uint8_t unitType);
const GFX_BOB* GuiHouseIcon(uint8_t houseType);
const GFX_BOB* GuiTileOverlaySprite(uint8_t index);

// The text of that id; "" when the library or the text is missing.
const char* GetText(uint16_t id);
const char* GetHouseName(uint8_t houseType);
const char* GetWareName(uint8_t ware);
const char* GetUnitName(uint8_t unitType);

// Row n (256 entries) of the 33-row shade table; null outside the table.
const uint8_t* GetShadeRow(uint8_t n);
// The colour remap of player 0-7's units and banners; null for any other player.
const uint8_t* PlayerRemap(uint8_t player);
// The i-th of the five preset shade remaps (0 darkens strongly, 1 lightens, 2 darkens
// slightly, 3 lightens for hover, 4 darkest); null for i of 5 and more.
const uint8_t* GetGuiColour(uint8_t i);
GFX_PALETTE* GetGamePalette();

// A border along the surface: the end sprite at both ends and the middle sprite repeated
// between them, across the top at row y or down the column x.
void DrawHorizontalBorder(const GFX_SURFACE* surface, int32_t y, const GFX_BOB* middle, const GFX_BOB* end);
void DrawVerticalBorder(const GFX_SURFACE* surface, int32_t x, const GFX_BOB* middle, const GFX_BOB* end);
