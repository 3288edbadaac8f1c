// A game turn: entering a game, its idle frame with pause, the two draw callbacks, leaving.
#include "gfx/gfx_font.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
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
    case GAME_SESSION::START_MISSION:
      // The mission script "data\mission\mission%d.dat" fills the world here once the
      // mission reader exists; until then the mission plays on the empty 96 x 96 world.
      break;
    case GAME_SESSION::START_LOAD:
      g_session.LoadGame(static_cast<uint8_t>(parameter));  // a failed load leaves the empty world
      break;
    default:
      break;
  }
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
// any of them drew. The view draws them once it exists.
bool DrawGameLayers(GFX_SURFACE*) {
  if (g_session.minimapRowMark) g_session.minimapRowMark = 0;
  return false;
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
