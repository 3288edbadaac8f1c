// Launching a projectile: its start and target points, how many steps it flies, and the
// heading its picture shows.
#include <cmath>
#include <cstdlib>

#include "world/map/map_tile.h"
#include "world/map/world_map.h"
#include "world/missiles/missile_pool.h"
#include "world/record_pool.h"
#include "world/world.h"

namespace {

constexpr int32_t TILE_PIXELS_WIDE = 40;
constexpr int32_t TOWER_SHOT_LIFT = 50;  // towers shoot from their top
constexpr double SQRT_2 = 1.414213562373;
constexpr int32_t PIXELS_PER_STEP = 26;

struct MAP_POINT {
  int32_t x, y;
};

// The tile's point in map pixels: its centre, lifted by the ground's height.
MAP_POINT TilePoint(uint8_t x, uint8_t y) {
  const MAP_TILE& tile = *g_map->TileAt(x, y);
  return {x * TILE_PIXELS_WIDE + TILE_PIXELS_WIDE / 2, y * TILE_PIXELS_WIDE + tile.objectOffset - tile.height};
}

// The bearing in degrees (0 north, clockwise; y grows southwards) from atan2 in double
// precision, cut to whole degrees the same way on every machine.
int32_t Bearing(int32_t dx, int32_t dy) {
  if (dy == 0) return dx < 0 ? 270 : 90;
  const double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 1000.0 / 3.1415926535 * 180.0 / 1000.0;
  int32_t bearing = (static_cast<int32_t>(degrees) + 90) % 360;
  if (bearing < 0) bearing += 360;
  return bearing;
}

}  // namespace

uint8_t MissileHeading(int32_t dx, int32_t dy) { return static_cast<uint8_t>(((Bearing(dx, dy) + 22) % 360) / 45); }

uint16_t MissileStepCount(int32_t dx, int32_t dy) {
  const double diagonal = (std::abs(static_cast<double>(dx)) + std::abs(static_cast<double>(dy))) / SQRT_2;
  return static_cast<uint16_t>(static_cast<int32_t>(diagonal) / PIXELS_PER_STEP);
}

int32_t MISSILE_POOL::Launch(int32_t fromX, int32_t fromY, uint8_t toX, uint8_t toY, uint8_t kind, uint8_t owner) {
  if (!g_map || g_map->IsEmpty() || !g_map->IsInsideSigned(fromX, fromY) || !g_map->IsInside(toX, toY))
    return NO_MISSILE;
  const uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_MISSILE;
  MISSILE& missile = *Get(static_cast<int32_t>(slot));
  missile.owner = owner;
  missile.kind = kind;
  missile.targetX = toX;
  missile.targetY = toY;
  const MAP_POINT start = TilePoint(static_cast<uint8_t>(fromX), static_cast<uint8_t>(fromY));
  const MAP_POINT target = TilePoint(toX, toY);
  missile.startX = start.x;
  missile.startY = kind == MISSILE_KIND_TOWER ? start.y - TOWER_SHOT_LIFT : start.y;
  missile.deltaX = target.x - missile.startX;
  missile.deltaY = target.y - missile.startY;
  missile.stepsDone = 0;
  missile.stepCount = MissileStepCount(missile.deltaX, missile.deltaY);
  if (missile.stepCount == 0) {
    records_->Release(slot);  // too close to fly
    return NO_MISSILE;
  }
  missile.heading = MissileHeading(missile.deltaX, missile.deltaY);
  missile.Step(arcs_);
  return static_cast<int32_t>(slot);
}
