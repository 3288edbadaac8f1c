// The town builder's upkeep between projects: repair switched on, empty stopped houses
// pulled down, and houses joined to their neighbours by road one at a time.
#include <vector>

#include "ai/ai_builder.h"
#include "ai/ai_builder_roads.h"
#include "world/commands/command.h"
#include "world/commands/command_queue.h"
#include "world/definitions/house_type.h"
#include "world/houses/house_pool.h"
#include "world/map/tile_distance.h"
#include "world/world.h"

namespace {

constexpr int ROAD_NEIGHBOURS = 5;
constexpr int32_t ROAD_NEIGHBOUR_DISTANCE = 11;

// A stopped house (its deposit or gathering ground is used up) that holds nothing more to
// carry away. Storehouses are never pulled down.
bool IsEmptyStoppedHouse(const HOUSE& house) {
  if (house.type == HT_STOREHOUSE || house.state != HS_STOPPED) return false;
  const HOUSE_TYPE& type = house.Type();
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot)
    if (type.outputWares[slot] != NO_WARE && house.p.stocks.output[slot] != 0) return false;
  return true;
}

struct NEIGHBOUR {
  int16_t index;
  int32_t distance;
};

// The player's other houses whose centre lies within the distance of (x, y), nearest first
// (the lower index first on equal distance), at most ROAD_NEIGHBOURS.
std::vector<NEIGHBOUR> NearHouses(uint8_t player, int16_t self, uint8_t x, uint8_t y) {
  std::vector<NEIGHBOUR> near;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (index == self || !g_houses->IsOwnedBy(index, player)) continue;
    const HOUSE& other = *g_houses->Get(index);
    const int32_t distance = TileDistance(x, y, other.x, other.y);
    if (distance >= ROAD_NEIGHBOUR_DISTANCE) continue;
    auto place = near.begin();
    while (place != near.end() && place->distance <= distance) ++place;
    near.insert(place, NEIGHBOUR{index, distance});
    if (near.size() > ROAD_NEIGHBOURS) near.pop_back();
  }
  return near;
}

}  // namespace

void AI_BUILDER::HouseUpkeep() const {
  if (!g_houses || !g_commands) return;
  const uint8_t player = record_.player;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!g_houses->IsOwnedBy(index, player)) continue;
    const HOUSE& house = *g_houses->Get(index);
    if (!house.IsBuilt()) continue;
    // A full queue takes nothing more this turn; the next upkeep sees the house again.
    if (!house.repair && !g_commands->Push(player, CMD_TOGGLE_REPAIR, index, 0, 0, 0)) return;
    if (IsEmptyStoppedHouse(house) && !g_commands->Push(player, CMD_DEMOLISH, index, 0, 0, 0)) return;
  }
}

void AI_BUILDER::RoadRepair() {
  if (!g_houses) return;
  const uint8_t player = record_.player;
  const int16_t index = static_cast<int16_t>(record_.roadCursor);
  if (record_.roadCursor < HOUSE_POOL::CAPACITY && g_houses->IsOwnedBy(index, player)) {
    uint8_t fromX, fromY;
    g_houses->Get(index)->GetEntrance(fromX, fromY);
    for (const NEIGHBOUR& neighbour : NearHouses(player, index, fromX, fromY)) {
      uint8_t toX, toY;
      g_houses->Get(neighbour.index)->GetEntrance(toX, toY);
      const int ordered = AiPlanRoad(player, fromX, fromY, toX, toY);
      // No room in the queue: the same house is looked at again next time.
      if (ordered == AI_ROAD_QUEUE_FULL) return;
      if (ordered > 0) break;
    }
  }
  const uint32_t next = uint32_t{record_.roadCursor} + 1;
  record_.roadCursor = static_cast<uint16_t>(next > g_houses->Highest() ? 0 : next);
}
