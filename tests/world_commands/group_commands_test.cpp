// Commands to military groups: the pending order each code leaves, the ownership checks of
// soldiers and groups, parameters outside their ranges, and the link of two groups.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "commands_world.h"

namespace commands_test {
namespace {

// What p1 of the command names. Only OWN may leave an order; the others must each fail a check.
enum GROUP_TARGET { OWN, FOREIGN, NOT_A_SOLDIER, FREE_INDEX, INDEX_MINUS_1, INDEX_HIGH_BITS };
// Indexed by GROUP_TARGET, so both lists must keep the same order.
const char* const GROUP_TARGET_NAMES[] = {"Own", "Foreign", "NotASoldier", "FreeIndex", "IndexMinus1", "IndexHighBits"};

struct GROUP_CASE {
  uint8_t code;
  bool viaSoldier;  // p1 names a soldier of the group, not the group
  int32_t p2, p3, p4;
  // GO_NONE where the command must be refused.
  uint8_t pendingAfter;
  GROUP_TARGET target;
  // Also the name of the test instance: it must be unique and may hold only letters, digits and
  // underscores.
  std::string name;
};

// A code with parameters it accepts; GroupCases turns each row into one case per target.
struct GROUP_ROW {
  uint8_t code;
  bool viaSoldier;
  int32_t p2, p3, p4;
  uint8_t pending;
};
const GROUP_ROW GROUP_ROWS[] = {
    {CMD_HALT, true, 0, 0, 0, GO_HALT},
    {CMD_SPLIT, true, 0, 0, 0, GO_SPLIT},
    {CMD_FEED, true, 0, 0, 0, GO_FEED},
    {CMD_STORM, true, 0, 0, 0, GO_STORM},
    {CMD_WALK, false, 20, 21, 3, GO_WALK},
    {CMD_ATTACK_AT, false, 20, 21, 0, GO_ATTACK_AT},
    {CMD_TURN_LEFT, false, 0, 0, 0, GO_TURN_LEFT},
    {CMD_TURN_RIGHT, false, 0, 0, 0, GO_TURN_RIGHT},
    {CMD_WIDEN, false, 0, 0, 0, GO_SET_WIDTH},
    {CMD_NARROW, false, 0, 0, 0, GO_SET_WIDTH},
};

std::vector<GROUP_CASE> GroupCases() {
  std::vector<GROUP_CASE> cases;
  for (const GROUP_ROW& row : GROUP_ROWS) {
    for (GROUP_TARGET target : {OWN, FOREIGN, NOT_A_SOLDIER, FREE_INDEX, INDEX_MINUS_1, INDEX_HIGH_BITS}) {
      // Where p1 is a group index, there is no unit whose type could be wrong.
      if (target == NOT_A_SOLDIER && !row.viaSoldier) continue;
      cases.push_back({row.code, row.viaSoldier, row.p2, row.p3, row.p4, target == OWN ? row.pending : static_cast<uint8_t>(GO_NONE), target,
                       "Code" + std::to_string(row.code) + GROUP_TARGET_NAMES[target]});
    }
  }
  // Parameters outside their ranges leave the order as it was.
  auto bad = [&](uint8_t code, int32_t p2, int32_t p3, int32_t p4, const char* why) {
    // The target is the player's own group, so only the parameter can cause the refusal.
    cases.push_back({code, false, p2, p3, p4, GO_NONE, OWN, "Code" + std::to_string(code) + why});
  };
  bad(CMD_WALK, 256, 21, 3, "X256");
  bad(CMD_WALK, 20, -1, 3, "YMinus1");
  bad(CMD_WALK, 20, 21, 8, "Facing8");
  // 511 has the low byte 255, which is accepted as a facing by itself; the check must look at the
  // whole value. Likewise 0x100 + 21 below would pass as 21 if cut to a byte.
  bad(CMD_WALK, 20, 21, 256 + 255, "FacingWithHighBits");
  bad(CMD_ATTACK_AT, 20, 0x100 + 21, 0, "YWithHighBits");
  return cases;
}

// Cases print as their names.
void PrintTo(const GROUP_CASE& c, std::ostream* os) { *os << c.name; }

class GroupCommandTableTest : public CommandsTest, public ::testing::WithParamInterface<GROUP_CASE> {};

TEST_P(GroupCommandTableTest, LeavesItsPendingOrderOnlyOnTheOwnGroup) {
  const GROUP_CASE& c = GetParam();
  // Two soldiers in one group, so that widening has room.
  const uint16_t soldier = world.Soldier(10, 10, c.target == FOREIGN ? 1 : 0);
  const int16_t group = world.GroupIndexOf(soldier);
  GROUP& g = *world.groups.Get(static_cast<uint16_t>(group));
  world.AddSoldierTo(group, 11, 10);
  // Cleared after the second soldier has joined, so an order found at the end comes from the
  // command.
  g.pendingOrder = GO_NONE;
  const uint16_t serf = world.Unit(UNIT_TYPE_SERF, 12, 10);

  int32_t p1 = c.viaSoldier ? soldier : group;
  if (c.target == NOT_A_SOLDIER) p1 = serf;
  // Relies on the serf being the last unit created and on this being the only group, so that the
  // next index is free.
  if (c.target == FREE_INDEX) p1 = c.viaSoldier ? serf + 1 : group + 1;
  if (c.target == INDEX_MINUS_1) p1 = -1;
  // The low 16 bits still name the valid soldier or group; an index cut to 16 bits would wrongly
  // be accepted.
  if (c.target == INDEX_HIGH_BITS) p1 += 0x10000;
  world.Run(0, c.code, p1, c.p2, c.p3, c.p4);
  EXPECT_EQ(g.pendingOrder, c.pendingAfter);
  if (c.pendingAfter == GO_WALK) {
    EXPECT_EQ(Copy(g.args[0]), c.p2);
    EXPECT_EQ(Copy(g.args[1]), c.p3);
    EXPECT_EQ(Copy(g.args[2]), c.p4);
  }
}

// The generator returns the case's own name, so a failure shows code and target instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Codes, GroupCommandTableTest, ::testing::ValuesIn(GroupCases()),
                         [](const ::testing::TestParamInfo<GROUP_CASE>& info) { return info.param.name; });

TEST_F(CommandsTest, WalkWithoutAFacingKeepsTheFacing) {
  const uint16_t soldier = world.Soldier(10, 10);
  world.Run(0, CMD_WALK, world.GroupIndexOf(soldier), 20, 21, 255);
  EXPECT_EQ(world.GroupOfUnit(soldier).pendingOrder, GO_WALK);
  // 255 is stored as it came, although the table above refuses 8 as a facing.
  EXPECT_EQ(Copy(world.GroupOfUnit(soldier).args[2]), 255);
}

// Command 4: group B (p2) takes over group A (p1); A is removed once all its members moved
// and the computer players hear of it.
TEST_F(CommandsTest, LinkMovesGroupAIntoGroupB) {
  const uint16_t a1 = world.Soldier(10, 10), b1 = world.Soldier(20, 20);
  const int16_t a = world.GroupIndexOf(a1), b = world.GroupIndexOf(b1);
  const uint16_t a2 = world.AddSoldierTo(a, 11, 10);
  world.Run(0, CMD_LINK_GROUPS, a, b);
  EXPECT_FALSE(world.groups.IsGroup(a));
  ASSERT_TRUE(world.groups.IsGroup(b));
  // Two members from A and the one already in B.
  EXPECT_EQ(Copy(world.groups.Get(static_cast<uint16_t>(b))->count), 3);
  EXPECT_EQ(Copy(world.GroupIndexOf(a2)), b);
  // Exactly one notice, and it names A and not the surviving B.
  EXPECT_EQ(events.removedGroups, std::vector<uint16_t>{static_cast<uint16_t>(a)});
  EXPECT_EQ(world.groups.GroupCount(0), 1);
}

TEST_F(CommandsTest, LinkIsRefusedForOneGroupForeignGroupsAndBadIndices) {
  const uint16_t own = world.Soldier(10, 10), other = world.Soldier(20, 20), foreign = world.Soldier(30, 30, 1);
  const int16_t g = world.GroupIndexOf(own), h = world.GroupIndexOf(other), f = world.GroupIndexOf(foreign);
  // In order: a group with itself, a foreign group on either side, -1 on either side, an index
  // naming no group, and indices with bits above the low 16. Cut to 16 bits, g + 0x10000 with h
  // would be a valid link of two own groups.
  const int32_t pairs[][2] = {{g, g}, {g, f}, {f, g}, {g, -1}, {-1, g}, {g, 100}, {g + 0x10000, h}, {g, h + 1 + 0x10000}};
  for (const auto& pair : pairs) {
    world.Run(0, CMD_LINK_GROUPS, pair[0], pair[1]);
    EXPECT_TRUE(world.groups.IsGroup(g) && world.groups.IsGroup(h) && world.groups.IsGroup(f)) << pair[0] << "," << pair[1];
    // Each group was founded with one soldier, so a higher count would mean that members had
    // moved.
    EXPECT_EQ(Copy(world.groups.Get(static_cast<uint16_t>(g))->count), 1);
  }
  EXPECT_TRUE(events.removedGroups.empty());
}

TEST_F(CommandsTest, SoldierCommandsNeedTheSoldiersGroupInUse) {
  const uint16_t soldier = world.Soldier(10, 10);
  int16_t group = world.GroupIndexOf(soldier);
  world.groups.Delete(group);  // the soldier still names the freed record
  world.Run(0, CMD_HALT, soldier);
  world.Run(0, CMD_STORM, soldier);
  // Neither command may bring the freed group back into use.
  EXPECT_EQ(world.groups.UsedCount(), 0u);
}

}  // namespace
}  // namespace commands_test
