// One main-menu turn: a menu desktop for the entry code, a message pump that runs one menu
// frame whenever no window event is waiting, and the result the menu ended with.
#include "shell/menu_turn.h"

#include "menu/main_desktop.h"
#include "platform/platform_events.h"
#include "shell/shell_state.h"

namespace {

void DestroyMenu(Z_MAIN_DESKTOP* desktop) {
  desktop->Destroy();
  g_gamePhase = GAME_PHASE_BETWEEN;
  desktop->Release();
  delete desktop;
  g_menuDesktop = nullptr;
}

}  // namespace

bool RunMenuTurn(uint8_t entryCode, MENU_RESULT& result, int& exitCode) {
  // The game phase is "menu" from the menu's start to its end (the window procedure acts
  // on it); the menu itself stays free of the shell's state.
  g_gamePhase = GAME_PHASE_MENU;
  auto* desktop = new Z_MAIN_DESKTOP();
  desktop->Init(entryCode);
  for (;;) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind != PLATFORM_EVENT_KIND::NONE) {
      if (MainWindowProc(event, exitCode)) {
        // The program ends; the menu goes with it, so nothing it holds is left behind.
        DestroyMenu(desktop);
        return true;
      }
      continue;
    }
    if (!desktop->Frame()) break;
  }
  result.kind = desktop->ResultKind();
  result.parameter = desktop->ResultParameter();
  DestroyMenu(desktop);
  return false;
}
