/*
 * Folds the simulation state into one 64-bit number, so that two worlds can be compared by
 * comparing two values. WorldChecksum goes through the global managers in a fixed order and hands
 * their stored bytes to CHECKSUM, which carries the running hash from call to call. Each byte is
 * mixed into the result of those before it, so a change to the block order, a record's layout or a
 * skipped field gives the same world another value.
 */
#include "world/world_checksum.h"

#include <cstddef>

#include "session/player_stats.h"
#include "world/commands/command_queue.h"
#include "world/game_random.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/map/map_area.h"
#include "world/map/map_tile.h"
#include "world/missiles/missile_pool.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/record_pool.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

// 64-bit FNV-1a, fed byte by byte; `skipFrom`/`skipCount` leave a field of every record out.
class CHECKSUM {
 public:
  // The multiplication is meant to overflow: unsigned arithmetic wraps modulo 2^64. A size of 0
  // leaves the hash as it was.
  void Add(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
  }
  // Needs skipFrom + skipCount <= size, or the unsigned subtraction below wraps to a huge length.
  // With size 10, skipFrom 4 and skipCount 2, bytes 0-3 and 6-9 are hashed; with 0 and 0 the
  // second Add takes the whole record.
  void AddRecords(const uint8_t* data, uint32_t count, uint32_t size, size_t skipFrom, size_t skipCount) {
    for (uint32_t r = 0; r < count; ++r) {
      const uint8_t* record = data + static_cast<size_t>(r) * size;
      Add(record, skipFrom);
      Add(record + skipFrom + skipCount, size - skipFrom - skipCount);
    }
  }
  // The bookkeeping goes in before the records, so pools with equal records but another free hint
  // still differ. Records up to the capacity are hashed, free ones included, so bytes left in a
  // free record count too.
  void AddPool(const RECORD_POOL& pool, size_t skipFrom, size_t skipCount) {
    const uint32_t header[5] = {pool.Capacity(), pool.Used(), pool.FreeHint(), pool.Highest(), pool.RecordSize()};
    Add(header, sizeof header);
    AddRecords(pool.Data(), pool.Capacity(), pool.RecordSize(), skipFrom, skipCount);
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t WorldChecksum() {
  if (!g_map || g_map->IsEmpty()) return 0;
  CHECKSUM sum;
  // The dimensions keep a 64 x 32 map apart from a 32 x 64 one with the same tile bytes.
  const int32_t size[2] = {g_map->Width(), g_map->Height()};
  sum.Add(size, sizeof size);
  sum.AddRecords(reinterpret_cast<const uint8_t*>(g_map->Tiles()), static_cast<uint32_t>(g_map->TileCount()),
                 sizeof(MAP_TILE), offsetof(MAP_TILE, redraw), sizeof(MAP_TILE::redraw));
  if (const MAP_AREA_LIST* areas = g_map->Areas()) {
    const uint16_t cursor = areas->Cursor();
    sum.Add(&cursor, sizeof cursor);
    sum.AddPool(areas->Pool(), 0, 0);
  }
  if (g_units) sum.AddPool(g_units->Records(), offsetof(UNIT, lastSprite), sizeof(UNIT::lastSprite));
  if (g_paths) sum.AddPool(g_paths->Records(), 0, 0);
  if (g_jobs) sum.AddPool(g_jobs->Records(), 0, 0);
  if (g_stocks) sum.AddPool(g_stocks->Records(), 0, 0);
  if (g_plans) {
    for (uint8_t player = 0; player < PLAN_PLAYERS; ++player) {
      const int32_t counts[2] = {g_plans->PlanCount(player), g_plans->SiteCount(player)};
      sum.Add(counts, sizeof counts);
    }
    sum.AddPool(g_plans->Records(), 0, 0);
  }
  if (g_random) sum.Add(g_random, sizeof(GAME_RANDOM));
  if (g_houses) sum.AddPool(g_houses->Records(), 0, 0);
  if (g_stats && g_stats->Blocks()) sum.Add(g_stats->Blocks(), sizeof(PLAYER_STATS) * g_stats->PlayerCount());
  if (g_commands) {
    // The commands still to run; executed slots and the machine's own local queue differ
    // between peers without meaning anything.
    const uint16_t count = g_commands->PrimaryCount();
    // Hashing the length first marks where the commands end and the next block begins.
    sum.Add(&count, sizeof count);
    for (uint16_t slot = 0; slot < count; ++slot) sum.Add(&g_commands->Primary(slot), sizeof(COMMAND));
  }
  if (g_groups) {
    for (uint8_t player = 0; player < GROUP_POOL::PLAYERS; ++player) {
      const uint16_t count = g_groups->GroupCount(player);
      const int16_t cursor = g_groups->Cursor(player);
      sum.Add(&count, sizeof count);
      sum.Add(&cursor, sizeof cursor);
    }
    sum.AddPool(g_groups->Records(), 0, 0);
  }
  if (g_missiles) sum.AddPool(g_missiles->Records(), 0, 0);
  return sum.Value();
}
