// A game turn: entering a game, its idle frame with pause, the two draw callbacks, leaving.
#include <cstdio>
#include <string>

#include "gfx/gfx_font.h"
#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "net/network_game.h"
#include "platform/platform_message_box.h"
#include "session/mission_start.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "shell/game_screen.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "view/view_session.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"
#include "text/text_library.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

constexpr uint8_t kScanF12 = 0x58;

int ProcessDesktopInput() { return g_gameDesktop ? g_gameDesktop->ProcessInput() : 1; }

// A mission or network map that cannot be read ends the start: the reason goes to the
// terminal and into a message box, and the game is left again.
void ReportStartFailure(const std::string& error) {
  const std::string text = "The game cannot start: " + error + ".";
  std::fprintf(stderr, "%s\n", text.c_str());
  PlatformShowMessageBox("ERROR", text.c_str());
  LeaveGame();
}

}  // namespace

int EnterGame(uint8_t kind, int32_t parameter) {
  SetSessionRenderCallback(GameRenderCallback);
  SetSessionInputCallback(ProcessDesktopInput);
  SetSessionLeaveCallback(LeaveGame);
  if (!g_session.Start(kind, parameter)) {
    g_session.End();  // releases whatever the failed start had made
    return 0;
  }
  CreateGameDesktop();
  g_scrollZoneWidth = 18;
  g_scrollZoneHeight = 18;
  BuildGameScreen();

  switch (kind) {
    case GAME_SESSION::START_MISSION: {
      std::string error;
      if (!RunMissionScript(MissionFileName(parameter), error)) {
        ReportStartFailure(error);
        return 0;
      }
      break;
    }
    case GAME_SESSION::START_LOAD:
      g_session.LoadGame(static_cast<uint8_t>(parameter));  // a failed load leaves the empty world
      break;
    case GAME_SESSION::START_NETWORK: {
      std::string error;
      if (!RunNetworkMission(error)) {
        ReportStartFailure(error);
        return 0;
      }
      break;
    }
    default:
      break;
  }
  ApplySessionColours();
  // The view starts on the local player's first store (a loaded game keeps its saved view).
  PlaceMainView(kind != GAME_SESSION::START_LOAD);
  PlaceGameScreen();
  return 1;
}

void LeaveGame() {
  // The game screen goes first: its styles and pictures belong to the session. A game left
  // during a direction drag must not leave the mouse frozen for the menu.
  DestroyGameScreen();
  if (g_input && g_input->Mouse()) g_input->Mouse()->Unfreeze();
  g_session.End();
}

uint8_t GameFrame() {
  if (!g_paused) return g_session.Frame();
  if (g_display) g_display->Present(PauseRenderCallback);
  if (g_input) {
    g_input->Poll();
    if (g_input->Keyboard() && g_input->Keyboard()->TakeTypedKey() == kScanF12) {
      g_paused = 0;
      g_session.desktopRedraw = 1;
      if (g_gameDesktop) g_gameDesktop->Invalidate();
    }
  }
  return 0;
}

namespace {

// The game layers of a frame: the minimap row, the in-game desktop's panels, the terrain
// and, when the terrain was put on the screen, the map objects with the desktop's overlay
// (message icons, help line) on top. True when any of them drew.
bool DrawGameLayers(GFX_SURFACE* surface) {
  bool drew = DrawMinimapRow(surface);
  if (g_gameDesktop && g_session.desktopRedraw) {
    g_gameDesktop->Draw(surface);
    drew = true;
  }
  ShowCommandModeOnMap();
  if (!DrawMapView(surface)) return drew;
  if (g_gameDesktop) g_gameDesktop->DrawMapOverlay(surface);
  return true;
}

}  // namespace

void GameRenderCallback(GFX_SURFACE* surface) {
  if (g_session.screenshotRequest) g_session.SaveScreenshot(*surface);
  SYS_MOUSE* mouse = g_input ? g_input->Mouse() : nullptr;
  if (mouse) mouse->RestoreUnderCursor(surface);
  DrawGameLayers(surface);
  if (mouse) {
    mouse->SaveUnderCursor(surface);
    mouse->DrawCursor(surface);
  }
}

void PauseRenderCallback(GFX_SURFACE* surface) {
  // No screenshot and no cursor; the darkened picture is made only when something new was
  // drawn, so it is not darkened again every frame.
  if (!DrawGameLayers(surface)) return;
  const RECT screen{0, 0, 800, 600};
  if (const uint8_t* darken = SessionShadeRemap(0)) surface->RemapRect(screen, darken);
  const char* notice = g_gameText ? g_gameText->GetText(302) : nullptr;
  if (notice && g_fontAntiqua) g_fontAntiqua->DrawText(surface, (800 - g_fontAntiqua->TextWidth(notice)) / 2, 294, notice);
}
