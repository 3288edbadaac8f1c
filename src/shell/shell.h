#pragma once
// The program's entry and outermost loop: the one window, the platform devices, and the
// alternation of main-menu turns and game turns.
#include <cstdint>

struct GFX_SURFACE;
struct PLATFORM_EVENT;
struct SHELL_OPTIONS;

// The program: the data folder check, the window (full screen unless the options ask for a
// window), devices, then menu and game turns until the menu's quit or a quit message.
// Returns the exit code: 1 when the data folder, the window or a device is missing.
int RunGame(const SHELL_OPTIONS& options);

// The desktop's full screen or an 800 x 600 window; 1 or 0.
int CreateMainWindow(bool fullScreen);
// Reads the settings and creates the devices; 1 when display and input work.
int StartSystems();
// Deletes the devices; safe to call twice.
void StopSystems();
// StopSystems, then the window goes; returns `exitCode` for the caller to end with.
int ShutDown(int exitCode);

// Starts a session of the given kind and builds the game screen; 1 or 0.
int EnterGame(uint8_t kind, int32_t parameter);
void LeaveGame();
// One idle step of a running game: 0 go on, 1 lost or left, 2 won.
uint8_t GameFrame();

// The window procedure: acts on one window event. Returns true when the event was a quit
// message, with the exit code in `exitCode`.
bool MainWindowProc(const PLATFORM_EVENT& event, int& exitCode);

void GameRenderCallback(GFX_SURFACE* surface);
void PauseRenderCallback(GFX_SURFACE* surface);

// The result of a main-menu turn.
struct MENU_RESULT {
  uint8_t kind;       // 0 mission, 1 load a slot, 2 network game, 3 quit
  int32_t parameter;  // mission number, slot 0-9, or the network session object
};
enum : uint8_t { MENU_MISSION = 0, MENU_LOAD = 1, MENU_NETWORK = 2, MENU_QUIT = 3 };
