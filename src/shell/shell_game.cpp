// A game turn: entering a game, its idle frame with pause, the two draw callbacks, leaving.
#include <cstdio>
#include <string>

#include "gfx/gfx_font.h"
#include "platform/platform_message_box.h"
#include "session/mission_start.h"
#include "session/game_session.h"
#include "session/session_resources.h"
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

}  // namespace

int EnterGame(uint8_t kind, int32_t parameter) {
  SetSessionRenderCallback(GameRenderCallback);
  SetSessionLeaveCallback(LeaveGame);
  if (!g_session.Start(kind, parameter)) {
    g_session.End();  // releases whatever the failed start had made
    return 0;
  }
  g_scrollZoneWidth = 18;
  g_scrollZoneHeight = 18;

  // The side panel, the minimap and map view elements and the root scroll buttons of the
  // game screen are built here once the in-game interface exists. Between the space-key
  // button and the first edge button the map's light is computed for the whole map (and
  // the minimap and terrain view restart their drawing).
  if (g_map) g_map->ComputeAllLight();

  switch (kind) {
    case GAME_SESSION::START_MISSION: {
      std::string error;
      if (!RunMissionScript(MissionFileName(parameter), error)) {
        const std::string text = "The game cannot start: " + error + ".";
        std::fprintf(stderr, "%s\n", text.c_str());
        PlatformShowMessageBox("ERROR", text.c_str());
        g_session.End();
        return 0;
      }
      break;
    }
    case GAME_SESSION::START_LOAD:
      g_session.LoadGame(static_cast<uint8_t>(parameter));  // a failed load leaves the empty world
      break;
    default:
      break;
  }
  ApplySessionColours();
  // Until the in-game desktop places it, the map view stands at its desktop place with
  // the minimap in the corner, on the local player's first store (a loaded game keeps
  // its saved view).
  PlaceMainView(kind != GAME_SESSION::START_LOAD);
  return 1;
}

void LeaveGame() { g_session.End(); }

uint8_t GameFrame() {
  if (!g_paused) return g_session.Frame();
  if (g_display) g_display->Present(PauseRenderCallback);
  if (g_input) {
    g_input->Poll();
    if (g_input->Keyboard() && g_input->Keyboard()->TakeTypedKey() == kScanF12) {
      g_paused = 0;
      g_session.desktopRedraw = 1;
    }
  }
  return 0;
}

namespace {

// The game layers of a frame: the minimap row, the in-game desktop's panels, the terrain
// and, when the terrain image changed, the map objects with the overlay on top. True when
// any of them drew. The desktop's panels and the overlay follow once they exist.
bool DrawGameLayers(GFX_SURFACE* surface) { return DrawMainView(surface); }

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
