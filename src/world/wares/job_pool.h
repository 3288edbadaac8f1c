#pragma once
// JOB: one pending movement of a ware, or one request for a worker, a 10-byte record of the
// JOB_POOL (3000 records). Savegames store it raw.
//
// Kinds: 0 a delivery from a supplier house to a destination house, 1 a house asking for a
// worker of a unit type, 2 a ware wanted at a map tile, 3 food for a soldier.
// States: 4 open (no supplier yet), 1 supplier known and waiting for a carrier, 2 a carrier
// walking to the supplier, 0 the ware being carried to its destination.
#include <cstddef>
#include <cstdint>

class RECORD_POOL;
class SYS_FILE;

constexpr int16_t NO_JOB = -1;

enum JOB_KIND : uint8_t {
  JK_DELIVERY = 0,
  JK_WORKER_REQUEST = 1,
  JK_SITE_DEMAND = 2,
  JK_SOLDIER_FOOD = 3,
  JK_FREE = 255
};

enum JOB_STATE : uint8_t {
  JS_CARRIED = 0,
  JS_WAITING = 1,
  JS_FETCHING = 2,
  JS_OPEN = 4
};

// Start age of jobs served before all others (worker requests, food, guest-house deliveries).
constexpr uint16_t JOB_AGE_URGENT = 0xF000;
constexpr uint16_t JOB_AGE_MAX = 0xFFFF;

#pragma pack(push, 1)
struct JOB {
  uint8_t state;   // 0: JOB_STATE
  int16_t holder;  // 1: the supplying house, -1 none
  int16_t owner;   // 3: destination house (0), requesting house (1), soldier (3); x, y for kind 2
  uint8_t player;  // 5
  uint8_t kind;    // 6: JOB_KIND
  uint8_t ware;    // 7: ware, or the unit type wanted (kind 1)
  uint16_t age;    // 8: grows while the job waits

  bool IsUsed() const { return kind != JK_FREE; }
  uint8_t TargetX() const { return static_cast<uint8_t>(owner & 0xFF); }
  uint8_t TargetY() const { return static_cast<uint8_t>((owner >> 8) & 0xFF); }
  // Ages saturate: a job never wraps back to young.
  void Age() {
    if (age < JOB_AGE_MAX) ++age;
  }
};
#pragma pack(pop)

static_assert(sizeof(JOB) == 10);
static_assert(offsetof(JOB, holder) == 1);
static_assert(offsetof(JOB, owner) == 3);
static_assert(offsetof(JOB, player) == 5);
static_assert(offsetof(JOB, kind) == 6);
static_assert(offsetof(JOB, ware) == 7);
static_assert(offsetof(JOB, age) == 8);

// One entry of the list of oldest deliveries handed to idle serfs.
struct JOB_LIST_ENTRY {
  int16_t job;   // -1 empty
  uint16_t age;
  uint8_t x;     // the supplier's front tile
  uint8_t y;
};

class JOB_POOL {
 public:
  static constexpr uint32_t CAPACITY = 3000;
  static constexpr uint32_t RECORD_SIZE = sizeof(JOB);
  static constexpr int UNIT_TYPES = 35;

  JOB_POOL();
  ~JOB_POOL();
  JOB_POOL(const JOB_POOL&) = delete;
  JOB_POOL& operator=(const JOB_POOL&) = delete;

  // --- Pool (job_pool.cpp).
  int Init(uint32_t capacity = CAPACITY);
  void Free();
  JOB* Get(int16_t index) const;
  bool IsJob(int32_t index) const;
  uint32_t Highest() const;
  const RECORD_POOL& Records() const { return *records_; }
  static int IsUsed(const void* record);
  static void ClearRecord(void* record);
  static void ResetExtra() {}
  // Frees the record and sets the index to -1.
  void Release(int16_t& index);
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

  // --- Creation (job_pool.cpp). Each returns the job, or -1 when the pool is full.
  int16_t CreateRecord(int16_t holder, int16_t ownerHouse);
  int16_t AddDelivery(int16_t supplier, int16_t destination, uint8_t ware);
  int16_t AddWorkerRequest(int16_t house, uint8_t unitType);
  int16_t AddSiteDemand(uint8_t x, uint8_t y, uint8_t player, uint8_t ware);
  int16_t AddFoodDemand(uint16_t soldier);

  // --- Serving and handing out (job_assignment.cpp).
  bool ClaimNearestDemand(int16_t house, uint8_t ware);
  int ListOldestDeliveries(int n, uint8_t player, JOB_LIST_ENTRY* list);
  int OldestWorkerRequests(uint8_t player, const int16_t idleUnit[UNIT_TYPES], int16_t out[UNIT_TYPES]);
  int16_t PickJobAtHouse(int16_t house);

  // --- Ending (job_pool.cpp).
  // Done or dropped: a delivery first undoes the destination's incoming count.
  void Remove(int16_t& index);
  // The carrier failed: back to waiting (or open), age 0.
  void Reopen(int16_t index);
  void CancelForHouse(int16_t index, int16_t house);
  void CancelFoodOfUnit(uint16_t soldier);

  // Whether any demand a house of `player` offering `ware` could claim exists: site
  // demands of that ware, or food demands for a food ware. Storehouses ask for every ware
  // they hold at every house tick, so the claim first asks this derived count.
  bool HasDemandsFor(uint8_t player, uint8_t ware, bool foodWare) const;

 private:
  // The counts behind HasDemandsFor, kept by creation and release and rebuilt on load.
  void CountDemand(const JOB& job, int change);
  void RecountDemands();

  RECORD_POOL* records_;
  uint16_t siteDemands_[8][27] = {};
  uint16_t foodDemands_[8] = {};
  const char* loadError_ = "";
};
