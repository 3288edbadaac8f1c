#pragma once
// What every terrain code of the sample data looks like. A terrain code (tile byte 0) picks
// texture page code / 64 and the 32 x 32 cell code % 64 of that page (column cell % 8, row
// cell / 8). The texture generator draws the cells after this table; map and pattern-table
// generators use the names to pick codes.
//
// Transitions come in threes, from a ground A to a ground B, drawn for texture rotation 0
// (each rotation turns the cell a quarter turn clockwise):
//   edge          B along the north (top) edge, A along the south;
//   outer corner  B only in the north-west corner;
//   inner corner  A only in the south-east corner.
// Rock junctions (138-141) at rotation 0: 139 rock on the north side; 138 rock on the north
// and east sides; 140 rock on the north and south sides; 141 rock on every side but north.
// Cells 56-63 of page 3 (codes 248-255) are no terrain but the road and work overlay
// pieces, drawn over a tile's own texture (0 = see-through): piece 0 straight road north to
// south, 2 corner east and south, 4 T-junction north, east and south, 6 crossing; 1, 3, 5
// and 7 the stages of work on a tile (marked, dug, gravel and rubble, nearly done).
#include <cstdint>

namespace terrain {

// Page 0: grassland and fields.
constexpr uint8_t kMeadow = 0;             // 0-7 meadow (0 the plain one, 1-7 variants)
constexpr uint8_t kFlowerMeadow = 8;       // 8-11
constexpr uint8_t kDryGrass = 12;          // 12-15
constexpr uint8_t kForestFloor = 16;       // 16-19
constexpr uint8_t kMeadowToForest = 20;    // 20-22 transitions, B = forest floor
constexpr uint8_t kMeadowToDry = 23;       // 23-25, B = dry grass
constexpr uint8_t kMeadowToEarth = 26;     // 26-28, B = earth
constexpr uint8_t kMeadowToSand = 29;      // 29-31, B = sand
constexpr uint8_t kSwamp = 32;             // 32-34
constexpr uint8_t kClayPitGround = 35;     // 35-37 exhausted clay ground
constexpr uint8_t kPebbleMeadow = 38;      // 38-47 meadow with pebbles and bushes
constexpr uint8_t kVineyardGround = 55;    // 55 wine-field ground
constexpr uint8_t kSproutingField = 59;    // 59 green rows
constexpr uint8_t kGrowingField = 60;      // 60 field under a growing crop
constexpr uint8_t kSownField = 61;         // 61 sown furrows
constexpr uint8_t kPloughedField = 62;     // 62 fresh furrows
constexpr uint8_t kStubbleField = 63;      // 63 harvested stubble

// Page 1: earth, sand, water, snow.
constexpr uint8_t kEarth = 64;             // 64-71
constexpr uint8_t kSand = 72;              // 72-79
constexpr uint8_t kWater = 80;             // 80-87, drawn in the palette's cycling wave colours
constexpr uint8_t kSandToWater = 88;       // 88-90, B = water
constexpr uint8_t kEarthToSand = 91;       // 91-93, B = sand
constexpr uint8_t kMud = 94;               // 94-95
constexpr uint8_t kSnow = 96;              // 96-103
constexpr uint8_t kStoneToSnow = 104;      // 104-106, B = snow
constexpr uint8_t kMeadowToWater = 107;    // 107-109, B = water
constexpr uint8_t kFord = 110;             // 110-111 shallow water over sand
constexpr uint8_t kGravel = 112;           // 112-115
constexpr uint8_t kDarkSoil = 116;         // 116-119
constexpr uint8_t kHeath = 120;            // 120-127

// Page 2: mountains, rock, deposits, mine ground.
constexpr uint8_t kRockA = 128;            // 128-132 quarry stages, 128 nearly gone .. 132 full
constexpr uint8_t kRockB = 133;            // 133-137 the same in sandstone
constexpr uint8_t kRockJunction = 138;     // 138-141
constexpr uint8_t kMountainGround = 142;   // 142-143
constexpr uint8_t kCoalDeposit = 144;      // 144-147 deposit A, level 0 (little) .. 3 (rich)
constexpr uint8_t kIronDeposit = 148;      // 148-151 deposit B
constexpr uint8_t kClayDeposit = 152;      // 152-155 deposit C
constexpr uint8_t kSpentCoalGround = 156;  // 156-159
constexpr uint8_t kSpentIronGround = 160;  // 160-164
constexpr uint8_t kStone = 165;            // 165
constexpr uint8_t kIronMineGround = 166;   // 166-170 (the iron mine's site)
constexpr uint8_t kCoalMineGround = 171;   // 171-175 (the coal mine's site)
constexpr uint8_t kScree = 176;            // 176-183
constexpr uint8_t kMeadowToStone = 184;    // 184-186, B = mountain stone
constexpr uint8_t kHighMountain = 188;     // 188-191 snowy stone

// Page 3: moor, swamp, heath; 246 is the renderer's scratch cell, 248-255 the overlays.
constexpr uint8_t kMoor = 192;             // 192-199
constexpr uint8_t kDeepSwamp = 200;        // 200-207
constexpr uint8_t kHeathland = 208;        // 208-215
constexpr uint8_t kScratchCell = 246;
constexpr uint8_t kOverlayPieces = 248;    // 248-255

}  // namespace terrain
