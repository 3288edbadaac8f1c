#pragma once
// The builders' work kinds (UNIT_BUILDER_DATA::workKind) and their timing, shared by the
// files that start the work and the file that carries it out tick by tick.
#include <cstdint>

struct HOUSE_TYPE;

enum BUILDER_WORK_KIND : uint8_t {
  BUILDER_ROAD_BASE = 2,        // a road's first phase, then waiting for its ware
  BUILDER_ROAD_TOP = 3,         // a road's second phase; the road is laid
  BUILDER_FIELD = 4,            // a crop field
  BUILDER_VINEYARD_GROUND = 6,  // a vineyard's first phase, then waiting for its ware
  BUILDER_VINEYARD_VINES = 7,   // a vineyard's second phase
  BUILDER_LEVELLING = 9,        // levelling a house site cell by cell
  BUILDER_BUILDING = 10,        // building or repairing a house
};

// Countdown starts, in ticks of work.
constexpr uint8_t ROAD_BASE_TICKS = 25;
constexpr uint8_t ROAD_TOP_TICKS = 30;
constexpr uint8_t FIELD_TICKS = 120;
constexpr uint8_t VINEYARD_TICKS = 97;
constexpr uint8_t LEVEL_CELL_TICKS = 32;
constexpr uint8_t BUILD_PERIOD_TICKS = 60;
// Levelling counter once every cell is done.
constexpr uint8_t LEVELLING_DONE = 255;

// Timed actions (icons over the builder).
constexpr uint8_t TIMED_ACTION_BUILDER_SETS_OUT = 2;
constexpr uint16_t BUILDER_SETS_OUT_TICKS = 60;
constexpr uint8_t TIMED_ACTION_WAITING_FOR_ROAD_WARE = 3;
constexpr uint8_t TIMED_ACTION_WAITING_FOR_VINEYARD_WARE = 4;
constexpr uint16_t WAITING_FOR_WARE_TICKS = 31;

// Animation rows shown while working.
constexpr uint8_t BUILDER_ANIMATION_BUILDING = 1;
constexpr uint8_t BUILDER_ANIMATION_GROUND = 4;
constexpr uint8_t BUILDER_ANIMATION_SECOND_PHASE = 5;

// The levelling counter of a new site: the index of its last levelling cell, counted down
// to 0; LEVELLING_DONE at once for a type without levelling cells.
uint8_t FirstLevelCounter(const HOUSE_TYPE& type);
