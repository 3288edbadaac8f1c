// Starting and ending a game session, and the services the world and the interface reach
// through the session record.
#include <cstdio>

#include "session/game_session.h"
#include "session/session_resources.h"
#include "sys/sys_file.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// The session answers the world's calls to the screen and the speakers.
class SESSION_WORLD_EVENTS : public WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) override { g_session.PlaySoundAt(sound, x, y); }
  int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) override {
    return g_session.ShowPlayerMessage(player, text, kind, x, y);
  }
  void NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) override {
    g_session.NotifyAttack(player, group, x, y, kind);
  }
  void NotifyGroupRemoved(uint16_t group) override { g_session.NotifyGroupRemoved(group); }
};

SESSION_WORLD_EVENTS g_sessionEvents;

}  // namespace

int GAME_SESSION::Start(uint8_t kind, int32_t parameter) {
  Reset();
  g_hostEndRequest = 0;
  g_hostEndPending = 0;
  mode = kind;
  if (kind == START_MISSION) mission = static_cast<uint8_t>(parameter);
  tick = 0;
  schoolChoice = 0;
  barracksChoice = 14;
  LoadResourcesBeforeWorld();
  CreateWorld(nullptr);
  g_worldEvents = &g_sessionEvents;
  LoadResourcesAfterWorld();
  ownUnitsLost = enemyUnitsKilled = ownHousesLost = enemyHousesDestroyed = 0;
  housesBuilt = unitsTrained = waresProduced = soldiersEquipped = 0;
  return 1;
}

void GAME_SESSION::End() {
  for (NET_MESSAGE& slot : messages) slot.payload = 0;
  ReleaseSessionResources();
  ReleaseWorld();
  if (g_worldEvents == &g_sessionEvents) g_worldEvents = nullptr;
  Reset();
}

int GAME_SESSION::ReloadMap(const char* mapFile) {
  DestroyWorld();
  CreateWorld(mapFile);
  return 1;
}

int GAME_SESSION::ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t, uint8_t, uint8_t) {
  if (text == 0) return 0;
  if (player != ownPlayer) return 1;
  return 1;
}

void GAME_SESSION::NotifyAttack(uint8_t player, uint16_t, uint8_t, uint8_t, uint8_t) {
  if (player >= PLAYERS || !players[player].active) return;
}

void GAME_SESSION::NotifyGroupRemoved(uint16_t) {}

void GAME_SESSION::SaveScreenshot(const GFX_SURFACE&) { screenshotRequest = 0; }

void GAME_SESSION::PlaySoundAt(uint16_t, uint8_t, uint8_t) {}

int GAME_SESSION::SaveGame(uint8_t) { return 0; }

int GAME_SESSION::LoadGame(uint8_t) { return 0; }
