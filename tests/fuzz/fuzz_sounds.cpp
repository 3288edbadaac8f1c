// "sounds.dat". A file that loads plays every definition it holds (positioned and not)
// through the mixer, which renders until every sound has ended; saving it and loading it
// again gives the same definitions and waves.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input_file.h"
#include "platform/platform_audio.h"
#include "sys/sound_manager.h"
#include "sys/sys_file.h"

namespace {
// Waves and definitions are compared slot by slot; a slot that is empty in one manager must be
// empty in the other.
bool SameContent(const SOUND_MANAGER& a, const SOUND_MANAGER& b) {
  if (a.DefinitionCapacity() != b.DefinitionCapacity() || a.WaveCount() != b.WaveCount()) return false;
  for (uint16_t slot = 0; slot < a.WaveCount(); ++slot) {
    // Sizes have to match first, since the memcmp below reads the first manager's size from both
    // images.
    if (a.WaveSize(slot) != b.WaveSize(slot) || (a.WaveImage(slot) == nullptr) != (b.WaveImage(slot) == nullptr))
      return false;
    if (a.WaveImage(slot) && std::memcmp(a.WaveImage(slot), b.WaveImage(slot), a.WaveSize(slot)) != 0) return false;
  }
  for (uint32_t id = 0; id < a.DefinitionCapacity(); ++id) {
    const SOUND_DEFINITION* x = a.Definition(id);
    const SOUND_DEFINITION* y = b.Definition(id);
    if ((x == nullptr) != (y == nullptr) || (x && std::memcmp(x, y, sizeof *x) != 0)) return false;
  }
  return true;
}

void PlayEverything(SOUND_MANAGER& manager) {
  manager.SetEnabled(1);
  manager.hearingRange = SOUND_MANAGER::DEFAULT_HEARING_RANGE;
  std::vector<int16_t> out(2 * 512);
  // Small tables are played two ids past their end to reach the out-of-range case: a capacity of
  // 10 gives ids 0 to 11, while 64 or more stops at id 63.
  const uint32_t ids = manager.DefinitionCapacity() < 64 ? manager.DefinitionCapacity() + 2u : 64u;
  for (uint32_t id = 0; id < ids; ++id) {
    manager.PlayEffect(id);
    manager.PlayEffectAt(id, static_cast<int32_t>(id % 50), 3);
    PlatformAudioRender(out.data(), 512);
    manager.Poll();
  }
  // Each id gets just one block of 512 frames, so long sounds may still be playing here; after
  // StopAll neither the manager nor the mixer may count one.
  manager.StopAll();
  if (manager.Playing() != 0 || PlatformAudioVoicesPlaying() != 0) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SOUND_MANAGER manager;
  {
    SYS_FILE file;
    FUZZ_INPUT_FILE::Open(file, data, size);
    if (!manager.Read(file)) {
      // A refused file must leave no waves or definitions behind.
      if (manager.WaveCount() != 0 || manager.DefinitionCapacity() != 0) __builtin_trap();
      return 0;
    }
  }
  PlayEverything(manager);
  const char* copy = FUZZ_INPUT_FILE::ScratchPath();
  {
    // The inner block ends the writer's lifetime before the same path is opened for reading.
    SYS_FILE out;
    if (!out.Open(copy) || !out.Rewrite() || !manager.Write(out)) __builtin_trap();
  }
  SOUND_MANAGER again;
  SYS_FILE in;
  if (!in.OpenExisting(copy) || !again.Read(in) || !SameContent(manager, again)) __builtin_trap();
  return 0;
}
