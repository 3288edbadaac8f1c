// The ware counters of a house: which counter a ware goes to, the floors at 0, and the
// storehouse and barracks special cases.
#include <gtest/gtest.h>

#include "support/economy_fixture.h"

namespace {

constexpr uint8_t IN_A = 3, IN_B = 4, OUT_A = 8, OUT_B = 9;

// A producer taking wares 3 and 4 (slots 0 and 2) and making 8 and 9 (slots 1 and 3).
int16_t Producer(ECONOMY_WORLD& world, uint8_t x = 10) {
  // This changes the definition shared by all houses of the type. The gaps between the used slots
  // make sure that a slot is found by its ware and not by counting.
  HOUSE_TYPE& type = g_houseTypes[ECONOMY_PLAIN];
  type.inputWares[0] = IN_A;
  type.inputWares[2] = IN_B;
  type.outputWares[1] = OUT_A;
  type.outputWares[3] = OUT_B;
  return world.houses.PlaceFinishedHouse(x, 10, ECONOMY_PLAIN, 0);
}

TEST(HouseStock, WaresGoToTheSlotsOfTheirType) {
  ECONOMY_WORLD world;
  HOUSE& house = world.H(Producer(world));
  EXPECT_TRUE(house.AddWare(IN_B));
  EXPECT_TRUE(house.AddWare(IN_B));
  EXPECT_FALSE(house.AddWare(OUT_A)) << "an output is no input";
  EXPECT_FALSE(house.AddWare(2)) << "construction wares only count while building";
  EXPECT_FALSE(house.AddWare(27));
  EXPECT_EQ(Copy(house.p.stocks.input[2]), 2);
  EXPECT_EQ(house.GetInputStock(IN_B), 2);
  EXPECT_EQ(house.GetInputStock(OUT_A), 0);
  house.AddIncoming(IN_A);
  EXPECT_EQ(house.GetIncoming(IN_A), 1);
  // Two subtractions follow one addition, so the second would take an unsigned count below 0 and
  // make it wrap to a large number.
  house.SubIncoming(IN_A);
  house.SubIncoming(IN_A);
  EXPECT_EQ(house.GetIncoming(IN_A), 0) << "never below 0";
  // Slot 0 is empty, so the search goes on to slot 2. The call returns the ware it took and lowers
  // the stock from 2 to 1.
  EXPECT_EQ(house.TakeAnyInput(), IN_B);
  EXPECT_EQ(house.GetInputStock(IN_B), 1);
  EXPECT_EQ(house.OutputSlotOf(OUT_B), 3);
  // The answer 0 also means a real slot 0, so a caller has to know beforehand that the ware is an
  // output.
  EXPECT_EQ(house.OutputSlotOf(IN_A), 0) << "not an output: slot 0";
}

TEST(HouseStock, OffersFollowStockAndPromises) {
  ECONOMY_WORLD world;
  HOUSE& house = world.H(Producer(world));
  EXPECT_EQ(house.FirstOfferableOutput(), NO_WARE_ID);
  house.p.stocks.output[3] = 1;
  house.p.stocks.output[1] = 1;
  // Both outputs are in stock, and the lower slot wins: ware 8 in slot 1 before ware 9 in slot 3.
  EXPECT_EQ(house.FirstOfferableOutput(), OUT_A);
  house.PromiseOutputWare(OUT_A);
  EXPECT_EQ(house.GetPromised(OUT_A), 1);
  // A promise leaves the stock alone but uses up the offer: one piece in stock and one promised
  // leaves none to offer, and the search moves on.
  EXPECT_EQ(house.FirstOfferableOutput(), OUT_B);
  house.PromiseOutputWare(OUT_B);
  EXPECT_EQ(house.FirstOfferableOutput(), NO_WARE_ID) << "everything is promised";
  // The promised piece can still be taken. The second take fails because the stock of 1 is gone.
  EXPECT_TRUE(house.TakeOutputWare(OUT_A));
  EXPECT_FALSE(house.TakeOutputWare(OUT_A));
  house.UnpromiseOutputWare(OUT_A);
  house.UnpromiseOutputWare(OUT_A);
  EXPECT_EQ(house.GetPromised(OUT_A), 0) << "never below 0";
}

TEST(HouseStock, ASiteCountsConstructionWaresByStage) {
  ECONOMY_WORLD world;
  HOUSE& house = world.H(world.Site(ECONOMY_PLAIN, 10, 10));
  house.AddIncoming(1);
  house.AddIncoming(2);
  house.AddIncoming(2);
  // Ware 2 is counted for stage 0 and ware 1 for stage 1; ware 3 belongs to neither and reads as
  // 0.
  EXPECT_EQ(house.GetIncoming(2), 2);
  EXPECT_EQ(house.GetIncoming(1), 1);
  EXPECT_EQ(house.GetIncoming(3), 0);
  house.SubIncoming(1);
  house.SubIncoming(1);
  EXPECT_EQ(Copy(house.p.construction.onTheWay[1]), 0);
  EXPECT_TRUE(house.AddWare(1));
  EXPECT_EQ(Copy(house.p.construction.delivered[1]), 1);
  // A site has no outputs, so it must not offer the wares delivered for its own construction.
  EXPECT_EQ(house.FirstOfferableOutput(), NO_WARE_ID);
  EXPECT_FALSE(house.TakeOutputWare(1));
}

TEST(HouseStock, TheBarracksTakesWeaponsUntilACountIsFull) {
  ECONOMY_WORLD world;
  HOUSE& barracks = world.H(world.houses.PlaceFinishedHouse(10, 10, HT_BARRACKS, 0));
  EXPECT_TRUE(barracks.AddWare(16));
  EXPECT_TRUE(barracks.AddWare(26));
  EXPECT_FALSE(barracks.AddWare(15)) << "no weapon";
  // A weapon's count stands at its ware number less 16: ware 16 at 0, 19 at 3 and 26 at 10. 15 and
  // 27 lie just outside.
  EXPECT_EQ(Copy(barracks.a.barracks.weapons[0]), 1);
  EXPECT_EQ(Copy(barracks.a.barracks.weapons[10]), 1);
  // 255 is the most the byte holds. One more would wrap to 0 and lose the whole stock.
  barracks.a.barracks.weapons[3] = 255;
  EXPECT_FALSE(barracks.AddWare(19)) << "a full count refuses the ware instead of swallowing it";
  EXPECT_EQ(Copy(barracks.a.barracks.weapons[3]), 255);
  barracks.AddIncoming(16);  // no incoming count
  EXPECT_EQ(barracks.GetIncoming(16), 0);
  EXPECT_TRUE(barracks.BarracksTakeWare(16));
  // The one piece added above has been taken, so the count is 0 and the second take fails.
  EXPECT_FALSE(barracks.BarracksTakeWare(16));
  EXPECT_FALSE(barracks.BarracksTakeWare(27));
}

TEST(HouseStock, AStorehouseKeepsItsWaresInItsStore) {
  ECONOMY_WORLD world;
  HOUSE& store = world.H(world.houses.PlaceFinishedHouse(10, 10, HT_STOREHOUSE, 0));
  ASSERT_NE(store.GetStore(), nullptr);
  EXPECT_TRUE(store.AddWare(12));
  EXPECT_TRUE(store.AddWare(12));
  // The store is indexed by the ware number itself, without the slots that a producer uses.
  EXPECT_EQ(Copy(store.GetStore()->count[12]), 2);
  store.PromiseOutputWare(12);
  EXPECT_EQ(store.GetStore()->Promised(12), 1);
  EXPECT_TRUE(store.TakeOutputWare(12));
  // Taking the ware and giving up the promise are separate calls; whoever collects a promised ware
  // has to make both.
  store.UnpromiseOutputWare(12);
  EXPECT_EQ(store.GetStore()->Promised(12), 0);
  EXPECT_EQ(store.GetIncoming(12), 0);
  // Any other house has no store.
  EXPECT_EQ(world.H(Producer(world, 20)).GetStore(), nullptr);
}

}  // namespace
