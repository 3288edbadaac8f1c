#pragma once
// HOUSE_POOL: every building of the world, 500 HOUSE records in a RECORD_POOL, addressed by
// index. A world singleton behind g_houses (world.h).
//
// The build-up picture of a house under construction is a sprite that grows as the builder
// works; it lives beside the pool (one slot per record), the record only marks that it
// exists. Every loop over houses visits the indices 0 to the pool's highest used index.
#include <cstdint>

#include "world/houses/house.h"

#include "world/record_pool.h"

class GFX_BOB;
class SYS_FILE;

constexpr int16_t NO_HOUSE = -1;

class HOUSE_POOL {
 public:
  static constexpr uint32_t CAPACITY = 500;
  static constexpr uint32_t RECORD_SIZE = sizeof(HOUSE);

  HOUSE_POOL();
  ~HOUSE_POOL();
  HOUSE_POOL(const HOUSE_POOL&) = delete;
  HOUSE_POOL& operator=(const HOUSE_POOL&) = delete;

  // --- Pool (house_pool.cpp).
  int Init(uint32_t capacity = CAPACITY);
  // Deletes every build-up picture, then the records.
  void Free();
  // The record at `index`; no check (callers hold indices of used records).
  HOUSE* Get(int16_t index) const { return reinterpret_cast<HOUSE*>(records_->Data()) + static_cast<uint16_t>(index); }
  // True for an index of a used record (indices from commands, savegames and units). The
  // economy asks it for every house and job it walks, so it reads the record in place.
  bool IsHouse(int32_t index) const {
    return index >= 0 && static_cast<uint32_t>(index) < records_->Capacity() && Get(static_cast<int16_t>(index))->IsUsed();
  }
  bool IsOwnedBy(int32_t index, uint8_t player) const;
  uint32_t Highest() const;
  uint32_t UsedCount() const;
  const RECORD_POOL& Records() const { return *records_; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);
  static void ClearOwnFields() {}

  // The build-up picture of a house in state 1, or null.
  GFX_BOB* BuildPicture(int16_t index) const;
  void SetBuildPicture(int16_t index, GFX_BOB* picture);
  void DeleteBuildPicture(int16_t index);

  // --- Lifecycle (house_pool_lifecycle.cpp).
  int16_t CreateHouse(uint8_t x, uint8_t y, uint8_t type, uint8_t owner);
  int16_t PlaceFinishedHouse(uint8_t x, uint8_t y, uint8_t type, uint8_t owner);
  void Demolish(int16_t index);
  // Statistics uncount the site or house, then the record is released.
  void Remove(int16_t index);

  // --- Ticks (house_pool_tick.cpp).
  // Once per second of game time: every house in index order by its state.
  void Tick();
  // Every game tick: animation steps, frame sounds and ambient sounds.
  void AnimateAll();

  // --- Messages to the local player (house_pool_tick.cpp).
  void ReportMissingWorker(const HOUSE& house) const;
  void ReportStopped(const HOUSE& house) const;

  // --- Distribution (house_distribution.cpp).
  bool OfferOutput(int16_t house);
  int16_t ChooseDestination(int16_t supplier, uint8_t ware);
  void CancelJobsOfHouse(int16_t house);
  int16_t FindNearestBuildWork(uint8_t player, uint8_t x, uint8_t y);
  int16_t FindGuestHouse(uint8_t x, uint8_t y, uint8_t player) const;

  // --- Commands that reach one house (house_commands.cpp).
  void ChangeOrder(int16_t house, uint8_t player, uint8_t slot, bool up);
  void ChangeOrderBy10(int16_t house, uint8_t player, uint8_t slot, bool up);
  void SchoolTrain(uint8_t player, uint8_t unitType);
  void SchoolCancel(int16_t house);
  // A unit was removed: towers forget it as their target.
  void OnUnitRemoved(uint16_t unit);

  // --- Savegame block (house_pool.cpp): the pool stream, then one build-up picture per
  // house in state 1 in index order. A bad block is refused and the pool keeps its houses.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

 private:
  RECORD_POOL* records_;
  GFX_BOB* pictures_[CAPACITY] = {};
  const char* loadError_ = "";
};
