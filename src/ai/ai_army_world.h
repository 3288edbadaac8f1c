#pragma once
// What the army's sub-tasks read of the world and the session, in one place: the groups
// and houses of a player in pool order, leader tiles, the players' start positions and
// alliances, the game tick, and the push of a command.
#include <cstdint>

#include "session/game_session.h"
#include "world/commands/command_queue.h"
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/units/unit.h"
#include "world/world.h"

namespace ai_army {

// `value` less `amount`, not below 0. By value: the counters live in packed records, to
// which no reference may be bound.
inline uint16_t LessenBy(uint16_t value, uint32_t amount) {
  return static_cast<uint16_t>(value > amount ? value - amount : 0);
}

// Queues a command of `player`; false when there is no queue or it refused the command.
inline bool Push(uint8_t player, uint8_t code, int32_t p1, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0) {
  return g_commands && g_commands->Push(player, code, p1, p2, p3, p4) != 0;
}

inline uint32_t GameTick() { return g_session.tick; }

inline bool IsPlayerActive(uint8_t player) {
  return player < GAME_SESSION::PLAYERS && g_session.players[player].active != 0;
}

// Another active player whose alliance entry in `player`'s record is 0.
inline bool IsHostilePlayer(uint8_t player, uint8_t other) {
  return other != player && player < GAME_SESSION::PLAYERS && IsPlayerActive(other) &&
         g_session.players[player].alliance[other] == 0;
}

inline void StartPosition(uint8_t player, int32_t& x, int32_t& y) {
  const GAME_PLAYER& record = g_session.players[player < GAME_SESSION::PLAYERS ? player : 0];
  x = record.startX;
  y = record.startY;
}

// The tile of the group's leader, or the group's own position when it has no leader.
inline void LeaderTile(const GROUP& group, uint8_t& x, uint8_t& y) {
  if (const UNIT* leader = group.LeaderUnit()) {
    x = leader->x;
    y = leader->y;
  } else {
    x = group.x;
    y = group.y;
  }
}

// Calls fn(GROUP&) for each group of `player` in index order, stopping once the player's
// group count is reached or fn returns false.
template <class FN>
void ForEachGroupOf(uint8_t player, FN fn) {
  if (!g_groups) return;
  uint32_t left = g_groups->GroupCount(player);
  for (uint32_t i = 0; left > 0 && i <= g_groups->Highest(); ++i) {
    if (!g_groups->IsOwnGroup(static_cast<int32_t>(i), player)) continue;
    --left;
    if (!fn(*g_groups->Get(static_cast<uint16_t>(i)))) return;
  }
}

// Calls fn(HOUSE&) for each house of `player` (built or not) in index order.
template <class FN>
void ForEachHouseOf(uint8_t player, FN fn) {
  if (!g_houses) return;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsHouse(static_cast<int32_t>(i))) continue;
    HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (house.owner == player) fn(house);
  }
}

}  // namespace ai_army
