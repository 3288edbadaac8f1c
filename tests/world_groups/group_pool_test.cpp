// The group pool: creation and deletion, the round-robin turns of the game tick, and the
// savegame block.
#include <gtest/gtest.h>

#include <functional>

#include "group_world.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "world/world_checksum.h"

namespace {

// Drives a group pool through the soldiers of a small world, checking how groups are created and
// deleted, how the tick hands out turns, and how a pool is saved, loaded and covered by the world
// checksum. Each test builds its own GROUP_WORLD, which installs its pool as g_groups, so no state
// carries over. The save tests first enter a temporary directory, because the file names are
// relative. They write with SaveTo and read back with LoadFrom into a second pool, where 1 means
// an accepted block and 0 a refused one.
void SaveTo(const GROUP_POOL& pool, const char* name) {
  SYS_FILE file;
  ASSERT_TRUE(file.CreateNew(name));
  ASSERT_TRUE(pool.Save(file));
}

// Returns -1 when the file cannot be opened, so a missing file can never pass for the 0 of a
// refused block.
int LoadFrom(GROUP_POOL& pool, const char* name) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) return -1;
  return pool.Load(file);
}

}  // namespace

TEST(GroupPool, ANewSoldierFoundsAGroupOrJoinsOneWithRoom) {
  GROUP_WORLD w;
  const uint16_t first = w.Soldier(14, 5, 5);
  const int16_t g = w.GroupOf(first);
  ASSERT_TRUE(w.groups.IsGroup(g));
  const GROUP& group = w.G(g);
  EXPECT_EQ(group.count, 1);
  EXPECT_EQ(Copy(group.leader), first);
  EXPECT_EQ(group.kind, 0);
  EXPECT_EQ(group.facing, 5);
  EXPECT_EQ(group.width, 1);
  EXPECT_EQ(group.x, 5);
  EXPECT_EQ(group.currentOrder, GO_NONE);
  EXPECT_EQ(group.pendingOrder, GO_NONE);
  EXPECT_EQ(w.U(first).t.soldier.leader, 1);
  EXPECT_EQ(w.groups.GroupCount(0), 1);
  EXPECT_TRUE(w.groups.IsOwnGroup(g, 0));
  EXPECT_FALSE(w.groups.IsOwnGroup(g, 1));

  // A full pool: the next soldier joins the first group of its owner and class.
  const uint16_t archer = w.Soldier(17, 6, 5);
  while (w.groups.UsedCount() < GROUP_POOL::CAPACITY) w.Soldier(14, 2 + w.groups.UsedCount() % 30, 10 + w.groups.UsedCount() / 30, 1);
  // The fillers belong to player 1, so player 0 still has just one group of type 14 and one of
  // type 17. The late archer therefore has a single group it can join.
  const uint16_t late = w.Soldier(17, 7, 5);
  EXPECT_EQ(w.GroupOf(late), w.GroupOf(archer));
  EXPECT_EQ(w.G(w.GroupOf(archer)).count, 2);
  const uint16_t nowhere = w.Soldier(21, 8, 5);
  EXPECT_EQ(w.GroupOf(nowhere), NO_GROUP_INDEX) << "no group of its class: it stays ungrouped";
}

TEST(GroupPool, EachActivePlayerGivesOneGroupATurnPerTick) {
  GROUP_WORLD w;
  std::vector<int16_t> player0, player1;
  for (int k = 0; k < 3; ++k) player0.push_back(w.Group(1, 14, 2 + 2 * k, 2, 0));
  for (int k = 0; k < 2; ++k) player1.push_back(w.Group(1, 14, 2 + 2 * k, 6, 1));
  const int16_t idle = w.Group(1, 14, 2, 10, 3);  // player 3 is not active
  // Gives every group a pending order. A group's turn takes the order up and leaves GO_NONE
  // behind, which is how taken() tells who had a turn.
  auto mark = [&] {
    for (uint32_t i = 0; i <= w.groups.Highest(); ++i)
      if (w.groups.IsGroup(i)) w.G(static_cast<int16_t>(i)).OrderTurnRight();
  };
  auto taken = [&](const std::vector<int16_t>& groups) {
    std::vector<int16_t> out;
    for (int16_t g : groups)
      if (w.G(g).pendingOrder == GO_NONE) out.push_back(g);
    return out;
  };
  // The cursors start at 0, so each player's first turn goes to the group after index 0
  // in its own list: turns come in index order and wrap around.
  const std::vector<std::vector<int16_t>> expected0 = {{player0[1]}, {player0[2]}, {player0[0]}, {player0[1]}};
  // Index 0 is player 0's first group, so that player starts with its second one. Player 1 owns
  // nothing at index 0 and starts with its first.
  const std::vector<std::vector<int16_t>> expected1 = {{player1[0]}, {player1[1]}, {player1[0]}, {player1[1]}};
  for (size_t tick = 0; tick < expected0.size(); ++tick) {
    // Orders are renewed before each update; otherwise a group served in an earlier tick would
    // still show GO_NONE and count as taken again.
    mark();
    w.groups.Update();
    EXPECT_EQ(taken(player0), expected0[tick]) << "tick " << tick;
    EXPECT_EQ(taken(player1), expected1[tick]) << "tick " << tick;
    EXPECT_EQ(w.G(idle).pendingOrder, GO_TURN_RIGHT);
  }
}

TEST(GroupPool, AGroupWithoutAValidLeaderIsDeletedWithoutANotice) {
  GROUP_WORLD w;
  const int16_t g = w.Group(2, 14, 5, 5);
  // Picks the member that is not the leader, whichever slot it has. This must happen before the
  // leader field is overwritten below.
  const uint16_t other = static_cast<uint16_t>(w.G(g).members[0] == w.G(g).leader ? w.G(g).members[1] : w.G(g).members[0]);
  // Building the group linked one soldier's group into the other; any notice from that must not
  // count here.
  w.events.removedGroups.clear();
  w.G(g).leader = NO_GROUP_LEADER;
  // One update is enough: this is player 0's only group, so the turn wraps round to it.
  w.groups.Update();
  EXPECT_FALSE(w.groups.IsGroup(g));
  EXPECT_EQ(w.groups.GroupCount(0), 0);
  EXPECT_TRUE(w.events.removedGroups.empty());
  EXPECT_EQ(w.GroupOf(other), NO_GROUP_INDEX) << "its members name no freed record";
  EXPECT_EQ(w.groups.Cursor(0), GROUP_POOL::NO_CURSOR);

  int16_t none = 5;
  w.groups.Delete(none);
  EXPECT_EQ(none, NO_GROUP_INDEX) << "deleting a free record does nothing but clear the index";
  EXPECT_EQ(w.groups.GroupCount(0), 0);
}

TEST(GroupSave, ABlockComesBackIntoAFreshPool) {
  TempWorkDir dir;
  GROUP_WORLD w;
  const int16_t a = w.Group(10, 14, 2, 2);
  const int16_t b = w.Group(3, 17, 2, 8, 1);
  w.G(a).SetFacingAndWidth(2, 4);
  w.G(a).OrderWalk(20, 20, 6);
  // The update takes up the walk order of group a, while b gets its order afterwards and keeps it
  // pending. The block thus holds one group of each sort.
  w.groups.Update();
  w.G(b).OrderAttackAt(30, 30);
  SaveTo(w.groups, "g.sav");

  GROUP_POOL fresh;
  ASSERT_TRUE(fresh.Init());
  ASSERT_EQ(LoadFrom(fresh, "g.sav"), 1) << fresh.LoadError();
  EXPECT_EQ(fresh.UsedCount(), 2u);
  EXPECT_EQ(fresh.Highest(), w.groups.Highest());
  EXPECT_EQ(std::memcmp(fresh.Get(static_cast<uint16_t>(a)), &w.G(a), sizeof(GROUP)), 0);
  EXPECT_EQ(std::memcmp(fresh.Get(static_cast<uint16_t>(b)), &w.G(b), sizeof(GROUP)), 0);
  for (uint8_t p = 0; p < GROUP_POOL::PLAYERS; ++p) {
    EXPECT_EQ(fresh.GroupCount(p), w.groups.GroupCount(p));
    EXPECT_EQ(fresh.Cursor(p), w.groups.Cursor(p));
  }
  // The loaded pool goes on allocating as the saved one would.
  const uint16_t unit = w.Soldier(21, 30, 2);
  // The same unit gets a group in both pools, and the equal index shows that loading also restored
  // which record is handed out next.
  const int16_t saved = w.GroupOf(unit);
  EXPECT_EQ(fresh.CreateForUnit(unit), saved);
}

TEST(GroupSave, ABadBlockIsRefusedAndThePoolKeepsItsGroups) {
  struct CASE {
    const char* what;
    std::function<void(GROUP&)> spoil;
  } cases[] = {
      {"a member outside the unit pool", [](GROUP& g) { g.members[1] = 2000; }},
      {"a hole in the member list", [](GROUP& g) { g.members[1] = NO_GROUP_MEMBER; }},
      {"too many members", [](GROUP& g) { g.count = 81; }},
      {"no members", [](GROUP& g) { g.count = 0; }},
      {"a leader outside the unit pool", [](GROUP& g) { g.leader = 2000; }},
      {"an unknown soldier class", [](GROUP& g) { g.kind = 4; }},
      {"an unknown owner", [](GROUP& g) { g.owner = 8; }},
      {"a width of 0", [](GROUP& g) { g.width = 0; }},
      {"an unknown order", [](GROUP& g) { g.pendingOrder = 14; }},
      {"a facing that is no direction", [](GROUP& g) { g.facing = 8; }},
      {"another record's index", [](GROUP& g) { g.index = 7; }},
  };
  for (const CASE& c : cases) {
    TempWorkDir dir;
    GROUP_WORLD w;
    const int16_t g = w.Group(3, 14, 2, 2);
    const GROUP good = w.G(g);
    // The spoiled record lives just long enough to be written. It is restored before the next
    // soldier is made, since that goes through the same pool.
    c.spoil(w.G(g));
    SaveTo(w.groups, "bad.sav");
    w.G(g) = good;

    GROUP_POOL pool;
    ASSERT_TRUE(pool.Init());
    // The pool holds one group of its own before the load.
    pool.CreateForUnit(w.Soldier(16, 30, 30));
    const GROUP before = *pool.Get(0);
    EXPECT_EQ(LoadFrom(pool, "bad.sav"), 0) << c.what;
    EXPECT_STRNE(pool.LoadError(), "") << c.what;
    EXPECT_EQ(pool.UsedCount(), 1u) << c.what;
    // Count and bytes must both be unchanged, so a load may not touch the pool until the whole
    // block has passed its checks.
    EXPECT_EQ(std::memcmp(pool.Get(0), &before, sizeof(GROUP)), 0) << c.what;
  }
}

TEST(GroupSave, ATruncatedBlockOrWrongCountsAreRefused) {
  TempWorkDir dir;
  GROUP_WORLD w;
  w.Group(3, 14, 2, 2);
  SaveTo(w.groups, "g.sav");
  {
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting("g.sav"));
    std::vector<uint8_t> bytes(file.Size());
    ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
    SYS_FILE cut;
    ASSERT_TRUE(cut.CreateNew("cut.sav"));
    ASSERT_TRUE(cut.Write(bytes.data(), bytes.size() - 1));
    SYS_FILE counts;
    ASSERT_TRUE(counts.CreateNew("counts.sav"));
    // The real count is 1, so the block keeps its full length and only disagrees with the records
    // that follow.
    bytes[0] = 2;  // player 0 claims two groups
    ASSERT_TRUE(counts.Write(bytes.data(), bytes.size()));
  }
  // One pool takes all three loads, so the last one also shows that a refusal leaves it fit to
  // load a good block.
  GROUP_POOL pool;
  ASSERT_TRUE(pool.Init());
  EXPECT_EQ(LoadFrom(pool, "cut.sav"), 0);
  EXPECT_EQ(LoadFrom(pool, "counts.sav"), 0);
  EXPECT_EQ(LoadFrom(pool, "g.sav"), 1) << pool.LoadError();
  EXPECT_EQ(pool.GroupCount(0), 1);
}

TEST(GroupPool, TheWorldChecksumSeesTheGroups) {
  GROUP_WORLD w;
  const int16_t g = w.Group(2, 14, 5, 5);
  const uint64_t before = WorldChecksum();
  w.G(g).OrderTurnLeft();
  const uint64_t ordered = WorldChecksum();
  EXPECT_NE(ordered, before) << "a pending order is part of the state";
  // Only a difference from the ordered state is expected, not a return to the first checksum,
  // because the order may have set other fields too.
  w.G(g).pendingOrder = GO_NONE;
  EXPECT_NE(WorldChecksum(), ordered);
  // The same order with zero arguments rebuilds the same record, so the checksum must depend on
  // the state and not on the calls that led to it.
  w.G(g).SetPendingOrder(GO_TURN_LEFT, 0, 0, 0);
  EXPECT_EQ(WorldChecksum(), ordered);
}
