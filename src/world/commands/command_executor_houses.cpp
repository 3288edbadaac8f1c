// Commands that reach one house, or the player's schools: repair, demolition, equipping,
// the school's training and queue, the store's accepted wares, workshop orders and
// deliveries.
#include <cstring>

#include "world/commands/command_executor.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// The house named by p1 when it is in use and the command's player owns it, else null.
HOUSE* OwnHouse(const COMMAND& command) {
  // The range check runs on the full 32-bit p1 before the cast to int16_t below: cast first, 65536
  // would turn into index 0 and name another house.
  if (!g_houses || !IsIndexBelow(command.p1, HOUSE_POOL::CAPACITY)) return nullptr;
  if (!g_houses->IsOwnedBy(command.p1, command.player)) return nullptr;
  return g_houses->Get(static_cast<int16_t>(command.p1));
}

// Also matches a house still under construction; handlers that need a finished one go through
// OwnBuiltHouseOfType.
HOUSE* OwnHouseOfType(const COMMAND& command, uint8_t type) {
  HOUSE* house = OwnHouse(command);
  return house && house->type == type ? house : nullptr;
}

HOUSE* OwnBuiltHouseOfType(const COMMAND& command, uint8_t type) {
  HOUSE* house = OwnHouseOfType(command, type);
  return house && house->IsBuilt() ? house : nullptr;
}

void ToggleRepair(const COMMAND& command) {
  HOUSE* house = OwnHouse(command);
  if (house && house->IsBuilt()) house->ToggleRepair();
}

void EquipSoldier(const COMMAND& command) {
  HOUSE* barracks = OwnBuiltHouseOfType(command, HT_BARRACKS);
  if (!barracks || !IsIndexBelow(command.p2, UNIT_TYPE_COUNT)) return;
  const uint8_t soldierType = static_cast<uint8_t>(command.p2);
  // The index check above made the cast lossless; this one narrows the unit types to soldiers,
  // both ends included.
  if (soldierType < UNIT_TYPE_FIRST_SOLDIER || soldierType > UNIT_TYPE_LAST_SOLDIER) return;
  if (!barracks->BarracksCanEquip(soldierType)) return;
  // The sound hangs on BarracksEquip's own result, so a refusal at either step stays silent.
  if (barracks->BarracksEquip(soldierType)) PlayCommandSound(command, SOUND_COMMAND_DONE);
}

void Demolish(const COMMAND& command) {
  // Needs no finished house, unlike repair. A non-null OwnHouse also proves that g_houses is set
  // and p1 is in range, which the call relies on.
  if (OwnHouse(command)) g_houses->Demolish(static_cast<int16_t>(command.p1));
}

// Here p1 is a unit type, not a house index: no single school is named, and the pool gets the
// player instead. OwnHouse is not involved, so g_houses needs its own null check.
void SchoolTrain(const COMMAND& command) {
  if (g_houses && IsIndexBelow(command.p1, UNIT_TYPE_COUNT))
    g_houses->SchoolTrain(command.player, static_cast<uint8_t>(command.p1));
}

void SchoolCancel(const COMMAND& command) {
  // An unfinished school is accepted here, unlike in the two queue commands below.
  if (OwnHouseOfType(command, HT_SCHOOL)) g_houses->SchoolCancel(static_cast<int16_t>(command.p1));
}

// The queue exists only once the school is built (its bytes mean something else before),
// so both queue commands need a built school.
void SchoolQueueAdd(const COMMAND& command) {
  HOUSE* school = OwnBuiltHouseOfType(command, HT_SCHOOL);
  if (!school || !IsIndexBelow(command.p2, UNIT_TYPE_COUNT)) return;
  // Whether the add took effect is read from the queue itself: its bytes are copied first and
  // compared afterwards, and an unchanged queue plays no sound.
  uint8_t before[SCHOOL_QUEUE_SLOTS];
  std::memcpy(before, school->a.school.queue, sizeof before);
  school->SchoolQueueAdd(static_cast<uint8_t>(command.p2));
  if (std::memcmp(before, school->a.school.queue, sizeof before) != 0) PlayCommandSound(command, SOUND_COMMAND_DONE);
}

void SchoolQueueRemove(const COMMAND& command) {
  HOUSE* school = OwnBuiltHouseOfType(command, HT_SCHOOL);
  if (!school || !IsIndexBelow(command.p2, SCHOOL_QUEUE_SLOTS)) return;
  const uint8_t slot = static_cast<uint8_t>(command.p2);
  // Removing from an empty slot ends here, so it is not confirmed with a sound.
  if (school->a.school.queue[slot] == SCHOOL_QUEUE_EMPTY) return;
  school->SchoolQueueRemove(slot);
  PlayCommandSound(command, SOUND_COMMAND_DONE);
}

void ToggleStoreAccept(const COMMAND& command) {
  HOUSE* store = OwnBuiltHouseOfType(command, HT_STOREHOUSE);
  if (!store || !IsIndexBelow(command.p2, WARE_KINDS)) return;
  if (STOCK* stock = store->GetStore()) stock->ToggleAccept(static_cast<uint8_t>(command.p2));
}

// Codes 22-25: a built workshop of the player, and an output slot that makes a ware.
void ChangeOrder(const COMMAND& command) {
  HOUSE* workshop = OwnHouse(command);
  if (!workshop || !workshop->IsBuilt() || !workshop->IsWorkshop()) return;
  if (!IsIndexBelow(command.p2, HOUSE_WARE_COUNT)) return;
  const uint8_t slot = static_cast<uint8_t>(command.p2);
  // The slot's ware is signed, and a negative value means there is nothing to order. It must be
  // refused before the cast to uint8_t below, which would turn -1 into 255.
  const int8_t ware = workshop->Type().outputWares[slot];
  if (ware < 0 || ware >= WARE_KINDS) return;
  const int16_t index = static_cast<int16_t>(command.p1);
  // The code is split into direction and step size: CMD_ORDER_LESS_10 gives more = false and byTen
  // = true.
  const bool more = command.code == CMD_ORDER_MORE || command.code == CMD_ORDER_MORE_10;
  const bool byTen = command.code == CMD_ORDER_MORE_10 || command.code == CMD_ORDER_LESS_10;
  const uint8_t before = workshop->a.workshop.orders[slot];
  if (byTen)
    g_houses->ChangeOrderBy10(index, command.player, slot, more);
  else
    g_houses->ChangeOrder(index, command.player, slot, more);
  // Measures the real change instead of assuming 1 or 10: if an order for ten more only lifts the
  // count from 45 to 50, 5 is reported. The subtraction is done in int, so a drop from 3 to 2
  // gives -1 and is not reported.
  const int added = workshop->a.workshop.orders[slot] - before;
  if (added > 0 && WorldIsComputerPlayer(command.player))
    WorldComputerWaresOrdered(command.player, static_cast<uint8_t>(ware), added);
}

void ToggleDeliveries(const COMMAND& command) {
  HOUSE* house = OwnHouse(command);
  // Any non-zero value counts as on and becomes 0, so the flag holds only 0 or 1 after a toggle.
  if (house && house->IsBuilt()) house->acceptsDeliveries = house->acceptsDeliveries ? 0 : 1;
}

}  // namespace

void ExecuteHouseCommand(const COMMAND& command) {
  switch (command.code) {
    case CMD_TOGGLE_REPAIR: ToggleRepair(command); break;
    case CMD_EQUIP_SOLDIER: EquipSoldier(command); break;
    case CMD_DEMOLISH: Demolish(command); break;
    case CMD_SCHOOL_TRAIN: SchoolTrain(command); break;
    case CMD_SCHOOL_CANCEL: SchoolCancel(command); break;
    case CMD_SCHOOL_QUEUE_ADD: SchoolQueueAdd(command); break;
    case CMD_SCHOOL_QUEUE_REMOVE: SchoolQueueRemove(command); break;
    case CMD_TOGGLE_STORE_ACCEPT: ToggleStoreAccept(command); break;
    // The four order codes share one handler, which reads direction and step back from the code.
    case CMD_ORDER_MORE:
    case CMD_ORDER_MORE_10:
    case CMD_ORDER_LESS:
    case CMD_ORDER_LESS_10: ChangeOrder(command); break;
    case CMD_TOGGLE_DELIVERIES: ToggleDeliveries(command); break;
    default: break;
  }
}
