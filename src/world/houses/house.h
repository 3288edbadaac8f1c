#pragma once
// HOUSE: one building of one player, a 60-byte record of the HOUSE_POOL. Savegames store it
// raw, so every offset below is part of the savegame format.
//
// Bytes 10-25 mean one thing while the house is a site or under construction (state 0 or 1,
// HOUSE_CONSTRUCTION) and another once it is built (state 2 and above, HOUSE_STOCKS). Bytes
// 41-59 depend on the house type (HOUSE_TYPE_AREA) and are set up when the house is
// finished. Which member of a union is valid is decided by `state` and `type`.
//
// Two tiles belong to every house: the door tile (x + entrance dx, y + entrance dy), the
// footprint cell the door is in, and the front tile one row below it, where units stand
// to step in and out and where ware routes start and end.
#include <cstddef>
#include <cstdint>

class STOCK;
struct HOUSE_TYPE;
struct UNIT;

constexpr uint8_t HOUSE_SLOT_FREE = 255;
constexpr uint8_t NO_HOUSE_ANIMATION = 255;
constexpr uint8_t NO_WARE_ID = 255;
constexpr int HOUSE_WARE_COUNT = 4;   // input and output slots per house
constexpr int WARE_KINDS = 27;        // wares 0-26
constexpr int SCHOOL_QUEUE_SLOTS = 5;
constexpr int BREEDING_SLOTS = 5;
constexpr int GUEST_SEATS = 6;
constexpr int BARRACKS_WEAPONS = 11;  // wares 16-26
constexpr uint8_t FIRST_WEAPON_WARE = 16;

// House states (byte 7).
enum HOUSE_STATE : uint8_t {
  HS_SITE = 0,           // being levelled by its builder
  HS_CONSTRUCTION = 1,   // under construction; the build-up picture exists
  HS_AWAIT_WORKER = 2,   // built, waiting for its worker
  HS_IDLE = 3,
  HS_WORKING = 4,
  HS_STOPPED = 5         // deposit used up or nothing left to gather
};

// House types the economy treats specially.
enum HOUSE_KIND : uint8_t {
  HT_WORKSHOP_A = 2,
  HT_MINE_A = 3,          // deposit houses 3, 4, 5 stop when their deposit is used up
  HT_MINE_B = 4,
  HT_MINE_C = 5,
  HT_IDLE_ONLY = 6,       // never works
  HT_GATHERER_A = 8,
  HT_GATHERER_B = 9,      // two resource searches, the second as fallback
  HT_WORKSHOP_B = 10,
  HT_STOREHOUSE = 11,
  HT_BREEDER_B = 12,
  HT_SCHOOL = 13,
  HT_GATHERER_C = 14,     // stops for good when nothing is left to gather
  HT_BREEDER_A = 16,
  HT_TOWER = 17,
  HT_WORKSHOP_C = 19,
  HT_WORKSHOP_D = 20,
  HT_BARRACKS = 21,
  HT_GUEST_HOUSE = 27,
  HT_GATHERER_D = 28
};

// Construction wares: stage 0 is built with ware 2, stage 1 with ware 1.
constexpr uint8_t CONSTRUCTION_WARE[2] = {2, 1};

#pragma pack(push, 1)
// Bytes 10-25 while the house is a site or under construction.
struct HOUSE_CONSTRUCTION {
  uint16_t stepsDone;       // 10: build steps done in the current stage, 1 = none yet
  int16_t stepCountdown;    // 12: builder work calls until the next build step
  uint32_t buildPicture;    // 14: non-zero while the build-up picture exists (kept beside the pool)
  uint8_t stage;            // 18: 0 or 1
  uint8_t delivered[2];     // 19: construction wares delivered, per stage
  uint8_t onTheWay[2];      // 21: construction wares on their way, per stage
  uint8_t usedUp[2];        // 23: construction wares built in, per stage
  uint8_t unused25;         // 25
};
// Bytes 10-25 once the house is built: the counters of the type's four input and four
// output wares.
struct HOUSE_STOCKS {
  uint8_t input[HOUSE_WARE_COUNT];     // 10
  uint8_t incoming[HOUSE_WARE_COUNT];  // 14: input wares on their way
  uint8_t output[HOUSE_WARE_COUNT];    // 18
  uint8_t promised[HOUSE_WARE_COUNT];  // 22: output wares promised to delivery jobs
};
union HOUSE_PROGRESS {
  uint8_t raw[16];
  HOUSE_CONSTRUCTION construction;
  HOUSE_STOCKS stocks;
};

// Bytes 41-59 by house type.
struct HOUSE_WORKSHOP_AREA {
  uint8_t orders[HOUSE_WARE_COUNT];  // 41: ordered count per output slot
  uint8_t lastSlot;                  // 45: output slot of the running or last cycle
};
struct HOUSE_GATHERER_AREA {
  uint8_t targetX;        // 41: the resource tile the worker was sent to
  uint8_t targetY;        // 42
  uint16_t retryCountdown; // 43: house ticks until the next search
};
struct HOUSE_STOREHOUSE_AREA {
  int16_t stock;  // 41: STOCK record, -1 none
};
struct HOUSE_BREEDER_AREA {
  uint8_t growth[BREEDING_SLOTS];  // 41: 0-3 per slot
};
struct HOUSE_SCHOOL_AREA {
  uint8_t busy;                       // 41: 1 while a unit is trained
  uint8_t trainingType;               // 42
  uint8_t queue[SCHOOL_QUEUE_SLOTS];  // 43: unit types, 255 empty
};
struct HOUSE_TOWER_AREA {
  int16_t target;  // 41: unit id, -1 none
};
struct HOUSE_BARRACKS_AREA {
  uint8_t weapons[BARRACKS_WEAPONS];  // 41: stock of ware 16 + index
  int16_t recruits;                   // 52: recruits inside
};
struct HOUSE_GUEST_AREA {
  int16_t guests[GUEST_SEATS];  // 41: unit ids, -1 free seat
  uint8_t meals[GUEST_SEATS];   // 53: bits 5-7 food kind being eaten (3 none), bits 0-4 kinds eaten
  uint8_t guestCount;           // 59
};
union HOUSE_TYPE_AREA {
  uint8_t raw[19];
  HOUSE_WORKSHOP_AREA workshop;
  HOUSE_GATHERER_AREA gatherer;
  HOUSE_STOREHOUSE_AREA storehouse;
  HOUSE_BREEDER_AREA breeder;
  HOUSE_SCHOOL_AREA school;
  HOUSE_TOWER_AREA tower;
  HOUSE_BARRACKS_AREA barracks;
  HOUSE_GUEST_AREA guest;
};

struct HOUSE {
  uint8_t type;               // 0: 0-28, HOUSE_SLOT_FREE for a free record
  uint8_t owner;              // 1: player 0-7
  uint8_t x;                  // 2: centre tile of the footprint; its house id is this record
  uint8_t y;                  // 3
  uint16_t hitPoints;         // 4: also counts up during construction
  uint8_t damageStage;        // 6: 0-7
  uint8_t state;              // 7: HOUSE_STATE
  int16_t index;              // 8: own index in the pool
  HOUSE_PROGRESS p;           // 10-25, by state
  uint16_t animStep;          // 26: frames shown of the current animation
  uint8_t animation;          // 28: 0-18, NO_HOUSE_ANIMATION none
  int16_t workTimer;          // 29: house ticks (idle wait, work, or waiting for a worker)
  uint16_t cleared31;         // 31: cleared when the state is set; no other use
  int16_t visitorHead;        // 33: first unit waiting to step out, -1 none
  int16_t occupantHead;       // 35: first unit inside, -1 none
  uint8_t workerPresent;      // 37
  uint8_t acceptsDeliveries;  // 38: command 26 toggles it
  uint8_t repair;             // 39: command 1 toggles it
  uint8_t cleared40;          // 40: cleared when the state is set; no other use
  HOUSE_TYPE_AREA a;          // 41-59, by type

  bool IsUsed() const { return type != HOUSE_SLOT_FREE; }
  bool IsBuilt() const { return state >= HS_AWAIT_WORKER; }
  const HOUSE_TYPE& Type() const;
  bool IsWorkshop() const { return type == 2 || type == 10 || type == 19 || type == 20; }
  bool IsGatherer() const { return type == 8 || type == 9 || type == 14 || type == 28; }
  bool IsDepositHouse() const { return type == 3 || type == 4 || type == 5; }
  bool IsBreeder() const { return type == 12 || type == 16; }

  // --- Lifecycle (house_lifecycle.cpp, house_construction.cpp).
  // Stores the state; from state 2 on it also clears the counters, the work timer, both
  // unit lists and the worker flags (see the .cpp).
  void SetState(uint8_t newState);
  void SetAnimation(uint8_t newAnimation);
  void StartConstruction();
  // One builder work action: 1 while there is more to do, 0 when done.
  int BuildStep();
  bool NeedsBuildWork();
  // 1 while standing, 0 when the damage reaches the hit points (nothing changes then).
  int Damage(uint16_t points);
  void ToggleRepair();
  bool IsHostileTo(uint8_t player) const;
  // Walkable work cells (plan grid bit 4) in grid order: (x, y) pairs, at most `max`.
  int ListAttackCells(uint8_t* pairs, int max) const;
  void FinishConstruction();
  // Draws the pixels of build step `step` into the build-up picture (the stage's mask
  // holds, per pixel, the step at which it appears).
  void RevealBuildStep(uint16_t step);
  // The footprint cells on the map become this house's: footprint mark, owner, no element.
  void TakeFootprint();
  // Damage stage from the hit points: 0 at the maximum up to 7.
  void UpdateDamageStage();

  // --- Tiles of the door (house_work.cpp).
  // The door tile: the footprint cell with the door.
  void DoorTile(uint8_t& outX, uint8_t& outY) const;
  bool IsDoorTile(uint8_t tileX, uint8_t tileY) const;
  // The front tile below the door, where units stand to step in and out.
  void FrontTile(uint8_t& outX, uint8_t& outY) const;
  // Another name of the front tile, kept by the callers that speak of the entrance.
  void GetEntrance(uint8_t& outX, uint8_t& outY) const { FrontTile(outX, outY); }

  // --- Work cycle (house_work*.cpp).
  // False when the type area cannot be set up (a storehouse with no STOCK record free).
  bool InitTypeState();
  bool CanWork();
  void StartWork();
  void WorkTick();
  void FinishWork();
  void GathererReturned();
  // The first occupant whose home is this house (hungry only: condition below 40), or -1.
  int16_t FindWorker(bool hungryOnly) const;
  bool SendHungryWorkersOut();
  void SendHungryOccupantsOut();
  void SendGatherer(uint8_t kind);
  // School.
  void SchoolQueueAdd(uint8_t unitType);
  void SchoolQueueRemove(uint8_t slot);
  bool SchoolHasFreeSlot() const;
  bool SchoolStartTraining(uint8_t unitType);
  void SchoolCancelTraining();
  // Barracks.
  bool BarracksCanEquip(uint8_t soldierType) const;
  bool BarracksEquip(uint8_t soldierType);
  // Tower.
  bool TowerFindTarget();
  bool TowerShoot();
  void TowerForgetTarget(uint16_t unit);
  // Guest house seats.
  void SetGuestMeal(int seat, uint8_t kind);
  void MarkGuestEaten(int seat, uint8_t kind);
  bool GuestHasEaten(int seat, uint8_t kind) const;
  void ClearGuestFlags(int seat);
  void GuestMealStep();

  // --- Steps of the work cycle (house_work*.cpp, house_workshop.cpp, house_gatherer.cpp,
  // house_school.cpp, house_barracks.cpp, house_guest.cpp).
  bool OutputsAllowWork() const;
  bool InputsAllowWork() const;
  void BeginCycle();
  void UseOneOfEachInput();
  void AddCycleOutputs();
  bool RecipeInStock(uint8_t ware) const;
  // The output slot the next workshop cycle makes, or -1.
  int NextWorkshopSlot() const;
  void StartWorkshopCycle();
  void FinishWorkshopCycle();
  void StartBreedingCycle();
  void FinishMiningCycle();
  void FinishTraining();
  void SendWorkerTo(uint16_t worker, uint8_t kind, uint8_t targetX, uint8_t targetY, uint8_t facing);
  int16_t FirstRecruitInside() const;
  int SeatOf(int16_t unit) const;
  int NextFoodFor(int seat) const;
  void GuestLeaves(int seat, uint16_t unit);
  void ServeSeatedGuest(int seat, uint16_t unit);
  void SeatNewGuest(uint16_t unit);
  // A unit that leaves to eat: sub-state "going to eat" and its timed action.
  static void SendUnitToEat(UNIT& unit);

  // --- Ware counters (house_stock.cpp).
  uint8_t GetInputStock(uint8_t ware) const;
  uint8_t GetIncoming(uint8_t ware) const;
  uint8_t GetPromised(uint8_t ware) const;
  uint8_t FirstOfferableOutput() const;
  bool AddWare(uint8_t ware);
  bool TakeOutputWare(uint8_t ware);
  void AddIncoming(uint8_t ware);
  void SubIncoming(uint8_t ware);
  void PromiseOutputWare(uint8_t ware);
  void UnpromiseOutputWare(uint8_t ware);
  uint8_t TakeAnyInput();
  uint8_t OutputSlotOf(uint8_t ware) const;
  void BarracksAddWare(uint8_t ware);
  bool BarracksTakeWare(uint8_t ware);
  // The storehouse's STOCK record; null for any other house or a storehouse without one.
  STOCK* GetStore() const;
  // Slot of `ware` among the type's inputs or outputs, -1 when it is not one.
  int InputSlotOf(uint8_t ware) const;
  int OutputSlotIndex(uint8_t ware) const;
};
#pragma pack(pop)

static_assert(sizeof(HOUSE_CONSTRUCTION) == 16);
static_assert(sizeof(HOUSE_STOCKS) == 16);
static_assert(sizeof(HOUSE_TYPE_AREA) == 19);
static_assert(sizeof(HOUSE) == 60);
static_assert(offsetof(HOUSE, hitPoints) == 4);
static_assert(offsetof(HOUSE, damageStage) == 6);
static_assert(offsetof(HOUSE, state) == 7);
static_assert(offsetof(HOUSE, index) == 8);
static_assert(offsetof(HOUSE, p.construction.stepsDone) == 10);
static_assert(offsetof(HOUSE, p.construction.stepCountdown) == 12);
static_assert(offsetof(HOUSE, p.construction.buildPicture) == 14);
static_assert(offsetof(HOUSE, p.construction.stage) == 18);
static_assert(offsetof(HOUSE, p.construction.delivered) == 19);
static_assert(offsetof(HOUSE, p.construction.onTheWay) == 21);
static_assert(offsetof(HOUSE, p.construction.usedUp) == 23);
static_assert(offsetof(HOUSE, p.stocks.incoming) == 14);
static_assert(offsetof(HOUSE, p.stocks.output) == 18);
static_assert(offsetof(HOUSE, p.stocks.promised) == 22);
static_assert(offsetof(HOUSE, animStep) == 26);
static_assert(offsetof(HOUSE, animation) == 28);
static_assert(offsetof(HOUSE, workTimer) == 29);
static_assert(offsetof(HOUSE, cleared31) == 31);
static_assert(offsetof(HOUSE, visitorHead) == 33);
static_assert(offsetof(HOUSE, occupantHead) == 35);
static_assert(offsetof(HOUSE, workerPresent) == 37);
static_assert(offsetof(HOUSE, acceptsDeliveries) == 38);
static_assert(offsetof(HOUSE, repair) == 39);
static_assert(offsetof(HOUSE, cleared40) == 40);
static_assert(offsetof(HOUSE, a) == 41);
static_assert(offsetof(HOUSE, a.workshop.lastSlot) == 45);
static_assert(offsetof(HOUSE, a.gatherer.retryCountdown) == 43);
static_assert(offsetof(HOUSE, a.school.queue) == 43);
static_assert(offsetof(HOUSE, a.barracks.recruits) == 52);
static_assert(offsetof(HOUSE, a.guest.meals) == 53);
static_assert(offsetof(HOUSE, a.guest.guestCount) == 59);
