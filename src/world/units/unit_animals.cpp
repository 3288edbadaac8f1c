// Animals roam at random over their kind of ground: each turn an animal standing still
// picks a neighbour tile near its facing and steps there.
#include "world/definitions/unit_type.h"
#include "world/game_random.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// Animal kinds (UNIT_TYPE::animalKind): where each may go.
constexpr uint8_t ANIMAL_ON_GROUND_5 = 1;  // any free tile of ground kind 5
constexpr uint8_t ANIMAL_ON_LAND = 2;      // walkable ground of kinds 0, 2, 3
constexpr uint8_t ANIMAL_ON_GROUND_1 = 3;  // walkable ground of kind 1
constexpr uint8_t NO_CHOICE = 255;
constexpr int DIRECTIONS_AROUND_FACING = 5;

bool IsWalkerGround(uint8_t kind, uint8_t groundKind) {
  if (kind == ANIMAL_ON_LAND) return groundKind == 0 || groundKind == 2 || groundKind == 3;
  return groundKind == 1;
}

// Bit d set for each neighbour direction d the animal may step to.
uint8_t CandidateDirections(const UNIT& animal, uint8_t kind) {
  if (kind != ANIMAL_ON_GROUND_5 && kind != ANIMAL_ON_LAND && kind != ANIMAL_ON_GROUND_1) return 0;
  const uint8_t ownFlags = g_map->TileAt(animal.x, animal.y)->moveFlags;
  MAP_CURSOR cursor = *g_mapCursor;
  uint8_t candidates = 0;
  for (uint8_t d = 0; d < 8; ++d) {
    cursor.SetPosition(animal.x, animal.y);
    if (!cursor.Step(d)) continue;
    const MAP_TILE& tile = *g_map->TileAt(cursor.X(), cursor.Y());
    if (tile.unit != NO_TILE_UNIT) continue;
    bool fits;
    if (kind == ANIMAL_ON_GROUND_5)
      fits = tile.GroundKind() == 5;
    else
      fits = tile.IsWalkable() && UNIT_POOL::AllowsExit(ownFlags, d) && IsWalkerGround(kind, tile.GroundKind());
    if (fits) candidates = static_cast<uint8_t>(candidates | (1u << d));
  }
  return candidates;
}

// Looks to both sides of the facing, nearest first, taking a candidate on a coin toss;
// the first candidate on the facing's right-hand side is the fallback.
uint8_t ChooseDirection(uint8_t facing, uint8_t candidates) {
  auto isCandidate = [candidates](uint8_t d) { return (candidates >> d) & 1; };
  uint8_t fallback = NO_CHOICE;
  for (int i = 0; i < DIRECTIONS_AROUND_FACING; ++i) {
    const uint8_t right = static_cast<uint8_t>((facing + i) & 7);
    if (isCandidate(right)) {
      if (fallback == NO_CHOICE) fallback = right;
      if (g_random->Next(2) != 0) return right;
    }
    const uint8_t left = static_cast<uint8_t>((facing - i) & 7);
    if (isCandidate(left) && g_random->Next(2) != 0) return left;
  }
  return fallback;
}

}  // namespace

void UNIT_POOL::UpdateAnimal(uint16_t index) {
  UNIT& animal = *Get(index);
  const uint8_t kind = animal.type < UNIT_TYPE_COUNT ? g_unitTypes[animal.type].animalKind : 0;
  const uint8_t candidates = CandidateDirections(animal, kind);
  if (candidates == 0) {
    // Walking animals hemmed in leave the world; the others stand.
    if (kind == ANIMAL_ON_LAND || kind == ANIMAL_ON_GROUND_1) RemoveUnit(index);
    return;
  }
  const uint8_t direction = ChooseDirection(animal.facing & 7, candidates);
  if (direction == NO_CHOICE) return;
  // A turn is finished by the animal's next turns, which then step.
  if (animal.TurnTo(direction) && StepUnit(index, direction)) animal.AdvanceStep();
}
