// The game tick's group step: each active player's groups take turns, one per tick, in
// index order behind the player's cursor.
#include "world/groups/group_pool.h"
#include "world/record_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

bool GROUP_POOL::AdvanceCursor(uint8_t player) {
  int16_t& cursor = cursors_[player];
  // One full round of the pool at most: a count that promises groups the pool does not
  // hold must not keep the tick here.
  for (uint32_t step = 0; step <= Capacity(); ++step) {
    ++cursor;
    if (cursor < 0 || static_cast<uint32_t>(cursor) > Highest()) cursor = 0;
    if (IsOwnGroup(cursor, player)) return true;
  }
  return false;
}

void GROUP_POOL::Update() {
  for (uint8_t player = 0; player < PLAYERS; ++player) {
    if (counts_[player] == 0 || !WorldIsPlayerActive(player) || !AdvanceCursor(player)) continue;
    GROUP& group = *Get(static_cast<uint16_t>(cursors_[player]));
    const UNIT* leader = group.LeaderUnit();
    if (leader && leader->owner == player) {
      group.Update();
    } else {
      // A group without a valid leader goes without a notice; the cursor starts again.
      Delete(cursors_[player]);
    }
  }
}
