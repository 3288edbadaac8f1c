#pragma once
// Z_MAIN_DESKTOP: the main menu. The shell creates one for every menu phase with an entry
// code, calls Frame whenever no window event waits until it answers 0, reads the result
// (a kind and a parameter) and destroys it. Inside one phase the desktop runs a machine of
// numbered screens (0-18): each screen is built from the menu widgets, a button press
// climbs up to OnEvent as an event, which requests another screen or fills in the result
// and ends the menu.
//
// Screens: 0 main menu, 2 load, 6 credits, 7 victory, 8 defeat, 9 campaign map and
// briefing, 10 quit, 11 and 12 the two splash pictures, 13-18 the network screens (built
// by the lobby the desktop owns, menu/lobby_screens.h). 1, 3, 4 and 5 have no elements of
// their own.
#include <cstdint>

#include "gui/gui_desktop.h"
#include "menu/menu_resources.h"

class GFX_BOB;
class GFX_BOB_LIST;
class GFX_FONT;
class SYS_NET_DPLAY;
class TEXT_LIBRARY;
class Z_MAIN_LOBBY;
class Z_MAIN_SCROLL_VIEW;
class Z_MAIN_TEXT_VIEW;
struct GFX_PALETTE;

// Result kinds handed to the shell.
enum : uint8_t { MENU_RESULT_MISSION = 0, MENU_RESULT_LOAD = 1, MENU_RESULT_NETWORK = 2, MENU_RESULT_QUIT = 3 };

// Screens of the machine.
enum : uint8_t {
  MENU_SCREEN_MAIN = 0,
  MENU_SCREEN_LOAD = 2,
  MENU_SCREEN_CREDITS = 6,
  MENU_SCREEN_VICTORY = 7,
  MENU_SCREEN_DEFEAT = 8,
  MENU_SCREEN_BRIEFING = 9,
  MENU_SCREEN_QUIT = 10,
  MENU_SCREEN_PUBLISHER_SPLASH = 11,
  MENU_SCREEN_STUDIO_SPLASH = 12,
  MENU_SCREEN_PLAYER_NAME = 13,
  MENU_SCREEN_CONNECTION = 14,
  MENU_SCREEN_SETUP_ROOM = 17,
  MENU_SCREEN_LAST = 18,
};

// A splash picture stays this long (the screen moves on once the time is exceeded).
constexpr uint32_t MENU_SPLASH_MS = 3000;

// What the status line says on the lobby's screens and for the lobby's controls while the
// lobby is not part of the program.
constexpr const char* MENU_NETWORK_MISSING_TEXT = "The network game is not available in this build.";

class Z_MAIN_DESKTOP : public GUI_DESKTOP {
 public:
  Z_MAIN_DESKTOP() = default;
  // Destroy when the owner did not (nothing is left behind).
  ~Z_MAIN_DESKTOP() override;

  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;
  // Repaints the current screen's background picture inside an absolute rect.
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect) override;

  // Builds the menu: entry code 1 opens the defeat screen, 2 the victory screen, any other
  // value the publisher's splash.
  void Init(uint8_t entryCode);
  // One menu frame; 0 once the menu has ended (the result is then set).
  int Frame();
  // Releases every resource the menu holds.
  void Destroy();
  // The application was activated again: everything is drawn anew.
  void OnActivate(int active);

  void BuildScreen(uint8_t screen);
  void Update();
  void ClearScreen();
  void ResetTimer();
  // Leaves and deletes the network session object, when there is one.
  void CloseSession();
  void ClearFields();
  // Reads the five remap tables (256 bytes each, in order) from the file; a missing or
  // short file leaves the tables it does not reach as they were.
  void LoadRemapTables(const char* fileName);

  static void DrawCallback(GFX_SURFACE* surface);
  static void ClearCallback(GFX_SURFACE* surface);
  void DrawFrame(GFX_SURFACE* surface);

  uint8_t CurrentScreen() const { return currentScreen_; }
  uint8_t RequestedScreen() const { return requestedScreen_; }
  void RequestScreen(uint8_t screen) { requestedScreen_ = screen; }
  uint8_t ResultKind() const { return resultKind_; }
  int32_t ResultParameter() const { return resultParameter_; }
  int KeepRunning() const { return keepRunning_; }
  int BackgroundDirty() const { return backgroundDirty_; }
  int ScreenshotRequested() const { return screenshotRequested_; }
  const GFX_PALETTE* Palette() const { return palette_; }
  const uint8_t* RemapTable(int index) const;
  Z_MAIN_TEXT_VIEW* StatusLine() const { return statusLine_; }
  int32_t PaperX() const { return paperX_; }
  int32_t PaperY() const { return paperY_; }
  int32_t Elapsed() const { return elapsed_; }
  const GFX_BOB* QuitPicture() const { return quitPicture_; }
  Z_MAIN_LOBBY* Lobby() const { return lobby_; }

 private:
  // Screen builders.
  void BuildMainMenu();
  void BuildLoadScreen();
  void BuildCredits();
  void BuildVictoryScreen();
  void BuildDefeatScreen();
  void BuildStatisticsPanel();
  void BuildBriefing();
  void BuildQuitScreen();
  void BuildSplash(const char* paletteFile, int32_t picture);
  void BuildNetworkPlaceholder();

  struct SCREEN_CHOICES;
  void ApplyCommonTail(const SCREEN_CHOICES& choices);
  void ApplyPalette(const char* paletteFile);
  void SetTextStyles();
  void LoadResources();
  void InstallResources();
  void EndMenu() { keepRunning_ = 0; }
  void UpdateSplash(uint8_t next);
  // The background picture of the current screen into the surface at (x, y).
  void DrawScreenBackground(GFX_SURFACE* surface, int32_t x, int32_t y) const;
  void SaveRequestedScreenshot(const GFX_SURFACE& surface);
  void ShowStatus(const char* text);

  // What the id table asks for (main_desktop_ids.cpp).
  void StartMission(int32_t mission);
  void LoadSlot(int32_t slot);
  void MissionFromId(uint16_t id);
  void NextMission();
  void SkipSplash();

  uint8_t currentScreen_ = 0;
  uint8_t resultKind_ = MENU_RESULT_MISSION;
  uint8_t requestedScreen_ = 0;
  int32_t resultParameter_ = 0;
  int32_t keepRunning_ = 0;
  int32_t backgroundDirty_ = 0;
  GFX_PALETTE* palette_ = nullptr;
  GFX_FONT* fonts_[MENU_FONT_COUNT] = {};
  TEXT_LIBRARY* texts_ = nullptr;
  GFX_BOB_LIST* pictures_ = nullptr;
  SYS_NET_DPLAY* netSession_ = nullptr;  // owned; none until the lobby makes one
  Z_MAIN_LOBBY* lobby_ = nullptr;        // owned: the network screens 13-18 and their session
  Z_MAIN_TEXT_VIEW* statusLine_ = nullptr;        // view
  Z_MAIN_SCROLL_VIEW* scrollView_ = nullptr;      // view
  uint8_t* remapTables_[MENU_REMAP_TABLE_COUNT] = {};  // owned (MemAlloc), 256 bytes each
  int32_t elapsed_ = 0;
  uint32_t timerBase_ = 0;
  int32_t screenshotRequested_ = 0;
  int32_t paperX_ = 0;
  int32_t paperY_ = 0;
  GFX_BOB* quitPicture_ = nullptr;  // owned
  uint32_t splashStart_ = 0;
  MENU_RESOURCES resources_;
  bool initialised_ = false;
};

// The menu desktop that runs (null while none does); the window procedure and the widgets
// reach it here.
extern Z_MAIN_DESKTOP* g_menuDesktop;
