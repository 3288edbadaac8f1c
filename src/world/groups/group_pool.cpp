// GROUP_POOL: the records, the per-player counts, creating and deleting groups, the
// notices every group hears, and the savegame block.
#include "world/groups/group_pool.h"

#include <cstring>

#include "sys/sys_file.h"
#include "world/map/world_map.h"
#include "world/record_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

// Keeps the world's groups as records in a RECORD_POOL, plus a group count and a turn cursor for
// each player. A record is in use as long as its kind is not GROUP_SLOT_FREE, and the lookups and
// scans rest on that test. CreateForUnit and Delete keep the counts in step with the records,
// because JoinGroupWithRoom ends its scan by the count and Update passes over a player whose count
// is 0. Init has to run before groups can be created. Load builds and checks a second pool and
// swaps it in only when the whole block holds together.
GROUP_POOL::GROUP_POOL() : records_(new RECORD_POOL) {}

GROUP_POOL::~GROUP_POOL() {
  Free();
  delete records_;
}

int GROUP_POOL::Init(uint32_t capacity) {
  ResetCounters();
  if (capacity > CAPACITY) capacity = CAPACITY;  // group indices are stored in 16 bits and checked against it
  return records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
}

void GROUP_POOL::Free() {
  records_->Free();
  ResetCounters();
}

// AdvanceCursor steps before it looks, so from cursor 0 a player with groups 0 and 1 gives group 1
// the first turn, then wraps to group 0.
void GROUP_POOL::ResetCounters() {
  std::memset(counts_, 0, sizeof counts_);
  std::memset(cursors_, 0, sizeof cursors_);
}

GROUP* GROUP_POOL::Get(uint16_t index) const { return static_cast<GROUP*>(records_->Get(index)); }

// The sign test comes before the cast, so NO_GROUP_INDEX and other negative values give false
// instead of turning into huge indices.
bool GROUP_POOL::IsGroup(int32_t index) const {
  return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index));
}

bool GROUP_POOL::IsOwnGroup(int32_t index, uint8_t player) const {
  return IsGroup(index) && Get(static_cast<uint16_t>(index))->owner == player;
}

// Goes by the index stored in the soldier alone; whether that group's member list holds the
// soldier is not asked.
GROUP* GROUP_POOL::GroupOf(const UNIT& unit) const {
  const int16_t group = unit.GroupIndex();
  return IsGroup(group) ? Get(static_cast<uint16_t>(group)) : nullptr;
}

uint32_t GROUP_POOL::Highest() const { return records_->Highest(); }
uint32_t GROUP_POOL::UsedCount() const { return records_->Used(); }
uint32_t GROUP_POOL::Capacity() const { return records_->Capacity(); }

int GROUP_POOL::IsUsed(const void* record) { return static_cast<const GROUP*>(record)->kind != GROUP_SLOT_FREE; }

// Only the kind is reset; the other fields keep their old values until a new group is set up in
// the record.
void GROUP_POOL::ClearRecord(void* record) { static_cast<GROUP*>(record)->kind = GROUP_SLOT_FREE; }

// Every test on the soldier comes before Allocate, so a refusal takes no record, and the owner
// test keeps the index into counts_ in range. Split calls this while the soldier is still in its
// old group's list and takes it out of there afterwards.
int16_t GROUP_POOL::CreateForUnit(uint16_t unit) {
  if (!g_units || !g_units->IsUnit(unit)) return NO_GROUP_INDEX;
  const UNIT& soldier = *g_units->Get(unit);
  if (!soldier.IsSoldier() || soldier.owner >= PLAYERS) return NO_GROUP_INDEX;
  const uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_GROUP_INDEX;
  Get(static_cast<uint16_t>(slot))->Init(static_cast<uint16_t>(slot), unit);
  ++counts_[soldier.owner];
  return static_cast<int16_t>(slot);
}

bool GROUP_POOL::JoinGroupWithRoom(uint16_t unit) {
  if (!g_units || !g_units->IsUnit(unit)) return false;
  const UNIT& soldier = *g_units->Get(unit);
  if (!soldier.IsSoldier() || soldier.owner >= PLAYERS) return false;
  const uint8_t soldierClass = soldier.SoldierClass();
  int remaining = counts_[soldier.owner];
  for (uint32_t i = 0; i <= Highest() && remaining > 0; ++i) {
    if (!IsOwnGroup(static_cast<int32_t>(i), soldier.owner)) continue;
    GROUP& group = *Get(static_cast<uint16_t>(i));
    if (group.kind == soldierClass && group.AddMember(unit)) return true;
    // Groups of another class count down too. With two groups at 3 and 40, the scan ends after 40
    // even if the highest index is 90.
    --remaining;
  }
  return false;
}

void GROUP_POOL::Delete(int16_t& index) {
  if (!IsGroup(index)) {
    index = NO_GROUP_INDEX;
    return;
  }
  GROUP& group = *Get(static_cast<uint16_t>(index));
  // The test above 0 keeps the unsigned count from wrapping to 65535.
  if (group.owner < PLAYERS && counts_[group.owner] > 0) --counts_[group.owner];
  // A soldier must not keep naming a record that another group may take next.
  for (int k = 0; k < GROUP_MAX_MEMBERS; ++k) {
    UNIT* member = group.MemberAt(k);
    // A listed member that already names another group keeps that one.
    if (member && member->t.soldier.group == index) {
      member->t.soldier.group = NO_GROUP_INDEX;
      member->t.soldier.leader = 0;
    }
  }
  records_->Release(static_cast<uint32_t>(index));
  // Update passes the player's cursor itself as the index, so this also sets the cursor to -1 and
  // the player's next search starts at record 0.
  index = NO_GROUP_INDEX;
}

void GROUP_POOL::RemoveFromGroup(int16_t group, uint16_t unit) {
  if (IsGroup(group)) Get(static_cast<uint16_t>(group))->RemoveUnit(unit);
}

// Any number of groups may be attacking the same unit, so all are told. Index 0 is visited even in
// an empty pool, hence the IsGroup test.
void GROUP_POOL::OnUnitRemoved(uint16_t unit) {
  for (uint32_t i = 0; i <= Highest(); ++i)
    if (IsGroup(static_cast<int32_t>(i))) Get(static_cast<uint16_t>(i))->OnUnitRemoved(unit);
}

void GROUP_POOL::OnHouseRemoved(int16_t house) {
  for (uint32_t i = 0; i <= Highest(); ++i)
    if (IsGroup(static_cast<int32_t>(i))) Get(static_cast<uint16_t>(i))->OnHouseRemoved(house);
}

// Load reads the parts in this same order; the first failed write ends the save with 0.
int GROUP_POOL::Save(SYS_FILE& file) const {
  return file.Write(counts_, sizeof counts_) && file.Write(cursors_, sizeof cursors_) && records_->Save(file);
}

namespace {

bool IsUnitIndex(int32_t unit) { return unit >= 0 && unit < static_cast<int32_t>(UNIT_POOL::CAPACITY); }

// What is wrong with a used record of a loaded block, or null.
const char* CheckGroup(const GROUP& group, uint32_t index) {
  if (group.kind > SOLDIER_CLASS_MOUNTED) return "a group has an unknown soldier class";
  if (group.owner >= GROUP_POOL::PLAYERS) return "a group has an unknown owner";
  // Each record stores its own index, which must agree with the slot it was loaded into.
  if (group.index != index) return "a group names another record as its own";
  if (group.count == 0 || group.count > GROUP_MAX_MEMBERS) return "a group has an impossible member count";
  if (group.width == 0 || group.width > GROUP_MAX_MEMBERS) return "a group has an impossible width";
  for (int k = 0; k < GROUP_MAX_MEMBERS; ++k) {
    // With a count of 3, entries 0 to 2 must be unit indices and every later one NO_GROUP_MEMBER.
    // Split relies on this packing when it stops at the first empty entry.
    const bool member = k < group.count;
    if (member && !IsUnitIndex(group.members[k])) return "a group member lies outside the unit pool";
    if (!member && group.members[k] != NO_GROUP_MEMBER) return "a group's member list is not packed";
  }
  if (group.leader != NO_GROUP_LEADER && !IsUnitIndex(group.leader)) return "a group's leader lies outside the unit pool";
  if (group.facing > 7 || (group.wantedFacing > 7 && group.wantedFacing != 255)) return "a group has an unknown facing";
  if (group.currentOrder >= GO_CODE_COUNT || group.pendingOrder >= GO_CODE_COUNT) return "a group has an unknown order";
  if (g_map && !g_map->IsEmpty() && !g_map->IsInside(group.x, group.y)) return "a group stands outside the map";
  return nullptr;
}

const char* CheckBlock(const RECORD_POOL& records, const uint16_t* counts, const int16_t* cursors) {
  uint16_t owned[GROUP_POOL::PLAYERS] = {};
  uint32_t used = 0;
  for (uint32_t i = 0; i < records.Capacity(); ++i) {
    if (!records.IsUsed(i)) continue;
    ++used;
    // Loops over groups end at the highest index, so a group beyond it would get no turns and no
    // notices.
    if (i > records.Highest()) return "a group lies beyond the pool's highest index";
    const GROUP& group = *static_cast<const GROUP*>(records.Get(i));
    // Must come before the tally below, since it proves the owner is a valid index into owned.
    if (const char* error = CheckGroup(group, i)) return error;
    ++owned[group.owner];
  }
  if (used != records.Used()) return "the group count does not match the records";
  for (int p = 0; p < GROUP_POOL::PLAYERS; ++p) {
    // A count of 0 for a player who has groups would leave them without turns; one too low would
    // end JoinGroupWithRoom's scan early.
    if (counts[p] != owned[p]) return "a player's group count does not match its groups";
    // From -1 to 99 is accepted. The cursor need not point at a group of the player, as
    // AdvanceCursor searches onward from it.
    if (cursors[p] < GROUP_POOL::NO_CURSOR || cursors[p] >= static_cast<int16_t>(GROUP_POOL::CAPACITY))
      return "a player's group cursor lies outside the pool";
  }
  return nullptr;
}

}  // namespace

int GROUP_POOL::Load(SYS_FILE& file) {
  uint16_t counts[PLAYERS];
  int16_t cursors[PLAYERS];
  RECORD_POOL* loaded = new RECORD_POOL;
  // Drops the half-built pool and leaves records_, counts_ and cursors_ untouched. The reasons are
  // string literals, so keeping the bare pointer is enough.
  auto refuse = [&](const char* reason) {
    delete loaded;
    loadError_ = reason;
    return 0;
  };
  if (!file.Read(counts, sizeof counts) || !file.Read(cursors, sizeof cursors) ||
      !loaded->Read(file, CAPACITY, RECORD_SIZE))
    return refuse("the group block is incomplete or malformed");
  // Init hands these two to its pool; one filled by Read gets them here, before CheckBlock asks
  // which records are used.
  loaded->SetCallbacks(IsUsed, ClearRecord);
  if (const char* error = CheckBlock(*loaded, counts, cursors)) return refuse(error);
  // Nothing can fail from here on. A reference taken earlier from Records() ends with the old
  // pool.
  delete records_;
  records_ = loaded;
  std::memcpy(counts_, counts, sizeof counts_);
  std::memcpy(cursors_, cursors, sizeof cursors_);
  loadError_ = "";
  return 1;
}
