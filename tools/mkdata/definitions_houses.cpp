// The sample house types: footprints and plan grids, construction, production and pictures.
#include <cstring>

#include "definitions_content.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"

namespace {
using namespace sample;

// Footprint sizes, laid with the house position (grid cell 5, 5) on the footprint's bottom
// row; the entrance is the house position itself, so the door cell is a footprint cell and
// the tile in front of it (one row down) is outside.
struct FOOTPRINT {
  int width, height, left;  // columns left .. left + width - 1, rows 6 - height .. 5
};
constexpr FOOTPRINT SMALL{2, 2, 4}, MEDIUM{3, 3, 4}, LARGE{4, 3, 3}, WIDE{5, 4, 3};

struct HOUSE_ROLE {
  const FOOTPRINT* footprint;
  uint8_t worker;
  int8_t inputs[4];
  int8_t outputs[4];
  uint16_t workTime;   // house work ticks of one cycle
  uint8_t wares[2];    // construction wares of stage 0 (ware 2) and stage 1 (ware 1)
  uint16_t hitPoints;
  uint16_t sight;
};

constexpr int8_t N = NO_WARE;
constexpr uint8_t NONE = NO_WORKER_TYPE;
const HOUSE_ROLE ROLES[HOUSE_TYPE_COUNT] = {
    {&MEDIUM, 2, {0, N, N, N}, {2, N, N, N}, 25, {3, 2}, 300, 6},     // 0 sawmill
    {&LARGE, 5, {3, 5, N, N}, {6, N, N, N}, 40, {3, 3}, 350, 6},      // 1 iron smelter
    {&LARGE, 12, {6, 5, N, N}, {21, 23, 25, N}, 50, {4, 3}, 350, 6},  // 2 weapon smith
    {&SMALL, 3, {13, N, N, N}, {5, N, N, N}, 40, {2, 2}, 250, 5},     // 3 coal pit
    {&SMALL, 3, {10, N, N, N}, {3, N, N, N}, 40, {2, 2}, 250, 5},     // 4 iron mine
    {&SMALL, 3, {10, N, N, N}, {4, N, N, N}, 45, {2, 2}, 250, 5},     // 5 gold mine
    {&WIDE, NONE, {N, N, N, N}, {N, N, N, N}, 0, {6, 6}, 600, 8},     // 6 monument
    {&MEDIUM, 7, {11, N, N, N}, {10, N, N, N}, 30, {3, 2}, 300, 6},   // 7 bakery
    {&MEDIUM, 4, {N, N, N, N}, {9, N, N, N}, 20, {3, 1}, 250, 7},     // 8 farm
    {&SMALL, 1, {N, N, N, N}, {0, N, N, N}, 20, {2, 1}, 200, 7},      // 9 woodcutter
    {&LARGE, 12, {6, 5, N, N}, {17, 19, N, N}, 50, {4, 3}, 350, 6},   // 10 armourer
    {&WIDE, NONE, {N, N, N, N}, {N, N, N, N}, 0, {5, 5}, 800, 10},    // 11 storehouse
    {&LARGE, 11, {9, N, N, N}, {26, N, N, N}, 60, {4, 2}, 300, 6},    // 12 horse breeder
    {&LARGE, NONE, {7, N, N, N}, {N, N, N, N}, 60, {4, 4}, 400, 7},   // 13 school
    {&SMALL, 10, {N, N, N, N}, {1, N, N, N}, 25, {2, 1}, 200, 6},     // 14 quarry
    {&LARGE, 5, {4, 5, N, N}, {7, N, N, N}, 50, {3, 4}, 350, 6},      // 15 gold smelter
    {&LARGE, 11, {9, N, N, N}, {14, 15, N, N}, 60, {4, 2}, 300, 6},   // 16 pig breeder
    {&SMALL, NONE, {1, N, N, N}, {N, N, N, N}, 8, {2, 5}, 600, 12},   // 17 tower
    {&MEDIUM, NONE, {N, N, N, N}, {N, N, N, N}, 0, {2, 2}, 200, 5},   // 18 chapel
    {&LARGE, 12, {2, N, N, N}, {20, 22, 24, N}, 45, {4, 2}, 350, 6},  // 19 bowyer and pike maker
    {&LARGE, 12, {2, 12, N, N}, {16, 18, N, N}, 45, {4, 2}, 350, 6},  // 20 shield and armour maker
    {&WIDE, 13, {N, N, N, N}, {N, N, N, N}, 0, {6, 5}, 600, 8},       // 21 barracks
    {&MEDIUM, 6, {9, N, N, N}, {11, N, N, N}, 25, {3, 2}, 300, 6},    // 22 mill
    {&MEDIUM, NONE, {N, N, N, N}, {N, N, N, N}, 0, {2, 2}, 200, 5},   // 23 well house
    {&MEDIUM, 7, {14, N, N, N}, {13, N, N, N}, 30, {3, 2}, 300, 6},   // 24 butcher
    {&MEDIUM, 12, {15, N, N, N}, {12, N, N, N}, 30, {3, 2}, 300, 6},  // 25 tannery
    {&MEDIUM, NONE, {N, N, N, N}, {N, N, N, N}, 0, {2, 2}, 200, 5},   // 26 watch hut
    {&LARGE, 8, {8, 10, 13, N}, {N, N, N, N}, 5, {4, 3}, 350, 6},     // 27 guest house
    {&MEDIUM, 4, {N, N, N, N}, {8, N, N, N}, 25, {3, 1}, 250, 7},     // 28 vineyard
};

// Plan grid: the footprint (bits 1, 2 and 16), the row in front of it where builders
// stand (4), and a ring that other houses keep clear of (8 and 16).
void LayPlanGrid(HOUSE_TYPE& type, const FOOTPRINT& f) {
  const int top = 6 - f.height, right = f.left + f.width - 1;
  for (int row = top - 1; row <= 6; ++row)
    for (int column = f.left - 1; column <= right + 1; ++column) {
      const bool inside = row >= top && row <= 5 && column >= f.left && column <= right;
      uint8_t cell = inside ? PLAN_FOOTPRINT | PLAN_LEVEL | PLAN_REPLACEABLE : PLAN_CLEARANCE | PLAN_REPLACEABLE;
      if (row == 6 && column >= f.left && column <= right) cell |= PLAN_WORK;
      if (row == 6 && column == PLAN_GRID_CENTRE) cell |= PLAN_LEVEL;  // the tile in front of the door
      type.planGrid[row][column] = cell;
    }
  type.entranceX = 0;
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
  LayPlanGrid(type, *role.footprint);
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
  if (role.worker == 12 || role.worker == 2) {
    type.frameSounds.frames[0] = 1;
    type.frameSounds.sounds[0] = role.worker == 12 ? SOUND_HAMMER : SOUND_SAW;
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
