// Weapons: the army's one-time demand for the kits of its soldiers, the workshop orders
// that follow it, the orders it counts, and the equipping of recruits at the barracks.
#include <algorithm>

#include "ai/ai_army.h"
#include "ai/ai_army_world.h"
#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/houses/house_work_tables.h"

namespace {

constexpr uint8_t LAST_WEAPON_WARE = 26;
// Ware 26 is part of some kits but is never ordered: no workshop makes it.
constexpr uint8_t UNMADE_WEAPON = 26;
constexpr uint8_t NO_WORKSHOP = 255;
constexpr uint8_t BIG_ORDER = 10;

struct KIT_DEMAND {
  uint8_t soldierType;
  uint16_t soldiers;
};
// Each row adds its soldier count to every orderable ware in that type's kit, so a ware shared by
// several kits gets the sum of their rows.
constexpr KIT_DEMAND INITIAL_DEMAND[] = {
    {17, 30}, {18, 30}, {15, 60}, {16, 60}, {19, 40}, {20, 40}, {21, 60}, {22, 60},
};

// The best soldiers first.
constexpr uint8_t EQUIP_ORDER[] = {22, 21, 16, 15, 18, 20, 17, 19, 14};

// Guards the counter arrays: wanted and ordered are indexed by ware - FIRST_WEAPON_WARE, which
// would go negative for a lower ware.
bool IsWeapon(uint8_t ware) { return ware >= FIRST_WEAPON_WARE && ware <= LAST_WEAPON_WARE; }

uint8_t WorkshopOf(uint8_t ware) {
  switch (ware) {
    case 16:
    case 18: return HT_WORKSHOP_D;
    case 17:
    case 19: return HT_WORKSHOP_B;
    case 20:
    case 22:
    case 24: return HT_WORKSHOP_C;
    case 21:
    case 23:
    case 25: return HT_WORKSHOP_A;
    default: return NO_WORKSHOP;
  }
}

// The output slot of the workshop type that makes the ware; 0 when it makes none.
uint8_t OutputSlotOf(uint8_t houseType, uint8_t ware) {
  const HOUSE_TYPE& type = g_houseTypes[houseType];
  for (uint8_t k = 0; k < HOUSE_WARE_SLOTS; ++k)
    if (type.outputWares[k] == static_cast<int8_t>(ware)) return k;
  return 0;
}

// `times` pushes of the command, stopping at the first one the queue refuses.
void PushRepeated(uint8_t player, uint8_t code, int16_t house, uint8_t slot, uint32_t times) {
  for (uint32_t k = 0; k < times; ++k)
    if (!ai_army::Push(player, code, house, slot)) return;
}

bool IsBuiltOfType(const HOUSE& house, uint8_t type) { return house.type == type && house.IsBuilt(); }

}  // namespace

// Walks the kit up to its NO_WARE_ID end mark or KIT_MAX_WARES entries and raises the wanted
// counter of each orderable weapon. A soldier type without a kit adds nothing.
void AI_ARMY::AddKitDemand(uint8_t soldierType, uint16_t soldiers) {
  const uint8_t* kit = SoldierKit(soldierType);
  if (!kit) return;
  for (int k = 0; k < KIT_MAX_WARES && kit[k] != NO_WARE_ID; ++k) {
    if (!IsWeapon(kit[k]) || kit[k] == UNMADE_WEAPON) continue;
    const int i = kit[k] - FIRST_WEAPON_WARE;
    const uint32_t wanted = uint32_t{record_.wanted[i]} + soldiers;
    // A sum that no longer fits 16 bits is dropped whole, leaving the counter as it was instead of
    // wrapping to a small demand.
    if (wanted <= 0xFFFF) record_.wanted[i] = static_cast<uint16_t>(wanted);
  }
}

// Adds to the counters rather than setting them, so a second call would double the demand.
void AI_ARMY::AddInitialKitDemand() {
  for (const KIT_DEMAND& demand : INITIAL_DEMAND) AddKitDemand(demand.soldierType, demand.soldiers);
}

// Compares the two counters and orders the difference. Nothing here raises ordered; that happens
// in AddOrderedWeapons, and until it does a further call finds the same shortage and orders it
// again.
void AI_ARMY::OrderMissingWeapons() {
  for (uint8_t ware = FIRST_WEAPON_WARE; ware <= LAST_WEAPON_WARE; ++ware) {
    const int i = ware - FIRST_WEAPON_WARE;
    if (record_.ordered[i] < record_.wanted[i]) OrderWeapons(ware, record_.wanted[i] - record_.ordered[i]);
  }
}

// Spreads the amount evenly over the player's finished workshops of the right type. With 60
// missing and 4 workshops each gets 15, pushed as five single orders and one order of ten.
void AI_ARMY::OrderWeapons(uint8_t ware, uint32_t amount) {
  const uint8_t type = WorkshopOf(ware);
  if (type == NO_WORKSHOP || !g_stats) return;
  const PLAYER_STATS* stats = g_stats->Player(record_.player);
  const uint32_t workshops = stats ? stats->houses[type] : 0;
  if (workshops == 0) return;
  const uint8_t slot = OutputSlotOf(type, ware);
  // The division drops its remainder: 30 over 4 workshops gives 7 each, 28 in all. An amount below
  // the workshop count stays undivided, since it would become 0, and each workshop then gets all
  // of it.
  if (amount >= workshops) amount /= workshops;
  ai_army::ForEachHouseOf(record_.player, [&](const HOUSE& house) {
    if (!IsBuiltOfType(house, type)) return;
    PushRepeated(record_.player, CMD_ORDER_MORE, house.index, slot, amount % BIG_ORDER);
    PushRepeated(record_.player, CMD_ORDER_MORE_10, house.index, slot, amount / BIG_ORDER);
  });
}

// Takes the workshop's open orders and its unfetched output off the ordered counters, so
// OrderMissingWeapons sees them as missing again. With 30 ordered, 4 open and 3 in stock, 23
// remain. The house must still be in the pool when this runs, because its type and stocks are read
// here.
void AI_ARMY::OnWorkshopRemoved(int16_t index) {
  if (!g_houses || !g_houses->IsHouse(index)) return;
  const HOUSE& house = *g_houses->Get(index);
  if (!house.IsWorkshop() || !house.IsBuilt()) return;
  for (int k = 0; k < HOUSE_WARE_COUNT; ++k) {
    const int8_t ware = house.Type().outputWares[k];
    // Negative entries have to go before the cast, which would turn them into large ware numbers.
    if (ware < 0 || !IsWeapon(static_cast<uint8_t>(ware))) continue;
    const int i = ware - FIRST_WEAPON_WARE;
    record_.ordered[i] = ai_army::LessenBy(record_.ordered[i], house.a.workshop.orders[k] + house.p.stocks.output[k]);
  }
}

void AI_ARMY::AddOrderedWeapons(uint8_t ware, int amount) {
  if (!IsWeapon(ware) || amount <= 0) return;
  const int i = ware - FIRST_WEAPON_WARE;
  const uint32_t ordered = uint32_t{record_.ordered[i]} + static_cast<uint32_t>(amount);
  // Sticks at 65535 instead of wrapping, as a wrapped counter would look like a huge shortage and
  // set off new orders.
  record_.ordered[i] = static_cast<uint16_t>(std::min<uint32_t>(ordered, 0xFFFF));
}

// Two passes over the houses: the first totals the recruits for the record, the second queues at
// most one equip command per built barracks.
void AI_ARMY::EquipAtBarracks() {
  const PLAYER_STATS* stats = g_stats ? g_stats->Player(record_.player) : nullptr;
  if (!stats || stats->houses[HT_BARRACKS] == 0) return;
  uint32_t recruits = 0;
  ai_army::ForEachHouseOf(record_.player, [&recruits](const HOUSE& house) {
    const int16_t inside = house.a.barracks.recruits;
    // Only positive counts are added, so the unsigned cast cannot turn a negative one into a huge
    // total.
    if (IsBuiltOfType(house, HT_BARRACKS) && inside > 0) recruits += static_cast<uint32_t>(inside);
  });
  record_.recruits = static_cast<uint16_t>(std::min<uint32_t>(recruits, 0xFFFF));
  ai_army::ForEachHouseOf(record_.player, [this](const HOUSE& house) {
    if (!IsBuiltOfType(house, HT_BARRACKS)) return;
    // The first type in the order that this barracks can equip wins; the return then ends the work
    // for this house only, and the next barracks gets its own turn.
    for (uint8_t soldierType : EQUIP_ORDER) {
      if (!house.BarracksCanEquip(soldierType)) continue;
      ai_army::Push(record_.player, CMD_EQUIP_SOLDIER, house.index, soldierType);
      return;
    }
  });
}
