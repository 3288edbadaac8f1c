// The recruiter's gating (school, worker requests, serfs per house, builders, recruits for
// the barracks) and the wish list's ranking of missing wares.
#include <gtest/gtest.h>

#include <vector>

#include "ai_player_fixture.h"

namespace {

// Drives the recruiter from worker requests in the job pool and from the player's statistics, and
// checks both the training command it pushes and the unit it remembers in choice. With no choice
// pending, Tick picks a unit and orders it; with one pending, it only watches the school until the
// choice can be cleared. In Tick(6, 7) the 6 is the number of builders wanted and the 7 divides
// the serf target. The wish list tests rewrite house type inputs and outputs and read back the
// ranked wares.
constexpr uint8_t SERF = 0, BUILDER = 9, RECRUIT = 13;

class AiRecruiter : public AiPlayerWorld {
 protected:
  AiRecruiter() {
    // Houses that ask for no worker, so only the requests a test makes are open.
    for (HOUSE_TYPE& type : g_houseTypes) type.workerType = NO_WORKER_TYPE;
  }
  PLAYER_STATS& Stats() { return *world.stats.Player(PLAYER); }
  std::vector<int32_t> TrainOrders() const {
    std::vector<int32_t> types;
    for (const COMMAND& command : Pushed())
      if (command.code == CMD_SCHOOL_TRAIN) types.push_back(int32_t{command.p1});
    return types;
  }
  // Sets the age by hand, so a test can rank requests without letting time pass.
  int16_t Request(int16_t house, uint8_t unitType, uint16_t age) {
    const int16_t job = world.jobs.AddWorkerRequest(house, unitType);
    world.jobs.Get(job)->age = age;
    return job;
  }
};

TEST_F(AiRecruiter, WithoutASchoolNothingIsOrdered) {
  const int16_t farm = world.Built(8, 10, 10, PLAYER);
  Request(farm, 3, 100);
  EXPECT_FALSE(ai.recruiter.Tick(6, 7));
  EXPECT_TRUE(TrainOrders().empty());
  EXPECT_EQ(ai.recruiter.choice, AI_NO_UNIT);
}

TEST_F(AiRecruiter, ServesTheOldestWorkerRequestALaterOneOnEqualAge) {
  world.Built(HT_SCHOOL, 10, 10, PLAYER);
  const int16_t farm = world.Built(8, 14, 10, PLAYER);
  const int16_t other = world.Built(8, 18, 10, 2);
  Request(farm, 3, 50);
  Request(farm, 4, 90);
  Request(farm, 5, 90);
  Request(other, 6, 500);  // another player's
  const int16_t carried = Request(farm, 7, 400);
  world.jobs.Get(carried)->state = JS_FETCHING;  // already being served
  // Ages 500 and 400 are out of the running, which leaves 4 and 5 tied at 90. ChooseUnit only
  // answers; the single order found below comes from Tick.
  EXPECT_EQ(ai.recruiter.ChooseUnit(), 5);
  EXPECT_TRUE(ai.recruiter.Tick(6, 7));
  EXPECT_EQ(TrainOrders(), std::vector<int32_t>{5});
  EXPECT_EQ(ai.recruiter.choice, 5);
}

TEST_F(AiRecruiter, SerfsFollowTheTownThenBuildersThenNothing) {
  // The school exists only in the statistics here, and that is enough to pass the school check.
  Stats().houses[HT_SCHOOL] = 1;
  Stats().totalHouses = 14;  // 14 x 10 / 7: twenty serfs wanted
  struct STEP {
    uint16_t serfs, builders;
    uint8_t expected;
  } steps[] = {{19, 0, SERF}, {20, 5, BUILDER}, {20, 6, AI_NO_UNIT}};
  for (const STEP& step : steps) {
    Stats().units[SERF] = step.serfs;
    Stats().units[BUILDER] = step.builders;
    // A choice left from the step before would make Tick follow it instead of choosing anew.
    ai.recruiter.choice = AI_NO_UNIT;
    EXPECT_EQ(ai.recruiter.Tick(6, 7), step.expected != AI_NO_UNIT) << step.serfs << " serfs";
    EXPECT_EQ(ai.recruiter.choice, step.expected) << step.serfs << " serfs";
  }
  EXPECT_EQ(TrainOrders(), (std::vector<int32_t>{SERF, BUILDER}));
}

// The factor is a divisor, so zero needs its own path: 3 houses x 10 = 30 serfs, with 29 still
// short and 30 enough. The 99 builders keep the builder rule silent.
TEST_F(AiRecruiter, AWorkerFactorOfZeroWantsTenSerfsPerHouse) {
  Stats().houses[HT_SCHOOL] = 1;
  Stats().totalHouses = 3;
  Stats().units[SERF] = 29;
  Stats().units[BUILDER] = 99;
  EXPECT_TRUE(ai.recruiter.Tick(6, 0));
  EXPECT_EQ(ai.recruiter.choice, SERF);
  Stats().units[SERF] = 30;
  ai.recruiter.choice = AI_NO_UNIT;
  EXPECT_FALSE(ai.recruiter.Tick(6, 0));
}

TEST_F(AiRecruiter, RecruitsForTheBarracksWaitForTheStartTickAndTheLimit) {
  world.Built(HT_SCHOOL, 10, 10, PLAYER);
  const int16_t barracks = world.Built(HT_BARRACKS, 14, 10, PLAYER);
  const int16_t farm = world.Built(8, 18, 10, PLAYER);
  Request(barracks, RECRUIT, 900);
  const int16_t farmRecruit = Request(farm, RECRUIT, 10);  // for any other house an ordinary request
  ai.parameters.recruitTick = 5000;
  ai.parameters.recruits = 10;
  events.tick = 4999;
  EXPECT_EQ(ai.recruiter.ChooseUnit(), RECRUIT) << "the farm's request";
  // Both recruit requests give the same answer, so the farm's is aged down to 0 and a request for
  // unit 3 at age 20 is added. An answer of 3 then proves that the barracks' request, aged 900,
  // was passed over.
  world.jobs.Get(farmRecruit)->age = 0;
  Request(farm, 3, 20);
  EXPECT_EQ(ai.recruiter.ChooseUnit(), 3) << "before the start tick the barracks waits";
  events.tick = 5000;
  EXPECT_EQ(ai.recruiter.ChooseUnit(), RECRUIT) << "from the start tick on it is served";
  ai.army.Record().recruits = 10;
  EXPECT_EQ(ai.recruiter.ChooseUnit(), 3) << "ten recruits wait in the barracks already";
  // The limit is exclusive: with 10 allowed, 9 waiting still lets the barracks' request through
  // and 10 does not.
  ai.army.Record().recruits = 9;
  EXPECT_EQ(ai.recruiter.ChooseUnit(), RECRUIT);
}

TEST_F(AiRecruiter, AWaitingChoiceFollowsTheFirstSchool) {
  // The site is placed before the finished school so that it comes first in index order.
  const int16_t site = world.Site(HT_SCHOOL, 10, 10, PLAYER);
  const int16_t school = world.Built(HT_SCHOOL, 14, 10, PLAYER);
  ai.recruiter.choice = BUILDER;
  EXPECT_FALSE(ai.recruiter.Tick(6, 7)) << "the first school in index order is still a site";
  EXPECT_EQ(ai.recruiter.choice, BUILDER);
  world.Build(site);
  world.H(site).a.school.busy = 1;
  EXPECT_TRUE(ai.recruiter.Tick(6, 7));
  EXPECT_EQ(ai.recruiter.choice, BUILDER) << "still training";
  world.H(site).a.school.busy = 0;
  world.H(school).a.school.busy = 1;  // the second school is not asked
  EXPECT_TRUE(ai.recruiter.Tick(6, 7));
  EXPECT_EQ(ai.recruiter.choice, AI_NO_UNIT);
  EXPECT_TRUE(TrainOrders().empty()) << "following a choice orders nothing";
}

class AiWishlist : public AiPlayerWorld {
 protected:
  // Writes only as many slots as the lists hold; the slots after them keep their earlier contents.
  void Consumes(uint8_t type, std::vector<int8_t> inputs, std::vector<int8_t> outputs = {}) {
    for (size_t k = 0; k < inputs.size(); ++k) g_houseTypes[type].inputWares[k] = inputs[k];
    for (size_t k = 0; k < outputs.size(); ++k) g_houseTypes[type].outputWares[k] = outputs[k];
  }
  std::vector<int> Wishes(int n = AI_WISHES) {
    std::vector<uint8_t> out(static_cast<size_t>(n));
    ai.wishlist.ChooseWares(out.data(), n);
    return std::vector<int>(out.begin(), out.end());
  }
};

// Ware 4 has two consumers and ware 9 one that weighs double, so both score 2 and the lower number
// goes first. Ware 12 scores 1, and places left over are filled with 255.
TEST_F(AiWishlist, RanksWhatTheTownConsumesButDoesNotMake) {
  Consumes(1, {3, 4});
  Consumes(2, {4});
  Consumes(7, {}, {3});   // makes ware 3
  Consumes(10, {12, 9});  // ware 9 counts double
  world.Built(1, 10, 10, PLAYER);
  world.Site(2, 14, 10, PLAYER);  // a site counts as well
  world.Built(7, 18, 10, PLAYER);
  world.Built(10, 22, 10, PLAYER);
  world.Built(7, 26, 10, 2);  // another player's house counts for nothing
  EXPECT_EQ(Wishes(), (std::vector<int>{4, 9, 12, 255, 255}))
      << "ware 4 twice; ware 9 twice by weight; 12 once; ware 3 is made";
  EXPECT_EQ(Wishes(2), (std::vector<int>{4, 9}));
}

TEST_F(AiWishlist, AnEmptyTownWishesNothing) {
  EXPECT_EQ(Wishes(), (std::vector<int>{255, 255, 255, 255, 255}));
}

}  // namespace
