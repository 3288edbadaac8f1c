// Screen-to-world picking: the tile under a point with lifted tiles, the view's own origin,
// the map's edges, units by their drawn sprites, and houses by their footprint.
#include <gtest/gtest.h>

#include "gfx/gfx_bob.h"
#include "ingame/map_picking.h"
#include "ingame_world.h"
#include "view/object_renderer.h"

namespace ingame_test {
namespace {

// The main view at (200, 0) showing the map from tile (col, row).
DRAWN_VIEW View(int32_t col, int32_t row) {
  DRAWN_VIEW view;
  view.screenLeft = 200;
  view.screenTop = 0;
  view.column = col;
  view.row = row;
  return view;
}

struct TILE_CASE {
  const char* name;
  int32_t col, row;       // the view's top-left tile
  int32_t x, y;           // screen point
  void (*shape)(INGAME_WORLD& world);
  int found;
  int32_t tileX, tileY;
};

void Flat(INGAME_WORLD&) {}
// Tile (3, 4) is raised by 30: its lifted top edge reaches 30 pixels into row 3's place.
void TallTile(INGAME_WORLD& w) { w.Tile(3, 4).height = 30; }
// The last usable row's next edge is lifted above every point of it.
void LiftedLastRow(INGAME_WORLD& w) { w.Tile(3, 39).height = 45; }

const TILE_CASE kTiles[] = {
    {"top-left pixel of the view", 0, 0, 200, 0, Flat, 1, 0, 0},
    {"last pixel of the first tile", 0, 0, 239, 39, Flat, 1, 0, 0},
    {"next tile diagonally", 0, 0, 240, 40, Flat, 1, 1, 1},
    {"the view's origin counts", 5, 7, 200 + 2 * 40 + 5, 3 * 40 + 5, Flat, 1, 7, 10},
    {"left of the view", 0, 0, 199, 100, Flat, 0, -1, -1},
    {"above the view", 0, 0, 300, -1, Flat, 0, -1, -1},
    {"below a tall tile's lifted edge the tall tile wins", 0, 0, 200 + 3 * 40 + 5, 3 * 40 + 20, TallTile, 1, 3, 4},
    {"above the tall tile's edge the row stays", 0, 0, 200 + 3 * 40 + 5, 3 * 40 + 5, TallTile, 1, 3, 3},
    {"a point below every usable row gives the last row", 0, 25, 200 + 3 * 40 + 5, 13 * 40 + 30, LiftedLastRow, 1, 3, 39},
    {"a column past the map is cut to the last usable one", 30, 0, 200 + 14 * 40, 10, Flat, 1, 38, 0},
};

TEST_F(IngameTest, ScreenToTileTable) {
  for (const TILE_CASE& c : kTiles) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < world.map.TileCount(); ++i) world.map.Tiles()[i].height = 0;
    c.shape(world);
    int32_t tileX = -1, tileY = -1;
    EXPECT_EQ(ScreenToTile(View(c.col, c.row), c.x, c.y, &tileX, &tileY), c.found);
    EXPECT_EQ(tileX, c.tileX);
    EXPECT_EQ(tileY, c.tileY);
  }
}

TEST_F(IngameTest, TheHoveredTileStaysInTheUsableRange) {
  world.hover.SetPosition(39, 39);
  EXPECT_EQ(world.hover.X(), 38);
  EXPECT_EQ(world.hover.Y(), 38);
  world.hover.SetPosition(-3, 500);
  EXPECT_EQ(world.hover.X(), 0);
  EXPECT_EQ(world.hover.Y(), 38);
}

// The renderer's unit pack with one 10 x 30 body sprite, offsets (-5, -30): it covers
// x - 5 .. x + 4 and y - 30 .. y - 1 around the unit's drawing point.
class PickingTest : public IngameTest {
 protected:
  static constexpr uint16_t kBody = 1;
  void SetUp() override {
    uint8_t pixels[10 * 30];
    std::memset(pixels, 7, sizeof pixels);
    GFX_BOB body;
    body.Create(10, 30, pixels);
    body.xOffset = -5;
    body.yOffset = -30;
    ASSERT_TRUE(unitPack_.Allocate(4));
    ASSERT_TRUE(unitPack_.Put(kBody, &body));
    renderer_.UsePacks(nullptr, &unitPack_, nullptr);
    g_mapRenderer = &renderer_;
  }
  void TearDown() override { g_mapRenderer = nullptr; }
  uint16_t DrawnUnit(uint8_t type, int x, int y) {
    const uint16_t unit = world.Unit(type, x, y);
    world.U(unit).lastSprite = kBody;
    return unit;
  }
  // The drawing point of a standing unit on tile (x, y) of View(0, 0): the tile's centre
  // column, its lifted base plus the object offset.
  int32_t PointX(int x) { return 200 + x * 40 + 20; }
  int32_t PointY(int x, int y) { return y * 40 - world.Tile(x, y).height + world.Tile(x, y).objectOffset; }

  GFX_BOB_LIST unitPack_;
  GFX_MAP_RENDERER renderer_;
};

TEST_F(PickingTest, UnitsArePickedByTheirDrawnSprite) {
  const uint16_t serf = DrawnUnit(0, 5, 5);
  const int32_t x = PointX(5), y = PointY(5, 5);
  EXPECT_EQ(FindUnitAt(View(0, 0), x, y - 1), serf);
  EXPECT_EQ(FindUnitAt(View(0, 0), x - 5, y - 30), serf);
  EXPECT_EQ(FindUnitAt(View(0, 0), x + 5, y - 10), NO_PICKED_UNIT);  // right edge excluded
  EXPECT_EQ(FindUnitAt(View(0, 0), x, y), NO_PICKED_UNIT);           // bottom edge excluded
  // A sprite reaching into the tile above is found from there (a neighbour is searched).
  ASSERT_LT(y - 25, 5 * 40);
  EXPECT_EQ(FindUnitAt(View(0, 0), x, y - 25), serf);
  // A unit never drawn has no sprite to pick.
  const uint16_t undrawn = world.Unit(0, 9, 9);
  EXPECT_EQ(FindUnitAt(View(0, 0), PointX(9), PointY(9, 9) - 1), NO_PICKED_UNIT);
  (void)undrawn;
}

TEST_F(PickingTest, AWalkingUnitIsPickedWhereItIsDrawn) {
  const uint16_t serf = DrawnUnit(0, 5, 5);
  UNIT& u = world.U(serf);
  u.stepProgress = 128;
  u.offsetX = -40;  // half way in from the tile to the west
  u.offsetY = 0;
  const int32_t x = PointX(5) - 20, y = PointY(5, 5);
  EXPECT_EQ(FindUnitAt(View(0, 0), x, y - 1), serf);
  EXPECT_EQ(FindUnitAt(View(0, 0), PointX(5) + 2, y - 1), NO_PICKED_UNIT);
}

TEST_F(PickingTest, AnimalsAndUnitsOutOfSightAreNotPicked) {
  const uint16_t unit = DrawnUnit(0, 5, 5);
  const int32_t x = PointX(5), y = PointY(5, 5) - 1;
  for (uint8_t state : {US_DOORWAY, US_DYING, US_LEAVING, US_INSIDE}) {
    world.U(unit).state = state;
    EXPECT_EQ(FindUnitAt(View(0, 0), x, y), NO_PICKED_UNIT) << int(state);
  }
  world.U(unit).state = US_IDLE;
  EXPECT_EQ(FindUnitAt(View(0, 0), x, y), unit);
  const uint16_t animal = DrawnUnit(24, 8, 8);
  EXPECT_EQ(FindUnitAt(View(0, 0), PointX(8), PointY(8, 8) - 1), NO_PICKED_UNIT);
  (void)animal;
}

TEST_F(PickingTest, AUnitInFrontOfAHouseWinsOverTheHouse) {
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  uint16_t id = 0;
  uint8_t kind = 255;
  // A footprint tile with no unit picks the house.
  ASSERT_TRUE(world.Tile(9, 9).IsFootprint());
  ASSERT_EQ(PickAt(View(0, 0), 200 + 9 * 40 + 10, 9 * 40 + 10, &id, &kind), 1);
  EXPECT_EQ(kind, PICK_HOUSE);
  EXPECT_EQ(id, static_cast<uint16_t>(house));
  // A soldier standing in front, whose sprite covers that point, is picked instead.
  const uint16_t soldier = DrawnUnit(14, 9, 10);
  ASSERT_EQ(PickAt(View(0, 0), PointX(9), PointY(9, 10) - 15, &id, &kind), 1);
  EXPECT_EQ(kind, PICK_UNIT);
  EXPECT_EQ(id, soldier);
  // Open ground far away designates nothing.
  EXPECT_EQ(PickAt(View(0, 0), 200 + 30 * 40 / 2, 500, &id, &kind), 0);
}

}  // namespace
}  // namespace ingame_test
