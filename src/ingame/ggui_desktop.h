#pragma once
// GGUI_DESKTOP: the root of the game screen (800 x 600). Beside the toolkit desktop's work
// it keeps what only the game screen has: the in-game text and window styles, the help
// line at the bottom of the map, the column of twelve message icons at the map's left edge
// and the message window, the keyboard of every frame (F11 screenshot, F12 pause, arrow-key
// scrolling), and the event dispatch that turns the events of the root elements (map view,
// minimap, Space key, scroll zones, message icons and message window buttons) into work of
// the mouse command mode, the minimap's view, the alert and the chat.
//
// One instance per game session (g_gameDesktop); the shell adds the side panel, the
// minimap and map view elements, the Space key and the scroll zones to its root.
#include <cstdint>

#include "gui/gui_desktop.h"
#include "sys/sys_keyboard_keys.h"

class GUI_ELEMENT;
class G_MESSAGE_ELEMENT;
class G_MESSAGE_WINDOW_SLOT;
class G_MAP;

// Element ids of the game screen's root.
enum GGUI_ID : uint16_t {
  GID_MINIMAP = 1,
  GID_MAP = 2,
  GID_SPACE_KEY = 6,
  GID_MAP_AREA_ZONE = 18,
  GID_LEFT_ZONE = 19,
  GID_BOTTOM_RIGHT_ZONE = 26,
  GID_QUIT = 27,
  GID_MESSAGE_DELETE = 28,
  GID_CHAT_SEND = 29,
  GID_CHAT_INPUT_RESULT = 36,
  GID_MESSAGE_CLOSE = 43,
  GID_MESSAGE_GO_TO = 44,
  GID_OPEN_SECOND_ICON = 46,
  GID_FIRST_MESSAGE_ICON = 47,
};

constexpr int GGUI_TEXT_STYLES = 8;
constexpr int GGUI_WINDOW_STYLES = 6;
constexpr int MESSAGE_ICONS = 12;
constexpr uint16_t NO_MESSAGE = 0xFFFF;
// Screen layout.
constexpr int32_t MESSAGE_ICON_X = 200;
constexpr int32_t MESSAGE_ICON_WIDTH = 30;
constexpr int32_t MESSAGE_ICON_HEIGHT = 48;
constexpr int32_t MESSAGE_ICON_BOTTOM_Y = 552;  // icon 0; each further icon 48 pixels higher
constexpr int32_t MESSAGE_WINDOW_TOP = 430;
constexpr uint8_t MESSAGE_WINDOW_STYLE = 5;
// GUI sprites of the desktop background.
constexpr uint16_t GUI_DESKTOP_BACKGROUND = 403;
constexpr uint16_t GUI_MESSAGE_WINDOW_BACKGROUND = 404;
constexpr uint16_t GUI_MESSAGE_WINDOW_TOP_EDGE = 405;
// Sounds of the message window.
constexpr uint16_t SOUND_WINDOW_OPEN = 30;
constexpr uint16_t SOUND_WINDOW_CLOSE = 31;

class GGUI_DESKTOP : public GUI_DESKTOP {
 public:
  GGUI_DESKTOP() { Clear(); }
  ~GGUI_DESKTOP() override;

  // Clear; the toolkit desktop over the rect; the in-game styles; the help line and the
  // twelve message icons (icon 1 answers Return in a network game).
  void Init(int32_t x, int32_t y, int32_t width, int32_t height);
  // Flags back to their start, styles cleared, no icons, no window, no help line.
  void Clear();

  void Draw(GFX_SURFACE* surface) override;
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;
  void Invalidate() override;
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect) override;
  // After the map objects: the message window's top edge, the message icons and the help
  // line, which lie over the map.
  void DrawMapOverlay(GFX_SURFACE* surface);

  // The keyboard and the mouse of one frame; 0 once the player quit.
  int ProcessInput();

  void ShowMessageWindow(int open, uint16_t message);
  void RefreshMessageIcons();
  void UpdateMessageWindow();

  // The shell's pause flag, set on F12 outside network games.
  void SetPauseFlag(int32_t* flag) { pauseFlag_ = flag; }
  // The map view element, cut while the message window is open.
  void SetMapElement(G_MAP* map) { mapElement_ = map; }

  int QuitRequested() const { return quit_; }
  int FullRedrawPending() const { return fullRedraw_; }
  int MessageWindowOpen() const { return window_ != nullptr; }
  G_MESSAGE_WINDOW_SLOT* MessageWindow() const { return window_; }
  GUI_ELEMENT* HelpLine() const { return helpLine_; }
  uint16_t HelpShown() const { return helpShown_; }
  GUI_ELEMENT* MessageIcon(int i) const;
  // The message store index icon i shows; NO_MESSAGE for an empty or missing icon.
  uint16_t IconMessage(int i) const;

 private:
  void FillStyles();
  void CreateHelpLine();
  void CreateMessageIcons();
  void SetHelpLineText(uint16_t textId);
  void SetIconMessage(int icon, uint16_t message);
  void ScrollByArrowKeys();
  // Moves the main view (through the minimap) by a step, twice with SCROLLING on.
  void ScrollView(int32_t dx, int32_t dy);
  void TakeDemolishQuestion();
  void FollowMessageStore();
  int OnClick(uint16_t id);
  int OnRightClick(uint16_t id);
  int OnHover(uint16_t id);
  int OnMessageIcon(int icon);
  void SendChat(uint16_t id);
  void CloseMessageWindow();
  bool OverMessageIcon() const;

  int32_t quit_;
  int32_t fullRedraw_;
  GUI_ELEMENT* helpLine_;  // a G_DESKTOP_HELP_VIEW
  uint16_t helpShown_;
  G_MESSAGE_WINDOW_SLOT* window_;
  G_MESSAGE_ELEMENT* icons_[MESSAGE_ICONS];
  int32_t* pauseFlag_ = nullptr;
  G_MAP* mapElement_ = nullptr;
  uint32_t seenRunningNumber_ = 0;
  uint32_t seenMessageCount_ = 0;
};

// The in-game text styles 0-7 and window styles 0-5 for the session's fonts and palette.
void BuildInGameStyles(GUI_TEXT_STYLE textStyles[GGUI_TEXT_STYLES], GUI_WINDOW_STYLE windowStyles[GGUI_WINDOW_STYLES]);

// The session's desktop while a game runs, null otherwise.
extern GGUI_DESKTOP* g_gameDesktop;
