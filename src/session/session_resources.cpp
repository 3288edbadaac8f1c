#include "session/session_resources.h"

#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "net/network_game.h"
#include "session/game_session.h"
#include "sys/settings.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"
#include "text/text_library.h"
#include "view/gfx_tables.h"
#include "view/terrain_renderer.h"
#include "view/view_session.h"
#include "world/definitions/definitions.h"
#include "world/definitions/pattern_table.h"

#include <cstdio>

TEXT_LIBRARY* g_gameText = nullptr;
GFX_BOB_LIST* g_guiSprites = nullptr;
GFX_BOB* g_guiPictures[GUI_PICTURES] = {};
GFX_FONT* g_fontGame = nullptr;
GFX_FONT* g_fontMini = nullptr;
GFX_FONT* g_fontAntiqua = nullptr;
GFX_FONT* g_fontOutline = nullptr;
GFX_FONT* g_fontGrey = nullptr;
GFX_FONT* g_fontMetal = nullptr;
GFX_PALETTE* g_gamePalette = nullptr;

int32_t g_hostEndRequest = 0;
int32_t g_hostEndPending = 0;

namespace {

SessionRenderCallback g_renderCallback = nullptr;
SessionInputCallback g_inputCallback = nullptr;
SessionLeaveCallback g_leaveCallback = nullptr;

struct FONT_SLOT {
  GFX_FONT** font;
  const char* file;
};
const FONT_SLOT kGameFonts[] = {
    {&g_fontGame, "data\\gfx\\fonts\\game.fnt"},       {&g_fontMini, "data\\gfx\\fonts\\mini.fnt"},
    {&g_fontAntiqua, "data\\gfx\\fonts\\antiqua.fnt"}, {&g_fontOutline, "data\\gfx\\fonts\\outline.fnt"},
    {&g_fontGrey, "data\\gfx\\fonts\\grey.fnt"},       {&g_fontMetal, "data\\gfx\\fonts\\metal.fnt"},
};

// The graphics tables for the PALETTE setting: texture pages, shade table, the game
// palette (with its colour cycling) and the player remaps.
void CreateGraphicsTables() {
  g_gfxTables = new GFX_TABLES();
  g_gfxTables->Create(static_cast<uint8_t>(g_settings.palette));
  g_gamePalette = g_gfxTables->palette;
}

// The terrain renderer of the main view, drawing from the graphics tables.
void CreateTerrainRenderer() {
  g_terrainRenderer = new GFX_TERRAIN_RENDERER();
  const RECT view{MAIN_VIEW_LEFT, MAIN_VIEW_TOP, MAIN_VIEW_LEFT + MAIN_VIEW_TILES, MAIN_VIEW_TOP + MAIN_VIEW_TILES};
  g_terrainRenderer->Create(view, g_gfxTables->texturePages, g_gfxTables->shadeTable);
}

template <typename T>
void DeleteAndClear(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

void LoadResourcesBeforeWorld() {
  // The graphics tables for the PALETTE setting come first.
  CreateGraphicsTables();
  LoadMapElementTypesFile();
  LoadTerrainPatternFile();
  g_gameText = new TEXT_LIBRARY();
  g_gameText->LoadFile("data\\misc\\text.lib");
  g_guiSprites = new GFX_BOB_LIST();
  g_guiSprites->LoadFile("data\\gfx\\res\\gui.rx");
  for (int i = 0; i < GUI_PICTURES; ++i) g_guiPictures[i] = g_guiSprites->Get(i);
  if (g_input && g_input->Mouse() && g_guiPictures[0]) g_input->Mouse()->SetCursor(g_guiPictures[0]);
}

void LoadResourcesAfterWorld() {
  CreateTerrainRenderer();
  // The map object renderer (whose house pack the world's build-up pictures read) and the
  // minimap.
  CreateViewResources();
  for (const FONT_SLOT& slot : kGameFonts) {
    *slot.font = new GFX_FONT();
    (*slot.font)->LoadFile(slot.file);
  }
  // The in-game desktop, the mouse command mode and the message store follow once they
  // exist; then the palette goes to the display.
  if (g_display && g_gamePalette) g_display->SetPalette(*g_gamePalette);
  if (g_input) g_input->Poll();
}

void ReleaseSessionResources() {
  // Release every resource still held (a reset after a failed start included), so nothing
  // stale survives into the next session.
  if (g_input && g_input->Mouse() && g_guiPictures[0]) g_input->Mouse()->SetCursor(nullptr);
  for (GFX_BOB*& picture : g_guiPictures) picture = nullptr;
  DeleteAndClear(g_guiSprites);
  for (const FONT_SLOT& slot : kGameFonts) DeleteAndClear(*slot.font);
  DeleteAndClear(g_gameText);
  // The renderers go before the graphics tables they draw from; the palette is theirs.
  ReleaseViewResources();
  DeleteAndClear(g_terrainRenderer);
  g_gamePalette = nullptr;
  DeleteAndClear(g_gfxTables);
}

void ApplySessionColours() {
  if (!g_gfxTables) return;
  g_gfxTables->BuildRemaps();
  g_gfxTables->SetPlayerColours();
  if (g_display && g_gamePalette) g_display->SetPalette(*g_gamePalette);
}

void ResetSessionSideState() {
  g_hostEndRequest = 0;
  g_hostEndPending = 0;
}

void SessionPaletteColours(uint8_t colours[768]) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t grey[3] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    const uint8_t* rgb = g_gamePalette ? g_gamePalette->Entry(i) : grey;
    for (int c = 0; c < 3; ++c) colours[i * 3 + c] = rgb[c];
  }
}

const uint8_t* SessionShadeRemap(int index) {
  if (!g_gfxTables || index < 0 || index >= GFX_TABLES::kShadeRowCount) return nullptr;
  return g_gfxTables->shadeRows[index];
}

void SetSessionRenderCallback(SessionRenderCallback callback) { g_renderCallback = callback; }

void PresentGameFrame() {
  if (g_display && g_renderCallback) g_display->Present(g_renderCallback);
}

void PollGameInput() {
  if (g_input) g_input->Poll();
}

void AdvanceColourCycling() {
  if (g_gamePalette && g_gamePalette->CycleTick() && g_display) g_display->SetPalette(*g_gamePalette);
}

void SetSessionInputCallback(SessionInputCallback callback) { g_inputCallback = callback; }

int ProcessGameInput() {
  // The in-game desktop processes the keyboard and mouse; 0 means the player quit the game.
  return g_inputCallback ? g_inputCallback() : 1;
}

void SetSessionLeaveCallback(SessionLeaveCallback callback) { g_leaveCallback = callback; }

void LeaveRunningGame() {
  if (g_leaveCallback) g_leaveCallback();
}

bool IsNetworkHost() { return NetworkGameIsHost(); }

bool RequestHostEnd() {
  if (!g_session.IsNetworkGame() || !IsNetworkHost() || g_hostEndPending) return false;
  g_hostEndRequest = 1;
  return true;
}

bool AutosaveEnabled() { return g_settings.autosave != 0; }
