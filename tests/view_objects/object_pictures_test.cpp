// What the object renderer draws for plans, houses and units, told apart by the colours
// of the test's own sprites: the outline of a house site around its block only, ware
// pictures, piles of building wares, the flashing banner of the selected group, the body
// picture written to the unit, and the guards against broken definitions.
#include "render_fixture.h"
#include "world/definitions/house_type.h"
#include "world/definitions/map_element_type.h"
#include "world/definitions/unit_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/plans/plan_pool.h"

namespace {

constexpr uint8_t kEdgeAcross = 200, kEdgeDown = 201, kCross = 202;

class ObjectPictures : public RENDER_FIXTURE {
 protected:
  void SetUp() override {
    RENDER_FIXTURE::SetUp();
    gui.Allocate(500);
    PutSprite(gui, GUI_PLAN_EDGE_ACROSS + PK_HOUSE_SITE, kEdgeAcross, 1, 40);
    PutSprite(gui, GUI_PLAN_EDGE_DOWN + PK_HOUSE_SITE, kEdgeDown, 1, 160);
    PutSprite(gui, GUI_PLAN_EDGE_ACROSS + PK_ROAD, kCross, 1, 40);
    SetWorldSpritePacks(nullptr, &gui);
  }
  GFX_BOB_LIST gui;
};

// A 3 x 3 house site: one outline around the block, none between its tiles; a road plan
// gets a cross.
TEST_F(ObjectPictures, SiteOutlineRunsOnlyAlongTheBlockBoundary) {
  for (uint8_t y = 10; y <= 12; ++y)
    for (uint8_t x = 10; x <= 12; ++x) g_map->Tile(x, y)->SetPlanKind(0, PK_HOUSE_SITE);
  g_map->Tile(16, 10)->SetPlanKind(0, PK_ROAD);
  renderer.Draw(&screen, 5, 5);
  // Tile (10, 10) has its top-left vertex at view pixel (200, 200); the map is flat at 0.
  // The edges down are drawn after those across and win the corners.
  for (int x = 201; x < 320; ++x) {
    EXPECT_EQ(ViewPixel(x, 200), kEdgeAcross) << x;
    EXPECT_EQ(ViewPixel(x, 320), kEdgeAcross) << x;
    EXPECT_NE(ViewPixel(x, 240), kEdgeAcross) << x;
    EXPECT_NE(ViewPixel(x, 280), kEdgeAcross) << x;
  }
  for (int y = 200; y < 320; ++y) {
    EXPECT_EQ(ViewPixel(200, y), kEdgeDown) << y;
    EXPECT_EQ(ViewPixel(320, y), kEdgeDown) << y;
    EXPECT_NE(ViewPixel(240, y), kEdgeDown) << y;
    EXPECT_NE(ViewPixel(280, y), kEdgeDown) << y;
  }
  EXPECT_GE(Count(kEdgeAcross), 236);
  EXPECT_LE(Count(kEdgeAcross), 240);
  EXPECT_EQ(Count(kEdgeDown), 240);
  EXPECT_EQ(Count(kCross), 79);  // two strokes of 40 that share the pixel where they cross
  // Another player's plans are not shown.
  Clear();
  renderer.SetFrameValues(1, 0);
  for (uint8_t y = 0; y < kMapSize; ++y)
    for (uint8_t x = 0; x < kMapSize; ++x) g_map->Tile(x, y)->SetExplored(1);
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kEdgeAcross) + Count(kEdgeDown) + Count(kCross), 0);
}

constexpr uint8_t kHouseBody = 50, kWarePicture = 60, kPile = 70, kLargestPile = 71;

class HousePictures : public ObjectPictures {
 protected:
  void SetUp() override {
    ObjectPictures::SetUp();
    houses.Allocate(1540);
    for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) PutSprite(houses, g_houseTypes[t].finishedSprite, kHouseBody);
    for (int id = 100; id < 235; ++id) PutSprite(houses, id, kWarePicture, 2, 2, 6, 6);
    for (int id = 259; id < 272; ++id) PutSprite(houses, id, id == 264 ? kLargestPile : kPile, 2, 2);
  }
  HOUSE& Place(uint8_t type, uint8_t x, uint8_t y) {
    const int16_t index = g_houses->PlaceFinishedHouse(x, y, type, 0);
    EXPECT_NE(index, NO_HOUSE);
    return *g_houses->Get(index);
  }
};

TEST_F(HousePictures, WarePicturesShowStockButNotInTheStorehouse) {
  HOUSE& mill = Place(0, 10, 10);  // the sawmill takes ware 0 in
  mill.p.stocks.input[0] = 3;
  renderer.Draw(&screen, 5, 5);
  EXPECT_GT(Count(kHouseBody), 0);
  EXPECT_EQ(Count(kWarePicture), 4);
  // A storehouse draws no ware pictures even when its type names some.
  Clear();
  mill.p.stocks.input[0] = 0;
  HOUSE_TYPE& store = g_houseTypes[HT_STOREHOUSE];
  const HOUSE_TYPE saved = store;
  store.inputWares[0] = 0;
  store.inputWareSprites[0][2] = 100;
  HOUSE& storehouse = Place(HT_STOREHOUSE, 20, 10);
  storehouse.p.stocks.input[0] = 3;
  renderer.Draw(&screen, 5, 5);
  store = saved;
  EXPECT_GT(Count(kHouseBody), 0);
  EXPECT_EQ(Count(kWarePicture), 0);
}

TEST_F(HousePictures, SiteDrawsNothingAndPilesStopAtSix) {
  const int16_t site = g_houses->CreateHouse(10, 10, 0, 0);
  ASSERT_NE(site, NO_HOUSE);
  g_map->Tile(10, 10)->house = site;
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kHouseBody) + Count(kPile) + Count(kLargestPile), 0);
  // Under construction: nine timber lying on the site show as the largest pile.
  HOUSE& h = *g_houses->Get(site);
  h.state = HS_CONSTRUCTION;
  h.p.construction.delivered[0] = 9;
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kLargestPile), 4);
  EXPECT_EQ(Count(kPile), 0);
}

constexpr uint8_t kBody = 24, kBanner = 25;
constexpr uint8_t kOwnColour = 100, kFlashA = 110, kFlashB = 111;

class UnitPictures : public ObjectPictures {
 protected:
  void SetUp() override {
    ObjectPictures::SetUp();
    units.Allocate(6400);
    for (int t = 0; t < UNIT_TYPE_COUNT; ++t)
      for (int i = 0; i < 160; ++i) PutSprite(units, t * 160 + i, i >= 152 ? kBanner : kBody, 2, 2);
    for (int i = 0; i < 256; ++i) own[i] = flashA[i] = flashB[i] = static_cast<uint8_t>(i);
    own[kBody] = own[kBanner] = kOwnColour;
    flashA[kBanner] = kFlashA;
    flashB[kBanner] = kFlashB;
    renderer.playerRemaps[0] = own;
    renderer.shiftedRemaps[0][0] = flashA;
    renderer.shiftedRemaps[0][1] = flashB;
  }
  uint8_t own[256], flashA[256], flashB[256];
};

TEST_F(UnitPictures, SelectedGroupsBannerFlashesBetweenTheShiftedRemaps) {
  const uint16_t leader = PlaceUnit(16, 10, 10);
  g_units->Get(leader)->t.soldier.leader = 1;
  g_units->Get(leader)->t.soldier.group = 5;
  renderer.selectedGroup = 5;
  const uint8_t expected[4] = {kFlashA, kFlashB, kFlashA, kFlashB};
  for (uint32_t tick = 0; tick < 4; ++tick) {
    Clear();
    renderer.SetFrameValues(0, tick);
    renderer.Draw(&screen, 5, 5);
    EXPECT_EQ(Count(expected[tick]), 4) << tick;
    EXPECT_EQ(Count(expected[tick] == kFlashA ? kFlashB : kFlashA), 0) << tick;
  }
  // Not the selected group: the banner and the body in the owner's colours.
  Clear();
  renderer.selectedGroup = 6;
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kOwnColour), 8);
  EXPECT_EQ(Count(kFlashA) + Count(kFlashB), 0);
}

TEST_F(UnitPictures, BodyPictureIsWrittenToTheUnit) {
  const uint16_t standing = PlaceUnit(0, 10, 10, 0, 4);
  const uint16_t walking = PlaceUnit(0, 12, 10, 100, 2);
  g_units->Get(walking)->animStep = 11;
  g_units->Get(walking)->state = US_WALKING;
  renderer.Draw(&screen, 5, 5);
  // Standing facing south shows idle frame 6 of the walk; walking east frame 11 mod 8.
  EXPECT_EQ(g_units->Get(standing)->lastSprite, g_unitTypes[0].Animation(0, 4).sprites[6]);
  EXPECT_EQ(g_units->Get(walking)->lastSprite, g_unitTypes[0].Animation(0, 2).sprites[3]);
}

// Broken definitions draw nothing instead of reading past their tables: element 254 (no
// record in the file), elements and unit animations with a frame count of 0, a sidestep at
// the full step progress.
TEST_F(UnitPictures, BrokenDefinitionsDrawNothing) {
  const MAP_ELEMENT_TYPE savedElement = g_mapElementTypes[100];
  const ANIMATION savedWalk = g_unitTypes[0].animations[4];
  g_mapElementTypes[100].animation.frameCount = 0;
  g_unitTypes[0].animations[4].frameCount = 0;
  g_map->Tile(10, 10)->element = 254;
  g_map->Tile(11, 10)->element = 100;
  const uint16_t unit = PlaceUnit(0, 12, 10, 0, 4);
  const uint16_t swapping = PlaceUnit(0, 14, 10, STEP_PROGRESS_FULL, 3);
  g_units->Get(swapping)->swapFlag = 1;
  renderer.Draw(&screen, 5, 5);
  g_mapElementTypes[100] = savedElement;
  g_unitTypes[0].animations[4] = savedWalk;
  EXPECT_EQ(g_units->Get(unit)->lastSprite, NO_SPRITE);
  EXPECT_EQ(Count(kOwnColour), 4);  // the swapping unit alone
}

}  // namespace

namespace {

constexpr uint8_t kOutline = 210, kBlocked = 211, kMineOff = 212, kEntranceFine = 213, kEntranceBlocked = 214;

class Preview : public ObjectPictures {
 protected:
  void SetUp() override {
    ObjectPictures::SetUp();
    PutSprite(gui, GUI_OUTLINE_ACROSS, kOutline, 1, 40);
    PutSprite(gui, GUI_OUTLINE_DOWN, kOutline, 1, 160);
    PutSprite(gui, GUI_VERDICT_BLOCKED, kBlocked);
    PutSprite(gui, GUI_VERDICT_BLOCKED + 1, kMineOff);
    PutSprite(gui, GUI_VERDICT_BLOCKED + 2, kEntranceFine);
    PutSprite(gui, GUI_VERDICT_BLOCKED + 3, kEntranceBlocked);
  }
};

// The house preview marks each cell by the site check's verdict: fine footprint cells get
// the tile outline, the entrance its own marker, a blocked cell the refusal marker.
TEST_F(Preview, HouseGhostShowsTheSiteChecksVerdicts) {
  renderer.preview = PLACEMENT_PREVIEW{1, PK_HOUSE_SITE, 9, 12, 12};
  renderer.Draw(&screen, 5, 5);
  EXPECT_GT(Count(kOutline), 0);
  EXPECT_EQ(Count(kEntranceFine), 16);
  EXPECT_EQ(Count(kBlocked) + Count(kEntranceBlocked), 0);
  // A boulder in the way blocks the entrance.
  Clear();
  g_map->Tile(12, 12)->element = 10;
  g_map->RecomputeAroundTile(12, 12);
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kEntranceFine), 0);
  EXPECT_EQ(Count(kEntranceBlocked) + Count(kBlocked), 16);
}

TEST_F(Preview, OtherToolsShowTheOutlineOrTheRefusal) {
  renderer.preview = PLACEMENT_PREVIEW{1, PK_ROAD, 0, 12, 12};
  renderer.Draw(&screen, 5, 5);
  EXPECT_GT(Count(kOutline), 0);
  EXPECT_EQ(Count(kBlocked), 0);
  Clear();
  renderer.preview = PLACEMENT_PREVIEW{1, PK_ROAD, 0, 39, 39};  // off the usable map: nothing
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kOutline) + Count(kBlocked), 0);
  renderer.preview.mode = 0;
  renderer.preview.tileX = renderer.preview.tileY = 12;
  renderer.Draw(&screen, 5, 5);
  EXPECT_EQ(Count(kOutline) + Count(kBlocked), 0) << "outside build mode";
}

}  // namespace
