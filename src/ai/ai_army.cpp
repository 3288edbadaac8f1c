/*
 * Keeps the army state of one computer player in a single flat record and works on it in turns.
 * Each Tick runs one step of an eight-turn rotation, then Defend, then moves the counter that
 * selects the next step. Slots hold the player's own groups and refer by index to the threats they
 * defend against, while each threat sums up the men assigned to it; the two must be changed
 * together. Setters fill in the town area, defence positions and attacks, and Save and Load move
 * the whole record as raw bytes.
 */
#include "ai/ai_army.h"

#include <algorithm>
#include <cstring>

#include "ai/ai_army_world.h"
#include "ai/ai_player.h"
#include "sys/sys_file.h"

AI_ARMY::AI_ARMY(uint8_t player) {
  std::memset(&record_, 0, sizeof record_);
  record_.player = player;
  Reset();
}

// Only the player number survives. Zero is a valid group number, so free slots and threats need -1
// after the memset.
void AI_ARMY::Reset() {
  const uint8_t player = record_.player;
  std::memset(&record_, 0, sizeof record_);
  record_.player = player;
  for (AI_SLOT& slot : record_.slots) slot.group = -1;
  for (AI_THREAT& threat : record_.threats) threat.group = -1;
  for (AI_ATTACK& attack : record_.attacks) attack.type = AI_ATTACK_FREE;
  for (AI_POSITION& position : record_.mainPositions) position = {AI_POSITION_UNSET, 0};
  for (auto& row : record_.subPositions)
    for (AI_POSITION& position : row) position = {AI_POSITION_UNSET, 0};
}

const AI_PARAMETERS& AI_ARMY::Character() const {
  return owner_ ? owner_->parameters : AI_PLAYER::DefaultParameters();
}

// Groups are tracked on turns 0, 3 and 6. Counter 11 gives turn 3 again, but being past the first
// round it adds no kit demand.
void AI_ARMY::Tick() {
  switch (record_.tickCounter % AI_TURNS) {
    case 0: TrackGroups(); break;
    case 1:
      PlaceDefenders();
      RunAttacks();
      break;
    case 2: EquipAtBarracks(); break;
    case 3:
      // Only in the first round of turns: the demand is the army's one-time wish list.
      if (record_.tickCounter < AI_TURNS) AddInitialKitDemand();
      TrackGroups();
      break;
    case 4: FeedGroups(); break;
    case 5: LinkGroups(); break;
    case 6:
      OrderMissingWeapons();
      TrackGroups();
      break;
    default: WidenGroups(); break;
  }
  Defend();
  AdvanceCounter();
}

// The counter is 16 bits: after 65536 turns it would come round to the first round again
// and add the initial weapon demand a second time. It wraps to the first turn of the
// second round instead, which keeps the rotation (65536 and 8 are both multiples of 8).
void AI_ARMY::AdvanceCounter() {
  if (++record_.tickCounter == 0) record_.tickCounter = AI_TURNS;
}

void AI_ARMY::SetStartArea(uint8_t x, uint8_t y) {
  record_.areaLeft = x - 1;
  record_.areaTop = y - 1;
  record_.areaRight = x + 2;
  record_.areaBottom = y + 2;
}

// Only ever widens the area, so SetStartArea must come first: from the zeroed bounds of a reset,
// left and top could never rise above 0.
void AI_ARMY::ExtendTownArea(uint8_t x, uint8_t y) {
  if (x < record_.areaLeft) record_.areaLeft = x;
  if (x > record_.areaRight) record_.areaRight = x;
  if (y < record_.areaTop) record_.areaTop = y;
  if (y > record_.areaBottom) record_.areaBottom = y;
}

// Marks the defence as scripted even when the table is full and the position itself is dropped.
void AI_ARMY::AddDefencePosition(uint8_t x, uint8_t y, uint8_t facing, uint8_t kind, uint16_t radius, int32_t attack) {
  record_.scriptDefence = 1;
  if (record_.defenceCount >= AI_DEFENCE_POSITIONS) return;
  AI_DEFENCE_POS& position = record_.defence[record_.defenceCount++];
  position.x = x;
  position.y = y;
  position.facing = facing;
  position.kind = kind;
  position.radius = std::max(radius, AI_MIN_DEFENCE_RADIUS);
  position.attack = attack;
}

bool AI_ARMY::SetAttack(uint32_t index, const AI_ATTACK& attack) {
  if (index >= AI_ATTACKS) return false;
  record_.attacks[index] = attack;
  return true;
}

// Changes only the attack passed in; a caller's own copy reaches the army through SetAttack.
bool AI_ARMY::SetRequiredGroups(AI_ATTACK& attack, uint32_t kind, uint8_t amount) {
  if (kind >= AI_GROUP_KINDS) return false;
  attack.groups[kind] = amount;
  return true;
}

bool AI_ARMY::SetMainPosition(uint32_t i, uint8_t x, uint8_t y) {
  if (i >= AI_MAIN_POSITIONS) return false;
  record_.mainPositions[i] = {x, y};
  return true;
}

bool AI_ARMY::SetSubPosition(uint32_t i, uint32_t j, uint8_t x, uint8_t y) {
  if (i >= AI_MAIN_POSITIONS || j >= AI_SUB_POSITIONS) return false;
  record_.subPositions[i][j] = {x, y};
  return true;
}

// --- Slots and threats.

int AI_ARMY::SlotOf(int16_t group) const {
  for (int s = 0; s < AI_GROUP_SLOTS; ++s)
    if (record_.slots[s].group == group) return s;
  return -1;
}

GROUP* AI_ARMY::GroupOfSlot(const AI_SLOT& slot) const {
  if (slot.group < 0 || !g_groups || !g_groups->IsOwnGroup(slot.group, record_.player)) return nullptr;
  return g_groups->Get(static_cast<uint16_t>(slot.group));
}

// A cleared slot holds threat 0, a valid index, so check the slot's state before relying on the
// result.
AI_THREAT* AI_ARMY::ThreatOfSlot(const AI_SLOT& slot) {
  if (slot.threat >= AI_THREATS || record_.threats[slot.threat].group < 0) return nullptr;
  return &record_.threats[slot.threat];
}

// Leaves the slot's state and count as they were, so a second call would subtract the same men
// twice; FreeSlot wipes the slot right after.
void AI_ARMY::GiveBackMen(AI_SLOT& slot) {
  if (slot.state != AI_SLOT_DEFENDING) return;
  if (AI_THREAT* threat = ThreatOfSlot(slot)) threat->assigned = ai_army::LessenBy(threat->assigned, slot.menCounted);
}

void AI_ARMY::FreeSlot(AI_SLOT& slot) {
  GiveBackMen(slot);
  std::memset(&slot, 0, sizeof slot);
  slot.group = -1;
}

void AI_ARMY::AddThreat(uint16_t group, uint8_t x, uint8_t y) {
  const int16_t enemy = static_cast<int16_t>(group);
  if (enemy < 0) return;  // 0xFFFF and above 32767 name no group
  // Known enemies are looked up first so that none is entered twice. The first sighting leaves
  // reports at 0, and repeats count up to 255.
  for (AI_THREAT& threat : record_.threats) {
    if (threat.group != enemy) continue;
    if (threat.reports < 0xFF) ++threat.reports;
    threat.x = x;
    threat.y = y;
    return;
  }
  // With no free entry left, the new threat is dropped.
  for (AI_THREAT& threat : record_.threats) {
    if (threat.group >= 0) continue;
    threat.group = enemy;
    threat.members = g_groups && g_groups->IsGroup(enemy) ? g_groups->Get(group)->count : 0;
    threat.x = x;
    threat.y = y;
    threat.assigned = 0;
    threat.reports = 0;
    return;
  }
}

void AI_ARMY::RemoveThreat(uint16_t group) {
  const int16_t enemy = static_cast<int16_t>(group);
  if (enemy < 0) return;
  for (uint8_t t = 0; t < AI_THREATS; ++t) {
    AI_THREAT& threat = record_.threats[t];
    if (threat.group != enemy) continue;
    // Defenders go idle before the entry is freed; otherwise they would later give back men to
    // whichever threat reuses index t.
    for (AI_SLOT& slot : record_.slots)
      if (slot.group >= 0 && slot.state == AI_SLOT_DEFENDING && slot.threat == t) slot.state = AI_SLOT_IDLE;
    std::memset(&threat, 0, sizeof threat);
    threat.group = -1;
  }
}

// --- Savegame.

int AI_ARMY::Save(SYS_FILE& file) const {
  // Clears the owner in a copy, so the live record keeps its own. The file layout is the struct's,
  // so changing its fields changes the savegame format.
  AI_ARMY_RECORD image = record_;
  image.owner = 0;
  return file.Write(&image, sizeof image);
}

int AI_ARMY::Load(SYS_FILE& file) {
  // Reads into a local first, so a failed read leaves the army untouched.
  AI_ARMY_RECORD image;
  if (!file.Read(&image, sizeof image)) return 0;
  image.owner = 0;
  record_ = image;
  return 1;
}
