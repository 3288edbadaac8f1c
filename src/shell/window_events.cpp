// The window procedure: what the shell does with the window's own events.
#include "ingame/ggui_desktop.h"
#include "menu/main_desktop.h"
#include "platform/platform_events.h"
#include "session/game_session.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "sys/music.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"

namespace {

// The window is going away: leave a running game, stop the devices, close the window.
// Safe to run when some of it is gone already.
void OnWindowDestroyed() {
  if (g_gamePhase == GAME_PHASE_GAME) {
    LeaveGame();
    g_gamePhase = GAME_PHASE_BETWEEN;
  }
  ShutDown(0);
}

void OnActivate(bool active) {
  if (!active || !g_input) return;
  if (g_input->Mouse()) g_input->Mouse()->Activate(1);
  if (g_input->Keyboard()) g_input->Keyboard()->Activate(1);
}

// Losing the application's activation loses a full-screen picture (the platform marks the
// screen lost, and frames draw nothing); regaining it restores the screen and has the
// current screen drawn again in full.
void OnAppActivate(bool active) {
  if (active && g_input && g_display) g_display->RestoreSurface();
  if (!active) return;
  if (g_gamePhase == GAME_PHASE_GAME) {
    // The in-game desktop's full redraw, as the end of a pause does. A paused game draws
    // its darkened screen again.
    if (g_gameDesktop) g_gameDesktop->Invalidate();
    g_session.desktopRedraw = 1;
    if (g_paused) g_session.minimapRowMark = 1;
  }
  if (g_gamePhase == GAME_PHASE_MENU && g_menuDesktop) g_menuDesktop->OnActivate(1);
}

}  // namespace

bool MainWindowProc(const PLATFORM_EVENT& event, int& exitCode) {
  switch (event.kind) {
    case PLATFORM_EVENT_KIND::QUIT:
      // A closed window ends with 0; a posted quit with its own code. Either way the game
      // and the devices are taken down first, so nothing is left half-running.
      OnWindowDestroyed();
      exitCode = event.windowClosed ? 0 : event.exitCode;
      return true;
    case PLATFORM_EVENT_KIND::ACTIVATE: OnActivate(event.active); return false;
    case PLATFORM_EVENT_KIND::APP_ACTIVATE: OnAppActivate(event.active); return false;
    case PLATFORM_EVENT_KIND::TRACK_FINISHED:
      MUSIC::NextTrack();
      return false;
    default: return false;
  }
}
