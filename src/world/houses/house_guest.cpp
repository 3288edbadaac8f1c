// The guest house feeds hungry units: each guest takes a seat and eats each food kind in
// stock at most once per visit, until it is full or no new food kind is left.
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_work_tables.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// Feeds the units of the occupant chain at a small set of seats. GuestMealStep walks the chain: a
// unit that has a seat goes to ServeSeatedGuest, one without a seat goes to SeatNewGuest while a
// seat is free. For each seat, guests names the unit and one byte in meals packs the food being
// eaten with the kinds already eaten. GuestLeaves gives up both the seat and the place in the
// chain.
constexpr uint8_t MEAL_KIND_SHIFT = 5;
constexpr uint8_t MEAL_EATEN_MASK = 0x1F;
constexpr uint16_t PORTION_EATEN_AFTER = 90;  // animation steps of a guest at the table
constexpr int FULL_CONDITION = 250;

}  // namespace

// The upper three bits hold the current kind, the lower five one flag per eaten kind. Kind 2 with
// kinds 0 and 1 eaten is 64 + 3 = 67.
void HOUSE::SetGuestMeal(int seat, uint8_t kind) {
  uint8_t& meal = a.guest.meals[seat];
  meal = static_cast<uint8_t>((meal & MEAL_EATEN_MASK) | ((kind & 7) << MEAL_KIND_SHIFT));
}

void HOUSE::MarkGuestEaten(int seat, uint8_t kind) {
  if (kind < NO_FOOD_KIND) a.guest.meals[seat] = static_cast<uint8_t>(a.guest.meals[seat] | (1u << kind));
}

bool HOUSE::GuestHasEaten(int seat, uint8_t kind) const { return kind < 5 && ((a.guest.meals[seat] >> kind) & 1); }

void HOUSE::ClearGuestFlags(int seat) { a.guest.meals[seat] = static_cast<uint8_t>(a.guest.meals[seat] & ~MEAL_EATEN_MASK); }

// Called with NO_GUEST it returns the first free seat.
int HOUSE::SeatOf(int16_t unit) const {
  for (int seat = 0; seat < GUEST_SEATS; ++seat)
    if (a.guest.guests[seat] == unit) return seat;
  return -1;
}

// The first input slot holding a food the guest of `seat` has not eaten yet; -1 none.
int HOUSE::NextFoodFor(int seat) const {
  const HOUSE_TYPE& t = Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
    if (t.inputWares[slot] < 0 || p.stocks.input[slot] == 0) continue;
    const uint8_t kind = FoodKindOfWare(static_cast<uint8_t>(t.inputWares[slot]));
    if (kind != NO_FOOD_KIND && !GuestHasEaten(seat, kind)) return slot;
  }
  return -1;
}

// Takes the unit out of the occupant chain, so a caller walking that chain must have read the next
// link beforehand.
void HOUSE::GuestLeaves(int seat, uint16_t unit) {
  UNIT& guest = *g_units->Get(unit);
  a.guest.guests[seat] = NO_GUEST;
  if (a.guest.guestCount > 0) --a.guest.guestCount;
  g_units->RemoveResident(index, unit);
  guest.SetSubState(guest.home == NO_HOUSE_INDEX ? USS_NONE : USS_GOING_HOME);
  guest.actionCode = NO_TIMED_ACTION;
}

// A seated guest: after its portion it either gets the next new food kind or leaves.
void HOUSE::ServeSeatedGuest(int seat, uint16_t unit) {
  UNIT& guest = *g_units->Get(unit);
  // A guest at step 90 is still eating; step 91 ends the portion.
  if (guest.animStep <= PORTION_EATEN_AFTER) return;
  // The kind is read before SetGuestMeal overwrites it below.
  const uint8_t kind = static_cast<uint8_t>(a.guest.meals[seat] >> MEAL_KIND_SHIFT);
  MarkGuestEaten(seat, kind);
  SetGuestMeal(seat, NO_FOOD_KIND);
  // The sum is an int so that the cap applies before narrowing: 200 plus a portion of 80 gives
  // 250, where a byte would wrap to 24.
  const int condition = guest.condition + FoodPortion(kind);
  guest.condition = static_cast<uint8_t>(condition > FULL_CONDITION ? FULL_CONDITION : condition);
  const int food = guest.condition >= FULL_CONDITION ? -1 : NextFoodFor(seat);
  if (food < 0) {
    GuestLeaves(seat, unit);
    return;
  }
  SetGuestMeal(seat, FoodKindOfWare(static_cast<uint8_t>(Type().inputWares[food])));
  // The ware leaves the stock when its portion begins. NextFoodFor skips empty slots, so the
  // counter cannot drop below zero.
  --p.stocks.input[food];
  guest.animStep = 0;
}

// Expects a free seat, which GuestMealStep checks through guestCount before the call.
void HOUSE::SeatNewGuest(uint16_t unit) {
  const uint8_t ware = TakeAnyInput();
  if (ware == NO_WARE_ID) return;
  const int seat = SeatOf(NO_GUEST);
  if (seat < 0) return;
  a.guest.guests[seat] = static_cast<int16_t>(unit);
  ++a.guest.guestCount;
  // The flags of the seat's previous guest would otherwise deny the newcomer the kinds that guest
  // ate.
  ClearGuestFlags(seat);
  SetGuestMeal(seat, FoodKindOfWare(ware));
  g_units->Get(unit)->animStep = 0;
}

void HOUSE::GuestMealStep() {
  if (!g_units) return;
  int16_t unit = occupantHead;
  // The guard ends the walk after CAPACITY links even if the chain runs in a circle.
  for (uint32_t guard = 0; unit != NO_CHAIN_LINK && guard < UNIT_POOL::CAPACITY; ++guard) {
    if (!g_units->IsUnit(unit)) return;
    const int16_t next = g_units->Get(static_cast<uint16_t>(unit))->s.inside.nextOccupant;
    const int seat = SeatOf(unit);
    if (seat >= 0)
      ServeSeatedGuest(seat, static_cast<uint16_t>(unit));
    else if (a.guest.guestCount < GUEST_SEATS)
      SeatNewGuest(static_cast<uint16_t>(unit));
    unit = next;
  }
}

void HOUSE::SendHungryOccupantsOut() {
  if (!g_units) return;
  int16_t unit = occupantHead;
  for (uint32_t guard = 0; unit != NO_CHAIN_LINK && guard < UNIT_POOL::CAPACITY; ++guard) {
    if (!g_units->IsUnit(unit)) return;
    UNIT& u = *g_units->Get(static_cast<uint16_t>(unit));
    const int16_t next = u.s.inside.nextOccupant;
    // Seated guests stay, however hungry, because they are being fed here.
    if (SeatOf(unit) < 0 && u.condition < HUNGRY_CONDITION) {
      g_units->RemoveResident(index, static_cast<uint16_t>(unit));
      SendUnitToEat(u);
    }
    unit = next;
  }
}
