#pragma once
// MISSILE_POOL: every projectile in flight, 200 MISSILE records in a RECORD_POOL. A world
// singleton behind g_missiles (world.h), made, saved and destroyed with the other world
// managers. A projectile lives from its launch until the tick on which it arrives; its
// tick then hurts the house or the unit at the target tile.
#include <cstdint>

#include "world/missiles/arc_table.h"
#include "world/missiles/missile.h"

class RECORD_POOL;
class SYS_FILE;

constexpr int32_t NO_MISSILE = -1;

// The 8-way heading of a flight by (dx, dy) map pixels, and the steps it takes
// (missile_launch.cpp); 0 steps is too close to fly.
uint8_t MissileHeading(int32_t dx, int32_t dy);
uint16_t MissileStepCount(int32_t dx, int32_t dy);

class MISSILE_POOL {
 public:
  static constexpr uint32_t CAPACITY = 200;
  static constexpr uint32_t RECORD_SIZE = sizeof(MISSILE);

  MISSILE_POOL();
  ~MISSILE_POOL();
  MISSILE_POOL(const MISSILE_POOL&) = delete;
  MISSILE_POOL& operator=(const MISSILE_POOL&) = delete;

  // --- Pool (missile_pool.cpp).
  int Init(uint32_t capacity = CAPACITY);
  void Release();
  // The record at `index`; no check (callers hold indices Launch gave them).
  MISSILE* Get(int32_t index) const;
  bool IsMissile(int32_t index) const;
  uint32_t Highest() const;
  uint32_t UsedCount() const;
  const RECORD_POOL& Records() const { return *records_; }
  const ARC_TABLE& Arcs() const { return arcs_; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);

  // A projectile of `kind` for `owner` from tile (fromX, fromY) at tile (toX, toY), already
  // one step on its way; its index, or NO_MISSILE when the pool is full, a tile lies off
  // the map or the target is too close to fly to.
  int32_t Launch(int32_t fromX, int32_t fromY, uint8_t toX, uint8_t toY, uint8_t kind, uint8_t owner);
  // Releases the projectile and sets `index` to NO_MISSILE.
  void Remove(int32_t& index);

  // --- Flight (missile_flight.cpp): every projectile's step of this tick, in index order.
  void Tick();

  // --- Savegame block (missile_pool.cpp): the pool stream, raw. A block with a bad record
  // is refused with 0, LoadError() says why, and the pool keeps its projectiles.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

 private:
  void Arrive(MISSILE& missile);

  RECORD_POOL* records_;
  ARC_TABLE arcs_;
  const char* loadError_ = "";
};
