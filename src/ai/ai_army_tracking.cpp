// TrackGroups: one slot per group of the player. Posted groups come back to idle at every
// pass (PlaceDefenders posts them again), attackers once their fight is over, defenders
// count the men they lost; idle groups look out for enemy soldiers.
#include "ai/ai_army.h"
#include "ai/ai_army_world.h"
#include "world/searches/sector_scan.h"
#include "world/units/unit_pool.h"

namespace {

// Unit states in which a leader is still on its way or in a fight.
bool IsBusyLeaderState(uint8_t state) {
  return state == US_WALKING || state == US_ATTACK_HOUSE || state == US_STORMING || state == US_FIGHTING;
}

bool LeaderIsBusy(const GROUP& group) {
  const UNIT* leader = group.LeaderUnit();
  return leader && IsBusyLeaderState(leader->state);
}

}  // namespace

AI_SLOT* AI_ARMY::FirstFreeSlot() {
  for (AI_SLOT& slot : record_.slots)
    if (slot.group < 0) return &slot;
  return nullptr;
}

void AI_ARMY::TrackGroups() {
  for (AI_SLOT& slot : record_.slots) slot.seen = 0;
  ai_army::ForEachGroupOf(record_.player, [this](GROUP& group) {
    const int16_t index = static_cast<int16_t>(group.index);
    const int s = SlotOf(index);
    if (s < 0) {
      AI_SLOT* free = FirstFreeSlot();
      if (!free) return true;  // more groups than slots: the rest go unwatched
      *free = AI_SLOT{};
      free->group = index;
      free->seen = 1;
      free->state = AI_SLOT_IDLE;
      ai_army::LeaderTile(group, free->seenX, free->seenY);
      free->mayJoinAttacks = 1;
      free->radius = AI_DEFAULT_RADIUS;
      return true;
    }
    AI_SLOT& slot = record_.slots[s];
    slot.seen = 1;
    if (slot.state == AI_SLOT_POSTED) slot.state = AI_SLOT_IDLE;
    if (slot.state == AI_SLOT_ATTACKING) {
      if (group.currentOrder != GO_FIGHT && !LeaderIsBusy(group)) slot.state = AI_SLOT_IDLE;
      return true;
    }
    if (slot.state == AI_SLOT_DEFENDING) {
      if (group.count < slot.menCounted) {
        if (AI_THREAT* threat = ThreatOfSlot(slot))
          threat->assigned = ai_army::LessenBy(threat->assigned, slot.menCounted - group.count);
        slot.menCounted = group.count;
      }
      return true;
    }
    if (group.currentOrder != GO_FIGHT && group.currentOrder != GO_ATTACK_HOUSE) ScanForEnemies(group);
    return true;
  });
  for (AI_SLOT& slot : record_.slots)
    if (slot.group >= 0 && !slot.seen) FreeSlot(slot);
}

// The sector in front of the leader: an enemy soldier there that is not dying is a threat.
void AI_ARMY::ScanForEnemies(const GROUP& group) {
  if (!g_units) return;
  uint8_t x, y;
  ai_army::LeaderTile(group, x, y);
  const uint16_t found = ScanHostilesInSector(group.facing & 7, x, y, record_.player);
  if (found == 0xFFFF || !g_units->IsUnit(found)) return;
  const UNIT& enemy = *g_units->Get(found);
  if (!enemy.IsSoldier() || enemy.state == US_DYING || enemy.t.soldier.group < 0) return;
  AddThreat(static_cast<uint16_t>(enemy.t.soldier.group), enemy.x, enemy.y);
}
