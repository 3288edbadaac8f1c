/*
 * Checks how a map cursor moves within its bounds, using small hand-made maps and no other world
 * state. A step either moves the cursor one tile and returns 1, or returns 0 and leaves it in
 * place. The usable range ends one short of the last column and row, so width - 2 and height - 2
 * are the largest positions reached.
 */
#include "world/map/map_cursor.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = 10, H = 8;  // usable range x 0..8, y 0..6

struct CornerCase {
  uint8_t x, y;
  uint8_t movable;  // bit d set when Step(d) moves
};

TEST(MapCursor, StepsAtTheFourCornersOfTheUsableRange) {
  const CornerCase cases[] = {
      {0, 0, 1 << DIR_E | 1 << DIR_SE | 1 << DIR_S},
      {W - 2, 0, 1 << DIR_S | 1 << DIR_SW | 1 << DIR_W},
      {0, H - 2, 1 << DIR_N | 1 << DIR_NE | 1 << DIR_E},
      {W - 2, H - 2, 1 << DIR_N | 1 << DIR_W | 1 << DIR_NW},
      {4, 3, 0xFF},
  };
  // Indexed by direction, clockwise from north, with y growing to the south.
  const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (const CornerCase& c : cases) {
    for (uint8_t d = 0; d < 8; ++d) {
      MAP_CURSOR cursor(W, H, c.x, c.y);
      const bool expected = (c.movable >> d) & 1;
      EXPECT_EQ(cursor.Step(d), expected ? 1 : 0) << "at " << int(c.x) << "," << int(c.y) << " direction " << int(d);
      EXPECT_EQ(cursor.X(), expected ? c.x + dx[d] : c.x);
      EXPECT_EQ(cursor.Y(), expected ? c.y + dy[d] : c.y);
      if (expected) {
        EXPECT_EQ(cursor.StepBack(d), 1);
        EXPECT_EQ(cursor.X(), c.x);
        EXPECT_EQ(cursor.Y(), c.y);
      }
    }
  }
}

TEST(MapCursor, NeverReachesTheLastColumnOrRow) {
  MAP_CURSOR cursor(W, H, 0, 0);
  // From (0, 0) the diagonal stops at (6, 6) on the row limit, the eastward steps go on to (8, 6),
  // and the southward loop ends at once.
  while (cursor.Step(DIR_SE)) {
  }
  while (cursor.Step(DIR_E)) {
  }
  while (cursor.Step(DIR_S)) {
  }
  EXPECT_EQ(cursor.X(), W - 2);
  EXPECT_EQ(cursor.Y(), H - 2);
}

TEST(MapCursor, ADirectionAboveSevenIsRefused) {
  MAP_CURSOR cursor(W, H, 4, 4);
  // 8 must not wrap round to direction 0.
  for (int d : {8, 9, 100, 255}) {
    EXPECT_EQ(cursor.Step(static_cast<uint8_t>(d)), 0) << d;
    EXPECT_EQ(cursor.X(), 4);
    EXPECT_EQ(cursor.Y(), 4);
  }
}

TEST(MapCursor, DirectionToAndAdjacency) {
  MAP_CURSOR cursor(W, H, 4, 4);
  struct {
    // Only the sign of each axis difference counts: (6, 3) is 2 east and 1 north, hence NE. The
    // cursor's own tile yields DIR_N.
    uint8_t x, y, direction;
  } cases[] = {{4, 4, DIR_N}, {6, 3, DIR_NE}, {7, 4, DIR_E}, {5, 6, DIR_SE}, {4, 5, DIR_S},
               {0, 7, DIR_SW}, {1, 4, DIR_W}, {3, 0, DIR_NW}, {4, 0, DIR_N}};
  for (const auto& c : cases) EXPECT_EQ(cursor.DirectionTo(c.x, c.y), c.direction) << int(c.x) << "," << int(c.y);
  EXPECT_FALSE(cursor.IsAdjacentTo(4, 4));
  EXPECT_TRUE(cursor.IsAdjacentTo(5, 3));
  EXPECT_TRUE(cursor.IsAdjacentTo(3, 5));
  EXPECT_FALSE(cursor.IsAdjacentTo(6, 4));
}

TEST(MapCursor, SavedPositionAndNewBounds) {
  MAP_CURSOR cursor(W, H, 2, 3);
  cursor.SavePosition();
  cursor.Step(DIR_E);
  cursor.Step(DIR_E);
  cursor.RestorePosition();
  EXPECT_EQ(cursor.X(), 2);
  EXPECT_EQ(cursor.Y(), 3);
  // The usable range shrinks to x 0..2, y 0..3. The cursor at (2, 3) still fits but now stands on
  // its east limit.
  cursor.SetBounds(4, 5);
  EXPECT_EQ(cursor.X(), 2);
  EXPECT_EQ(cursor.Step(DIR_E), 0);
  EXPECT_EQ(cursor.MapWidth(), 4);
  EXPECT_EQ(cursor.MapHeight(), 5);
}

}  // namespace
