#pragma once
// STOCK: the wares of one storehouse, a 111-byte record of the STOCK_POOL (60 records).
// A storehouse holds any of the 27 wares in any number; the house's type area names its
// record. Savegames store it raw.
//
// Per ware, bits 0-14 of `promised` count the wares promised to delivery jobs and bit 15
// says whether the storehouse accepts deliveries of the ware. A storehouse keeps no count
// of wares on their way to it.
#include <cstddef>
#include <cstdint>

#include "world/houses/house.h"

class RECORD_POOL;
class SYS_FILE;

constexpr int16_t NO_STOCK = -1;
constexpr uint16_t STOCK_ACCEPTS = 0x8000;
constexpr uint16_t STOCK_PROMISED_MASK = 0x7FFF;

#pragma pack(push, 1)
class STOCK {
 public:
  int16_t house;                  // 0: the storehouse, -1 for a free record
  uint8_t owner;                  // 2
  uint16_t count[WARE_KINDS];     // 3
  uint16_t promised[WARE_KINDS];  // 57: bits 0-14 promised, bit 15 accepted

  bool IsUsed() const { return house != NO_STOCK; }
  void AddWare(uint8_t ware);
  bool TakeWare(uint8_t ware);
  void PromiseWare(uint8_t ware);
  void UnpromiseWare(uint8_t ware);
  // Ware numbers come from commands and scripts: one outside 0-26 reads as nothing
  // promised and not accepted, and toggling it does nothing.
  uint16_t Promised(uint8_t ware) const { return ware < WARE_KINDS ? promised[ware] & STOCK_PROMISED_MASK : 0; }
  bool Accepts(uint8_t ware) const { return ware < WARE_KINDS && (promised[ware] & STOCK_ACCEPTS) != 0; }
  void ToggleAccept(uint8_t ware) {
    if (ware < WARE_KINDS) promised[ware] ^= STOCK_ACCEPTS;
  }
};
#pragma pack(pop)

static_assert(sizeof(STOCK) == 111);
static_assert(offsetof(STOCK, owner) == 2);
static_assert(offsetof(STOCK, count) == 3);
static_assert(offsetof(STOCK, promised) == 57);

class STOCK_POOL {
 public:
  static constexpr uint32_t CAPACITY = 60;
  static constexpr uint32_t RECORD_SIZE = sizeof(STOCK);

  STOCK_POOL();
  ~STOCK_POOL();
  STOCK_POOL(const STOCK_POOL&) = delete;
  STOCK_POOL& operator=(const STOCK_POOL&) = delete;

  int Init(uint32_t capacity = CAPACITY);
  void Free();
  STOCK* Get(int16_t index) const;
  bool IsStock(int32_t index) const;
  uint32_t Highest() const;
  const RECORD_POOL& Records() const { return *records_; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);
  static void ClearOwnFields() {}

  // A new record for the storehouse `house`: every ware accepted, nothing in store.
  // NO_STOCK when all records are in use.
  int16_t Create(int16_t house);
  // Releases the record named by `index` (when not -1) and sets the field to -1.
  void Remove(int16_t& index);
  // The storehouse's house tick: one offer per ware at most, five at most in all.
  bool OfferWares(int16_t index);
  // The n-th (from 1) storehouse of `player` in index order gets `count` of `ware`.
  void AddWareToNth(uint8_t player, uint8_t ware, uint16_t count, int n);

  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

 private:
  RECORD_POOL* records_;
  const char* loadError_ = "";
};
