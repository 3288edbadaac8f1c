// Mission scripts: the scrambled file as the game reads it, run on a fresh blank world of
// a new session (every keyword, IF blocks, groups, houses, goals, computer players), then
// a few seconds of the game with its victory checks. The player count is peeked the way the
// lobby peeks it. Every run tears the world and the session down again.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "session/game_session.h"
#include "session/mission_reader.h"
#include "sys/sys_file.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  volatile int32_t players = MISSION_READER::PeekMaxPlayers(file);
  (void)players;
  g_session.Reset();
  g_session.tick = 0;
  CreateWorld(nullptr);
  MISSION_READER reader;
  if (reader.Execute(file)) {
    for (int tick = 0; tick < 130 && g_map; ++tick)
      if (g_session.RunTick() != GAME_SESSION::FRAME_GO_ON) break;
  }
  ReleaseWorld();
  g_session.Reset();
  return 0;
}
