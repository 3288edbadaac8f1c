// House workers who work on a tile outside their house (sub-state 6): the woodsman plants
// and fells trees, the farmer sows and harvests fields and vineyards, the stonemason quarries
// rock. The house sends the worker out to its work tile; there it turns to its work facing,
// counts its work down (state 8) and walks home with what it made.
#include "world/definitions/map_element_type.h"
#include "world/definitions/unit_type.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/world_events.h"

namespace {

constexpr uint8_t WORKER_WOODSMAN = 1;
constexpr uint8_t WORKER_FARMER = 4;
constexpr uint8_t WORKER_STONEMASON = 10;

// Carried-item rows (byte 57): on the way out they tell the woodsman's work, on the way
// back what the worker brings.
constexpr uint8_t CARRY_SAPLING = 9;     // woodsman going to plant
constexpr uint8_t CARRY_AXE = 10;        // woodsman going to fell
constexpr uint8_t CARRY_PLANTED = 8;     // woodsman back from planting
constexpr uint8_t CARRY_LOG = 11;
constexpr uint8_t CARRY_GRAIN = 10;
constexpr uint8_t CARRY_GRAPES = 12;
constexpr uint8_t CARRY_STONE = 9;

// Work animations (action rows of the unit type).
constexpr uint8_t ANIMATION_WORK = 1;
constexpr uint8_t ANIMATION_SOW = 4;
constexpr uint8_t ANIMATION_VINEYARD = 5;

constexpr uint16_t PLANT_TICKS = 90;
constexpr uint16_t FELL_TICKS = 160;
constexpr uint16_t FIELD_TICKS = 100;
constexpr uint16_t QUARRY_TICKS = 80;
// While felling, the axe swings down to this countdown; at the next one the tree falls
// (when its animation is at the right frame), and the rest of the countdown it lies down.
constexpr uint16_t FELL_SWING_UNTIL = 14;
constexpr uint16_t FELL_TREE_FALLS = 13;
// The field changes this many ticks before the work is done.
constexpr uint16_t FIELD_CHANGES_AT = 2;

// Field ground codes: a new or harvested field is sown, a sown one grows (the map's row
// growth) until its crop is ripe.
constexpr uint8_t TERRAIN_FIELD_SOWN = 61;
constexpr uint8_t TERRAIN_FIELD_NEW = 62;
constexpr uint8_t TERRAIN_FIELD_HARVESTED = 63;
constexpr uint8_t TERRAIN_ROCK_FIRST = 128;
constexpr uint8_t TERRAIN_ROCK_LAST = 137;
constexpr uint8_t PLAN_KIND_HOUSE = 2;
constexpr uint16_t SOUND_TREE_FALLS = 26;

bool IsReadyField(const MAP_TILE& tile) {
  return tile.FieldKind() == FIELD_CROP &&
         (tile.terrain == TERRAIN_FIELD_NEW || tile.terrain == TERRAIN_FIELD_HARVESTED);
}

bool IsRock(uint8_t terrain) { return terrain >= TERRAIN_ROCK_FIRST && terrain <= TERRAIN_ROCK_LAST; }

// The tree a woodsman fells lies east, south-east or south of it, or on its own tile, by
// its work facing (the house chose the worker's tile next to the tree).
MAP_TILE& TreeTile(const UNIT& unit, uint8_t& treeX, uint8_t& treeY) {
  static constexpr uint8_t TOWARDS_TREE[3] = {DIR_E, DIR_SE, DIR_S};
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(unit.x, unit.y);
  uint8_t side = unit.t.worker.workFacing == NO_FACING ? 3 : unit.t.worker.workFacing / 2;
  if (side < 3) cursor.Step(TOWARDS_TREE[side]);
  treeX = cursor.X();
  treeY = cursor.Y();
  return *g_map->TileAt(treeX, treeY);
}

MAP_TILE& TreeTile(const UNIT& unit) {
  uint8_t x, y;
  return TreeTile(unit, x, y);
}

// The stonemason works the rock north of its tile.
MAP_TILE* RockTile(const UNIT& unit) {
  return unit.y > 0 ? g_map->TileAt(unit.x, static_cast<uint8_t>(unit.y - 1)) : nullptr;
}

void RecomputeAround(uint8_t x, uint8_t y) {
  g_map->RecomputeMoveFlags(RECT{x - 1, y - 1, x + 2, y + 2});
}

// The sound of the work animation's current frame, when its type gives that frame one.
void PlayWorkSound(const UNIT& unit) {
  if (unit.workAnimation >= UNIT_ACTION_COUNT || unit.type >= UNIT_TYPE_COUNT) return;
  const UNIT_TYPE& def = g_unitTypes[unit.type];
  const ANIMATION& animation = def.Animation(unit.workAnimation, unit.facing);
  if (animation.frameCount == 0) return;
  uint8_t sound = def.frameSounds.Find(static_cast<uint16_t>(unit.animStep % animation.frameCount));
  if (sound != NO_FRAME_SOUND) WorldPlaySoundAt(sound, unit.x, unit.y);
}

// The fall waits for the frame of the falling tree's animation that its phase begins
// with. A falling tree without an animation falls at once.
void LetTreeFallOnItsFrame(UNIT& unit) {
  uint8_t treeX, treeY;
  MAP_TILE& tree = TreeTile(unit, treeX, treeY);
  if (tree.ElementResource() == 0) return;
  const uint8_t falling = static_cast<uint8_t>(tree.element + 1);
  uint32_t frames = g_mapElementTypes[falling].animation.frameCount;
  if (frames == 0) frames = 1;
  if ((WorldGameTick() + tree.Phase()) % frames == 0) {
    tree.element = falling;
    WorldPlaySoundAt(SOUND_TREE_FALLS, treeX, treeY);
  } else {
    ++unit.t.worker.countdown;
  }
}

// Shortly before the farmer is done the field shows the work: a harvested field is bare,
// a new or harvested one is sown, a vineyard starts again.
void ChangeField(const UNIT& unit) {
  MAP_TILE& tile = *g_map->TileAt(unit.x, unit.y);
  if (tile.FieldKind() == FIELD_CROP && tile.element == ELEMENT_CROP_RIPE) {
    tile.element = NO_ELEMENT;
    g_map->SetTerrain(unit.x, unit.y, 0, TERRAIN_FIELD_HARVESTED);
  } else if (IsReadyField(tile)) {
    g_map->SetTerrain(unit.x, unit.y, 0, TERRAIN_FIELD_SOWN);
  } else if (tile.FieldKind() == FIELD_WINE) {
    tile.element = ELEMENT_WINE_NEW;
  }
}

}  // namespace

void UNIT_POOL::SendWorkerHome(UNIT& unit) {
  if (!unit.GoHomeDirect()) unit.StopAndIdle();
}

void UNIT_POOL::ArriveAtWorkplace(uint16_t index) {
  UNIT& unit = *Get(index);
  const HOUSE* home = HouseOrNull(unit.home);
  if (!home) {
    unit.StopAndIdle();
    return;
  }
  if (unit.x != home->a.gatherer.targetX || unit.y != home->a.gatherer.targetY) {
    // Not the work tile: the worker has come back to its door.
    if (unit.TurnTo(DIR_N)) EnterHouse(index, unit.home);
    return;
  }
  uint16_t countdown = 0;
  uint8_t animation = NO_ANIMATION_ROW;
  if (!StartOutsideWork(unit, countdown, animation)) return;
  unit.t.worker.countdown = countdown;
  if (unit.t.worker.workFacing == NO_FACING) unit.t.worker.workFacing = unit.facing;
  if (!unit.TurnTo(unit.t.worker.workFacing)) return;  // the walk brings it back here when turned
  unit.animStep = 0;
  unit.state = US_WORKING;
  unit.workAnimation = animation;
}

// What the worker finds on its work tile decides its work. False when there is nothing to
// do there any more: the worker is then on its way home (or stopped, or going in).
bool UNIT_POOL::StartOutsideWork(UNIT& unit, uint16_t& countdown, uint8_t& animation) {
  const MAP_TILE& tile = *g_map->TileAt(unit.x, unit.y);
  bool workable = false;
  animation = ANIMATION_WORK;
  switch (unit.type) {
    case WORKER_WOODSMAN:
      if (unit.carriedAnimation == CARRY_SAPLING) {
        workable = tile.IsOpenGround();
        countdown = PLANT_TICKS;
      } else if (unit.carriedAnimation == CARRY_AXE) {
        workable = TreeTile(unit).ElementResource() != 0;
        countdown = FELL_TICKS;
      } else {
        // Nothing to plant or fell: back home (it goes in at its own door, not from here).
        countdown = 0;
      }
      break;
    case WORKER_FARMER:
      countdown = FIELD_TICKS;
      workable = true;
      if (tile.FieldKind() == FIELD_CROP && tile.element == ELEMENT_CROP_RIPE)
        animation = ANIMATION_WORK;
      else if (IsReadyField(tile))
        animation = ANIMATION_SOW;
      else if (tile.FieldKind() == FIELD_WINE && tile.element == ELEMENT_WINE_RIPE)
        animation = ANIMATION_VINEYARD;
      else
        workable = false;
      break;
    case WORKER_STONEMASON: {
      const MAP_TILE* rock = RockTile(unit);
      workable = rock && IsRock(rock->terrain);
      countdown = QUARRY_TICKS;
      break;
    }
    default:
      // Only these three work outside; any other worker sent out just goes back.
      break;
  }
  if (!workable) SendWorkerHome(unit);
  return workable;
}

void UNIT_POOL::UpdateWork(uint16_t index) {
  UNIT& unit = *Get(index);
  if (unit.subState != USS_WORKER_OUTSIDE) {
    DoWork(index, unit);
    return;
  }
  if (unit.t.worker.workFacing < 8 && !unit.TurnTo(unit.t.worker.workFacing)) return;
  if (unit.t.worker.countdown == 0) {
    FinishOutsideWork(unit);
    return;
  }
  --unit.t.worker.countdown;
  WorkStep(index, unit);
}

// One tick of the work: the animation goes on with its sounds; the tree falls, the field
// changes at their moments.
void UNIT_POOL::WorkStep(uint16_t, UNIT& unit) {
  const uint16_t countdown = unit.t.worker.countdown;
  if (unit.type == WORKER_WOODSMAN && unit.carriedAnimation == CARRY_AXE) {
    if (countdown >= FELL_SWING_UNTIL) {
      ++unit.animStep;
      if (TreeTile(unit).ElementResource() == 0) {
        SendWorkerHome(unit);  // someone else took the tree
        return;
      }
      PlayWorkSound(unit);
    } else if (countdown == FELL_TREE_FALLS) {
      LetTreeFallOnItsFrame(unit);
    }
    return;
  }
  if (unit.type == WORKER_FARMER && countdown == FIELD_CHANGES_AT) ChangeField(unit);
  ++unit.animStep;
  PlayWorkSound(unit);
}

void UNIT_POOL::FinishOutsideWork(UNIT& unit) {
  int32_t result = 1;
  switch (unit.type) {
    case WORKER_WOODSMAN:
      if (unit.carriedAnimation == CARRY_SAPLING) {
        result = 0;
        // No tree on a tile where the owner has planned a house.
        if (g_map->TileAt(unit.x, unit.y)->GetPlanKind(unit.owner) != PLAN_KIND_HOUSE &&
            g_terrainEditor->PlaceVariant(unit.x, unit.y))
          RecomputeAround(unit.x, unit.y);
        unit.carriedAnimation = CARRY_PLANTED;
      } else {
        uint8_t treeX, treeY;
        MAP_TILE& tree = TreeTile(unit, treeX, treeY);
        // The tree that fell is the one before the falling element in its chain.
        bool felled = tree.element == 0 ||
                      (tree.HasElement() && g_mapElementTypes[tree.element - 1].resource != 0);
        if (felled) {
          uint8_t stump = g_mapElementTypes[tree.element].workedType;
          if (stump != NO_ELEMENT) tree.element = stump;
          RecomputeAround(treeX, treeY);
          unit.carriedAnimation = CARRY_LOG;
        } else {
          result = 0;
        }
      }
      break;
    case WORKER_FARMER: {
      const MAP_TILE& tile = *g_map->TileAt(unit.x, unit.y);
      if (tile.FieldKind() == FIELD_CROP) {
        // A field left with harvested ground was harvested; a sown one gives nothing yet.
        if (IsReadyField(tile))
          unit.carriedAnimation = CARRY_GRAIN;
        else
          result = 0;
      } else if (tile.FieldKind() == FIELD_WINE) {
        unit.carriedAnimation = CARRY_GRAPES;
      } else {
        result = 0;  // the field is gone
      }
      break;
    }
    case WORKER_STONEMASON: {
      // Rock another mason used up meanwhile gives no stone.
      result = RockTile(unit) ? g_terrainEditor->QuarryRock(unit.x, static_cast<uint8_t>(unit.y - 1)) : 0;
      unit.carriedAnimation = CARRY_STONE;
      break;
    }
    default:
      result = 0;
      break;
  }
  unit.t.worker.workResult = result;
  unit.workAnimation = NO_ANIMATION_ROW;
  SendWorkerHome(unit);
}
