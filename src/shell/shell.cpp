// The program's outermost loop: menu turns and game turns, each driven by a message pump
// that draws one frame whenever no window event is waiting (there is no frame limiter).
#include "shell/shell.h"

#include "platform/platform_events.h"
#include "platform/platform_window.h"
#include "shell/command_line.h"
#include "shell/data_check.h"
#include "shell/menu_turn.h"
#include "shell/shell_state.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"

namespace {

// Pumps window events; whenever none is waiting, calls `frame` and stops on its first
// non-zero result, which it stores in `frameResult`. True when a quit message ended the
// pump instead, with its exit code in `exitCode`.
template <typename FrameFunction>
bool PumpUntilFrameEnds(FrameFunction frame, int& exitCode, uint8_t& frameResult) {
  for (;;) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind != PLATFORM_EVENT_KIND::NONE) {
      if (MainWindowProc(event, exitCode)) return true;
      continue;
    }
    frameResult = frame();
    if (frameResult != 0) return false;
  }
}

}  // namespace

int RunGame(const SHELL_OPTIONS& options) {
  g_menuEntryCode = 6;
  if (!CheckDataDirectory()) return 1;
  if (!CreateMainWindow(options.fullScreen)) return 1;
  if (!StartSystems()) return ShutDown(1);

  for (;;) {
    MENU_RESULT result{};
    int exitCode = 0;
    if (RunMenuTurn(g_menuEntryCode, result, exitCode)) return exitCode;
    if (result.kind == MENU_QUIT) {
      return ShutDown(0);
    }

    g_gamePhase = GAME_PHASE_GAME;
    if (!EnterGame(result.kind, result.parameter)) {
      // The session already took itself down; no window event may end it a second time.
      g_gamePhase = GAME_PHASE_BETWEEN;
      return ShutDown(1);
    }
    uint8_t frameResult = 0;
    if (PumpUntilFrameEnds(GameFrame, exitCode, frameResult)) return exitCode;
    g_menuEntryCode = frameResult;

    if (g_input && g_input->Mouse()) g_input->Mouse()->Unfreeze();
    g_gamePhase = GAME_PHASE_MENU;
  }
}

int ShutDown(int exitCode) {
  StopSystems();
  PlatformDestroyWindow();
  return exitCode;
}
