/*
 * Passes the simulation's notices and questions on to whichever WORLD_EVENTS object g_worldEvents
 * points at. The pointer is read afresh on each call, so an interface can be installed or taken
 * away between calls. With none installed, notices are dropped and questions get a neutral answer,
 * so the callers need no null test of their own. The distribution limits are the exception: they
 * fall back on a table of start values, which the interface's default method shares.
 */
#include "world/world_events.h"

#include "session/game_player.h"

// Nothing here deletes the object. Whoever installs one must keep it alive while the pointer names
// it.
WORLD_EVENTS* g_worldEvents = nullptr;

void WorldPlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) {
  if (g_worldEvents) g_worldEvents->PlaySoundAt(sound, x, y);
}

// Without an interface the answer is 1, the same as for a shown message, so a caller that checks
// for 0 does not take the missing screen for a failure.
int WorldShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) {
  return g_worldEvents ? g_worldEvents->ShowPlayerMessage(player, text, kind, x, y) : 1;
}

void WorldNotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) {
  if (g_worldEvents) g_worldEvents->NotifyAttack(player, group, x, y, kind);
}

void WorldNotifyGroupRemoved(uint16_t group) {
  if (g_worldEvents) g_worldEvents->NotifyGroupRemoved(group);
}

uint32_t WorldGameTick() { return g_worldEvents ? g_worldEvents->GameTick() : 0; }

bool WorldIsLocalPlayer(uint8_t player) { return g_worldEvents && g_worldEvents->IsLocalPlayer(player); }

// With 0 players, a loop over the indices below the count runs no round at all.
int WorldPlayerCount() { return g_worldEvents ? g_worldEvents->PlayerCount() : 0; }

bool WorldIsPlayerActive(uint8_t player) { return g_worldEvents && g_worldEvents->IsPlayerActive(player); }

void WorldCountUnitLost(uint8_t owner) {
  if (g_worldEvents) g_worldEvents->CountUnitLost(owner);
}

// One death makes two entries: a loss for the victim's owner and a kill for the killer's. Both
// owners are passed on unfiltered; the interface decides whose numbers it keeps.
void WorldCountUnitKilled(uint8_t victimOwner, uint8_t killerOwner) {
  if (!g_worldEvents) return;
  g_worldEvents->CountUnitLost(victimOwner);
  g_worldEvents->CountEnemyKilled(killerOwner);
}

void WorldCountHouseDestroyed(uint8_t houseOwner, uint8_t attackerOwner) {
  if (!g_worldEvents) return;
  g_worldEvents->CountHouseLost(houseOwner);
  g_worldEvents->CountHouseDestroyed(attackerOwner);
}

// The limits a new game starts with (every player alike).
static uint8_t StartDistributionLimit(uint8_t houseType, uint8_t ware) {
  // The table is filled once, on the first call: the comma expression runs SetDefaultDistribution
  // and then yields true to initialise `filled`. Later calls skip it and only read the table.
  static uint8_t startValues[GAME_PLAYER::HOUSE_TYPES][GAME_PLAYER::WARES];
  static const bool filled = (GAME_PLAYER::SetDefaultDistribution(startValues), true);
  (void)filled;
  // Tested before the table is indexed; a house type or ware beyond the table gets limit 0.
  if (houseType >= GAME_PLAYER::HOUSE_TYPES || ware >= GAME_PLAYER::WARES) return 0;
  return startValues[houseType][ware];
}

// The player is ignored because every player starts alike. An interface that does not override
// this method therefore answers just as if none were installed.
uint8_t WORLD_EVENTS::DistributionLimit(uint8_t, uint8_t houseType, uint8_t ware) {
  return StartDistributionLimit(houseType, ware);
}

uint8_t WorldDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware) {
  return g_worldEvents ? g_worldEvents->DistributionLimit(player, houseType, ware)
                       : StartDistributionLimit(houseType, ware);
}

bool WorldIsComputerPlayer(uint8_t player) { return g_worldEvents && g_worldEvents->IsComputerPlayer(player); }

// Asks in one direction only: `player`'s entry for `other`. Swapping the arguments asks for a
// different entry.
bool WorldIsAllied(uint8_t player, uint8_t other) { return g_worldEvents && g_worldEvents->IsAllied(player, other); }

void WorldCountHouseBuilt() {
  if (g_worldEvents) g_worldEvents->CountHouseBuilt();
}

void WorldRefreshMessageIcons() {
  if (g_worldEvents) g_worldEvents->RefreshMessageIcons();
}

void WorldPlayEffect(uint16_t sound) {
  if (g_worldEvents) g_worldEvents->PlayEffect(sound);
}
void WorldPlayUnitSpeech(uint8_t unitType, uint8_t speech, uint8_t x, uint8_t y) {
  if (g_worldEvents) g_worldEvents->PlayUnitSpeech(unitType, speech, x, y);
}

// The computer player notices do not test whether `player` is a computer player; they pass the
// number on as given.
void WorldComputerHouseFinished(uint8_t player, int16_t house) {
  if (g_worldEvents) g_worldEvents->ComputerHouseFinished(player, house);
}

void WorldComputerWidenArea(uint8_t player, uint8_t x, uint8_t y) {
  if (g_worldEvents) g_worldEvents->ComputerWidenArea(player, x, y);
}

void WorldComputerSiteRemoved(uint8_t player, int16_t house) {
  if (g_worldEvents) g_worldEvents->ComputerSiteRemoved(player, house);
}

void WorldComputerWorkshopLost(uint8_t player, int16_t house) {
  if (g_worldEvents) g_worldEvents->ComputerWorkshopLost(player, house);
}

// No player is passed, so the interface cannot tell whose ware it was; the caller has to decide
// whether this one counts. The same holds for trained units and equipped soldiers below.
void WorldCountWareMade() {
  if (g_worldEvents) g_worldEvents->CountWareMade();
}
void WorldCountUnitTrained() {
  if (g_worldEvents) g_worldEvents->CountUnitTrained();
}
void WorldCountSoldierEquipped() {
  if (g_worldEvents) g_worldEvents->CountSoldierEquipped();
}
// Counts of 0 or less are dropped here, so a production that yielded nothing is not announced.
void WorldWaresProduced(uint8_t player, uint8_t ware, int count) {
  if (g_worldEvents && count > 0) g_worldEvents->WaresProduced(player, ware, count);
}

void WorldAskDemolishHouse(uint8_t player, int16_t house) {
  if (g_worldEvents) g_worldEvents->AskDemolishHouse(player, house);
}
void WorldComputerRestartProject(uint8_t player, uint8_t houseType, uint8_t x, uint8_t y) {
  if (g_worldEvents) g_worldEvents->ComputerRestartProject(player, houseType, x, y);
}
void WorldComputerSetProjectHouse(uint8_t player, int16_t house) {
  if (g_worldEvents) g_worldEvents->ComputerSetProjectHouse(player, house);
}

// Without an interface the game counts as single-player.
bool WorldIsNetworkGame() { return g_worldEvents && g_worldEvents->IsNetworkGame(); }
void WorldSetDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware, uint8_t value) {
  if (g_worldEvents) g_worldEvents->SetDistributionLimit(player, houseType, ware, value);
}
void WorldSetAlliance(uint8_t player, uint8_t other, int32_t value) {
  if (g_worldEvents) g_worldEvents->SetAlliance(player, other, value);
}

void WorldPlayerLeft(uint8_t player) {
  if (g_worldEvents) g_worldEvents->PlayerLeft(player);
}
void WorldRefreshMessageWindow() {
  if (g_worldEvents) g_worldEvents->RefreshMessageWindow();
}
void WorldComputerWaresOrdered(uint8_t player, uint8_t ware, int amount) {
  if (g_worldEvents) g_worldEvents->ComputerWaresOrdered(player, ware, amount);
}
// Failures are forwarded as well as successes, so the builder learns of a refused plan through
// `placed`.
void WorldComputerPlanPlaced(uint8_t player, uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan) {
  if (g_worldEvents) g_worldEvents->ComputerPlanPlaced(player, kind, x, y, placed, plan);
}
