/*
 * Default hook bodies that forward unit counts to the statistics and answer free-tile requests
 * from the resource search.
 */
#include "world/units/unit_hooks.h"

#include "session/player_stats.h"
#include "world/searches/resource_search.h"
#include "world/world.h"

// The defaults do what the unit code itself does.

void UNIT_HOOKS::OnUnitCreated(uint8_t owner, uint8_t type) {
  if (g_stats) g_stats->OnUnitCreated(owner, type);
}
void UNIT_HOOKS::OnUnitLost(uint8_t owner, uint8_t type) {
  if (g_stats) g_stats->OnUnitLost(owner, type);
}

bool UNIT_HOOKS::FindFreeTile(uint8_t kind, uint8_t x, uint8_t y, uint8_t player, uint8_t& foundX,
                              uint8_t& foundY) {
  // Two bytes per hit, x then y. Only the first pair is used, and foundX and foundY stay unchanged
  // when nothing is found.
  uint8_t hits[SEARCH_MAX_HITS * 2];
  if (FindResourceTiles(kind, x, y, hits, player) == 0) return false;
  foundX = hits[0];
  foundY = hits[1];
  return true;
}

static UNIT_HOOKS s_defaultHooks;
UNIT_HOOKS* g_unitHooks = &s_defaultHooks;

UNIT_HOOKS* DefaultUnitHooks() { return &s_defaultHooks; }
