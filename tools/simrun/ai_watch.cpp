/*
 * Measures what computer players achieve by comparing the running game with an earlier state of
 * it. Start notes the baseline and marks the players to follow, so it has to come before Observe
 * and Print, which pass over unmarked ones. House counts are worked out from the statistics when
 * asked for, but soldiers gained and attacks sent are summed up in Observe and miss whatever comes
 * and goes between two calls.
 */
#include "ai_watch.h"

#include <cinttypes>

#include "ai/ai_player.h"
#include "session/game_session.h"
#include "sim_world.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"

namespace {
// Also the index under which Print counts the attacking groups.
constexpr uint8_t SLOT_ATTACKING = 2;

// Null when no statistics exist; the loops of the callers test for it and then count nothing.
const PLAYER_STATS* StatsOf(uint8_t player) { return g_stats ? g_stats->Player(player) : nullptr; }
}  // namespace

int AI_WATCH_PLAYER::TypesBuilt() const {
  const PLAYER_STATS* stats = StatsOf(player);
  int types = 0;
  // The comparison adds 0 or 1, so a type that went from 2 houses to 5 counts once.
  for (int type = 0; stats && type < STATS_HOUSE_TYPES; ++type) types += stats->houses[type] > housesAtStart[type];
  return types;
}

int AI_WATCH_PLAYER::HousesBuilt() const {
  const PLAYER_STATS* stats = StatsOf(player);
  int houses = 0;
  // The differences are signed: one type going from 3 to 5 and another from 2 to 1 give 2 - 1 = 1.
  for (int type = 0; stats && type < STATS_HOUSE_TYPES; ++type) houses += stats->houses[type] - housesAtStart[type];
  return houses;
}

void AI_WATCH::Start() {
  for (uint8_t p = 0; p < 8; ++p) {
    AI_WATCH_PLAYER& watch = players_[p];
    // Clears the sums of an earlier watch, so Start can be called again for a new game.
    watch = AI_WATCH_PLAYER();
    watch.player = p;
    const AI_PLAYER* computer = AiPlayerOf(p);
    if (!computer || !g_session.players[p].computer) continue;
    watch.watched = true;
    if (const PLAYER_STATS* stats = StatsOf(p))
      for (int type = 0; type < STATS_HOUSE_TYPES; ++type) watch.housesAtStart[type] = stats->houses[type];
    watch.soldiersBefore = CountUnits(p, UNIT_TYPE_FIRST_SOLDIER, UNIT_TYPE_LAST_SOLDIER);
    // A group that is attacking already is not counted as sent later, because Observe looks for
    // the change into that state.
    for (int s = 0; s < AI_GROUP_SLOTS; ++s) watch.slotStates[s] = computer->army.Record().slots[s].state;
  }
}

void AI_WATCH::Observe(uint32_t tick) {
  for (AI_WATCH_PLAYER& watch : players_) {
    const AI_PLAYER* computer = watch.watched ? AiPlayerOf(watch.player) : nullptr;
    if (!computer) continue;
    const uint32_t soldiers = CountUnits(watch.player, UNIT_TYPE_FIRST_SOLDIER, UNIT_TYPE_LAST_SOLDIER);
    // Only rises count: 10, 8, then 11 soldiers give 3 gained, although the total grew by 1. A
    // loss and a gain between the same two calls cancel out.
    if (soldiers > watch.soldiersBefore) watch.soldiersGained += soldiers - watch.soldiersBefore;
    watch.soldiersBefore = soldiers;
    for (int s = 0; s < AI_GROUP_SLOTS; ++s) {
      const AI_SLOT& slot = computer->army.Record().slots[s];
      // A slot without a group reads as state 0 whatever its record still holds, so the next group
      // attacking from it counts as a new attack.
      const uint8_t state = slot.group < 0 ? 0 : slot.state;
      if (state == SLOT_ATTACKING && watch.slotStates[s] != SLOT_ATTACKING) {
        ++watch.groupsSent;
        if (watch.firstAttackTick == 0) watch.firstAttackTick = tick;
      }
      watch.slotStates[s] = state;
    }
  }
}

void AI_WATCH::Print(FILE* out, const uint32_t* produced, int producedPlayers) const {
  for (const AI_WATCH_PLAYER& watch : players_) {
    if (!watch.watched) continue;
    const PLAYER_STATS* stats = StatsOf(watch.player);
    std::fprintf(out, "computer player %u: %d houses of %d types finished (", watch.player, watch.HousesBuilt(),
                 watch.TypesBuilt());
    bool first = true;
    // Gives a list such as "3 x2, 7 x1": house type, then how many more than at the start.
    for (int type = 0; stats && type < STATS_HOUSE_TYPES; ++type) {
      if (stats->houses[type] <= watch.housesAtStart[type]) continue;
      std::fprintf(out, "%s%d x%d", first ? "" : ", ", type, stats->houses[type] - watch.housesAtStart[type]);
      first = false;
    }
    std::fprintf(out, "), %u sites open", stats ? stats->totalSites : 0u);
    if (watch.player < producedPlayers) std::fprintf(out, ", %" PRIu32 " wares produced", produced[watch.player]);
    // The number "now" is the count of the last Observe, not a fresh one.
    std::fprintf(out, ", %" PRIu32 " soldiers gained, %" PRIu32 " now", watch.soldiersGained, watch.soldiersBefore);
    // The army's groups by what they do: idle, posted, attacking, defending.
    int states[4] = {};
    if (const AI_PLAYER* computer = AiPlayerOf(watch.player))
      for (const AI_SLOT& slot : computer->army.Record().slots)
        if (slot.group >= 0 && slot.state < 4) ++states[slot.state];
    std::fprintf(out, " (groups: %d idle, %d posted, %d attacking, %d defending)", states[0], states[1], states[2],
                 states[3]);
    if (watch.firstAttackTick)
      std::fprintf(out, ", %" PRIu32 " groups sent to attack, the first at tick %" PRIu32 "\n", watch.groupsSent,
                   watch.firstAttackTick);
    else
      std::fprintf(out, ", no attack\n");
  }
}
