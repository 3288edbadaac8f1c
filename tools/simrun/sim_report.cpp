/*
 * Prints the state of a simulation as text to a stream the caller supplies. Stock, unit and house
 * figures are read from the global world at the moment of the call, while produced counts come
 * from the totals that the SIM_WORLD passed in has gathered through its event sink. Goals are read
 * straight from the global session, so both must belong to the same run.
 */
#include "sim_report.h"

#include <cinttypes>

#include "session/game_session.h"
#include "sim_world.h"
#include "world/houses/house_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {
constexpr uint8_t FIRST_SOLDIER = 14, LAST_SOLDIER = 23;
}

void PrintReportHeader(FILE* out) {
  std::fprintf(out, "%8s %16s %6s %6s", "tick", "checksum", "units", "houses");
  // Each title is as wide as its value in PrintReportLine: "p0:stored" fills the 9 characters of
  // %9, "produced" and "soldiers" the 8 of %8.
  for (int p = 0; p < SIM_PLAYERS; ++p) std::fprintf(out, "  p%d:stored produced soldiers", p);
  std::fprintf(out, "\n");
}

void PrintReportLine(FILE* out, const SIM_WORLD& sim) {
  // The checksum is padded to 16 hex digits, the full width of 64 bits; a pool that does not exist
  // counts as 0.
  std::fprintf(out, "%8" PRIu32 " %016" PRIx64 " %6" PRIu32 " %6" PRIu32, g_session.tick, WorldChecksum(),
               g_units ? g_units->UsedCount() : 0u, g_houses ? g_houses->UsedCount() : 0u);
  for (uint8_t p = 0; p < SIM_PLAYERS; ++p)
    std::fprintf(out, "  %9" PRIu32 " %8" PRIu32 " %8" PRIu32, StoredWares(p), sim.Events().players[p].ProducedTotal(),
                 CountUnits(p, FIRST_SOLDIER, LAST_SOLDIER));
  std::fprintf(out, "\n");
  // Flushed per line, so a reader of a pipe or file can follow a long run.
  std::fflush(out);
}

void PrintWareTable(FILE* out, const SIM_WORLD& sim) {
  std::fprintf(out, "%4s", "ware");
  for (int p = 0; p < SIM_PLAYERS; ++p) std::fprintf(out, "  p%d:stored produced", p);
  std::fprintf(out, "\n");
  for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) {
    std::fprintf(out, "%4u", ware);
    for (uint8_t p = 0; p < SIM_PLAYERS; ++p)
      std::fprintf(out, "  %9" PRIu32 " %8" PRIu32, StoredWare(p, ware), sim.Events().players[p].produced[ware]);
    std::fprintf(out, "\n");
  }
}

namespace {

const char* GoalTypeName(uint8_t type) {
  switch (type) {
    case GAME_GOAL::HOUSE_COUNT: return "house count";
    case GAME_GOAL::HINT_CHAIN: return "hint chain";
    case GAME_GOAL::TIME: return "time";
    case GAME_GOAL::PLAYER_DESTROYED: return "player destroyed";
    case GAME_GOAL::PLAYER_WITHOUT_GROUPS: return "player without groups";
    default: return "other";
  }
}

void PrintGoal(FILE* out, uint8_t player, uint8_t slot, const GAME_GOAL& goal) {
  std::fprintf(out, "  player %u goal %u: %s%s%s, text %u, argument %u %u", player, slot, GoalTypeName(goal.type),
               goal.victory ? ", needed for victory" : "", goal.defeat ? ", lost when it fires" : "", goal.text,
               goal.argument[0], goal.argument[1]);
  // For a time goal the due tick is added as one number after the raw arguments.
  if (goal.type == GAME_GOAL::TIME) std::fprintf(out, " (tick %" PRIu32 ")", goal.Tick());
  std::fprintf(out, "\n");
}

}  // namespace

void PrintGoalState(FILE* out, const SIM_WORLD& sim) {
  if (sim.Outcome() == GAME_SESSION::FRAME_WON)
    std::fprintf(out, "victory at tick %" PRIu32 "\n", sim.OutcomeTick());
  else if (sim.Outcome() == GAME_SESSION::FRAME_LOST_OR_LEFT)
    std::fprintf(out, "defeat at tick %" PRIu32 "\n", sim.OutcomeTick());
  else
    std::fprintf(out, "undecided at tick %" PRIu32 "\n", g_session.tick);
  int open = 0;
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p)
    for (uint8_t slot = 0; slot < GAME_PLAYER::GOALS; ++slot) {
      const GAME_GOAL& goal = g_session.players[p].goals[slot];
      // A free slot is skipped and does not end the scan, so goals behind a gap are still listed.
      if (goal.type == GAME_GOAL::FREE) continue;
      // The count is tested before it is raised, so the heading appears once, ahead of the first
      // goal.
      if (open++ == 0) std::fprintf(out, "open goals:\n");
      PrintGoal(out, p, slot, goal);
    }
  if (open == 0) std::fprintf(out, "open goals: none\n");
}
