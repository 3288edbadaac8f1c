// The ware counters of a house: construction wares while it is built, then input stock and
// incoming wares, output stock and promised wares. A storehouse keeps its wares in its STOCK
// record, a barracks its weapons in its own table.
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/wares/stock.h"
#include "world/world.h"

namespace {

// The construction stage built with `ware`, or -1.
int StageOfWare(uint8_t ware) {
  // The stage number doubles as the index into the delivered and onTheWay counters.
  for (int stage = 0; stage < 2; ++stage)
    if (CONSTRUCTION_WARE[stage] == ware) return stage;
  return -1;
}

// Every index into the barracks weapon table is ware minus FIRST_WEAPON_WARE, so this test must
// come before the subtraction.
bool IsWeapon(uint8_t ware) { return ware >= FIRST_WEAPON_WARE && ware < FIRST_WEAPON_WARE + BARRACKS_WEAPONS; }

}  // namespace

int HOUSE::InputSlotOf(uint8_t ware) const {
  // Without this bound, ware 255 would turn into -1 in the cast below and could match an unused
  // slot, since unused slots hold negative values.
  if (ware >= WARE_KINDS) return -1;
  const HOUSE_TYPE& houseType = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (houseType.inputWares[slot] == static_cast<int8_t>(ware)) return slot;
  return -1;
}

int HOUSE::OutputSlotIndex(uint8_t ware) const {
  if (ware >= WARE_KINDS) return -1;
  const HOUSE_TYPE& houseType = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (houseType.outputWares[slot] == static_cast<int8_t>(ware)) return slot;
  return -1;
}

// A ware the house doesn't make also gives 0, the same as a real match in the first slot. Use
// OutputSlotIndex where the difference matters.
uint8_t HOUSE::OutputSlotOf(uint8_t ware) const {
  const int slot = OutputSlotIndex(ware);
  return static_cast<uint8_t>(slot < 0 ? 0 : slot);
}

uint8_t HOUSE::GetInputStock(uint8_t ware) const {
  const int slot = IsBuilt() ? InputSlotOf(ware) : -1;
  return slot < 0 ? 0 : p.stocks.input[slot];
}

uint8_t HOUSE::GetIncoming(uint8_t ware) const {
  // The counters in use depend on the building state: p.construction until the house is built,
  // p.stocks afterwards. The methods here test IsBuilt before they choose between them.
  if (!IsBuilt()) {
    const int stage = StageOfWare(ware);
    return stage < 0 ? 0 : p.construction.onTheWay[stage];
  }
  const int slot = InputSlotOf(ware);
  return slot < 0 ? 0 : p.stocks.incoming[slot];
}

uint8_t HOUSE::GetPromised(uint8_t ware) const {
  const int slot = IsBuilt() ? OutputSlotIndex(ware) : -1;
  return slot < 0 ? 0 : p.stocks.promised[slot];
}

// A ware can be offered only while more units are in stock than are already promised: with 3 in
// stock and 2 promised, one more can go out; with 3 promised, none. Earlier slots are served
// first.
uint8_t HOUSE::FirstOfferableOutput() const {
  if (!IsBuilt()) return NO_WARE_ID;
  const HOUSE_TYPE& houseType = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (houseType.outputWares[slot] != NO_WARE && p.stocks.output[slot] > p.stocks.promised[slot])
      return static_cast<uint8_t>(houseType.outputWares[slot]);
  return NO_WARE_ID;
}

// True means the house took the ware; on false the caller still has it. The incoming counters are
// not changed here, so an announced delivery must also be cleared through SubIncoming.
bool HOUSE::AddWare(uint8_t ware) {
  if (ware >= WARE_KINDS) return false;
  if (!IsBuilt()) {
    const int stage = StageOfWare(ware);
    if (stage < 0) return false;
    ++p.construction.delivered[stage];
    return true;
  }
  if (type == HT_STOREHOUSE) {
    STOCK* store = GetStore();
    if (!store) return false;
    store->AddWare(ware);
    return true;
  }
  if (type == HT_BARRACKS) {
    // A ware that is no weapon, or one whose count is full, is refused, never swallowed.
    if (!IsWeapon(ware) || a.barracks.weapons[ware - FIRST_WEAPON_WARE] == 255) return false;
    BarracksAddWare(ware);
    return true;
  }
  const int slot = InputSlotOf(ware);
  if (slot < 0) return false;
  ++p.stocks.input[slot];
  return true;
}

bool HOUSE::TakeOutputWare(uint8_t ware) {
  if (!IsBuilt() || ware >= WARE_KINDS) return false;
  if (type == HT_STOREHOUSE) {
    STOCK* store = GetStore();
    return store && store->TakeWare(ware);
  }
  const HOUSE_TYPE& houseType = Type();
  // An empty slot doesn't end the search, so a ware listed in two output slots can still come from
  // the second. The promise is a separate counter and is lowered by UnpromiseOutputWare.
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (houseType.outputWares[slot] == static_cast<int8_t>(ware) && p.stocks.output[slot] != 0) {
      --p.stocks.output[slot];
      return true;
    }
  return false;
}

void HOUSE::AddIncoming(uint8_t ware) {
  if (!IsBuilt()) {
    const int stage = StageOfWare(ware);
    if (stage >= 0) ++p.construction.onTheWay[stage];
    return;
  }
  // Storehouses and barracks keep no count of announced wares. SubIncoming skips the same two
  // types, so the pair stays balanced.
  if (type == HT_STOREHOUSE || type == HT_BARRACKS) return;
  const int slot = InputSlotOf(ware);
  if (slot >= 0) ++p.stocks.incoming[slot];
}

void HOUSE::SubIncoming(uint8_t ware) {
  if (!IsBuilt()) {
    const int stage = StageOfWare(ware);
    // The counters are unsigned bytes, so lowering one at zero would wrap it to 255 and make the
    // house look heavily supplied.
    if (stage >= 0 && p.construction.onTheWay[stage] != 0) --p.construction.onTheWay[stage];
    return;
  }
  if (type == HT_STOREHOUSE || type == HT_BARRACKS) return;
  const int slot = InputSlotOf(ware);
  if (slot >= 0 && p.stocks.incoming[slot] != 0) --p.stocks.incoming[slot];
}

void HOUSE::PromiseOutputWare(uint8_t ware) {
  if (!IsBuilt() || ware >= WARE_KINDS) return;
  if (type == HT_STOREHOUSE) {
    if (STOCK* store = GetStore()) store->PromiseWare(ware);
    return;
  }
  const int slot = OutputSlotIndex(ware);
  // Raises the promise without looking at the stock; FirstOfferableOutput is what compares the
  // two.
  if (slot >= 0) ++p.stocks.promised[slot];
}

void HOUSE::UnpromiseOutputWare(uint8_t ware) {
  if (!IsBuilt() || ware >= WARE_KINDS) return;
  if (type == HT_STOREHOUSE) {
    if (STOCK* store = GetStore()) store->UnpromiseWare(ware);
    return;
  }
  const int slot = OutputSlotIndex(ware);
  // A surplus call leaves the count at zero; a wrap to 255 would block all further offers from
  // this slot.
  if (slot >= 0 && p.stocks.promised[slot] != 0) --p.stocks.promised[slot];
}

// Removes one unit per call, lowest slot first, so repeated calls empty the inputs until
// NO_WARE_ID comes back.
uint8_t HOUSE::TakeAnyInput() {
  if (!IsBuilt()) return NO_WARE_ID;
  const HOUSE_TYPE& houseType = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (houseType.inputWares[slot] != NO_WARE && p.stocks.input[slot] != 0) {
      --p.stocks.input[slot];
      return static_cast<uint8_t>(houseType.inputWares[slot]);
    }
  return NO_WARE_ID;
}

void HOUSE::BarracksAddWare(uint8_t ware) {
  if (!IsWeapon(ware)) return;
  uint8_t& count = a.barracks.weapons[ware - FIRST_WEAPON_WARE];
  // A full count stays at 255 and the caller isn't told. AddWare tests for this beforehand so that
  // it can refuse the ware.
  if (count != 255) ++count;
}

bool HOUSE::BarracksTakeWare(uint8_t ware) {
  if (!IsWeapon(ware)) return false;
  uint8_t& count = a.barracks.weapons[ware - FIRST_WEAPON_WARE];
  if (count == 0) return false;
  --count;
  return true;
}

STOCK* HOUSE::GetStore() const {
  // The type is tested first because a.storehouse has meaning only for a storehouse. Callers must
  // handle null, which also covers a missing stock pool and a stock number that is no longer
  // valid.
  if (type != HT_STOREHOUSE || !IsBuilt() || !g_stocks || !g_stocks->IsStock(a.storehouse.stock)) return nullptr;
  return g_stocks->Get(a.storehouse.stock);
}
