// Demolishing a house: what hangs on it goes, its units come out, the ground keeps rubble.
#include <gtest/gtest.h>

#include "support/economy_fixture.h"
#include "support/ware_invariants.h"
#include "world/searches/resource_search.h"

namespace {

// Sets up houses in the economy fixture, demolishes them and checks that everything tied to them
// is released: units, worker requests, deliveries, stores, site marks, statistics and attack
// orders. The tests assert the state before calling Demolish, where needed, so that a zero
// afterwards means something was taken back and not that it was never there. UnitsOnMap counts the
// tiles that name a unit, so units inside a house or on their way out of it are not counted.
int UnitsOnMap(ECONOMY_WORLD& world) {
  int count = 0;
  for (int32_t t = 0; t < world.map.TileCount(); ++t) count += world.map.Tiles()[t].unit != NO_TILE_UNIT;
  return count;
}

TEST(HouseDemolish, ABuiltHouseLetsItsUnitsOutAndLeavesRubble) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  const int16_t index = world.Built(ECONOMY_PLAIN, 10, 10);
  ASSERT_EQ(world.WorkerRequests(index), 1);
  const uint16_t worker = world.Unit(ECONOMY_WORKER_TYPE, 20, 20);
  const uint16_t guest = world.Unit(3, 21, 20);
  const uint16_t leaver = world.Unit(4, 22, 20);
  // Three ties to the house are covered: a worker who has his home there, a guest who is merely
  // inside, and a unit that has begun to leave.
  world.U(worker).home = index;
  world.units.AddResident(index, worker);
  world.units.AddResident(index, guest);
  world.units.StartLeaving(index, leaver);
  // All three were created on open tiles, so zero here proves that entering and leaving took them
  // off the map.
  ASSERT_EQ(UnitsOnMap(world), 0);
  ASSERT_EQ(Copy(world.H(index).occupantHead), static_cast<int16_t>(worker));

  world.houses.Demolish(index);

  EXPECT_FALSE(world.houses.IsHouse(index));
  EXPECT_EQ(world.WorkerRequests(index), 0) << "its worker request is cancelled";
  EXPECT_EQ(UnitsOnMap(world), 3);
  for (uint16_t unit : {worker, guest, leaver}) {
    EXPECT_EQ(Copy(world.U(unit).state), US_IDLE);
    // Checked from both sides: the tile at the unit's own position must name that same unit. Two
    // units put on one tile would fail here.
    EXPECT_EQ(Copy(world.Tile(world.U(unit).x, world.U(unit).y).unit), static_cast<int16_t>(unit));
  }
  EXPECT_EQ(Copy(world.U(worker).home), NO_HOUSE_INDEX);
  EXPECT_EQ(Copy(world.Tile(10, 10).house), NO_TILE_HOUSE);
  // The front row of the footprint stays bare; the row behind it keeps one rubble element.
  for (int y = 9; y <= 10; ++y)
    for (int x = 9; x <= 10; ++x) {
      const MAP_TILE& tile = world.Tile(x, y);
      EXPECT_FALSE(tile.IsFootprint());
      EXPECT_EQ(tile.owner, NO_OWNER);
      EXPECT_TRUE(tile.RoadPiece() == 4 || tile.RoadPiece() == 6) << "rubble, not road";
    }
  EXPECT_EQ(world.Tile(9, 9).element, NO_ELEMENT);
  EXPECT_EQ(world.Tile(10, 9).element, NO_ELEMENT);
  EXPECT_EQ(world.Tile(9, 10).element, NO_ELEMENT);
  // The rubble may be any of ELEMENT_RUBBLE_COUNT variants, so the test accepts the range and not
  // one fixed element.
  EXPECT_GE(world.Tile(10, 10).element, ELEMENT_RUBBLE_FIRST);
  EXPECT_LT(world.Tile(10, 10).element, ELEMENT_RUBBLE_FIRST + ELEMENT_RUBBLE_COUNT);
  EXPECT_EQ(Copy(world.Stats(0).houses[ECONOMY_PLAIN]), 0);
  EXPECT_EQ(Copy(world.Stats(0).totalHouses), 0);
  ASSERT_FALSE(events.sounds.empty());
  EXPECT_EQ(events.sounds.back().sound, 70);
}

TEST(HouseDemolish, DeliveriesToAndFromTheHouseAreCancelled) {
  ECONOMY_WORLD world;
  constexpr uint8_t WARE = 5;
  // The two house types supply each other: ware 5 goes from supplier to consumer and ware 6 comes
  // back. Demolishing the consumer thus hits one delivery as its target and the other as its
  // source.
  g_houseTypes[ECONOMY_NO_WORKER].outputWares[0] = WARE;
  g_houseTypes[ECONOMY_PLAIN].inputWares[0] = WARE;
  g_houseTypes[ECONOMY_PLAIN].outputWares[0] = WARE + 1;
  g_houseTypes[ECONOMY_NO_WORKER].inputWares[0] = WARE + 1;
  const int16_t supplier = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_NO_WORKER, 0);
  const int16_t consumer = world.houses.PlaceFinishedHouse(20, 10, ECONOMY_PLAIN, 0);
  world.H(supplier).p.stocks.output[0] = 2;
  world.H(consumer).p.stocks.output[0] = 1;
  ASSERT_NE(world.jobs.AddDelivery(supplier, consumer, WARE), NO_JOB);
  ASSERT_NE(world.jobs.AddDelivery(consumer, supplier, WARE + 1), NO_JOB);
  ASSERT_EQ(world.H(supplier).GetPromised(WARE), 1);
  ASSERT_EQ(world.H(supplier).GetIncoming(WARE + 1), 1);
  world.houses.Demolish(consumer);
  // The checks read the supplier because it survives; the consumer's record is already free.
  EXPECT_EQ(world.H(supplier).GetPromised(WARE), 0) << "the promise to the demolished house is withdrawn";
  EXPECT_EQ(world.H(supplier).GetIncoming(WARE + 1), 0) << "nothing comes from the demolished house";
  EXPECT_EQ(world.jobs.Records().Used(), 0u);
  EXPECT_EQ(CheckWareInvariants(), "");
}

TEST(HouseDemolish, AStorehouseFreesItsStore) {
  ECONOMY_WORLD world;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, HT_STOREHOUSE, 0);
  // The store's index has to be read now, since the house record that holds it is gone after the
  // demolition.
  const int16_t store = world.H(index).a.storehouse.stock;
  ASSERT_TRUE(world.stocks.IsStock(store));
  world.houses.Demolish(index);
  EXPECT_FALSE(world.stocks.IsStock(store));
}

TEST(HouseDemolish, ASiteLosesItsPictureAndMarksAndRestartsAComputerProject) {
  ECONOMY_EVENTS events;
  events.computerPlayer = 1;
  ECONOMY_WORLD world;
  const int16_t index = world.houses.CreateHouse(10, 10, ECONOMY_PLAIN, 1);
  // No builder works in this test, so the marks are set by hand for Demolish to clear.
  world.terrain.MarkFootprint(ECONOMY_PLAIN, 1, 10, 10, true);  // the builder's levelling marks
  ASSERT_EQ(world.Tile(9, 9).FieldKind(), FIELD_SITE);
  world.H(index).StartConstruction();
  ASSERT_NE(world.houses.BuildPicture(index), nullptr);
  ASSERT_EQ(Copy(world.Stats(1).sites[ECONOMY_PLAIN]), 1);

  world.houses.Demolish(index);

  EXPECT_EQ(world.houses.BuildPicture(index), nullptr);
  // Comparing the whole list also proves that the restart is reported exactly once. It is expected
  // because the site belongs to player 1, the computer player set above.
  EXPECT_EQ(events.restartedSites, (std::vector<int16_t>{index}));
  EXPECT_EQ(world.Tile(9, 9).FieldKind(), FIELD_NONE);
  EXPECT_FALSE(world.Tile(9, 9).IsFootprint());
  EXPECT_TRUE(world.Tile(9, 9).IsWalkable());
  EXPECT_EQ(world.Tile(9, 9).element, NO_ELEMENT) << "a site leaves no rubble";
  EXPECT_EQ(Copy(world.Stats(1).sites[ECONOMY_PLAIN]), 0);
  EXPECT_EQ(Copy(world.Stats(1).totalSites), 0);
  // The site was never finished, so removing it must not take anything off the count of built
  // houses.
  EXPECT_EQ(Copy(world.Stats(1).totalHouses), 0);
}

TEST(HouseDemolish, SoldiersAttackingTheHouseStopAndAFreeRecordIsLeftAlone) {
  ECONOMY_WORLD world;
  const int16_t index = world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0);
  const uint16_t soldier = world.Unit(14, 15, 15, 1);
  world.U(soldier).state = US_ATTACK_HOUSE;
  world.U(soldier).s.houseAttack.house = index;
  const uint16_t other = world.Unit(14, 16, 15, 1);
  world.U(other).state = US_ATTACK_HOUSE;
  // This soldier targets a different index and must go on attacking, which shows that attackers
  // are matched by house and not all stopped.
  world.U(other).s.houseAttack.house = static_cast<int16_t>(index + 1);
  world.houses.Demolish(index);
  EXPECT_EQ(Copy(world.U(soldier).state), US_IDLE);
  EXPECT_EQ(Copy(world.U(other).state), US_ATTACK_HOUSE);
  // Taken after the first demolition. The calls below name the record just freed, a negative index
  // and an index where no house was placed, and none of them may change the count.
  const uint32_t used = world.houses.UsedCount();
  world.houses.Demolish(index);
  world.houses.Demolish(-1);
  world.houses.Demolish(499);
  EXPECT_EQ(world.houses.UsedCount(), used);
}

}  // namespace
