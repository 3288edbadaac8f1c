/*
 * Answers the world's questions and passes on its events, mostly by reading or changing g_session,
 * otherwise through the sound manager, the GUI sprites or an installed hook. Player numbers are
 * range-checked before they index the player table. The loss and kill counters and the demolish
 * question react only to the own player. That question is the one piece of state used here that
 * belongs to the object itself: it is stored by one call and collected by another.
 */
#include "session/session_world_events.h"

#include "gfx/gfx_bob_list.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "session/session_view.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"

namespace {
// Must stand first in each condition, so that the && stops before players[] is indexed out of
// range.
bool IsPlayer(uint8_t player) { return player < GAME_SESSION::PLAYERS; }
MESSAGE_WINDOW_REFRESH_HOOK g_messageWindowRefreshHook = nullptr;
}  // namespace

void SetMessageWindowRefreshHook(MESSAGE_WINDOW_REFRESH_HOOK hook) { g_messageWindowRefreshHook = hook; }

void SESSION_WORLD_EVENTS::RefreshMessageWindow() {
  // Without an installed hook the refresh is simply dropped.
  if (g_messageWindowRefreshHook) g_messageWindowRefreshHook();
}

void SESSION_WORLD_EVENTS::PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) { g_session.PlaySoundAt(sound, x, y); }

void SESSION_WORLD_EVENTS::PlayEffect(uint16_t sound) {
  if (g_soundManager) g_soundManager->PlayEffect(sound);
}

void SESSION_WORLD_EVENTS::PlayUnitSpeech(uint8_t unitType, uint8_t word, uint8_t x, uint8_t y) {
  if (!g_soundManager) return;
  // The listener stands at the centre of the main view.
  g_soundManager->listenerX = SessionViewCentreX();
  // The listener is set anew before each speech because the view may have moved since the last
  // one.
  g_soundManager->listenerY = SessionViewCentreY();
  g_soundManager->PlayUnitSpeech(unitType, word, x, y);
}

int SESSION_WORLD_EVENTS::ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) {
  return g_session.ShowPlayerMessage(player, text, kind, x, y);
}

void SESSION_WORLD_EVENTS::NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) {
  g_session.NotifyAttack(player, group, x, y, kind);
}

void SESSION_WORLD_EVENTS::NotifyGroupRemoved(uint16_t group) { g_session.NotifyGroupRemoved(group); }
uint32_t SESSION_WORLD_EVENTS::GameTick() { return g_session.tick; }
bool SESSION_WORLD_EVENTS::IsLocalPlayer(uint8_t player) { return player == g_session.ownPlayer; }

bool SESSION_WORLD_EVENTS::IsComputerPlayer(uint8_t player) {
  return IsPlayer(player) && g_session.players[player].computer != 0;
}

bool SESSION_WORLD_EVENTS::IsAllied(uint8_t player, uint8_t other) {
  // Reads one direction only: player's stance towards other, which may differ from the reverse.
  return IsPlayer(player) && IsPlayer(other) && g_session.players[player].alliance[other] != 0;
}

// This counter and the next three take no player, so every call counts; any restriction to certain
// players is up to the caller.
void SESSION_WORLD_EVENTS::CountHouseBuilt() { ++g_session.housesBuilt; }
void SESSION_WORLD_EVENTS::CountWareMade() { ++g_session.waresProduced; }
void SESSION_WORLD_EVENTS::CountUnitTrained() { ++g_session.unitsTrained; }
void SESSION_WORLD_EVENTS::CountSoldierEquipped() { ++g_session.soldiersEquipped; }
int SESSION_WORLD_EVENTS::PlayerCount() { return g_session.playerCount; }

bool SESSION_WORLD_EVENTS::IsPlayerActive(uint8_t player) {
  return IsPlayer(player) && g_session.players[player].active != 0;
}

void SESSION_WORLD_EVENTS::CountUnitLost(uint8_t owner) {
  if (owner == g_session.ownPlayer) ++g_session.ownUnitsLost;
}
void SESSION_WORLD_EVENTS::CountEnemyKilled(uint8_t killer) {
  // Only the killer is compared; whose unit died is not known here.
  if (killer == g_session.ownPlayer) ++g_session.enemyUnitsKilled;
}
void SESSION_WORLD_EVENTS::CountHouseLost(uint8_t owner) {
  if (owner == g_session.ownPlayer) ++g_session.ownHousesLost;
}
void SESSION_WORLD_EVENTS::CountHouseDestroyed(uint8_t attacker) {
  if (attacker == g_session.ownPlayer) ++g_session.enemyHousesDestroyed;
}

uint8_t SESSION_WORLD_EVENTS::DistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware) {
  // An index out of range yields 0, which the caller cannot tell from a stored limit of 0.
  if (!IsPlayer(player) || houseType >= GAME_PLAYER::HOUSE_TYPES || ware >= GAME_PLAYER::WARES) return 0;
  return g_session.players[player].distribution[houseType][ware];
}

void SESSION_WORLD_EVENTS::AskDemolishHouse(uint8_t player, int16_t house) {
  // Holds a single house: a second question before the first is taken replaces it, and those for
  // other players are ignored.
  if (player == g_session.ownPlayer) demolishQuestion_ = house;
}

int16_t SESSION_WORLD_EVENTS::TakeDemolishQuestion() {
  const int16_t house = demolishQuestion_;
  // Taking the question clears it, so each is delivered once; -1 means none is waiting.
  demolishQuestion_ = -1;
  return house;
}

const GFX_BOB* SESSION_WORLD_EVENTS::GuiSprite(uint16_t id) { return g_guiSprites ? g_guiSprites->Get(id) : nullptr; }

bool SESSION_WORLD_EVENTS::IsNetworkGame() { return g_session.IsNetworkGame(); }

void SESSION_WORLD_EVENTS::SetDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware, uint8_t value) {
  if (!IsPlayer(player) || houseType >= GAME_PLAYER::HOUSE_TYPES || ware >= GAME_PLAYER::WARES) return;
  g_session.players[player].distribution[houseType][ware] = value;
}

void SESSION_WORLD_EVENTS::SetAlliance(uint8_t player, uint8_t other, int32_t value) {
  // Sets one direction only; a mutual alliance takes a second call with the players swapped.
  if (IsPlayer(player) && IsPlayer(other)) g_session.players[player].alliance[other] = value;
}

void SESSION_WORLD_EVENTS::PlayerLeft(uint8_t player) {
  // Only the active flag is cleared; the player's alliances, distribution limits and computer flag
  // stay as they were.
  if (IsPlayer(player)) g_session.players[player].active = 0;
}
