#pragma once
// GROUP_POOL: every military group of the world, 100 GROUP records in a RECORD_POOL, with
// the number of groups of each player and each player's round-robin cursor. A world
// singleton behind g_groups (world.h).
//
// The game tick gives one group of each active player its turn (Update), so a player with
// n groups gives each of them a turn every n ticks. Every loop over groups visits the
// indices 0 to the pool's highest used index in order.
#include <cstdint>

#include "world/groups/group.h"

class RECORD_POOL;
class SYS_FILE;
struct UNIT;

class GROUP_POOL {
 public:
  static constexpr uint32_t CAPACITY = 100;
  static constexpr uint32_t RECORD_SIZE = sizeof(GROUP);
  static constexpr int PLAYERS = 8;
  static constexpr int16_t NO_CURSOR = -1;

  GROUP_POOL();
  ~GROUP_POOL();
  GROUP_POOL(const GROUP_POOL&) = delete;
  GROUP_POOL& operator=(const GROUP_POOL&) = delete;

  // --- Pool (group_pool.cpp).
  // Counts and cursors are cleared first. 0 when the records cannot be had.
  int Init(uint32_t capacity = CAPACITY);
  void Free();
  void ResetCounters();
  // The record at `index`; no check (callers hold indices of used records).
  GROUP* Get(uint16_t index) const;
  // True for an index of a used record (indices from units, commands and savegames).
  bool IsGroup(int32_t index) const;
  // A used group of `player` (the command executor's ownership check).
  bool IsOwnGroup(int32_t index, uint8_t player) const;
  // The group the soldier names, or null when it names none that is in use.
  GROUP* GroupOf(const UNIT& unit) const;
  uint32_t Highest() const;
  uint32_t UsedCount() const;
  uint32_t Capacity() const;
  const RECORD_POOL& Records() const { return *records_; }
  uint16_t GroupCount(uint8_t player) const { return player < PLAYERS ? counts_[player] : 0; }
  int16_t Cursor(uint8_t player) const { return player < PLAYERS ? cursors_[player] : NO_CURSOR; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);

  // --- Groups coming and going (group_pool.cpp).
  // A new group of one for the soldier; its index, or -1 when no record is free.
  int16_t CreateForUnit(uint16_t unit);
  // The soldier joins the first group of its owner and soldier class that accepts it,
  // scanning in index order and counting down from the owner's group count at each
  // refusal; false when none did.
  bool JoinGroupWithRoom(uint16_t unit);
  // Releases a used group and sets `index` to -1. Members that still name the group are
  // left without one.
  void Delete(int16_t& index);
  // A soldier died: it leaves the group it names (when that group really holds it).
  void RemoveFromGroup(int16_t group, uint16_t unit);
  // A unit or a house was removed: every used group forgets it as its target.
  void OnUnitRemoved(uint16_t unit);
  void OnHouseRemoved(int16_t house);

  // --- The game tick (group_pool_update.cpp): one group per active player.
  void Update();

  // --- Savegame block (group_pool.cpp): the 8 group counts, the 8 cursors, then the pool
  // stream. A bad block is refused with 0, LoadError() says why, and the pool keeps its
  // groups.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

 private:
  // The player's cursor moved on to its next used group; false when it has none.
  bool AdvanceCursor(uint8_t player);

  RECORD_POOL* records_;
  uint16_t counts_[PLAYERS] = {};
  int16_t cursors_[PLAYERS] = {};
  const char* loadError_ = "";
};
