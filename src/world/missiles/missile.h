#pragma once
// MISSILE: one arrow, bolt or tower stone in flight, a 34-byte record of the MISSILE_POOL.
// Savegames store it raw, so every offset below is part of the savegame format. Positions
// are map pixels: a tile is 40 pixels square and its point lies at its centre, lifted by
// the ground's height.
#include <cstddef>
#include <cstdint>

class ARC_TABLE;

constexpr uint8_t MISSILE_SLOT_FREE = 255;
// Kind of a tower's shot; every other kind is the unit type of the shooter.
constexpr uint8_t MISSILE_KIND_TOWER = 13;
constexpr uint8_t MISSILE_FRAME_COUNT = 5;

#pragma pack(push, 1)
struct MISSILE {
  uint8_t owner;       // 0: player
  uint8_t kind;        // 1: shooter's unit type or MISSILE_KIND_TOWER, MISSILE_SLOT_FREE free
  int32_t x;           // 2: current position
  int32_t y;           // 6
  int32_t startX;      // 10
  int32_t startY;      // 14
  int32_t deltaX;      // 18: target point minus start
  int32_t deltaY;      // 22
  uint8_t targetX;     // 26: target tile
  uint8_t targetY;     // 27
  uint8_t frame;       // 28: 0-4
  uint8_t heading;     // 29: direction 0-7
  uint16_t stepsDone;  // 30
  uint16_t stepCount;  // 32

  bool IsUsed() const { return kind != MISSILE_SLOT_FREE; }
  bool HasArrived() const { return stepsDone >= stepCount; }
  // One step of flight along the line from the start, lifted by the arc.
  void Step(const ARC_TABLE& arcs);
};
#pragma pack(pop)

static_assert(sizeof(MISSILE) == 34);
static_assert(offsetof(MISSILE, kind) == 1);
static_assert(offsetof(MISSILE, x) == 2);
static_assert(offsetof(MISSILE, y) == 6);
static_assert(offsetof(MISSILE, startX) == 10);
static_assert(offsetof(MISSILE, startY) == 14);
static_assert(offsetof(MISSILE, deltaX) == 18);
static_assert(offsetof(MISSILE, deltaY) == 22);
static_assert(offsetof(MISSILE, targetX) == 26);
static_assert(offsetof(MISSILE, targetY) == 27);
static_assert(offsetof(MISSILE, frame) == 28);
static_assert(offsetof(MISSILE, heading) == 29);
static_assert(offsetof(MISSILE, stepsDone) == 30);
static_assert(offsetof(MISSILE, stepCount) == 32);
