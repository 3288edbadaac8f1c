// The work cycle of a built house: whether it can work, the start of a cycle, the work
// timer and the end of the cycle that turns inputs into outputs; the set-up of the type
// area, the worker lookup and the door tiles.
#include "world/definitions/house_type.h"
#include "world/game_random.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint8_t MAX_STOCK_TO_WORK = 4;        // a house stops producing above this stock
constexpr uint8_t WORKSHOP_MAX_FINISHED = 4;    // workshops: all outputs together
constexpr uint16_t CLOSING_ANIMATION_AT = 2;
constexpr uint8_t ANIMATION_WORK_START = 0;
constexpr uint8_t ANIMATION_CLOSING = 4;

bool IsDefinedWare(int8_t ware) { return ware >= 0 && ware < WARE_KINDS; }

// The walk of a house's occupant list, bounded by the pool size (a damaged list ends).
template <class VISIT>
int16_t FindOccupant(int16_t head, VISIT&& accept) {
  int16_t unit = head;
  for (uint32_t guard = 0; unit != NO_CHAIN_LINK && guard < UNIT_POOL::CAPACITY; ++guard) {
    // An invalid unit ends the walk instead of being skipped, since its link to the next occupant
    // can't be relied on.
    if (!g_units->IsUnit(unit)) return NO_CHAIN_LINK;
    const UNIT& u = *g_units->Get(static_cast<uint16_t>(unit));
    if (accept(u)) return unit;
    unit = u.s.inside.nextOccupant;
  }
  return NO_CHAIN_LINK;
}

}  // namespace

// --- Door tiles.

void HOUSE::DoorTile(uint8_t& outX, uint8_t& outY) const {
  const HOUSE_TYPE& t = Type();
  outX = static_cast<uint8_t>(x + t.entranceX);
  outY = static_cast<uint8_t>(y + t.entranceY);
}

bool HOUSE::IsDoorTile(uint8_t tileX, uint8_t tileY) const {
  uint8_t doorX, doorY;
  DoorTile(doorX, doorY);
  return tileX == doorX && tileY == doorY;
}

void HOUSE::FrontTile(uint8_t& outX, uint8_t& outY) const {
  DoorTile(outX, outY);
  outY = static_cast<uint8_t>(outY + 1);
}

// --- Set-up of the type area when the house is finished or placed.

bool HOUSE::InitTypeState() {
  // Must run before any code reads the type area, as the idle tick and CanWork rely on these
  // starting values. Types without a branch here need no set-up.
  if (IsWorkshop()) {
    for (uint8_t& order : a.workshop.orders) order = 0;
    a.workshop.lastSlot = HOUSE_WARE_COUNT - 1;  // the first cycle starts at slot 0
  } else if (IsGatherer()) {
    a.gatherer.retryCountdown = 0;
  } else if (type == HT_STOREHOUSE) {
    a.storehouse.stock = g_stocks ? g_stocks->Create(index) : NO_STOCK;
    // The one way to fail: a storehouse that got no stock record has nowhere to keep wares, so the
    // caller must look at the result.
    if (a.storehouse.stock == NO_STOCK) return false;
  } else if (IsBreeder()) {
    for (uint8_t& slot : a.breeder.growth) slot = 0;
  } else if (type == HT_SCHOOL) {
    a.school.busy = 0;
    a.school.trainingType = 0;
    for (uint8_t& slot : a.school.queue) slot = SCHOOL_QUEUE_EMPTY;
  } else if (type == HT_TOWER) {
    a.tower.target = NO_TOWER_TARGET;
  } else if (type == HT_BARRACKS) {
    for (uint8_t& weapon : a.barracks.weapons) weapon = 0;
    a.barracks.recruits = 0;
  } else if (type == HT_GUEST_HOUSE) {
    for (int seat = 0; seat < GUEST_SEATS; ++seat) a.guest.guests[seat] = NO_GUEST, a.guest.meals[seat] = 0;
    a.guest.guestCount = 0;
  }
  return true;
}

// --- The worker.

int16_t HOUSE::FindWorker(bool hungryOnly) const {
  if (!g_units) return NO_CHAIN_LINK;
  return FindOccupant(occupantHead, [&](const UNIT& unit) {
    // Visitors are in the same occupant list, so only a unit whose home is this house counts as
    // its worker.
    return unit.home == index && (!hungryOnly || unit.condition < HUNGRY_CONDITION);
  });
}

bool HOUSE::SendHungryWorkersOut() {
  if (type == HT_SCHOOL || type == HT_GUEST_HOUSE) return false;
  bool anyoneLeft = false;
  // The search starts again from the head after each removal, because removing a unit changes the
  // links. The loop ends only if RemoveResident really takes the unit out of the list.
  for (int16_t worker = FindWorker(true); worker != NO_CHAIN_LINK; worker = FindWorker(true)) {
    UNIT& unit = *g_units->Get(static_cast<uint16_t>(worker));
    g_units->RemoveResident(index, static_cast<uint16_t>(worker));
    SendUnitToEat(unit);
    if (type == HT_BARRACKS && a.barracks.recruits > 0) --a.barracks.recruits;
    workerPresent = 0;
    anyoneLeft = true;
  }
  return anyoneLeft;
}

void HOUSE::SendUnitToEat(UNIT& unit) {
  unit.SetSubState(USS_GOING_TO_EAT);
  unit.StartTimedAction(TIMED_ACTION_HUNGRY, GOING_TO_EAT_TICKS);
  unit.workAnimation = NO_ANIMATION_ROW;
  unit.carriedAnimation = NO_ANIMATION_ROW;
}

// --- Whether the house can work.

bool HOUSE::OutputsAllowWork() const {
  const HOUSE_TYPE& t = Type();
  if (IsWorkshop()) {
    // A workshop's limit applies to the sum: outputs of 2, 2 and 0 still allow work, 2, 2 and 1 do
    // not. For other houses a single slot above 4 is enough to block, however empty the rest are.
    int finished = 0;
    for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
      if (IsDefinedWare(t.outputWares[slot])) finished += p.stocks.output[slot];
    return finished <= WORKSHOP_MAX_FINISHED;
  }
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (IsDefinedWare(t.outputWares[slot]) && p.stocks.output[slot] > MAX_STOCK_TO_WORK) return false;
  return true;
}

// Every defined input needs at least one unit; a type without inputs passes.
bool HOUSE::InputsAllowWork() const {
  const HOUSE_TYPE& t = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (IsDefinedWare(t.inputWares[slot]) && p.stocks.input[slot] == 0) return false;
  return true;
}

// More than a query: for a tower it also picks and stores the target, so the tests that could
// refuse work come before that search.
bool HOUSE::CanWork() {
  if (state == HS_STOPPED || !IsBuilt()) return false;
  switch (type) {
    case HT_IDLE_ONLY:
    case HT_BARRACKS: return false;
    case HT_SCHOOL:
      if (a.school.busy || a.school.queue[0] == SCHOOL_QUEUE_EMPTY) return false;
      break;
    default:
      if (!OutputsAllowWork()) return false;
  }
  if (Type().workerType != NO_WORKER_TYPE && FindWorker(false) == NO_CHAIN_LINK) return false;
  // Workshops leave before the general input test, because each product needs its own inputs and
  // not one of everything.
  if (IsWorkshop()) return NextWorkshopSlot() >= 0;
  if (type == HT_TOWER && !TowerFindTarget()) return false;
  if (type == HT_GUEST_HOUSE) return true;
  return InputsAllowWork();
}

// --- The start of a cycle.

void HOUSE::BeginCycle() {
  state = HS_WORKING;
  workTimer = static_cast<int16_t>(Type().workTime);
  SetAnimation(ANIMATION_WORK_START);
}

void HOUSE::UseOneOfEachInput() {
  const HOUSE_TYPE& t = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (IsDefinedWare(t.inputWares[slot]) && p.stocks.input[slot] > 0) --p.stocks.input[slot];
}

void HOUSE::AddCycleOutputs() {
  const HOUSE_TYPE& t = Type();
  const int amount = t.outputAmount > 0 ? t.outputAmount : 0;
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
    if (!IsDefinedWare(t.outputWares[slot])) continue;
    // Added up as int, so 250 plus 10 is seen as 260 and held at 255 instead of wrapping to 4.
    const int sum = p.stocks.output[slot] + amount;
    p.stocks.output[slot] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    WorldWaresProduced(owner, static_cast<uint8_t>(t.outputWares[slot]), amount);
  }
}

void HOUSE::StartWork() {
  if (IsWorkshop()) {
    StartWorkshopCycle();
  } else if (IsBreeder()) {
    StartBreedingCycle();
  } else if (IsGatherer()) {
    SetAnimation(NO_HOUSE_ANIMATION);
    SendGatherer(GathererKindOfHouse(type));
  } else if (type == HT_SCHOOL) {
    for (int slot = 0; slot < SCHOOL_QUEUE_SLOTS; ++slot) {
      if (a.school.queue[slot] == SCHOOL_QUEUE_EMPTY) continue;
      if (SchoolStartTraining(a.school.queue[slot])) SchoolQueueRemove(static_cast<uint8_t>(slot));
      // Only the first filled slot is tried, so a later entry can't overtake one that failed to
      // start; a failed entry stays queued.
      break;
    }
  } else if (type == HT_TOWER) {
    // The shot comes before the inputs are taken, so a shot that fails costs nothing. The timer is
    // then still zero, and the tower tries again on the next tick.
    if (!TowerShoot()) {
      state = HS_IDLE;
      return;
    }
    BeginCycle();
    UseOneOfEachInput();
  } else if (type == HT_GUEST_HOUSE) {
    GuestMealStep();
    SetAnimation(NO_HOUSE_ANIMATION);
  } else {
    BeginCycle();
    UseOneOfEachInput();
  }
}

void HOUSE::StartBreedingCycle() {
  // One random slot is handled per cycle. It is fed at growth 0, 1 and 2, and the fourth pick
  // finds it at 3, yields the output and resets it without using inputs. Outputs therefore appear
  // at the start of a cycle, and FinishWork adds none for breeders.
  const uint16_t slot = g_random->Next(BREEDING_SLOTS);
  uint8_t& growth = a.breeder.growth[slot];
  if (growth == BREEDING_RIPE) {
    AddCycleOutputs();
    growth = 0;
  } else {
    ++growth;
    UseOneOfEachInput();
  }
  BeginCycle();
}

// --- The work timer and the end of a cycle.

void HOUSE::WorkTick() {
  // A gatherer's timer stands still while its worker is out, so the cycle can end only after the
  // return.
  if (IsGatherer() && !workerPresent) return;
  // With a work time of 5, five ticks count down to 0, the third of them starting the closing
  // animation at 2, and the sixth finishes. A work time of 2 or less never reaches the closing
  // animation, since the test follows the decrement.
  if (workTimer == 0) {
    FinishWork();
    return;
  }
  --workTimer;
  if (workTimer == CLOSING_ANIMATION_AT) SetAnimation(ANIMATION_CLOSING);
}

void HOUSE::FinishWork() {
  // Set before the branches, so the pause until the next attempt is in place whichever way the
  // cycle ends.
  workTimer = static_cast<int16_t>(Type().timer);
  if (IsWorkshop()) {
    FinishWorkshopCycle();
  } else if (IsDepositHouse()) {
    FinishMiningCycle();
  } else if (IsBreeder()) {
    state = HS_IDLE;
    animStep = 0;
  } else if (type == HT_SCHOOL) {
    FinishTraining();
  } else if (type == HT_IDLE_ONLY || type == HT_GUEST_HOUSE) {
    // Nothing is made here.
  } else {
    AddCycleOutputs();
    state = HS_IDLE;
    animStep = 0;
  }
}

void HOUSE::FinishMiningCycle() {
  // The offsets are relative to the house: an HT_MINE_B at 50, 40 mines a 13 by 14 rectangle
  // starting at 43, 30. Without a terrain editor the attempt counts as having found nothing.
  const MINE_AREA& area = MineAreaOfHouse(type);
  const bool mined = g_terrainEditor &&
                     g_terrainEditor->MineDeposit(area.depositKind, x + area.left, y + area.top, area.width, area.height);
  AddCycleOutputs();
  animStep = 0;
  if (mined) {
    state = HS_IDLE;
    return;
  }
  // CanWork refuses a stopped house, so the tick won't start it again, though it still offers its
  // finished wares.
  state = HS_STOPPED;
  if (WorldIsLocalPlayer(owner) && g_houses) g_houses->ReportStopped(*this);
}
