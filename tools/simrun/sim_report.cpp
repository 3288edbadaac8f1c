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
  for (int p = 0; p < SIM_PLAYERS; ++p) std::fprintf(out, "  p%d:stored produced soldiers", p);
  std::fprintf(out, "\n");
}

void PrintReportLine(FILE* out, const SIM_WORLD& sim) {
  std::fprintf(out, "%8" PRIu32 " %016" PRIx64 " %6" PRIu32 " %6" PRIu32, g_session.tick, WorldChecksum(),
               g_units ? g_units->UsedCount() : 0u, g_houses ? g_houses->UsedCount() : 0u);
  for (uint8_t p = 0; p < SIM_PLAYERS; ++p)
    std::fprintf(out, "  %9" PRIu32 " %8" PRIu32 " %8" PRIu32, StoredWares(p), sim.Events().players[p].ProducedTotal(),
                 CountUnits(p, FIRST_SOLDIER, LAST_SOLDIER));
  std::fprintf(out, "\n");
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
