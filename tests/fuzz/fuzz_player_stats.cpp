// The player statistics block of a savegame: the player count, then eight 285-byte blocks
// of counters and flags. A block that loads goes into a small running town and is used the
// way the game uses it: every counter moved up and down, house types released and unit types
// made available, hungry units looking for the guest houses the counters promise, a few
// seconds of the town, and the block saved and loaded back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_economy.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"

namespace {

uint32_t UseCounters(GAME_PLAYER_STATS& stats, HOUSE_POOL& houses) {
  uint32_t sum = 0;
  for (uint8_t player = 0; player <= STATS_PLAYERS; ++player) {  // one beyond the table
    for (uint8_t type = 0; type <= STATS_HOUSE_TYPES; ++type) {
      stats.OnHouseBuilt(player, type);
      stats.OnSiteStarted(player, type);
      stats.OnSiteEnded(player, type);
      stats.OnHouseLost(player, type);
      stats.ReleaseDependents(player, type);
      sum += GAME_PLAYER_STATS::Prerequisite(type);
    }
    for (uint8_t type = 0; type <= STATS_UNIT_TYPES; ++type) {
      stats.OnUnitCreated(player, type);
      stats.OnUnitLost(player, type);
    }
    stats.UpdateUnitAvailability(player);
    if (const PLAYER_STATS* block = stats.Player(player)) sum += block->totalHouses + block->totalUnits;
    sum += static_cast<uint32_t>(houses.FindGuestHouse(10, 10, player));
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_ECONOMY economy;
  economy.BuildTown();
  GAME_PLAYER_STATS& stats = economy.world.stats;
  if (!stats.Load(file)) return 0;
  uint32_t sum = UseCounters(stats, economy.world.houses);
  for (int second = 0; second < 2; ++second) economy.RunSecond();
  // What was saved loads back the same.
  {
    SYS_FILE copy;
    if (!copy.Open(FUZZ_INPUT_FILE::ScratchPath()) || !copy.Rewrite() || !stats.Save(copy)) __builtin_trap();
  }
  GAME_PLAYER_STATS reloaded;
  SYS_FILE copy;
  if (!copy.OpenExisting(FUZZ_INPUT_FILE::ScratchPath()) || !reloaded.Load(copy)) __builtin_trap();
  if (reloaded.PlayerCount() != stats.PlayerCount() ||
      std::memcmp(reloaded.Blocks(), stats.Blocks(), sizeof(PLAYER_STATS) * stats.PlayerCount()) != 0)
    __builtin_trap();
  volatile uint32_t sink = sum;
  (void)sink;
  return 0;
}
