// The sample house types: footprints and plan grids, construction, production and pictures.
#include <cstring>

#include "definitions_content.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"

namespace {
using namespace sample;

// Footprint sizes, laid with the house position (grid cell 5, 5) on the footprint's bottom
// row. The door cell (the house position plus the entrance offset) is a cell of that row,
// so the tile in front of it (one row down) is outside.
struct FOOTPRINT {
  int width, height, left;  // columns left .. left + width - 1, rows 6 - height .. 5
};
constexpr FOOTPRINT SMALL{2, 2, 4}, MEDIUM{3, 3, 4}, LARGE{4, 3, 3}, WIDE{5, 4, 3};

struct HOUSE_ROLE {
  const FOOTPRINT* footprint;
  int8_t entranceX;    // door column from the house position (the row is always the house's)
  uint8_t worker;
  int8_t inputs[4];
  int8_t outputs[4];
  uint16_t workTime;   // house work ticks of one cycle
  uint8_t wares[2];    // construction wares of stage 0 (ware 2) and stage 1 (ware 1)
  uint16_t hitPoints;
  uint16_t sight;
};

// Wares: 0 logs, 1 stone, 2 timber, 3 iron ore, 4 gold ore, 5 coal, 6 iron, 7 gold, 8 wine,
// 9 grain, 10 bread, 11 flour, 12 leather, 13 sausages, 14 pigs, 15 hides, 16 wooden shield,
// 17 iron shield, 18 leather armour, 19 chain mail, 20 club, 21 sword, 22 lance, 23 pike,
// 24 bow, 25 crossbow, 26 horse.
// Workers (unit types): 1 woodcutter, 2 miner, 3 breeder, 4 farmer, 5 carpenter, 6 baker,
// 7 butcher, 8 helper, 10 stonemason, 11 smith, 12 smelter, 13 recruit. Only types 1, 4 and 10
// can work outside, so they staff the gatherers.
//
// The production chains (house type: inputs -> outputs):
//   wood      9 woodcutter's hut: trees on the map -> 0;  0 sawmill: 0 -> 2
//   stone     14 quarry: rock on the map -> 1
//   building  every site: ware 2 in stage 0, ware 1 in stage 1; roads take 1, vineyards 2
//   bread     8 farm: grain fields -> 9;  22 mill: 9 -> 11;  7 bakery: 11 -> 10
//   meat      16 pig farm: 9 -> 14 + 15;  24 butcher: 14 -> 13;  25 tannery: 15 -> 12
//   wine      28 winery: vineyards -> 8
//   mining    3 coal mine: 13 -> 5 (deposit C);  4 iron mine: 10 -> 3 (deposit B);
//             5 gold mine: 10 -> 4 (deposit A)
//   metal     1 iron smelter: 3 + 5 -> 6;  15 gold smelter: 4 + 5 -> 7
//   weapons   (made to order, the recipe fixed per weapon)
//             20 shieldmaker: 2 -> 16, 12 -> 18;  10 armourer: 6 + 5 -> 17, 19
//             19 bowyer: 2 x 2 -> 20, 22, 24;  2 weaponsmith: 6 + 5 -> 21, 23, 25
//   horses    12 stud farm: 9 -> 26
//   soldiers  13 school: 7 -> any citizen, recruits (13) among them;  21 barracks: recruits
//             and the kit of the soldier type from 16-26 -> soldiers 14-23
//   food      27 inn (no worker): 8, 10, 13 feed hungry citizens; soldiers are fed 10
//   defence   17 watchtower: 1 per shot
// 6 residence, 11 storehouse, 18 chapel, 23 town hall and 26 monument make nothing.
constexpr int8_t N = NO_WARE;
constexpr uint8_t NONE = NO_WORKER_TYPE;
const HOUSE_ROLE ROLES[HOUSE_TYPE_COUNT] = {
    {&MEDIUM, 0, 5, {0, N, N, N}, {2, N, N, N}, 25, {3, 2}, 300, 6},      // 0 sawmill
    {&LARGE, 0, 12, {3, 5, N, N}, {6, N, N, N}, 40, {3, 3}, 350, 6},      // 1 iron smelter
    {&LARGE, 0, 11, {6, 5, N, N}, {21, 23, 25, N}, 50, {4, 3}, 350, 6},   // 2 weaponsmith
    {&SMALL, 0, 2, {13, N, N, N}, {5, N, N, N}, 40, {2, 2}, 250, 5},      // 3 coal mine
    {&SMALL, 0, 2, {10, N, N, N}, {3, N, N, N}, 40, {2, 2}, 250, 5},      // 4 iron mine
    {&SMALL, 0, 2, {10, N, N, N}, {4, N, N, N}, 45, {2, 2}, 250, 5},      // 5 gold mine
    {&WIDE, 0, NONE, {N, N, N, N}, {N, N, N, N}, 0, {6, 6}, 600, 8},      // 6 residence
    {&MEDIUM, 0, 6, {11, N, N, N}, {10, N, N, N}, 30, {3, 2}, 300, 6},    // 7 bakery
    {&MEDIUM, 0, 4, {N, N, N, N}, {9, N, N, N}, 20, {3, 1}, 250, 7},      // 8 farm
    {&SMALL, 0, 1, {N, N, N, N}, {0, N, N, N}, 20, {2, 1}, 200, 7},       // 9 woodcutter's hut
    {&LARGE, 0, 11, {6, 5, N, N}, {17, 19, N, N}, 50, {4, 3}, 350, 6},    // 10 armourer
    // The storehouse's door is one column left of its position: the roads that the mission
    // script lays with a store, at (x - 1, y) and (x - 2 .. x, y + 1), lead to it.
    {&WIDE, -1, NONE, {N, N, N, N}, {N, N, N, N}, 0, {5, 5}, 800, 10},    // 11 storehouse
    {&LARGE, 0, 3, {9, N, N, N}, {26, N, N, N}, 30, {4, 2}, 300, 6},      // 12 stud farm
    {&LARGE, 0, NONE, {7, N, N, N}, {N, N, N, N}, 60, {4, 4}, 400, 7},    // 13 school
    {&SMALL, 0, 10, {N, N, N, N}, {1, N, N, N}, 25, {2, 1}, 200, 6},      // 14 quarry
    {&LARGE, 0, 12, {4, 5, N, N}, {7, N, N, N}, 50, {3, 4}, 350, 6},      // 15 gold smelter
    {&LARGE, 0, 3, {9, N, N, N}, {14, 15, N, N}, 30, {4, 2}, 300, 6},     // 16 pig farm
    {&SMALL, 0, NONE, {1, N, N, N}, {N, N, N, N}, 8, {2, 5}, 600, 12},    // 17 watchtower
    {&MEDIUM, 0, NONE, {N, N, N, N}, {N, N, N, N}, 0, {2, 2}, 200, 5},    // 18 chapel
    {&LARGE, 0, 5, {2, N, N, N}, {20, 22, 24, N}, 45, {4, 2}, 350, 6},    // 19 bowyer
    {&LARGE, 0, 5, {2, 12, N, N}, {16, 18, N, N}, 45, {4, 2}, 350, 6},    // 20 shieldmaker
    {&WIDE, 0, 13, {N, N, N, N}, {N, N, N, N}, 0, {6, 5}, 600, 8},        // 21 barracks
    {&MEDIUM, 0, 6, {9, N, N, N}, {11, N, N, N}, 25, {3, 2}, 300, 6},     // 22 mill
    {&MEDIUM, 0, NONE, {N, N, N, N}, {N, N, N, N}, 0, {2, 2}, 200, 5},    // 23 town hall
    {&MEDIUM, 0, 7, {14, N, N, N}, {13, N, N, N}, 30, {3, 2}, 300, 6},    // 24 butcher
    {&MEDIUM, 0, 7, {15, N, N, N}, {12, N, N, N}, 30, {3, 2}, 300, 6},    // 25 tannery
    {&MEDIUM, 0, NONE, {N, N, N, N}, {N, N, N, N}, 0, {2, 2}, 200, 5},    // 26 monument
    // The inn runs without a worker: the meal step seats every unit inside, its own worker
    // too, and an inn whose worker is out eating would serve nobody.
    {&LARGE, 0, NONE, {8, 10, 13, N}, {N, N, N, N}, 5, {4, 3}, 350, 6},   // 27 inn
    {&MEDIUM, 0, 4, {N, N, N, N}, {8, N, N, N}, 25, {3, 1}, 250, 7},      // 28 winery
};

// Plan grid: the footprint (bits 1, 2 and 16), the row in front of it where builders
// stand (4), and a ring that other houses keep clear of (8 and 16).
void LayPlanGrid(HOUSE_TYPE& type, const FOOTPRINT& f, int8_t entranceX) {
  const int top = 6 - f.height, right = f.left + f.width - 1;
  for (int row = top - 1; row <= 6; ++row)
    for (int column = f.left - 1; column <= right + 1; ++column) {
      const bool inside = row >= top && row <= 5 && column >= f.left && column <= right;
      uint8_t cell = inside ? PLAN_FOOTPRINT | PLAN_LEVEL | PLAN_REPLACEABLE : PLAN_CLEARANCE | PLAN_REPLACEABLE;
      if (row == 6 && column >= f.left && column <= right) cell |= PLAN_WORK;
      if (row == 6 && column == PLAN_GRID_CENTRE + entranceX) cell |= PLAN_LEVEL;  // the tile in front of the door
      type.planGrid[row][column] = cell;
    }
  type.entranceX = entranceX;
  type.entranceY = 0;
  // The computer player's site scan: a clear run of the grid's size; the site lies at the
  // house position inside it.
  type.siteScan[0] = static_cast<uint8_t>(f.width + 2);
  type.siteScan[1] = static_cast<uint8_t>(f.height + 2);
  type.siteScan[2] = static_cast<uint8_t>(PLAN_GRID_CENTRE - (f.left - 1));
  type.siteScan[3] = static_cast<uint8_t>(PLAN_GRID_CENTRE - (top - 1));
  type.DeriveCellCounts();
}

void SetFrames(ANIMATION& animation, uint16_t first, uint16_t frames, int32_t x, int32_t y) {
  animation.Reset();
  for (uint16_t f = 0; f < frames; ++f) animation.sprites[f] = static_cast<uint16_t>(first + f);
  animation.frameCount = frames;
  animation.offsetX = x;
  animation.offsetY = y;
}

// Work (0), closing (4), work smoke (5), idle worker (7), flag (8) and damage (11-17).
void DefineAnimations(HOUSE_TYPE& type, uint16_t base, bool works) {
  if (works) {
    SetFrames(type.animations[0], static_cast<uint16_t>(base + 4), 4, 0, 0);
    SetFrames(type.animations[4], static_cast<uint16_t>(base + 8), 2, 0, 0);
    SetFrames(type.animations[5], static_cast<uint16_t>(base + 12), 4, 8, -50);
    SetFrames(type.animations[7], static_cast<uint16_t>(base + 20), 2, 12, 10);
  }
  SetFrames(type.animations[8], static_cast<uint16_t>(base + 22), 4, -14, -60);
  for (int stage = 0; stage < 7; ++stage)
    SetFrames(type.animations[11 + stage], static_cast<uint16_t>(base + 26 + stage), 1, 0, -10);
}

void DefineWarePictures(HOUSE_TYPE& type, const HOUSE_ROLE& role) {
  for (int slot = 0; slot < HOUSE_WARE_SLOTS; ++slot)
    for (int k = 0; k < HOUSE_WARE_PICTURES; ++k) {
      const int8_t in = role.inputs[slot], out = role.outputs[slot];
      type.inputWareSprites[slot][k] = in == N ? NO_SPRITE : static_cast<uint16_t>(WARE_PICTURE_SPRITES + in * 5 + k);
      type.outputWareSprites[slot][k] = out == N ? NO_SPRITE : static_cast<uint16_t>(WARE_PICTURE_SPRITES + out * 5 + k);
    }
}

void Define(int t, const HOUSE_ROLE& role) {
  HOUSE_TYPE& type = g_houseTypes[t];
  type.Reset();
  const uint16_t base = static_cast<uint16_t>(HOUSE_SPRITE_BASE + t * HOUSE_SPRITE_BLOCK);
  type.finishedSprite = base;
  type.stage0Sprite = static_cast<uint16_t>(base + 1);
  type.buildMaskSprites[0] = static_cast<uint16_t>(base + 2);
  type.buildMaskSprites[1] = static_cast<uint16_t>(base + 3);
  DefineWarePictures(type, role);
  DefineAnimations(type, base, role.workTime > 0);
  type.constructionSteps[0] = static_cast<uint16_t>(10 + role.wares[0] * 4);
  type.constructionSteps[1] = static_cast<uint16_t>(10 + role.wares[1] * 4);
  type.constructionPause = 3;
  type.doorX = 20;
  type.doorY = 30;
  LayPlanGrid(type, *role.footprint, role.entranceX);
  type.constructionWares[0] = role.wares[0];
  type.constructionWares[1] = role.wares[1];
  for (int ware = 0; ware < 2; ++ware)
    for (int piece = 0; piece < 6; ++piece) {
      type.wareDrawOffsets[ware][piece][0] = -30 + piece * 9;
      type.wareDrawOffsets[ware][piece][1] = 24 + ware * 8;
    }
  type.workTime = role.workTime;
  type.timer = static_cast<uint16_t>(role.workTime / 2 + 2);
  std::memcpy(type.inputWares, role.inputs, sizeof type.inputWares);
  std::memcpy(type.outputWares, role.outputs, sizeof type.outputWares);
  type.outputAmount = 1;
  type.maxHitPoints = role.hitPoints;
  type.sightRadius = role.sight;
  type.workerType = role.worker;
  if (role.worker == 11 || role.worker == 5) {
    type.frameSounds.frames[0] = 1;
    type.frameSounds.sounds[0] = role.worker == 11 ? SOUND_HAMMER : SOUND_SAW;
  }
}
}  // namespace

void ComposeHouseTypes() {
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) Define(t, ROLES[t]);
  // Breeding slots: slot s with growth a (1-3), one picture each.
  for (int record = 0; record < HOUSE_SLOT_ANIMATION_COUNT; ++record) {
    const int32_t x = -30 + (record / 3) * 15, y = 20;
    SetFrames(g_houseSlotAnimationsA[record], static_cast<uint16_t>(SLOT_BLOCK_A_SPRITES + record), 1, x, y);
    SetFrames(g_houseSlotAnimationsB[record], static_cast<uint16_t>(SLOT_BLOCK_B_SPRITES + record), 1, x, y);
  }
}
