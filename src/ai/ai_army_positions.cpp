// Defence positions and the posting of defenders. Without positions from the mission
// script the army picks walkable points on the edge of its town area grown by a margin,
// on the sides that face the hostile players' start positions.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/ai_army.h"
#include "ai/ai_army_world.h"
#include "ai/ai_player.h"
#include "world/map/map_tile.h"
#include "world/map/world_map.h"

namespace {

// Tiles the town area grows by on each side before its edge points are taken.
constexpr int32_t TOWN_MARGIN = 6;
// Candidate answers j from 0 to 6, with its default case serving 6, so this count and that switch
// must change together. The buffer in PlaceDefenders is sized from it as well.
constexpr int CANDIDATES = 7;
constexpr int DIRECTIONS = 8;

struct POINT {
  int32_t x, y;
};

POINT Midpoint(POINT a, POINT b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The eight compass points of the rectangle, north first and clockwise.
void CompassPoints(int32_t left, int32_t top, int32_t right, int32_t bottom, POINT (&p)[DIRECTIONS]) {
  const int32_t midX = left + std::abs(right - left) / 2;
  const int32_t midY = top + std::abs(bottom - top) / 2;
  p[0] = {midX, top};
  p[1] = {right, top};
  p[2] = {right, midY};
  p[3] = {right, bottom};
  p[4] = {midX, bottom};
  p[5] = {left, bottom};
  p[6] = {left, midY};
  p[7] = {left, top};
}

// Candidate j of direction d: the point itself, its two neighbours, then midpoints moving
// out to both sides.
POINT Candidate(const POINT (&p)[DIRECTIONS], int d, int j) {
  // Adding DIRECTIONS before the modulo keeps the index from going negative: north (0) with offset
  // -1 gives 7, north-west.
  auto at = [&p, d](int offset) { return p[(d + offset + DIRECTIONS) % DIRECTIONS]; };
  switch (j) {
    case 0: return at(0);
    case 1: return at(-1);
    case 2: return at(1);
    case 3: return Midpoint(at(0), at(-1));
    case 4: return Midpoint(at(0), at(1));
    case 5: return Midpoint(at(1), at(2));
    default: return Midpoint(at(-1), at(-2));
  }
}

// The signed coordinates are tested before the casts to uint8_t, which could otherwise wrap an
// outside point onto another tile.
bool IsWalkablePoint(POINT point) {
  if (!g_map || !g_map->IsInsideSigned(point.x, point.y)) return false;
  return g_map->TileAt(static_cast<uint8_t>(point.x), static_cast<uint8_t>(point.y))->IsWalkable();
}

bool TakesKind(const AI_DEFENCE_POS& position, uint8_t kind) {
  return position.kind == AI_ANY_KIND || position.kind == kind;
}

bool IsAttacking(const GROUP& group) {
  return group.currentOrder == GO_ATTACK_AT || group.currentOrder == GO_ATTACK_UNIT ||
         group.currentOrder == GO_ATTACK_HOUSE;
}

}  // namespace

uint8_t AI_ARMY::CompassSector(int32_t dx, int32_t dy) {
  int32_t angle;
  // Two equal points also end up here and count as east, sector 2.
  if (dy == 0) {
    angle = dx >= 0 ? 90 : 270;
  } else {
    constexpr double DEGREES_PER_RADIAN = 180.0 / 3.14159265358979323846;
    const double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * DEGREES_PER_RADIAN;
    // Map y grows downwards, so atan2 gives -90 for north; adding 90 makes north 0 and the angle
    // run clockwise. The remainder keeps its sign: (-1, -1) gives -135, then -45, and becomes 315
    // only by the 360 added below.
    angle = (static_cast<int32_t>(degrees) + 90) % 360;
    if (angle < 0) angle += 360;
  }
  // The shift by 22 centres each sector on its direction: 350 becomes 12, sector 0, and 315
  // becomes 337, sector 7.
  return static_cast<uint8_t>(((angle + 22) % 360) / 45);
}

int AI_ARMY::GetDefencePositions(int wanted, AI_DEFENCE_POS* out) const {
  if (wanted <= 0) return 0;
  if (record_.scriptDefence) {
    // The count comes raw from the savegame, so it is also capped by the size of the array.
    const int count = std::min<int>({wanted, record_.defenceCount, AI_DEFENCE_POSITIONS});
    std::copy(record_.defence, record_.defence + count, out);
    return count;
  }
  if (!g_map || g_map->IsEmpty()) return 0;

  uint8_t sectors[GAME_SESSION::PLAYERS];
  int enemies = 0;
  int32_t ownX, ownY;
  ai_army::StartPosition(record_.player, ownX, ownY);
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) {
    if (!ai_army::IsHostilePlayer(record_.player, p)) continue;
    int32_t x, y;
    ai_army::StartPosition(p, x, y);
    sectors[enemies++] = CompassSector(x - ownX, y - ownY);
  }
  if (enemies == 0) return 0;

  // The area comes from a savegame as any four numbers: widened in 64 bits, then clamped.
  auto grownLow = [](int32_t edge) { return static_cast<int32_t>(std::max<int64_t>(int64_t{edge} - TOWN_MARGIN, 0)); };
  auto grownHigh = [](int32_t edge, int32_t last) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{edge} + TOWN_MARGIN, last));
  };
  const int32_t left = grownLow(record_.areaLeft), top = grownLow(record_.areaTop);
  const int32_t right = grownHigh(record_.areaRight, g_map->Width() - 2);
  const int32_t bottom = grownHigh(record_.areaBottom, g_map->Height() - 2);
  // Past this check every corner lies between 0 and the map size less 2, and the rectangle is not
  // inverted, as CompassPoints expects.
  if (left > right || top > bottom) return 0;
  POINT points[DIRECTIONS];
  CompassPoints(left, top, right, bottom, points);

  int count = 0;
  // Candidates form the outer loop so that each hostile player's direction gets its best point
  // before any gets a second choice. With two enemies and three wanted, all walkable, the third is
  // the first enemy's candidate 1.
  for (int j = 0; j < CANDIDATES; ++j) {
    for (int e = 0; e < enemies; ++e) {
      const POINT point = Candidate(points, sectors[e], j);
      if (!IsWalkablePoint(point)) continue;
      AI_DEFENCE_POS& position = out[count++];
      position.x = static_cast<uint8_t>(point.x);
      position.y = static_cast<uint8_t>(point.y);
      // The group looks towards the enemy's sector even when the point is a neighbouring one.
      position.facing = sectors[e];
      position.kind = AI_ANY_KIND;
      position.radius = AI_DEFAULT_RADIUS;
      // Nonzero lets RunAttacks draw on the group posted here.
      position.attack = 1;
      if (count == wanted) return count;
    }
  }
  return count;
}

void AI_ARMY::PlaceDefenders() {
  if (!g_groups) return;
  const uint16_t groups = g_groups->GroupCount(record_.player);
  // Without script positions the character's town defence is a percentage of the groups, rounded
  // down: 9 groups at 50 want 4 positions.
  const int wanted = record_.scriptDefence && record_.defenceCount > 0
                         ? std::min<int>(record_.defenceCount, AI_DEFENCE_POSITIONS)
                         : groups * Character().townDefence / 100;
  if (wanted <= 0) return;
  // Room for either source: at most 20 script positions, or 7 candidates per player.
  AI_DEFENCE_POS positions[AI_DEFENCE_POSITIONS + GAME_SESSION::PLAYERS * CANDIDATES];
  const int count = GetDefencePositions(std::min<int>(wanted, std::size(positions)), positions);

  int left = groups;
  for (int k = 0; k < count && left > 0; ++k) {
    const AI_DEFENCE_POS& position = positions[k];
    for (AI_SLOT& slot : record_.slots) {
      const GROUP* group = GroupOfSlot(slot);
      if (!group || slot.state != AI_SLOT_IDLE) continue;
      // Every idle slot looked at falls back to the default radius, even if its group is then
      // passed over; only a posted one takes the position's.
      slot.radius = AI_DEFAULT_RADIUS;
      if (IsAttacking(*group) || !TakesKind(position, group->kind)) continue;
      ai_army::Push(record_.player, CMD_WALK, group->index, position.x, position.y, position.facing);
      // No longer idle, the slot is skipped for the remaining positions, so one group is never
      // posted twice in a pass.
      slot.state = AI_SLOT_POSTED;
      slot.radius = position.radius;
      slot.mayJoinAttacks = position.attack;
      --left;
      break;
    }
  }
}
