/*
 * Counts each player's finished houses, sites and units in packed blocks, and sets release and
 * availability flags from the houses. Handlers reach their block through Player(), so while count_
 * is 0, before Init or after Free, they do nothing. OnHouseBuilt is the one counting event that
 * also sets flags: it counts first, then releases dependent house types and rescans the unit
 * types. Save writes the count and the raw blocks; Load fills a separate buffer and swaps it in
 * only once it is complete.
 */
#include "session/player_stats.h"

#include <cstring>

#include "sys/memory.h"
#include "sys/sys_file.h"

namespace {

// Lies outside both type ranges (0-28 and 0-34), so it equals no real type and must be tested for
// before a table entry is used as an index.
constexpr uint8_t NONE = 255;

// By house type: the type whose first finished house releases it.
constexpr uint8_t PREREQUISITES[STATS_HOUSE_TYPES] = {9,    NONE, NONE, NONE, NONE, NONE, NONE, 22,   0,    14,
                                                      NONE, 11,   NONE, 11,   27,   NONE, 8,    NONE, NONE, 0,
                                                      25,   0,    8,    NONE, 16,   16,   NONE, 13,   0};

// By unit type: the three house types of which one finished house makes it available.
constexpr uint8_t UNIT_HOUSES[STATS_UNIT_TYPES][3] = {
    {11, NONE, NONE},   {9, NONE, NONE},    {3, 4, 5},          {16, 12, NONE},   {8, 28, NONE},    {0, 19, 20},
    {7, 22, NONE},      {24, 25, NONE},     {NONE, NONE, NONE}, {11, NONE, NONE}, {14, NONE, NONE}, {2, 10, NONE},
    {1, 15, NONE},      {21, 17, NONE},     {19, NONE, NONE},   {19, 20, NONE},   {2, 10, NONE},    {19, 20, NONE},
    {2, 10, NONE},      {19, 20, NONE},     {2, 10, NONE},      {19, 20, 12},     {2, 10, 12},      {2, 10, 12},
    {NONE, NONE, NONE}, {NONE, NONE, NONE}, {NONE, NONE, NONE}, {0, 0, 0},        {0, 0, 0},        {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},        {0, 0, 0}};

// The blocks are packed at a stride of 285 bytes, so their counters are not aligned: they
// are read and written by value, never through references.
uint16_t Incremented(uint16_t count) { return count != 0xFFFF ? static_cast<uint16_t>(count + 1) : count; }
uint16_t Decremented(uint16_t count) { return count != 0 ? static_cast<uint16_t>(count - 1) : count; }

}  // namespace

int GAME_PLAYER_STATS::Init(uint8_t players) {
  Free();
  if (players > STATS_PLAYERS) players = STATS_PLAYERS;
  // One block is allocated even for 0 players, so a null pointer here means only that the
  // allocation failed.
  blocks_ = static_cast<PLAYER_STATS*>(MemAlloc(sizeof(PLAYER_STATS) * (players ? players : 1)));
  if (!blocks_) return 0;
  // Must precede Reset, which sizes its memset by count_; with the 0 left by Free nothing would be
  // cleared.
  count_ = players;
  Reset();
  return 1;
}

void GAME_PLAYER_STATS::Free() {
  MemFree(blocks_);
  blocks_ = nullptr;
  count_ = 0;
}

void GAME_PLAYER_STATS::Reset() {
  if (blocks_) std::memset(blocks_, 0, sizeof(PLAYER_STATS) * count_);
}

uint8_t GAME_PLAYER_STATS::Prerequisite(uint8_t houseType) {
  return houseType < STATS_HOUSE_TYPES ? PREREQUISITES[houseType] : NONE;
}

void GAME_PLAYER_STATS::OnHouseBuilt(uint8_t player, uint8_t houseType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats || houseType >= STATS_HOUSE_TYPES) return;
  // The count rises first because UpdateUnitAvailability looks for nonzero house counts. A first
  // house of type 0, for example, makes unit type 5 available (row 0, 19, 20) and releases house
  // types 8, 19, 21 and 28 unless they are blocked.
  stats->houses[houseType] = Incremented(stats->houses[houseType]);
  stats->totalHouses = Incremented(stats->totalHouses);
  ReleaseDependents(player, houseType);
  UpdateUnitAvailability(player);
}

void GAME_PLAYER_STATS::OnHouseLost(uint8_t player, uint8_t houseType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats || houseType >= STATS_HOUSE_TYPES) return;
  stats->houses[houseType] = Decremented(stats->houses[houseType]);
  // The type count and the total each stop at 0 separately. The flags are not recomputed, so what
  // the house released stays released.
  stats->totalHouses = Decremented(stats->totalHouses);
}

void GAME_PLAYER_STATS::OnSiteStarted(uint8_t player, uint8_t houseType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats || houseType >= STATS_HOUSE_TYPES) return;
  stats->totalSites = Incremented(stats->totalSites);
  stats->sites[houseType] = Incremented(stats->sites[houseType]);
}

// Touches the site counters only. A site that becomes a house needs this call as well as
// OnHouseBuilt, which leaves the site counters alone.
void GAME_PLAYER_STATS::OnSiteEnded(uint8_t player, uint8_t houseType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats || houseType >= STATS_HOUSE_TYPES) return;
  stats->totalSites = Decremented(stats->totalSites);
  stats->sites[houseType] = Decremented(stats->sites[houseType]);
}

void GAME_PLAYER_STATS::OnUnitCreated(uint8_t player, uint8_t unitType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats || unitType >= STATS_UNIT_TYPES) return;
  stats->units[unitType] = Incremented(stats->units[unitType]);
  stats->totalUnits = Incremented(stats->totalUnits);
}

void GAME_PLAYER_STATS::OnUnitLost(uint8_t player, uint8_t unitType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats || unitType >= STATS_UNIT_TYPES) return;
  stats->units[unitType] = Decremented(stats->units[unitType]);
  stats->totalUnits = Decremented(stats->totalUnits);
}

// Releases direct dependents only: type 11 releases 13, but 27 waits until 13 itself is built. The
// type is not range-checked here; 255 would match the entries without a prerequisite, so pass a
// real type.
void GAME_PLAYER_STATS::ReleaseDependents(uint8_t player, uint8_t builtType) {
  PLAYER_STATS* stats = Player(player);
  if (!stats) return;
  for (int type = 0; type < STATS_HOUSE_TYPES; ++type)
    if (!stats->blocked[type] && PREREQUISITES[type] == builtType) stats->released[type] = 1;
}

void GAME_PLAYER_STATS::UpdateUnitAvailability(uint8_t player) {
  PLAYER_STATS* stats = Player(player);
  if (!stats) return;
  for (int unitType = 0; unitType < STATS_UNIT_TYPES; ++unitType) {
    if (stats->available[unitType]) continue;
    for (uint8_t houseType : UNIT_HOUSES[unitType]) {
      // The NONE test has to come first, since 255 would index past the 29 house counters.
      if (houseType == NONE || stats->houses[houseType] == 0) continue;
      stats->available[unitType] = 1;
      break;
    }
  }
}

int GAME_PLAYER_STATS::Save(SYS_FILE& file) const {
  if (!file.Write(&count_, sizeof count_)) return 0;
  // With 8 players the file receives 1 + 8 * 285 = 2281 bytes; with none, just the count byte.
  return count_ == 0 || file.Write(blocks_, sizeof(PLAYER_STATS) * count_);
}

int GAME_PLAYER_STATS::Load(SYS_FILE& file) {
  uint8_t players = 0;
  if (!file.Read(&players, sizeof players)) {
    loadError_ = "the player statistics are missing";
    return 0;
  }
  if (players != STATS_PLAYERS) {
    loadError_ = "the player statistics are not for 8 players";
    return 0;
  }
  // Reading into a separate buffer leaves the current blocks untouched if the read fails.
  PLAYER_STATS* blocks = static_cast<PLAYER_STATS*>(MemAlloc(sizeof(PLAYER_STATS) * players));
  if (!blocks) {
    loadError_ = "out of memory for the player statistics";
    return 0;
  }
  if (!file.Read(blocks, sizeof(PLAYER_STATS) * players)) {
    MemFree(blocks);
    loadError_ = "the player statistics are incomplete";
    return 0;
  }
  // Frees the old blocks, so pointers obtained earlier from Player() or Blocks() are invalid after
  // a successful load.
  Free();
  blocks_ = blocks;
  count_ = players;
  loadError_ = "";
  return 1;
}
