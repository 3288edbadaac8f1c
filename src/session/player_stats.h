#pragma once
// GAME_PLAYER_STATS: per player, the finished houses, construction sites and units by type,
// and which house types are released or blocked and which unit types are available. A
// world manager behind g_stats (world.h), created with the world for 8 players, kept
// current by the house, unit and barracks code, saved and loaded with the world.
//
// Building a house releases the house types that depend on it and makes unit types
// available; availability is never withdrawn.
#include <cstddef>
#include <cstdint>

class SYS_FILE;

constexpr int STATS_HOUSE_TYPES = 29;
constexpr int STATS_UNIT_TYPES = 35;
constexpr uint8_t STATS_PLAYERS = 8;

#pragma pack(push, 1)
// One player's block, 285 bytes, stored raw in savegames.
struct PLAYER_STATS {
  uint16_t houses[STATS_HOUSE_TYPES];   // 0: finished houses by type
  uint16_t sites[STATS_HOUSE_TYPES];    // 58: construction sites by type
  uint16_t totalHouses;                 // 116
  uint16_t totalSites;                  // 118
  uint16_t units[STATS_UNIT_TYPES];     // 120
  uint16_t totalUnits;                  // 190
  uint8_t released[STATS_HOUSE_TYPES];  // 192: 1 = the player may build the type
  uint8_t available[STATS_UNIT_TYPES];  // 221: unit type available
  uint8_t blocked[STATS_HOUSE_TYPES];   // 256: 1 = never released by building
};
#pragma pack(pop)
static_assert(sizeof(PLAYER_STATS) == 285);
static_assert(offsetof(PLAYER_STATS, sites) == 58);
static_assert(offsetof(PLAYER_STATS, totalHouses) == 116);
static_assert(offsetof(PLAYER_STATS, totalSites) == 118);
static_assert(offsetof(PLAYER_STATS, units) == 120);
static_assert(offsetof(PLAYER_STATS, totalUnits) == 190);
static_assert(offsetof(PLAYER_STATS, released) == 192);
static_assert(offsetof(PLAYER_STATS, available) == 221);
static_assert(offsetof(PLAYER_STATS, blocked) == 256);

class GAME_PLAYER_STATS {
 public:
  GAME_PLAYER_STATS() = default;
  ~GAME_PLAYER_STATS() { Free(); }
  GAME_PLAYER_STATS(const GAME_PLAYER_STATS&) = delete;
  GAME_PLAYER_STATS& operator=(const GAME_PLAYER_STATS&) = delete;

  // Allocates `players` blocks (at most 8) and resets them; 0 when that fails.
  int Init(uint8_t players = STATS_PLAYERS);
  void Free();
  // Every counter and flag 0 (Clear and Reset are the same here).
  void Clear() { Reset(); }
  void Reset();

  // Counting. A player or type outside the tables is ignored, and a count never goes
  // below 0.
  void OnHouseBuilt(uint8_t player, uint8_t houseType);
  void OnHouseLost(uint8_t player, uint8_t houseType);
  void OnSiteStarted(uint8_t player, uint8_t houseType);
  void OnSiteEnded(uint8_t player, uint8_t houseType);
  void OnUnitCreated(uint8_t player, uint8_t unitType);
  void OnUnitLost(uint8_t player, uint8_t unitType);
  // Every house type whose prerequisite is `builtType` and that is not blocked is released.
  void ReleaseDependents(uint8_t player, uint8_t builtType);
  // Unit types become available once the player has a finished house of one of their types.
  void UpdateUnitAvailability(uint8_t player);

  // The byte count followed by the blocks raw.
  int Save(SYS_FILE& file) const;
  // Reads a block written by Save. A block for another number of players, or a short one,
  // is refused with 0 (LoadError says why) and the statistics stay as they were.
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

  uint8_t PlayerCount() const { return count_; }
  // The player's block, or null for a player outside the table.
  PLAYER_STATS* Player(uint8_t player) const { return player < count_ ? &blocks_[player] : nullptr; }
  const PLAYER_STATS* Blocks() const { return blocks_; }

  // The house type that releases `houseType` when built, 255 none.
  static uint8_t Prerequisite(uint8_t houseType);

 private:
  uint8_t count_ = 0;
  PLAYER_STATS* blocks_ = nullptr;
  const char* loadError_ = "";
};
