#pragma once
// The sample data set's terrain codes and map elements, shared by the pattern table, the
// element definitions and the map generator. Codes with a meaning fixed by the game (crop
// ground 59-63, rock 128-137, deposits 144-155, mine ground 166-175, ...) sit where the
// game expects them; the rest is this data set's own layout.
#include <cstdint>

namespace sample {

// Ground kinds (pattern byte 5).
constexpr uint8_t GROUND_MEADOW = 0;
constexpr uint8_t GROUND_HIGHLAND = 1;  // mountains: goats' ground, no building
constexpr uint8_t GROUND_FOREST = 2;
constexpr uint8_t GROUND_HEATH = 3;
constexpr uint8_t GROUND_SAND = 4;
constexpr uint8_t GROUND_WATER = 5;
constexpr uint8_t GROUND_ROCK = 6;
constexpr uint8_t GROUND_SNOW = 7;
constexpr uint8_t GROUND_STEPPE = 8;
constexpr uint8_t GROUND_SWAMP = 9;

// Terrain codes (page x 64 + index).
constexpr uint8_t MEADOW_FIRST = 0;       // 0-15 meadow
constexpr uint8_t HEATH_FIRST = 16;       // 16-23
constexpr uint8_t FOREST_FIRST = 24;      // 24-31 forest floor
constexpr uint8_t STEPPE_FIRST = 32;      // 32-39 (35-37 also exhausted deposit ground)
constexpr uint8_t SAND_FIRST = 40;        // 40-47
constexpr uint8_t SWAMP_FIRST = 48;       // 48-51
constexpr uint8_t WINE_GROUND = 55;
constexpr uint8_t CROP_GROUND_FIRST = 59; // 59-61 growing crop, 62-63 field ground
constexpr uint8_t WATER_FIRST = 64;       // 64-79 water, 80-87 shallows
constexpr uint8_t SHALLOWS_FIRST = 80;
constexpr uint8_t HIGHLAND_FIRST = 88;    // 88-103 mountain slopes
constexpr uint8_t SNOW_FIRST = 104;       // 104-111
constexpr uint8_t ROCK_FIRST = 128;       // 128-137, two groups of five quarrying stages
constexpr uint8_t ROCK_FULL_A = 132;      // the first stage of group 128-132
constexpr uint8_t ROCK_FULL_B = 137;
constexpr uint8_t ROCK_JUNCTION_FIRST = 138;  // 138-141
// Deposits, four levels each (the first code is the last level). Group A is mined by house
// type 5 (gold mine) standing on mine ground 171-175, group B by type 4 (iron mine) on
// 166-170, group C by type 3 (coal pit) on ordinary building ground.
constexpr uint8_t DEPOSIT_A_FIRST = 144;  // 144-147
constexpr uint8_t DEPOSIT_B_FIRST = 148;  // 148-151
constexpr uint8_t DEPOSIT_C_FIRST = 152;  // 152-155
constexpr int DEPOSIT_LEVELS = 4;
constexpr uint8_t MINE_GROUND_IRON = 166;  // 166-170: iron mines (house type 4)
constexpr uint8_t MINE_GROUND_GOLD = 171;  // 171-175: gold mines (house type 5)

// Map elements.
constexpr uint8_t ELEMENT_BUSH = 0;
constexpr uint8_t ELEMENT_GRASS_FIRST = 1;     // 1-9 tufts and flowers, replaceable
constexpr uint8_t ELEMENT_BOULDER_FIRST = 10;  // 10-19 boulders, block walking
constexpr uint8_t ELEMENT_REED_FIRST = 20;     // 20-29 reeds of the shores
constexpr uint8_t ELEMENT_STUMP = 75;          // left by a felled tree, rots away
// Tree chains: first (sapling) type and the number of types of the chain; the last type
// falls, the one before it is the mature, harvestable tree.
struct TREE_CHAIN {
  uint8_t first;
  uint8_t length;
};
constexpr TREE_CHAIN TREE_CHAINS[] = {{88, 4},  {92, 5},  {97, 5},  {102, 5}, {107, 5}, {112, 4}, {116, 5},
                                      {121, 5}, {149, 4}, {153, 4}, {157, 5}, {162, 5}, {167, 5}};
constexpr uint8_t MatureTree(const TREE_CHAIN& chain) { return static_cast<uint8_t>(chain.first + chain.length - 2); }

}  // namespace sample
