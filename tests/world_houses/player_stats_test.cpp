// Player statistics: counting, releases, availability and the savegame block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "session/player_stats.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"

namespace {

// The packed blocks' counters are not aligned: the test macros get copies.
template <typename T>
T Val(T field) {
  return field;
}

// Init runs in the constructor, so a test starts from initialised blocks. P dereferences Player's
// result without a null check, so pass it only players 0 to 7: Player(8) is null.
struct STATS : GAME_PLAYER_STATS {
  STATS() { Init(); }
  PLAYER_STATS& P(uint8_t player) { return *Player(player); }
};

// Types come back in ascending order, so expected lists must be sorted. Comparing the whole list
// also catches a release too many.
std::vector<int> Released(const PLAYER_STATS& stats) {
  std::vector<int> types;
  for (int t = 0; t < STATS_HOUSE_TYPES; ++t)
    if (stats.released[t]) types.push_back(t);
  return types;
}

std::vector<int> Available(const PLAYER_STATS& stats) {
  std::vector<int> types;
  for (int t = 0; t < STATS_UNIT_TYPES; ++t)
    if (stats.available[t]) types.push_back(t);
  return types;
}

TEST(PlayerStats, BuildingReleasesDependentsAndMakesUnitsAvailable) {
  struct CASE {
    uint8_t built;
    std::vector<int> released, available;
  };
  const CASE cases[] = {
      {11, {11, 13}, {0, 9}},
      {0, {8, 19, 21, 28}, {5, 27, 28, 29, 30, 31, 32, 33, 34}},
      {19, {}, {5, 14, 15, 17, 19, 21}},
      {23, {}, {}},
      {12, {}, {3, 21, 22, 23}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.built));
    // Fresh statistics for each row: releases from an earlier row would otherwise show up in this
    // one's lists.
    STATS stats;
    stats.OnHouseBuilt(2, c.built);
    EXPECT_EQ(Released(stats.P(2)), c.released);
    EXPECT_EQ(Available(stats.P(2)), c.available);
    EXPECT_EQ(Val(stats.P(2).houses[c.built]), 1);
    EXPECT_EQ(Val(stats.P(2).totalHouses), 1);
    EXPECT_TRUE(Released(stats.P(1)).empty()) << "other players are untouched";
  }
}

TEST(PlayerStats, ABlockedTypeIsNotReleasedByBuilding) {
  STATS stats;
  // Unblocked, building 11 releases 11 and 13, as the table above shows. With 13 blocked
  // beforehand only 11 may remain.
  stats.P(0).blocked[13] = 1;
  stats.OnHouseBuilt(0, 11);
  EXPECT_EQ(Released(stats.P(0)), (std::vector<int>{11}));
}

TEST(PlayerStats, AvailabilityStaysWhenTheHousesAreLost) {
  STATS stats;
  stats.OnHouseBuilt(0, 11);
  stats.OnHouseLost(0, 11);
  EXPECT_EQ(Val(stats.P(0).houses[11]), 0);
  EXPECT_EQ(Val(stats.P(0).totalHouses), 0);
  // The recalculation now sees no houses at all, yet units 0 and 9 stay: availability is only
  // added to, not withdrawn.
  stats.UpdateUnitAvailability(0);
  EXPECT_EQ(Available(stats.P(0)), (std::vector<int>{0, 9}));
}

TEST(PlayerStats, CountsNeverGoBelowZeroAndIgnoreUnknownPlayersAndTypes) {
  STATS stats;
  stats.OnSiteStarted(3, 5);
  stats.OnSiteEnded(3, 5);
  // The second end finds the counter already at 0. Both the type's counter and the total must stop
  // there.
  stats.OnSiteEnded(3, 5);
  EXPECT_EQ(Val(stats.P(3).sites[5]), 0);
  EXPECT_EQ(Val(stats.P(3).totalSites), 0);
  stats.OnUnitCreated(3, 14);
  stats.OnUnitCreated(3, 14);
  stats.OnUnitLost(3, 14);
  EXPECT_EQ(Val(stats.P(3).units[14]), 1);
  EXPECT_EQ(Val(stats.P(3).totalUnits), 1);
  stats.OnHouseLost(3, 2);
  EXPECT_EQ(Val(stats.P(3).totalHouses), 0);
  // The raw bytes of the eight blocks are kept, so the calls below are caught if they touch a
  // counter or flag of another player or type.
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(stats.Blocks()),
                                    reinterpret_cast<const uint8_t*>(stats.Blocks()) + 8 * sizeof(PLAYER_STATS));
  // Each call has one bad argument and one good one: players 8 and 255, house type 29 and unit
  // type 35 lie outside the tables.
  stats.OnHouseBuilt(8, 1);
  stats.OnHouseBuilt(1, 29);
  stats.OnUnitCreated(0, 35);
  stats.OnSiteStarted(255, 0);
  EXPECT_EQ(std::memcmp(stats.Blocks(), before.data(), before.size()), 0);
  EXPECT_EQ(stats.Player(8), nullptr);
}

TEST(PlayerStats, TheSaveBlockRoundTripsAndABadOneIsRefused) {
  TempWorkDir dir;
  STATS stats;
  stats.OnHouseBuilt(4, 11);
  stats.OnSiteStarted(7, 28);
  stats.OnUnitCreated(0, 34);
  {
    SYS_FILE file;
    ASSERT_TRUE(file.CreateNew("s.sav"));
    ASSERT_TRUE(stats.Save(file));
    // One byte for the player count, then eight blocks of 285 bytes: 2281 bytes.
    EXPECT_EQ(file.Size(), 1u + 8u * 285u);
  }
  STATS loaded;
  // The target holds different data first, so equal blocks afterwards prove that loading replaces
  // the old contents instead of adding to them.
  loaded.OnHouseBuilt(1, 1);
  {
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting("s.sav"));
    ASSERT_EQ(loaded.Load(file), 1) << loaded.LoadError();
  }
  EXPECT_EQ(std::memcmp(loaded.Blocks(), stats.Blocks(), 8 * sizeof(PLAYER_STATS)), 0);

  std::vector<uint8_t> bytes(1 + 8 * 285);
  {
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting("s.sav"));
    ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
  }
  // A failed ASSERT in here leaves only the lambda, not the test. Size 0 skips the write and
  // leaves an empty file.
  auto write = [](const char* name, const std::vector<uint8_t>& content, size_t size) {
    SYS_FILE file;
    ASSERT_TRUE(file.CreateNew(name));
    ASSERT_TRUE(size == 0 || file.Write(content.data(), size));
  };
  std::vector<uint8_t> sevenPlayers = bytes;
  // The length matches the changed count, 1 + 7 * 285 = 1996 bytes, so the refusal rests on the
  // count alone.
  sevenPlayers[0] = 7;
  write("seven.sav", sevenPlayers, 1 + 7 * 285);
  write("short.sav", bytes, bytes.size() - 1);
  write("empty.sav", bytes, 0);
  for (const char* name : {"seven.sav", "short.sav", "empty.sav"}) {
    SCOPED_TRACE(name);
    STATS kept;
    kept.OnHouseBuilt(2, 0);
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(name));
    EXPECT_EQ(kept.Load(file), 0);
    EXPECT_STRNE(kept.LoadError(), "");
    EXPECT_EQ(Val(kept.P(2).houses[0]), 1) << "the statistics stay as they were";
    EXPECT_EQ(kept.PlayerCount(), 8);
  }
}

}  // namespace
