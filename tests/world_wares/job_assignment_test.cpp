// Claiming demands and the lists from which jobs are handed to serfs and workers.
#include <gtest/gtest.h>

#include "wares_world.h"

namespace {

// Checks how jobs find a house and a carrier: which open demand a house claims, which waiting jobs
// are listed for serfs and workers, and which job is picked at a house. The fixture has one baker
// of player 0 with five of each output. Jobs are created through the pool, their age, state and
// holder are then set by hand, and the calls are compared by what they changed. Several of these
// calls age the jobs they look at, so their order within a test matters. The last test covers the
// search for building and repair work.
class ASSIGNMENT : public ::testing::Test {
 protected:
  void SetUp() override {
    baker = w.House(BAKER, 20, 20);
    for (uint8_t& stock : w.H(baker).p.stocks.output) stock = 5;
  }
  WARES_WORLD w;
  int16_t baker = NO_HOUSE;
};

TEST_F(ASSIGNMENT, FoodDemandsComeFirstInIndexOrder) {
  const int16_t nearSite = w.jobs.AddSiteDemand(21, 21, 0, 8);  // distance 1, age 20: score 0
  const uint16_t farSoldier = w.Soldier(60, 60);
  const uint16_t nearSoldier = w.Soldier(22, 20);
  const int16_t farFood = w.jobs.AddFoodDemand(farSoldier);
  const int16_t nearFood = w.jobs.AddFoodDemand(nearSoldier);
  // At its starting age of 20 the site demand would score 0 too and, having the lowest index,
  // would win the tie.
  w.J(nearSite).age = 0;  // score 1 now, food scores 0
  ASSERT_TRUE(w.jobs.ClaimNearestDemand(baker, 8));
  // Age wipes out the distance of both food demands, since a score does not go below 0; the lower
  // index then decides, not the nearer soldier.
  EXPECT_EQ(w.J(farFood).state, JS_WAITING) << "the first food demand, however far";
  EXPECT_EQ(Value(w.J(farFood).holder), baker);
  EXPECT_EQ(w.J(farFood).ware, 8) << "a food demand takes the food offered";
  EXPECT_EQ(Value(w.H(baker).p.stocks.promised[0]), 1);
  EXPECT_EQ(w.J(nearFood).state, JS_OPEN);
  EXPECT_EQ(Value(w.J(nearSite).age), 1) << "every candidate ages";
  EXPECT_EQ(Value(w.J(nearFood).age), JOB_AGE_URGENT + 1);

  ASSERT_TRUE(w.jobs.ClaimNearestDemand(baker, 13));
  EXPECT_EQ(Value(w.J(nearFood).holder), baker);
  EXPECT_EQ(w.J(nearFood).ware, 13);
  EXPECT_TRUE(w.jobs.ClaimNearestDemand(baker, 8)) << "then the site demand of the ware";
  EXPECT_EQ(Value(w.J(nearSite).holder), baker);
  EXPECT_FALSE(w.jobs.ClaimNearestDemand(baker, 8));
}

// Three demands are passed over: food, another ware, and the right ware for another player. The
// matching one is then claimed from far away, so distance does not exclude a demand.
TEST_F(ASSIGNMENT, ANonFoodWareServesOnlySiteDemandsOfThatWare) {
  w.jobs.AddFoodDemand(w.Soldier(21, 20));
  const int16_t other = w.jobs.AddSiteDemand(21, 21, 0, 2);
  const int16_t otherPlayer = w.jobs.AddSiteDemand(21, 21, 1, 5);
  EXPECT_FALSE(w.jobs.ClaimNearestDemand(baker, 5));
  const int16_t wanted = w.jobs.AddSiteDemand(50, 50, 0, 5);
  EXPECT_TRUE(w.jobs.ClaimNearestDemand(baker, 5));
  EXPECT_EQ(Value(w.J(wanted).holder), baker);
  EXPECT_EQ(w.J(other).state, JS_OPEN);
  EXPECT_EQ(w.J(otherPlayer).state, JS_OPEN);
}

TEST_F(ASSIGNMENT, DistanceLessAgeDecidesBetweenSiteDemands) {
  const int16_t near = w.jobs.AddSiteDemand(20, 50, 0, 8);  // distance 21, age 20: 1
  const int16_t old = w.jobs.AddSiteDemand(20, 60, 0, 8);   // distance 28
  w.J(old).age = 28;                                        // 0
  ASSERT_TRUE(w.jobs.ClaimNearestDemand(baker, 8));
  EXPECT_EQ(Value(w.J(old).holder), baker);
  EXPECT_EQ(w.J(near).state, JS_OPEN);
}

// A demand claimed by a storehouse stays open to a producer as long as it is only waiting. Taking
// it over moves the promise as well: down by one at the store, up by one at the baker.
TEST_F(ASSIGNMENT, AProducerTakesADemandOverFromAStorehouse) {
  const int16_t store = w.House(HT_STOREHOUSE, 40, 40);
  w.Store(store).count[8] = 4;
  const int16_t demand = w.jobs.AddSiteDemand(40, 42, 0, 8);
  ASSERT_TRUE(w.jobs.ClaimNearestDemand(store, 8));
  ASSERT_EQ(Value(w.J(demand).holder), store);
  EXPECT_EQ(w.Store(store).Promised(8), 1);
  const int16_t otherStore = w.House(HT_STOREHOUSE, 41, 40);
  w.Store(otherStore).count[8] = 4;
  EXPECT_FALSE(w.jobs.ClaimNearestDemand(otherStore, 8)) << "a storehouse does not take from a storehouse";
  ASSERT_TRUE(w.jobs.ClaimNearestDemand(baker, 8));
  EXPECT_EQ(Value(w.J(demand).holder), baker);
  EXPECT_EQ(w.Store(store).Promised(8), 0) << "the storehouse's promise is withdrawn";
  EXPECT_EQ(Value(w.H(baker).p.stocks.promised[0]), 1);
  // Hands the demand back to the store, now with a serf on its way; in that state the producer
  // must not take it.
  w.J(demand).holder = store;
  w.J(demand).state = JS_FETCHING;
  EXPECT_FALSE(w.jobs.ClaimNearestDemand(baker, 8)) << "not once a serf is on its way";
}

TEST_F(ASSIGNMENT, AFoodDemandOfAGoneSoldierIsPassedOver) {
  // Created before the other soldier is removed, so it cannot be given the freed unit index and
  // bring the orphaned demand back to life.
  const uint16_t survivor = w.Soldier(30, 30);
  uint16_t soldier = w.Soldier(21, 20);
  const int16_t orphan = w.jobs.AddFoodDemand(soldier);
  w.units.RemoveUnit(soldier);
  EXPECT_FALSE(w.jobs.ClaimNearestDemand(baker, 10));
  EXPECT_EQ(w.J(orphan).state, JS_OPEN);
  const int16_t living = w.jobs.AddFoodDemand(survivor);
  EXPECT_TRUE(w.jobs.ClaimNearestDemand(baker, 10));
  EXPECT_EQ(Value(w.J(living).holder), baker);
}

// Listing also ages: each call adds 1 to the player's waiting deliveries, including those that do
// not fit the list. So b goes from 9 to 10, and c from 5 to 6 and then 7. Jobs being fetched,
// worker requests and other players' jobs stay out of the list.
TEST_F(ASSIGNMENT, OldestDeliveriesComeFirstAndAge) {
  const int16_t consumer = w.House(CONSUMER, 40, 20);
  // Gives the baker an output slot for WARE, so the deliveries below can be promised from it.
  g_houseTypes[BAKER].outputWares[3] = WARE;
  const int16_t a = w.jobs.AddDelivery(baker, consumer, WARE);
  const int16_t b = w.jobs.AddDelivery(baker, consumer, WARE);
  const int16_t c = w.jobs.AddDelivery(baker, consumer, WARE);
  const int16_t fetching = w.jobs.AddDelivery(baker, consumer, WARE);
  w.jobs.AddWorkerRequest(consumer, 3);
  const int16_t otherPlayer = w.jobs.AddDelivery(w.House(BAKER, 10, 10, HS_IDLE, 1), w.House(CONSUMER, 12, 10, HS_IDLE, 1), 8);
  w.J(a).age = 5;
  w.J(b).age = 9;
  w.J(c).age = 5;
  w.J(fetching).state = JS_FETCHING;
  JOB_LIST_ENTRY list[3];
  ASSERT_EQ(w.jobs.ListOldestDeliveries(3, 0, list), 3);
  EXPECT_EQ(list[0].job, b);
  EXPECT_EQ(list[1].job, a) << "equal ages keep the earlier job first";
  EXPECT_EQ(list[2].job, c);
  EXPECT_EQ(list[0].age, 10);
  EXPECT_EQ(list[0].x, 20);
  EXPECT_EQ(list[0].y, 21) << "the supplier's front tile";
  EXPECT_EQ(Value(w.J(c).age), 6);
  EXPECT_EQ(Value(w.J(fetching).age), 0) << "only waiting jobs age";
  EXPECT_EQ(Value(w.J(otherPlayer).age), 0);

  JOB_LIST_ENTRY one[1];
  ASSERT_EQ(w.jobs.ListOldestDeliveries(1, 0, one), 1);
  EXPECT_EQ(one[0].job, b);
  EXPECT_EQ(Value(w.J(c).age), 7) << "jobs that do not fit the list still age";
  JOB_LIST_ENTRY none[2];
  EXPECT_EQ(w.jobs.ListOldestDeliveries(2, 5, none), 0);
  // The array was not initialised here; the call itself marks the unused entry with NO_JOB.
  EXPECT_EQ(none[0].job, NO_JOB);
}

// Per unit type the oldest request is taken, and only if a unit of that type is idle. The walk
// goes in index order: the first is taken, the older one replaces it, and the last loses the
// comparison and is the only one to age.
TEST_F(ASSIGNMENT, OldestWorkerRequestPerTypeWithAnIdleUnit) {
  const int16_t house = w.House(CONSUMER, 40, 20);
  const int16_t first = w.jobs.AddWorkerRequest(house, 4);
  const int16_t older = w.jobs.AddWorkerRequest(house, 4);
  const int16_t later = w.jobs.AddWorkerRequest(house, 4);
  const int16_t noUnit = w.jobs.AddWorkerRequest(house, 5);
  w.J(older).age = JOB_AGE_URGENT + 3;
  int16_t idle[JOB_POOL::UNIT_TYPES];
  // A value of -1 means no idle unit of that type; only type 4 gets one.
  for (int16_t& unit : idle) unit = -1;
  idle[4] = 17;
  int16_t out[JOB_POOL::UNIT_TYPES];
  ASSERT_EQ(w.jobs.OldestWorkerRequests(0, idle, out), 1);
  EXPECT_EQ(out[4], older);
  EXPECT_EQ(out[5], NO_JOB);
  EXPECT_EQ(Value(w.J(later).age), JOB_AGE_URGENT + 1) << "a request not taken ages";
  EXPECT_EQ(Value(w.J(first).age), JOB_AGE_URGENT) << "a replaced one does not";
  EXPECT_EQ(Value(w.J(noUnit).age), JOB_AGE_URGENT);
}

// A fetched job is not preferred outright. Against a waiting job of age 8 it loses; with the
// waiting jobs at age 0 it wins.
TEST_F(ASSIGNMENT, PickJobAtHousePrefersAFetchedJobThenTheOldestWaiting) {
  const int16_t consumer = w.House(CONSUMER, 40, 20);
  const int16_t young = w.jobs.AddSiteDemand(1, 1, 0, 8);
  w.J(young).state = JS_WAITING;
  w.J(young).holder = baker;
  w.J(young).age = 3;
  const int16_t old = w.jobs.AddDelivery(baker, consumer, 8);
  w.J(old).age = 8;
  EXPECT_EQ(w.jobs.PickJobAtHouse(baker), old);
  const int16_t fetched = w.jobs.AddDelivery(baker, consumer, 8);
  w.J(fetched).state = JS_FETCHING;
  EXPECT_EQ(w.jobs.PickJobAtHouse(baker), old) << "the bar is 8 once the old job is picked";
  w.J(old).age = 0;
  w.J(young).age = 0;
  EXPECT_EQ(w.jobs.PickJobAtHouse(baker), fetched);
  // The consumer is only the destination of these jobs; the pick goes by the holder.
  EXPECT_EQ(w.jobs.PickJobAtHouse(consumer), NO_JOB);
}

// --- The two house searches of the unit code.

TEST_F(ASSIGNMENT, FindNearestBuildWorkTakesSitesAndRepairs) {
  const int16_t far = w.House(CONSUMER, 50, 50, HS_CONSTRUCTION);
  // The site has its first wares, so there is something to build with.
  w.H(far).p.construction.delivered[0] = 4;
  EXPECT_EQ(w.houses.FindNearestBuildWork(0, 20, 20), far);
  const int16_t damaged = w.House(CONSUMER, 25, 25);
  w.H(damaged).hitPoints = 100;
  EXPECT_EQ(w.houses.FindNearestBuildWork(0, 20, 20), far) << "repair is off";
  w.H(damaged).repair = 1;
  EXPECT_EQ(w.houses.FindNearestBuildWork(0, 20, 20), damaged);
  // At 100 hit points the house counted as damaged, at 500 it does not, so the repair flag alone
  // is not enough to attract a builder.
  w.H(damaged).hitPoints = 500;
  EXPECT_EQ(w.houses.FindNearestBuildWork(0, 20, 20), far);
  EXPECT_EQ(w.houses.FindNearestBuildWork(1, 20, 20), NO_HOUSE);
}

}  // namespace
