// The distribution rule: which house receives an offered ware.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "limit_events.h"
#include "wares_world.h"
#include "world/map/tile_distance.h"

namespace {

// Places houses along one straight road and checks which of them the distribution rule picks for a
// supplier's ware. The fixture lays the road and a stocked supplier first; a test then adds
// consumers, sites, barracks or storehouses, sets their stock counts directly and compares the
// answer of ChooseDestination with the expected index. Equal costs are settled by house index, so
// the order in which a test creates its houses is part of the test. The last test goes one step
// further, through OfferOutput, which looks at open demands before it asks for a house.
constexpr int ROAD_Y = 20;
constexpr int SUPPLIER_X = 10;

// A supplier on a long road; candidates are added along the same road.
class DISTRIBUTION : public ::testing::Test {
 protected:
  void SetUp() override {
    w.RoadRow(ROAD_Y, 0, 63);
    supplier = w.HouseOnRoad(PRODUCER, SUPPLIER_X, ROAD_Y);
    // Five wares in the output slot are what the OfferOutput test counts against: once five are
    // promised, a further offer is refused.
    w.H(supplier).p.stocks.output[0] = 5;
  }
  // Writes stock and incoming straight into input slot 0, without any delivery job behind the
  // counts, so a test sets a cost directly. With stock 1 and nothing incoming the house costs its
  // distance plus 40.
  int16_t Consumer(int x, uint8_t stock = 0, uint8_t incoming = 0) {
    const int16_t index = w.HouseOnRoad(CONSUMER, x, ROAD_Y);
    w.H(index).p.stocks.input[0] = stock;
    w.H(index).p.stocks.incoming[0] = incoming;
    return index;
  }
  int16_t Choose(uint8_t ware = WARE) { return w.houses.ChooseDestination(supplier, ware); }

  WARES_WORLD w;
  int16_t supplier = NO_HOUSE;
};

// The results pin down the truncation: 1 / 1.414 = 0.7 gives 0, so neighbouring tiles are at
// distance 0, and 2 / 1.414 = 1.41 gives 1. The largest case, 510 / 1.414 = 360.6, gives 360,
// which no longer fits a byte.
TEST(TileDistanceTest, SumOfAxesOverRootTwoTruncated) {
  EXPECT_EQ(TileDistance(0, 0, 0, 0), 0);
  EXPECT_EQ(TileDistance(0, 0, 1, 0), 0);
  EXPECT_EQ(TileDistance(0, 0, 2, 0), 1);
  EXPECT_EQ(TileDistance(0, 0, 3, 4), 4);  // 7 / 1.414 = 4.95
  EXPECT_EQ(TileDistance(10, 10, 0, 0), 14);
  EXPECT_EQ(TileDistance(255, 0, 0, 255), 360);
}

// Cost is distance + (stock + incoming + 1) x 20. A holds one ware two tiles away (cost 2 +
// 40); B is empty and farther (cost d + 20).
struct PENALTY_CASE {
  int bX;          // B's x (its distance from the supplier follows)
  bool viaStock;   // A's ware is in stock, else on its way
  // False also covers the tie: A is created first, so at equal cost its lower index wins.
  bool bWins;
};

class PENALTY_TABLE : public DISTRIBUTION, public ::testing::WithParamInterface<PENALTY_CASE> {};

TEST_P(PENALTY_TABLE, TwentyPerWareHeldOrComing) {
  const PENALTY_CASE& c = GetParam();
  // A stands three tiles off, 3 / 1.414 = 2.1, so its distance is 2 and its cost 2 + (1 + 1) x 20
  // = 42, whichever of the two counts holds the ware.
  const int16_t a = Consumer(SUPPLIER_X + 3, c.viaStock ? 1 : 0, c.viaStock ? 0 : 1);
  const int16_t b = Consumer(c.bX);
  // The costs noted in the table all rest on A being at distance 2, so the test stops here if that
  // changes.
  ASSERT_EQ(TileDistance(SUPPLIER_X, ROAD_Y, SUPPLIER_X + 3, ROAD_Y), 2);
  EXPECT_EQ(Choose(), c.bWins ? b : a) << "B at distance " << TileDistance(SUPPLIER_X, ROAD_Y, c.bX, ROAD_Y);
}

INSTANTIATE_TEST_SUITE_P(Costs, PENALTY_TABLE,
                         ::testing::Values(PENALTY_CASE{SUPPLIER_X + 30, true, true},    // 21 + 20 < 42
                                           PENALTY_CASE{SUPPLIER_X + 32, true, false},   // 22 + 20 = 42: A first
                                           PENALTY_CASE{SUPPLIER_X + 33, true, false},   // 23 + 20 > 42
                                           PENALTY_CASE{SUPPLIER_X + 30, false, true},   // incoming counts alike
                                           PENALTY_CASE{SUPPLIER_X + 32, false, false}),
                         [](const ::testing::TestParamInfo<PENALTY_CASE>& info) {
                           // Test names within a suite must be unique; x 40 and x 42 appear twice,
                           // so the suffix is needed to tell those cases apart.
                           return "B_at_x" + std::to_string(info.param.bX) + (info.param.viaStock ? "_stock" : "_incoming");
                         });

// Consumers at 44 and 36 are both four tiles from the middle supplier: 4 / 1.414 gives 2, and both
// cost 22. Making the eastern one first around one supplier and the western one first around the
// other shows that the index decides, not the side.
TEST_F(DISTRIBUTION, EqualCostGoesToTheLowerIndex) {
  // Two suppliers, each with two consumers four tiles either side; the consumer made
  // first is east of one supplier and west of the other.
  const int16_t middle = w.HouseOnRoad(PRODUCER, 40, ROAD_Y);
  const int16_t east = Consumer(44);
  const int16_t west = Consumer(36);
  const int16_t last = w.HouseOnRoad(PRODUCER, 56, ROAD_Y);
  const int16_t westOfLast = Consumer(52);
  Consumer(60);
  EXPECT_EQ(w.houses.ChooseDestination(middle, WARE), east);
  EXPECT_EQ(w.houses.ChooseDestination(last, WARE), westOfLast);
  // From x 10 the house at 36 costs 18 + 20 = 38 and the one at 44 costs 24 + 20 = 44, so the
  // later index wins on cost.
  EXPECT_EQ(Choose(), west) << "the nearest wins whatever its index";
}

// The storehouse stands next to the supplier and the consumer fifty tiles away, yet the consumer
// is chosen while it has room. Distance therefore does not weigh a storehouse against a consumer;
// it comes into play only when no consumer can take the ware.
TEST_F(DISTRIBUTION, AStorehouseIsTheLastResort) {
  const int16_t store = w.HouseOnRoad(HT_STOREHOUSE, SUPPLIER_X + 1, ROAD_Y);
  const int16_t far = Consumer(60);
  EXPECT_EQ(Choose(), far);
  w.H(far).p.stocks.input[0] = 5;  // at the limit of 5
  EXPECT_EQ(Choose(), store);
  w.Store(store).ToggleAccept(WARE);
  EXPECT_EQ(Choose(), NO_HOUSE);
  // Fills the consumer's second input as well, so that it cannot take WARE + 1 ahead of the
  // storehouse.
  w.H(far).p.stocks.input[1] = 5;
  EXPECT_EQ(Choose(WARE + 1), store) << "the flag is per ware";
}

// With only another storehouse beside it, a storehouse gets no destination, which keeps wares from
// being moved back and forth between stores. A consumer is still found for it, even a distant one.
TEST_F(DISTRIBUTION, AnotherStorehouseIsNeverTheDestinationOfAStorehouse) {
  const int16_t from = w.HouseOnRoad(HT_STOREHOUSE, 30, ROAD_Y);
  w.HouseOnRoad(HT_STOREHOUSE, 31, ROAD_Y);
  EXPECT_EQ(w.houses.ChooseDestination(from, WARE), NO_HOUSE);
  const int16_t consumer = Consumer(60);
  EXPECT_EQ(w.houses.ChooseDestination(from, WARE), consumer);
}

TEST_F(DISTRIBUTION, AnUnreachableHouseIsSkipped) {
  const int16_t offRoad = w.House(CONSUMER, SUPPLIER_X + 2, ROAD_Y + 5);  // front tile has no road
  const int16_t reachable = Consumer(50);
  EXPECT_EQ(Choose(), reachable);
  // The column joins the house's front tile to the main road. Nothing else changes, so the nearer
  // house now wins because it can be reached.
  w.RoadColumn(SUPPLIER_X + 2, ROAD_Y, ROAD_Y + 6);
  EXPECT_EQ(Choose(), offRoad);
}

// Reachability is tested only after sorting by cost, and only for five candidates. Four
// unreachable houses leave room for the reachable one; a fifth takes its place, and the answer is
// NO_HOUSE although a usable consumer exists.
TEST_F(DISTRIBUTION, OnlyTheFiveCheapestAreTried) {
  for (int k = 0; k < 4; ++k) w.House(CONSUMER, SUPPLIER_X + 1 + k, ROAD_Y + 5);  // unreachable, near
  const int16_t reachable = Consumer(50);
  EXPECT_EQ(Choose(), reachable);
  w.House(CONSUMER, SUPPLIER_X + 5, ROAD_Y + 5);  // a fifth unreachable one pushes it out
  EXPECT_EQ(Choose(), NO_HOUSE);
}

TEST_F(DISTRIBUTION, AnExhaustedPathPoolGivesNoDestination) {
  const int16_t consumer = Consumer(30);
  std::vector<int16_t> held;
  // Takes path records until the pool has none left; the route search needs one of its own, so no
  // house can be proved reachable.
  for (int16_t path = w.paths.Alloc(); path != NO_PATH; path = w.paths.Alloc()) held.push_back(path);
  EXPECT_EQ(Choose(), NO_HOUSE);
  w.paths.Free(held.back());
  EXPECT_EQ(Choose(), consumer);
  // One record was freed for the search. If the search kept it, the count would be back at the
  // full number held.
  EXPECT_EQ(w.paths.Used(), held.size() - 1) << "the search's path record is given back";
}

TEST_F(DISTRIBUTION, AHouseRefusingDeliveriesIsNeverChosen) {
  const int16_t near = Consumer(SUPPLIER_X + 2);
  w.H(near).acceptsDeliveries = 0;
  EXPECT_EQ(Choose(), NO_HOUSE);
  const int16_t far = Consumer(60);
  EXPECT_EQ(Choose(), far);
}

TEST_F(DISTRIBUTION, OtherPlayersHousesAndSitesAreNotCandidates) {
  w.HouseOnRoad(CONSUMER, SUPPLIER_X + 2, ROAD_Y, HS_IDLE, 1);
  w.HouseOnRoad(CONSUMER, SUPPLIER_X + 3, ROAD_Y, HS_SITE);
  EXPECT_EQ(Choose(), NO_HOUSE);
}

// A site is judged by its construction wares alone: ware 2 up to 4 pieces and ware 1 up to 3.
// Delivered wares and those on the way count together, so 2 + 2 closes the first slot while the
// second, at 2 of 3, stays open.
TEST_F(DISTRIBUTION, ASiteTakesItsConstructionWaresUntilItHasEnough) {
  const int16_t site = w.HouseOnRoad(CONSUMER, 40, ROAD_Y, HS_CONSTRUCTION);
  const int16_t store = w.HouseOnRoad(HT_STOREHOUSE, SUPPLIER_X + 1, ROAD_Y);
  HOUSE_CONSTRUCTION& c = w.H(site).p.construction;
  EXPECT_EQ(Choose(2), site);
  EXPECT_EQ(Choose(1), site) << "the second stage's ware is taken at once";
  EXPECT_EQ(Choose(WARE), store) << "a site takes no input wares";
  c.delivered[0] = 2;
  c.onTheWay[0] = 2;  // 4 of 4
  EXPECT_EQ(Choose(2), store);
  c.delivered[1] = 2;  // 2 of 3
  EXPECT_EQ(Choose(1), site);
}

TEST_F(DISTRIBUTION, ABarracksTakesWeaponsUpToTwoHundred) {
  const int16_t barracks = w.HouseOnRoad(HT_BARRACKS, SUPPLIER_X + 2, ROAD_Y);
  EXPECT_EQ(Choose(16), barracks);
  EXPECT_EQ(Choose(15), NO_HOUSE);
  // Weapon counts are indexed by ware minus 16, so ware 26 is slot 10. The bound is inclusive: a
  // barracks holding 200 still takes a weapon, one holding 201 does not.
  w.H(barracks).a.barracks.weapons[26 - 16] = 200;
  EXPECT_EQ(Choose(26), barracks);
  w.H(barracks).a.barracks.weapons[26 - 16] = 201;
  EXPECT_EQ(Choose(26), NO_HOUSE);
}

TEST_F(DISTRIBUTION, ABarracksPaysFortyOnTopOfItsDistance) {
  // Gives the consumer type a weapon as an input, so that a consumer and a barracks compete for
  // the same ware.
  g_houseTypes[CONSUMER].inputWares[2] = 16;
  const int16_t barracks = w.HouseOnRoad(HT_BARRACKS, SUPPLIER_X + 2, ROAD_Y);  // 1 + 40
  const int16_t tie = Consumer(SUPPLIER_X + 30);                               // 21 + 20
  EXPECT_EQ(Choose(16), barracks) << "equal cost: the barracks was made first";
  const int16_t cheaper = Consumer(SUPPLIER_X + 29);  // 20 + 20
  EXPECT_EQ(Choose(16), cheaper);
  (void)tie;
}

// A slider value of 200 is cut to 5, so a stock of 5 is full and 4 is not. Stock and incoming have
// to be added in something wider than a byte: 250 + 10 = 260 would wrap to 4 and make an overfull
// house look open.
TEST_F(DISTRIBUTION, TheLimitIsTheSlidersAndItsSumDoesNotWrap) {
  LIMIT_EVENTS events(200);  // more than any slider gives
  const int16_t full = Consumer(SUPPLIER_X + 2, 5);
  EXPECT_EQ(Choose(), NO_HOUSE) << "a limit above 5 counts as 5";
  w.H(full).p.stocks.input[0] = 4;
  EXPECT_EQ(Choose(), full);
  w.H(full).p.stocks.input[0] = 250;
  w.H(full).p.stocks.incoming[0] = 10;  // 260 held: as a byte it would look like 4
  EXPECT_EQ(Choose(), NO_HOUSE);
  events.limit = 0;
  w.H(full).p.stocks.input[0] = 0;
  w.H(full).p.stocks.incoming[0] = 0;
  EXPECT_EQ(Choose(), NO_HOUSE) << "a slider at 0 sends nothing";
}

TEST_F(DISTRIBUTION, WithoutASessionTheStartLimitsApply) {
  // The start limits are used only while no events object is installed, so the premise is checked
  // before anything else.
  ASSERT_EQ(g_worldEvents, nullptr);
  // Type 10 takes at most 4 of ware 6 by the start values; every other pair 5.
  g_houseTypes[CONSUMER_B].inputWares[0] = 6;
  const int16_t b = w.HouseOnRoad(CONSUMER_B, SUPPLIER_X + 2, ROAD_Y);
  w.H(b).p.stocks.input[0] = 4;
  EXPECT_EQ(Choose(6), NO_HOUSE);
  w.H(b).p.stocks.input[0] = 3;
  EXPECT_EQ(Choose(6), b);
}

// The first offer goes to the open demand and the second becomes a delivery to the consumer; each
// raises the promised count by one. The limit is the stock of 5, so with 5 promised nothing is
// left to offer.
TEST_F(DISTRIBUTION, OfferOutputClaimsADemandBeforeChoosingAHouse) {
  const int16_t consumer = Consumer(30);
  const int16_t demand = w.jobs.AddSiteDemand(SUPPLIER_X, ROAD_Y + 3, 0, WARE);
  ASSERT_TRUE(w.houses.OfferOutput(supplier));
  EXPECT_EQ(Value(w.J(demand).holder), supplier);
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 1);
  ASSERT_TRUE(w.houses.OfferOutput(supplier));
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 1);
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 2);
  w.H(supplier).p.stocks.promised[0] = 5;
  EXPECT_FALSE(w.houses.OfferOutput(supplier)) << "everything in stock is promised";
}

}  // namespace
