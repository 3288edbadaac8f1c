// The school trains units from a queue of five unit types; each trained unit costs one
// ware of the school's first input.
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint8_t LAST_TRAINABLE_TYPE = 13;  // citizens only; soldiers come from the barracks
constexpr uint16_t SOUND_UNIT_TRAINED = 71;

// Types 0 to 13 pass. The empty marker 255 fails as well, so it can't be queued or trained as a
// unit.
bool IsTrainable(uint8_t unitType) { return unitType <= LAST_TRAINABLE_TYPE; }

}  // namespace

// Takes the first empty slot, which keeps entries in order of request; a full queue drops the
// request without notice.
void HOUSE::SchoolQueueAdd(uint8_t unitType) {
  if (!IsTrainable(unitType)) return;
  for (uint8_t& slot : a.school.queue) {
    if (slot != SCHOOL_QUEUE_EMPTY) continue;
    slot = unitType;
    return;
  }
}

// Moves later entries forward so that no gap is left: removing slot 1 from 3, 5, 7, 255, 255 gives
// 3, 7, 255, 255, 255. CanWork looks at slot 0 alone, so a gap there would hold up the whole
// queue.
void HOUSE::SchoolQueueRemove(uint8_t slot) {
  if (slot >= SCHOOL_QUEUE_SLOTS || a.school.queue[slot] == SCHOOL_QUEUE_EMPTY) return;
  for (int i = slot; i + 1 < SCHOOL_QUEUE_SLOTS; ++i) a.school.queue[i] = a.school.queue[i + 1];
  a.school.queue[SCHOOL_QUEUE_SLOTS - 1] = SCHOOL_QUEUE_EMPTY;
}

bool HOUSE::SchoolHasFreeSlot() const {
  for (uint8_t slot : a.school.queue)
    if (slot == SCHOOL_QUEUE_EMPTY) return true;
  return false;
}

// Pays from the first input slot the type defines and fails if that slot is empty, without trying
// later ones. The queue is left alone; StartWork removes the entry on success.
bool HOUSE::SchoolStartTraining(uint8_t unitType) {
  if (!IsTrainable(unitType)) return false;
  const HOUSE_TYPE& t = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
    if (t.inputWares[slot] < 0) continue;
    if (p.stocks.input[slot] == 0) return false;
    --p.stocks.input[slot];
    a.school.busy = 1;
    a.school.trainingType = unitType;
    BeginCycle();
    return true;
  }
  return false;
}

void HOUSE::SchoolCancelTraining() {
  // The fee returns by ware number, while SchoolStartTraining takes it from the first defined
  // slot, so the two balance only if that slot holds SCHOOL_FEE_WARE.
  AddWare(SCHOOL_FEE_WARE);
  state = HS_IDLE;
  animStep = 0;
  a.school.busy = 0;
  workTimer = static_cast<int16_t>(Type().timer);
}

void HOUSE::FinishTraining() {
  uint8_t doorX, doorY;
  FrontTile(doorX, doorY);
  // Undoes the one-row step of FrontTile, so the unit is created on the door's row; the test keeps
  // row 0 from wrapping to 255.
  if (doorY > 0) --doorY;
  const uint16_t unit = g_units ? g_units->CreateUnit(a.school.trainingType, owner, doorX, doorY) : NO_UNIT;
  if (unit != NO_UNIT) {
    g_units->StartLeaving(index, unit);
    WorldPlaySoundAt(SOUND_UNIT_TRAINED, x, y);
    if (WorldIsLocalPlayer(owner)) WorldCountUnitTrained();
  }
  state = HS_IDLE;
  a.school.busy = 0;
}

void HOUSE_POOL::SchoolTrain(uint8_t player, uint8_t unitType) {
  if (!IsTrainable(unitType)) return;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsHouse(static_cast<int32_t>(i))) continue;
    HOUSE& house = *Get(static_cast<int16_t>(i));
    if (house.type != HT_SCHOOL || house.owner != player || !house.IsBuilt()) continue;
    if (house.GetInputStock(SCHOOL_FEE_WARE) == 0 || house.a.school.busy) continue;
    // Goes to the head slot, replacing what was there, because that is the slot CanWork checks on
    // a later tick.
    house.a.school.queue[0] = unitType;
    return;
  }
}

void HOUSE_POOL::SchoolCancel(int16_t index) {
  if (!IsHouse(index)) return;
  HOUSE& house = *Get(index);
  if (house.type != HT_SCHOOL || !house.IsBuilt() || !house.a.school.busy) return;
  house.SchoolCancelTraining();
}
