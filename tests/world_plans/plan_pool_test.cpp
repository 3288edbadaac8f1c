// The builders' choice of a plan and the plan block of the savegame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "../support/plan_fixture.h"
#include "sys/sys_file.h"

namespace {

// Checks how a builder's next plan is chosen and how the plan block of a savegame is written and
// read back. The choice looks at the player's plans without a builder mark and compares the column
// and row distances, added, divided by 1.414 and truncated. The save tests share a fixture that
// turns the live pool into bytes and feeds bytes, intact or altered, back into Load. A load either
// replaces the pool or fails and leaves the old one as it was.
TEST(PlanPool, NearestFreePlanWeighsTileDistanceAndPrefersTheLowerIndexOnTies) {
  PLAN_WORLD world;
  EXPECT_EQ(world.plans.NearestFreePlan(0, 10, 10), NO_FREE_PLAN);
  const int16_t far = world.AddPlan(0, 20, 10, PK_ROAD);   // distance 10 / 1.414 = 7
  const int16_t east = world.AddPlan(0, 13, 10, PK_ROAD);  // 3 / 1.414 = 2
  const int16_t west = world.AddPlan(0, 8, 10, PK_ROAD);   // 2 / 1.414 = 1
  const int16_t north = world.AddPlan(0, 10, 8, PK_ROAD);  // 2 / 1.414 = 1, a later index
  world.AddPlan(1, 10, 10, PK_ROAD);                       // another player's
  (void)east;
  // The plan on this very tile belongs to player 1 and does not count. West and north both come to
  // 1, and west wins with index 2 against 3.
  EXPECT_EQ(world.plans.NearestFreePlan(0, 10, 10), static_cast<uint16_t>(west));
  world.plans.SetBuilderMark(west);
  EXPECT_EQ(world.plans.NearestFreePlan(0, 10, 10), static_cast<uint16_t>(north)) << "taken plans are skipped";
  world.plans.SetBuilderMark(north);
  // From (16, 13): far 4 + 3 and east 3 + 3 both truncate to 4; the lower index wins.
  EXPECT_EQ(world.plans.NearestFreePlan(0, 16, 13), static_cast<uint16_t>(far));
  // Clearing the mark puts west back in the choice, while north stays taken.
  world.plans.ClearBuilderMark(west);
  EXPECT_EQ(world.plans.NearestFreePlan(0, 10, 10), static_cast<uint16_t>(west));
  EXPECT_EQ(world.plans.NearestFreePlan(2, 10, 10), NO_FREE_PLAN);
  EXPECT_EQ(world.plans.NearestFreePlan(200, 10, 10), NO_FREE_PLAN);
}

class PlanSave : public ::testing::Test {
 protected:
  std::vector<uint8_t> Saved() {
    const std::string name = "plans.bin";
    std::remove(name.c_str());
    SYS_FILE out;
    EXPECT_TRUE(out.CreateNew(name.c_str()));
    EXPECT_TRUE(world.plans.Save(out));
    out.Close();
    SYS_FILE in;
    EXPECT_TRUE(in.OpenExisting(name.c_str()));
    std::vector<uint8_t> bytes(in.Size());
    EXPECT_TRUE(in.Read(bytes.data(), bytes.size()));
    return bytes;
  }
  int LoadBytes(const std::vector<uint8_t>& bytes) {
    const std::string name = "load.bin";
    // One test calls this many times, so the previous block is deleted before the new file is
    // made.
    std::remove(name.c_str());
    {
      SYS_FILE out;
      EXPECT_TRUE(out.CreateNew(name.c_str()));
      // An empty vector may have a null data pointer, so in that case nothing is written and the
      // file stays empty.
      if (!bytes.empty()) {
        EXPECT_TRUE(out.Write(bytes.data(), bytes.size()));
      }
    }
    SYS_FILE in;
    EXPECT_TRUE(in.OpenExisting(name.c_str()));
    return world.plans.Load(in);
  }
  // Offset of record `index` in the saved block: the two counter arrays, the pool header.
  static size_t RecordOffset(int index) { return 64 + RECORD_POOL::HEADER_SIZE + 6u * index; }

  TempWorkDir dir;
  PLAN_WORLD world;
};

TEST_F(PlanSave, RoundTripKeepsRecordsAndCounters) {
  world.AddPlan(0, 5, 5, PK_ROAD, 3);
  world.AddPlan(1, 20, 20, PK_HOUSE_SITE, ECONOMY_PLAIN);
  world.plans.SetBuilderMark(0);
  const std::vector<uint8_t> bytes = Saved();
  // The whole pool is written, used records or not: 800 x 6 = 4800 bytes after the counters and
  // the header.
  ASSERT_EQ(bytes.size(), 64 + RECORD_POOL::HEADER_SIZE + 800u * 6);
  // Starts from an empty pool, so what the checks find can only come from the loaded bytes.
  world.plans.Release();
  ASSERT_TRUE(world.plans.Init());
  ASSERT_EQ(LoadBytes(bytes), 1) << world.plans.LoadError();
  EXPECT_EQ(world.plans.PlanCount(0), 1);
  EXPECT_EQ(world.plans.PlanCount(1), 1);
  EXPECT_EQ(world.plans.SiteCount(1), 1);
  ASSERT_TRUE(world.plans.IsPlan(1));
  EXPECT_EQ(Copy(world.plans.Get(1)->houseType), ECONOMY_PLAIN);
  EXPECT_TRUE(world.plans.Get(0)->HasBuilder());
  EXPECT_EQ(world.plans.NearestFreePlan(1, 0, 0), 1u);
  EXPECT_NE(world.AddPlan(0, 6, 6, PK_FIELD), NO_PLAN) << "the loaded pool allocates again";
}

TEST_F(PlanSave, BadBlocksAreRefusedAndTheOldPoolKept) {
  world.AddPlan(0, 5, 5, PK_ROAD);
  world.AddPlan(0, 20, 20, PK_HOUSE_SITE, ECONOMY_PLAIN);
  const std::vector<uint8_t> good = Saved();
  struct CASE {
    const char* name;
    size_t offset;
    uint8_t value;
  };
  // Record 0 is the road, record 1 the site. Within a record, byte 0 is the player, 3 the kind, 4
  // the builder mark and 5 the house type. Offsets 0 and 32 hit player 0's plan and site counters,
  // which were saved as 2 and 1. Record 700 is free, and a valid player in its first byte makes it
  // look used.
  const CASE cases[] = {
      {"a plan of player 8", RecordOffset(0) + 0, 8},
      {"a plan of kind 5", RecordOffset(0) + 3, 5},
      {"a plan of kind 0", RecordOffset(0) + 3, 0},
      {"a builder mark with other bits", RecordOffset(0) + 4, 0x03},
      {"a site of house type 29", RecordOffset(1) + 5, HOUSE_TYPE_COUNT},
      {"a plan outside the map", RecordOffset(0) + 1, 250},
      {"a plan count that does not match", 0, 5},
      {"a site count that does not match", 32, 0},
      {"a used record past the highest index", RecordOffset(700) + 0, 0},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.offset] = c.value;
    EXPECT_EQ(LoadBytes(bad), 0) << c.name;
    EXPECT_STRNE(world.plans.LoadError(), "") << c.name;
    EXPECT_EQ(world.plans.PlanCount(0), 2) << c.name;
    EXPECT_EQ(world.plans.SiteCount(0), 1) << c.name;
    EXPECT_TRUE(world.plans.IsPlan(1)) << c.name;
  }
  // The cuts leave no data, end inside the site counters, end right before the pool header, and
  // stop one byte short of the last record.
  for (size_t size : {size_t{0}, size_t{40}, size_t{64}, good.size() - 1}) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
    EXPECT_EQ(LoadBytes(cut), 0) << "truncated at " << size;
    EXPECT_EQ(world.plans.PlanCount(0), 2);
  }
}

}  // namespace
