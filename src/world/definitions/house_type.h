#pragma once
// HOUSE_TYPE: the numbers of one kind of house (pictures, construction, plan grid,
// production), 29 types from "data\defines\houses.dat".
//
// The plan grid is 10 x 10 cells laid around the house position: cell (column k, row j)
// lies at tile (house x + k - 5, house y + j - 5), so the house position is cell (5, 5);
// the entrance is the house position plus the entrance offset.
#include <cstddef>
#include <cstdint>

#include "world/definitions/animation.h"

constexpr int HOUSE_TYPE_COUNT = 29;
constexpr int HOUSE_ANIMATION_COUNT = 19;
constexpr int HOUSE_WARE_SLOTS = 4;
constexpr int HOUSE_WARE_PICTURES = 5;
constexpr int PLAN_GRID_SIZE = 10;
constexpr int PLAN_GRID_CENTRE = 5;
// Slot blocks of houses.dat: 5 slots x 3 amounts, record s x 3 + amount - 1.
constexpr int HOUSE_SLOT_ANIMATION_COUNT = 15;
constexpr uint8_t NO_WORKER_TYPE = 255;
constexpr int8_t NO_WARE = -1;

// Plan grid cell bits.
constexpr uint8_t PLAN_FOOTPRINT = 1;    // the cell belongs to the footprint
constexpr uint8_t PLAN_LEVEL = 2;        // the builder levels it
constexpr uint8_t PLAN_WORK = 4;         // builders stand here while they build
constexpr uint8_t PLAN_CLEARANCE = 8;    // must stay clear of other footprints and sites
constexpr uint8_t PLAN_REPLACEABLE = 16; // any element on it must be absent or replaceable

#pragma pack(push, 1)
struct HOUSE_TYPE {
  uint16_t finishedSprite;                 // its size and offsets also give the build-up canvas
  uint16_t stage0Sprite;
  uint16_t buildMaskSprites[2];            // build-up masks of stage 0 and 1, NO_SPRITE none
  uint16_t inputWareSprites[HOUSE_WARE_SLOTS][HOUSE_WARE_PICTURES];   // for a stock of 1..5
  uint16_t outputWareSprites[HOUSE_WARE_SLOTS][HOUSE_WARE_PICTURES];  // stock 1..5 or stacked item 0..4
  ANIMATION animations[HOUSE_ANIMATION_COUNT];
  uint16_t constructionSteps[2];           // of stage 0 and stage 1
  uint16_t constructionPause;              // between two construction steps, in builder work steps
  int8_t entranceX;                        // entrance offset from the house position
  int8_t entranceY;
  uint8_t doorX;                           // door in pixels inside the entrance tile
  uint8_t doorY;
  uint8_t planGrid[PLAN_GRID_SIZE][PLAN_GRID_SIZE];  // [row][column]
  uint8_t constructionWares[2];            // wares needed in stage 0 and stage 1
  int32_t wareDrawOffsets[2][6][2];        // pixel (x, y) of delivered pieces on the site
  uint16_t workCellCount;                  // cells with PLAN_WORK
  uint16_t footprintCellCount;             // cells with PLAN_FOOTPRINT
  uint8_t siteScan[4];                     // computer player's site scan: run w, h, x and y offsets
  uint16_t workTime;                       // of one production cycle, in house work ticks
  uint16_t timer;                          // set when a cycle ends and when construction completes
  int8_t inputWares[HOUSE_WARE_SLOTS];     // NO_WARE none
  int8_t outputWares[HOUSE_WARE_SLOTS];
  int8_t outputAmount;                     // added to each output stock per cycle
  uint16_t maxHitPoints;                   // also the repair limit
  uint16_t sightRadius;
  uint8_t workerType;                      // unit type of the worker, NO_WORKER_TYPE none
  FRAME_SOUND_TABLE frameSounds;

  void Reset();
  uint8_t PlanCell(int column, int row) const { return planGrid[row][column]; }
  // Number of cells carrying `bit`.
  int CountCells(uint8_t bit) const;
  // Number of footprint cells (the builder's levelling counter starts there).
  int CountFootprintCells() const { return CountCells(PLAN_FOOTPRINT); }
  // Sets the two stored cell counts from the grid, so they always agree with it.
  void DeriveCellCounts();

  // x, y in: the entrance. The n-th (from 0) levelling cell in row order: out its tile and
  // 1 when that tile is walkable; 0 when it is not or there are n or fewer such cells.
  int NthLevelCell(uint8_t& x, uint8_t& y, int n) const;
  // x, y in: the entrance. A game-random footprint cell (soldiers attacking a house aim
  // there); 1 and the tile, or 0 without footprint cells (no random number is drawn then).
  int RandomFootprintCell(uint8_t& x, uint8_t& y) const;
  // x, y in: the house position. A game-random work cell: 1 and its tile when the tile is
  // walkable and no builder at work stands on it, else 0 (no draw without work cells).
  int RandomWorkCell(uint8_t& x, uint8_t& y) const;
};
#pragma pack(pop)

static_assert(sizeof(HOUSE_TYPE) == 1688);
static_assert(offsetof(HOUSE_TYPE, inputWareSprites) == 8);
static_assert(offsetof(HOUSE_TYPE, outputWareSprites) == 48);
static_assert(offsetof(HOUSE_TYPE, animations) == 88);
static_assert(offsetof(HOUSE_TYPE, constructionSteps) == 1418);
static_assert(offsetof(HOUSE_TYPE, constructionPause) == 1422);
static_assert(offsetof(HOUSE_TYPE, entranceX) == 1424);
static_assert(offsetof(HOUSE_TYPE, doorX) == 1426);
static_assert(offsetof(HOUSE_TYPE, planGrid) == 1428);
static_assert(offsetof(HOUSE_TYPE, constructionWares) == 1528);
static_assert(offsetof(HOUSE_TYPE, wareDrawOffsets) == 1530);
static_assert(offsetof(HOUSE_TYPE, workCellCount) == 1626);
static_assert(offsetof(HOUSE_TYPE, footprintCellCount) == 1628);
static_assert(offsetof(HOUSE_TYPE, siteScan) == 1630);
static_assert(offsetof(HOUSE_TYPE, workTime) == 1634);
static_assert(offsetof(HOUSE_TYPE, timer) == 1636);
static_assert(offsetof(HOUSE_TYPE, inputWares) == 1638);
static_assert(offsetof(HOUSE_TYPE, outputWares) == 1642);
static_assert(offsetof(HOUSE_TYPE, outputAmount) == 1646);
static_assert(offsetof(HOUSE_TYPE, maxHitPoints) == 1647);
static_assert(offsetof(HOUSE_TYPE, sightRadius) == 1649);
static_assert(offsetof(HOUSE_TYPE, workerType) == 1651);
static_assert(offsetof(HOUSE_TYPE, frameSounds) == 1652);

extern HOUSE_TYPE g_houseTypes[HOUSE_TYPE_COUNT];
// The slot blocks of houses.dat: A drawn on houses of type 16, B on houses of type 12.
extern ANIMATION g_houseSlotAnimationsA[HOUSE_SLOT_ANIMATION_COUNT];
extern ANIMATION g_houseSlotAnimationsB[HOUSE_SLOT_ANIMATION_COUNT];

// RandomWorkCell must skip a work cell where a builder (unit type 9) in its working state
// stands. The unit pool knows unit states; it installs this test. Without one installed,
// no unit counts as a working builder.
using WorkingBuilderTest = bool (*)(int16_t unitId);
void SetWorkingBuilderTest(WorkingBuilderTest test);
