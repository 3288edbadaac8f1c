// The projectile block of a savegame: 200 projectile records behind a pool header. A block
// that loads flies in a small open world with soldiers standing about, tick by tick with
// the units' turns (hits, deaths and removals), and the pool then launches and removes
// projectiles of its own: whatever the load checks let through must be safe to fly.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "fuzz_world.h"
#include "sys/sys_file.h"
#include "world/missiles/missile_pool.h"
#include "world/world.h"

namespace {
// Long enough for every flight a real launch makes (well below 600 steps on the largest map).
constexpr int FLIGHT_TICKS = 700;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_WORLD world;
  MISSILE_POOL missiles;
  if (!missiles.Init() || !missiles.Load(file)) return 0;
  g_missiles = &missiles;
  for (uint8_t k = 0; k < 30; ++k)
    world.units.CreateUnit(static_cast<uint8_t>(UNIT_TYPE_FIRST_SOLDIER + k % 10), k % 3, static_cast<uint8_t>(k % 6 * 6),
                           static_cast<uint8_t>(k / 6 * 7));
  for (int tick = 0; tick < FLIGHT_TICKS && missiles.UsedCount() > 0; ++tick) {
    missiles.Tick();
    world.units.Update();
  }
  for (uint8_t k = 0; k < 20; ++k) {
    int32_t missile = missiles.Launch(k, 38 - k, static_cast<uint8_t>(k * 2 % 39), static_cast<uint8_t>(k * 3 % 39),
                                      k % 2 ? 17 : MISSILE_KIND_TOWER, 0);
    if (k % 3 == 0) missiles.Remove(missile);
  }
  missiles.Tick();
  g_missiles = nullptr;
  return 0;
}
