// A whole savegame: session record, computer players, the world's twelve blocks and the
// message store. Every input is read beside a running blank world; a refused file must
// leave that world exactly as it was (same checksum, same managers). A loaded file must
// save again and load back to the same bytes, and run a few ticks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "session/game_session.h"
#include "session/savegame.h"
#include "sys/memory.h"
#include "sys/sys_clock.h"
#include "sys/sys_file.h"
#include "world/definitions/definitions.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {

std::vector<uint8_t> ReadAll(const char* name) {
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile(name, &size);
  std::vector<uint8_t> content(bytes, bytes + size);
  MemFree(bytes);
  return content;
}

void StartBlankGame() {
  ReleaseWorld();
  g_session.Reset();
  g_session.mode = GAME_SESSION::MODE_SINGLE;
  g_session.playerCount = 2;
  g_session.players[0].active = 1;
  CreateWorld(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A load restarts the session's clocks from the tick count: a still clock keeps the
  // saved-again bytes comparable.
  SetTickSource([] { return 1000u; });
  StartBlankGame();
  const char* input = FUZZ_INPUT_FILE::Write(data, size);
  const uint64_t before = WorldChecksum();
  const UNIT_POOL* runningUnits = g_units;
  std::string error;
  const SAVEGAME_LOAD result = LoadGameFile(input, error);
  if (result != SAVEGAME_LOAD::LOADED) {
    if (g_units != runningUnits || WorldChecksum() != before) __builtin_trap();
    return 0;
  }
  const char* scratch = FUZZ_INPUT_FILE::ScratchPath();
  if (!SaveGameFile(scratch, error)) __builtin_trap();
  const std::vector<uint8_t> first = ReadAll(scratch);
  if (LoadGameFile(scratch, error) != SAVEGAME_LOAD::LOADED || !SaveGameFile(scratch, error)) __builtin_trap();
  if (ReadAll(scratch) != first) __builtin_trap();
  for (int tick = 0; tick < 30; ++tick) g_session.RunTick();
  return 0;
}
