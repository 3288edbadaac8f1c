#pragma once
// The fixed tables of house work: workshop recipes, soldier kits, gatherer searches, mine
// areas and the guest house's food kinds.
#include <cstdint>

constexpr uint8_t SCHOOL_QUEUE_EMPTY = 255;
constexpr int16_t NO_TOWER_TARGET = -1;
constexpr int16_t NO_GUEST = -1;
constexpr uint8_t BREEDING_RIPE = 3;       // a breeding slot produces when picked at this growth
constexpr uint8_t RECRUIT_UNIT_TYPE = 13;
constexpr uint8_t SCHOOL_FEE_WARE = 7;     // the ware a school takes per trained unit
constexpr int MAX_RECIPE_PAIRS = 3;
constexpr int KIT_MAX_WARES = 4;

struct RECIPE_PAIR {
  uint8_t ware;   // 255 none
  uint8_t count;
};
// The inputs a workshop uses for one weapon ware 16-26; null for any other ware.
const RECIPE_PAIR* WeaponRecipe(uint8_t ware);

// The weapon wares one soldier of a unit type 14-23 takes (255 ends the list); null for
// any other unit type.
const uint8_t* SoldierKit(uint8_t soldierType);

// One row of the gatherer searches (six bytes as stored: two of them unread here).
struct GATHERER_ROW {
  uint8_t searchKind;
  uint8_t unknownA;
  uint16_t retryCountdown;
  uint16_t unknownB;
};
constexpr int GATHERER_KINDS = 5;
extern const GATHERER_ROW GATHERER_ROWS[GATHERER_KINDS];
// The gatherer kind a house type starts with: 3 (type 8), 0 (9), 2 (14), 4 (28).
uint8_t GathererKindOfHouse(uint8_t houseType);

// The rectangle a deposit house mines, relative to the house position.
struct MINE_AREA {
  uint8_t depositKind;
  int8_t left;
  int8_t top;
  uint8_t width;
  uint8_t height;
};
const MINE_AREA& MineAreaOfHouse(uint8_t houseType);

// Food kinds of the guest house: ware 8 is kind 0, 10 kind 1, 13 kind 2; any other ware 3.
constexpr uint8_t NO_FOOD_KIND = 3;
uint8_t FoodKindOfWare(uint8_t ware);
// What a portion of a food kind adds to the eater's condition (0 for kind 3).
uint8_t FoodPortion(uint8_t kind);
