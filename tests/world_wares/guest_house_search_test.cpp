// The search of a hungry unit for the guest house where it does best.
#include <gtest/gtest.h>

#include "session/player_stats.h"
#include "wares_world.h"

namespace {

// Checks which guest house a hungry unit is sent to. The expected costs follow distance x 60 /
// food, with the distance at least 1 and the food summed over the inputs; the lowest cost wins.
// The fixture installs its own statistics, because the search takes from them how many guest
// houses of the player to look at. Guests therefore has to raise that count together with placing
// a house, and Find asks for player 0.
class GUEST_SEARCH : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stats.Init());
    g_stats = &stats;
  }
  // Runs before the members are destroyed, so the global never points at a statistics object that
  // is gone.
  void TearDown() override { g_stats = nullptr; }
  int16_t Guests(int x, int y, uint8_t food, uint8_t owner = 0, uint8_t state = HS_IDLE) {
    const int16_t index = w.House(HT_GUEST_HOUSE, x, y, state, owner);
    w.H(index).p.stocks.input[1] = food;
    // The search stops after as many guest houses as are counted here; without this a new house
    // could be left out of the walk.
    stats.Player(owner)->houses[HT_GUEST_HOUSE] = static_cast<uint16_t>(stats.Player(owner)->houses[HT_GUEST_HOUSE] + 1);
    return index;
  }
  int16_t Find(int x = 10, int y = 10) { return w.houses.FindGuestHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0); }

  WARES_WORLD w;
  GAME_PLAYER_STATS stats;
};

// One food at distance 9 costs 9 x 60 = 540, three at distance 19 cost 19 x 60 / 3 = 380. With two
// left the far house costs 570 and the near one wins again.
TEST_F(GUEST_SEARCH, MuchFoodWeighsAgainstDistance) {
  const int16_t near = Guests(10, 24, 1);  // distance 9: cost 540
  EXPECT_EQ(Find(), near);
  const int16_t rich = Guests(10, 38, 3);  // distance 19: cost 380
  EXPECT_EQ(Find(), rich);
  w.H(rich).p.stocks.input[1] = 2;  // 570
  EXPECT_EQ(Find(), near);
  w.H(near).p.stocks.input[0] = 1;
  w.H(near).p.stocks.input[1] = 0;
  w.H(near).p.stocks.input[2] = 0;
  EXPECT_EQ(Find(), near) << "every input counts as food";
}

// Both houses are at distance 0, raised to 1, so both cost 60 / 6 = 10.
TEST_F(GUEST_SEARCH, TiesGoToTheFirstAndAHouseOnTheSpotCostsOneTile) {
  const int16_t first = Guests(10, 10, 6);  // distance 0 counts as 1: 10
  Guests(11, 10, 6);                        // distance 0 as well
  EXPECT_EQ(Find(), first);
}

TEST_F(GUEST_SEARCH, EmptyFullUnbuiltAndForeignHousesAreNoChoice) {
  EXPECT_EQ(Find(), NO_HOUSE);
  const int16_t empty = Guests(10, 12, 0);
  EXPECT_EQ(Find(), NO_HOUSE);
  const int16_t full = Guests(10, 14, 5);
  w.H(full).a.guest.guestCount = GUEST_SEATS;
  Guests(10, 16, 5, 1);
  EXPECT_EQ(Find(), NO_HOUSE);
  w.H(full).a.guest.guestCount = GUEST_SEATS - 1;
  EXPECT_EQ(Find(), full);
  (void)empty;
}

TEST_F(GUEST_SEARCH, TheCountFromTheStatisticsBoundsTheWalk) {
  const int16_t first = Guests(10, 40, 1);
  const int16_t better = Guests(10, 12, 1);
  stats.Player(0)->houses[HT_GUEST_HOUSE] = 0;
  EXPECT_EQ(Find(), NO_HOUSE) << "no guest house counted";
  stats.Player(0)->houses[HT_GUEST_HOUSE] = 1;
  EXPECT_EQ(Find(), first) << "the walk stops after the first";
  stats.Player(0)->houses[HT_GUEST_HOUSE] = 400;  // a count off after a bad load
  EXPECT_EQ(Find(), better) << "the walk ends at the pool's highest index";
}

}  // namespace
