// Starting and ending a game session, and the services the world and the interface reach
// through the session record.
#include <cstdio>

#include "ai/ai_player.h"
#include "gfx/gfx_surface.h"
#include "gfx/pcx_writer.h"

#include "ingame/message_store.h"
#include "net/network_game.h"
#include "session/game_alert.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "session/session_view.h"
#include "session/session_world_events.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"
#include "sys/sys_file.h"
#include "text/text_library.h"
#include "world/world.h"
#include "world/world_events.h"
#include "world/map/world_map.h"

namespace {

SESSION_WORLD_EVENTS g_sessionEvents;

}  // namespace

int GAME_SESSION::Start(uint8_t kind, int32_t parameter) {
  GAME_ALERT::Clear();
  Reset();  // also clears the host end request and the host end pending flag
  mode = kind;
  if (kind == START_MISSION) mission = static_cast<uint8_t>(parameter);
  tick = 0;
  schoolChoice = 0;
  barracksChoice = 14;
  LoadResourcesBeforeWorld();
  g_messageStore.Create(MESSAGE_STORE::CAPACITY);
  CreateWorld(nullptr);
  g_worldEvents = &g_sessionEvents;
  LoadResourcesAfterWorld();
  if (kind == START_NETWORK && !StartNetworkGame()) return 0;
  ownUnitsLost = enemyUnitsKilled = ownHousesLost = enemyHousesDestroyed = 0;
  housesBuilt = unitsTrained = waresProduced = soldiersEquipped = 0;
  return 1;
}

void GAME_SESSION::End() {
  EndNetworkGame();  // the worker stops before anything it uses goes
  ReleaseSessionResources();
  ReleaseWorld();
  g_messageStore.Free();
  if (g_worldEvents == &g_sessionEvents) g_worldEvents = nullptr;
  Reset();
}

int GAME_SESSION::ReloadMap(const char* mapFile) {
  // A map file that cannot be read must not cost the running world: try it first.
  // A map that cannot be read fails the mission's start (0); the world stays as it was.
  WORLD_MAP probe;
  if (!probe.LoadFile(mapFile)) {
    std::fprintf(stderr, "Map \"%s\" refused: %s.\n", mapFile ? mapFile : "",
                 probe.LoadError() ? probe.LoadError() : "unreadable");
    return 0;
  }
  probe.Destroy();
  DestroyWorld();
  CreateWorld(mapFile);
  // The minimap is rebuilt, the view placed and the terrain redrawn by PlaceMainView once
  // the script or the load is done; the hovered tile is reset with the in-game desktop.
  return 1;
}

int GAME_SESSION::ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) {
  if (text == 0) return 0;
  if (player != ownPlayer) return 1;
  // The desktop's icons follow the store at its next input pass; the callers play the sound.
  const char* message = g_gameText ? g_gameText->GetText(text) : nullptr;
  return g_messageStore.AddAt(message ? message : "", kind, x, y) != MESSAGE_STORE::NONE ? 1 : 0;
}

void GAME_SESSION::NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) {
  if (player >= PLAYERS || !players[player].active) return;
  if (players[player].computer) {
    if (AI_PLAYER* computer = AiPlayerOf(player)) computer->OnAttacked(group, x, y);
    return;
  }
  if (player == ownPlayer) GAME_ALERT::Raise(kind, x, y);
}

void GAME_SESSION::NotifyGroupRemoved(uint16_t group) {
  for (uint8_t p = 0; p < PLAYERS; ++p) {
    if (!players[p].active || !players[p].computer) continue;
    if (AI_PLAYER* computer = AiPlayerOf(p)) computer->OnGroupRemoved(group);
  }
}

void GAME_SESSION::SaveScreenshot(const GFX_SURFACE& surface) {
  screenshotRequest = 0;
  // The first name whose file is missing or empty; the search ends at 999, the last name
  // with three digits, so a full directory never loops or produces a longer name.
  char name[16];
  for (int n = 0; n <= 999; ++n) {
    std::snprintf(name, sizeof name, "shot%.3d.pcx", n);
    SYS_FILE probe;
    if (!probe.Open(name)) continue;
    if (probe.Size() != 0) continue;
    probe.Close();  // deletes the empty file again
    uint8_t colours[768];
    SessionPaletteColours(colours);
    PcxWriteScreenshot(name, surface, colours);
    return;
  }
}

void GAME_SESSION::PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) {
  if (!g_map || g_map->IsEmpty() || !g_map->IsInside(x, y)) return;
  if (ownPlayer >= PLAYERS || !g_map->Tile(x, y)->IsExplored(ownPlayer)) return;
  if (!g_soundManager) return;
  // The listener stands at the centre of the main view.
  g_soundManager->listenerX = SessionViewCentreX();
  g_soundManager->listenerY = SessionViewCentreY();
  g_soundManager->PlayEffectAt(sound, x, y);
}
