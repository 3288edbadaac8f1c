// Members, leader and formation of a group: where each soldier stands, width changes,
// linking, removing members and turning.
#include <gtest/gtest.h>

#include "group_world.h"

namespace {

struct SLOT {
  int x, y;
};

// Where each member of `group` is sent (walk target) or stands.
std::vector<SLOT> Places(GROUP_WORLD& w, int16_t group) {
  std::vector<SLOT> places;
  for (int k = 0; k < w.G(group).count; ++k) {
    const UNIT& u = w.U(static_cast<uint16_t>(w.G(group).members[k]));
    places.push_back(u.IsWalking() ? SLOT{u.s.walk.targetX, u.s.walk.targetY} : SLOT{u.x, u.y});
  }
  return places;
}

}  // namespace

TEST(GroupFormation, TenAtWidthFourStandInRowsOfFourFourAndTwoAroundTheLeader) {
  struct CASE {
    uint8_t facing;
    std::vector<SLOT> slots;  // by list position
  } cases[] = {
      // North: rows run east, the next row stands one tile south.
      {0, {{18, 20}, {19, 20}, {20, 20}, {21, 20}, {18, 21}, {19, 21}, {20, 21}, {21, 21}, {18, 22}, {19, 22}}},
      // East: rows run south, the next row stands one tile west.
      {2, {{20, 18}, {20, 19}, {20, 20}, {20, 21}, {19, 18}, {19, 19}, {19, 20}, {19, 21}, {18, 18}, {18, 19}}},
  };
  for (const CASE& c : cases) {
    GROUP_WORLD w;
    const int16_t g = w.Group(10, 14, 15, 17);
    GROUP& group = w.G(g);
    group.SetFacingAndWidth(c.facing, 4);
    ASSERT_EQ(group.count, 10);
    EXPECT_EQ(Copy(group.leader), Copy(group.members[2])) << "the leader is member width / 2";
    EXPECT_EQ(w.U(group.leader).t.soldier.leader, 1);
    EXPECT_EQ(w.U(static_cast<uint16_t>(group.members[0])).t.soldier.leader, 0);
    group.x = 20;
    group.y = 20;
    EXPECT_FALSE(group.ArrangeFormation()) << "everybody still has to walk";
    const std::vector<SLOT> places = Places(w, g);
    for (size_t k = 0; k < places.size(); ++k) {
      EXPECT_EQ(places[k].x, c.slots[k].x) << "facing " << int(c.facing) << " member " << k;
      EXPECT_EQ(places[k].y, c.slots[k].y) << "facing " << int(c.facing) << " member " << k;
    }
    // Members that got in each other's way are sent again; arrived ones turn to the
    // group's facing; then the formation stands.
    bool formed = false;
    for (int round = 0; round < 10 && !formed; ++round) {
      w.SettleUnits(g);
      formed = group.ArrangeFormation();
    }
    EXPECT_TRUE(formed);
    EXPECT_EQ(w.U(group.leader).x, 20);
    EXPECT_EQ(w.U(group.leader).y, 20);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(w.U(static_cast<uint16_t>(group.members[k])).facing, c.facing);
  }
}

TEST(GroupFormation, SlotsOffTheMapOrBlockedDoNotHoldTheFormationUp) {
  GROUP_WORLD w;
  const int16_t g = w.Group(3, 14, 30, 12);
  GROUP& group = w.G(g);
  // Facing south the front row runs west: at the map's east edge (x 38 is the last usable
  // column) the first member's slot lies off the map, and the third one's is blocked.
  group.SetFacingAndWidth(DIR_S, 3);
  group.x = 38;
  group.y = 10;
  w.world.Tile(37, 10).moveFlags = 0;
  bool formed = false;
  for (int round = 0; round < 10 && !formed; ++round) {
    formed = group.ArrangeFormation();
    w.SettleUnits(g);
  }
  EXPECT_TRUE(formed) << "only the leader has a place to go to";
  EXPECT_EQ(w.U(group.leader).x, 38);
  EXPECT_EQ(w.U(group.leader).y, 10);
  EXPECT_EQ(w.U(static_cast<uint16_t>(group.members[0])).x, 30) << "no slot on the map: not moved";
  EXPECT_EQ(w.U(static_cast<uint16_t>(group.members[2])).x, 32) << "a blocked slot: not moved";
}

TEST(GroupFormation, WidthOrdersClampAtOneAndAtTheMemberCount) {
  struct CASE {
    const char* what;
    int members, width;
    std::vector<bool> widen;  // true widen, false narrow, in order
    int32_t pendingWidth;     // the width order left pending (-1: none)
    int widthAfterTurn;
  } cases[] = {
      {"narrow at width 1 asks for 0, which stays 1", 3, 1, {false}, 0, 1},
      {"widen at the member count asks for nothing", 3, 3, {true}, -1, 3},
      {"two widenings add up", 5, 1, {true, true}, 3, 3},
      {"widen then narrow cancel out", 5, 2, {true, false}, 2, 2},
  };
  for (const CASE& c : cases) {
    GROUP_WORLD w;
    const int16_t g = w.Group(c.members, 14, 5, 5);
    GROUP& group = w.G(g);
    group.SetFacingAndWidth(0, static_cast<uint16_t>(c.width));
    group.pendingOrder = group.currentOrder = GO_NONE;
    for (bool widen : c.widen) widen ? group.OrderWiden() : group.OrderNarrow();
    if (c.pendingWidth < 0) {
      EXPECT_EQ(group.pendingOrder, GO_NONE) << c.what;
    } else {
      EXPECT_EQ(group.pendingOrder, GO_SET_WIDTH) << c.what;
      EXPECT_EQ(Copy(group.args[0]), c.pendingWidth) << c.what;
    }
    w.groups.Update();
    EXPECT_EQ(group.width, c.widthAfterTurn) << c.what;
    EXPECT_EQ(group.currentOrder, GO_NONE) << c.what;
  }
}

TEST(GroupLink, FiftyIntoFortyMovesFortyAndLeavesTenBehind) {
  GROUP_WORLD w;
  const int16_t forty = w.Group(40, 14, 2, 2);
  const int16_t fifty = w.Group(50, 14, 2, 10);
  w.G(fifty).SetFacingAndWidth(0, 20);
  const uint16_t firstOfFifty = static_cast<uint16_t>(w.G(fifty).members[0]);
  const uint16_t eleventhOfFifty = static_cast<uint16_t>(w.G(fifty).members[40]);
  ASSERT_EQ(w.groups.GroupCount(0), 2);
  w.events.removedGroups.clear();

  EXPECT_TRUE(w.G(forty).Link(static_cast<uint16_t>(fifty)));
  EXPECT_EQ(w.G(forty).count, 80);
  EXPECT_EQ(Copy(w.G(forty).members[40]), static_cast<int16_t>(firstOfFifty)) << "the head moves first";
  EXPECT_EQ(w.GroupOf(firstOfFifty), forty);
  ASSERT_TRUE(w.groups.IsGroup(fifty)) << "the rest keeps its group";
  const GROUP& rest = w.G(fifty);
  EXPECT_EQ(rest.count, 10);
  EXPECT_EQ(Copy(rest.members[0]), static_cast<int16_t>(eleventhOfFifty));
  EXPECT_EQ(Copy(rest.members[10]), NO_GROUP_MEMBER);
  EXPECT_EQ(rest.width, 10) << "its width is clamped before it picks its leader";
  EXPECT_EQ(Copy(rest.leader), Copy(rest.members[5]));
  EXPECT_EQ(w.U(rest.leader).t.soldier.leader, 1);
  EXPECT_EQ(w.groups.GroupCount(0), 2);
  EXPECT_TRUE(w.events.removedGroups.empty());

  // The last ten fit into neither: linking again moves nothing.
  EXPECT_TRUE(w.G(forty).Link(static_cast<uint16_t>(fifty)));
  EXPECT_EQ(w.G(fifty).count, 10);
}

TEST(GroupLink, AllMovedRemovesTheOtherGroupWithANotice) {
  GROUP_WORLD w;
  const int16_t a = w.Group(3, 14, 2, 2);
  const int16_t b = w.Group(4, 15, 2, 6);  // type 15 is of the same class as 14
  w.events.removedGroups.clear();
  EXPECT_TRUE(w.G(a).Link(static_cast<uint16_t>(b)));
  EXPECT_EQ(w.G(a).count, 7);
  EXPECT_FALSE(w.groups.IsGroup(b));
  EXPECT_EQ(w.events.removedGroups, std::vector<uint16_t>{static_cast<uint16_t>(b)});
  EXPECT_EQ(w.groups.GroupCount(0), 1);
}

TEST(GroupLink, RefusesItselfAnotherOwnerAndAnotherClass) {
  GROUP_WORLD w;
  const int16_t a = w.Group(3, 14, 2, 2);
  const int16_t foreign = w.Group(2, 14, 2, 6, 1);
  const int16_t ranged = w.Group(2, 17, 2, 8);
  EXPECT_FALSE(w.G(a).Link(static_cast<uint16_t>(a)));
  EXPECT_FALSE(w.G(a).Link(static_cast<uint16_t>(foreign)));
  EXPECT_FALSE(w.G(a).Link(static_cast<uint16_t>(ranged)));
  EXPECT_FALSE(w.G(a).Link(99)) << "a free record";
  EXPECT_EQ(w.G(a).count, 3);
  EXPECT_EQ(w.G(foreign).count, 2);
  EXPECT_EQ(w.G(ranged).count, 2);
}

TEST(GroupMembers, RemovingFromAFullGroupKeepsTheListPacked) {
  GROUP_WORLD w;
  const int16_t g = w.Group(80, 14, 2, 2);
  GROUP& group = w.G(g);
  const uint16_t third = static_cast<uint16_t>(group.members[2]);
  const uint16_t fourth = static_cast<uint16_t>(group.members[3]);
  const uint16_t last = static_cast<uint16_t>(group.members[79]);
  EXPECT_FALSE(group.AddMember(w.Soldier(14, 30, 30))) << "full";

  group.RemoveUnit(third);
  EXPECT_EQ(group.count, 79);
  EXPECT_EQ(Copy(group.members[2]), static_cast<int16_t>(fourth));
  EXPECT_EQ(Copy(group.members[78]), static_cast<int16_t>(last));
  EXPECT_EQ(Copy(group.members[79]), NO_GROUP_MEMBER);
  EXPECT_TRUE(group.AddMember(w.Soldier(14, 31, 30)));
  EXPECT_EQ(group.count, 80);
}

TEST(GroupMembers, ANonMemberChangesNothingAndTheLastMemberTakesTheGroupAlong) {
  GROUP_WORLD w;
  const int16_t g = w.Group(2, 14, 2, 2);
  const int16_t other = w.Group(1, 14, 20, 20);
  const uint16_t stranger = static_cast<uint16_t>(w.G(other).members[0]);
  const GROUP before = w.G(g);
  w.events.removedGroups.clear();
  w.G(g).RemoveUnit(stranger);
  EXPECT_EQ(std::memcmp(&before, &w.G(g), sizeof(GROUP)), 0);

  // Deaths through the unit pool: the leader goes, the other member leads, then it goes too.
  uint16_t leader = w.G(g).leader;
  const uint16_t second = static_cast<uint16_t>(w.G(g).members[0] == leader ? w.G(g).members[1] : w.G(g).members[0]);
  w.world.units.KillUnit(leader);
  EXPECT_EQ(w.G(g).count, 1);
  EXPECT_EQ(Copy(w.G(g).leader), second);
  EXPECT_EQ(w.U(second).t.soldier.leader, 1);
  uint16_t last = second;
  w.world.units.KillUnit(last);
  EXPECT_FALSE(w.groups.IsGroup(g));
  EXPECT_EQ(w.events.removedGroups, std::vector<uint16_t>{static_cast<uint16_t>(g)});
  EXPECT_EQ(w.groups.GroupCount(0), 1);
}

TEST(GroupTurn, OneEighthPerGroupTurnOnceTheFormationStands) {
  GROUP_WORLD w;
  const int16_t turning = w.Group(1, 14, 10, 10);
  w.Group(1, 14, 20, 10);
  w.Group(1, 14, 30, 10);
  GROUP& group = w.G(turning);
  ASSERT_EQ(group.facing, 5) << "a group takes its first soldier's facing";
  group.SetWantedFacing(1);
  std::vector<int> facings;
  for (int tick = 0; tick < 16; ++tick) {
    w.Tick();
    facings.push_back(group.facing);
  }
  // Three groups take turns: this one's turns come at ticks 3, 6, 9, ... (its cursor starts
  // behind index 0). Each turn moves one eighth, the last one snaps onto the wanted facing.
  const std::vector<int> expected = {5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1};
  EXPECT_EQ(facings, expected);
  EXPECT_EQ(group.wantedFacing, GROUP_KEEP_FACING);
  EXPECT_EQ(w.U(group.leader).facing, 1) << "the soldier turned with its group";
}

TEST(GroupFormation, AFormedGroupReformsOnlyAfterAHalt) {
  GROUP_WORLD w;
  const int16_t g = w.Group(3, 14, 10, 10);
  GROUP& group = w.G(g);
  group.SetFacingAndWidth(DIR_N, 3);
  for (int turn = 0; turn < 20 && group.state.formationComplete == 0; ++turn) {
    w.groups.Update();
    w.SettleUnits(g);
  }
  ASSERT_EQ(Copy(group.state.formationComplete), 1);
  ASSERT_EQ(group.pendingOrder, GO_NONE);
  // A member pushed off its place stays there while the flag holds.
  const uint16_t first = static_cast<uint16_t>(group.members[0]);
  ASSERT_TRUE(w.U(first).RouteTo(15, 15, true, false));
  w.SettleUnits(g);
  w.groups.Update();
  EXPECT_EQ(w.U(first).state, US_IDLE);
  EXPECT_EQ(w.U(first).x, 15);
  // A new member gives the group a new leader and so a halt: it forms up again.
  const int16_t newcomer = w.Group(1, 14, 20, 20);
  ASSERT_TRUE(group.Link(static_cast<uint16_t>(newcomer)));
  EXPECT_EQ(group.pendingOrder, GO_HALT);
  w.groups.Update();
  w.groups.Update();
  EXPECT_EQ(w.U(first).state, US_WALKING) << "sent back to its place";
}

TEST(GroupMembers, TheArmyFindsTheNearestFighterFirst) {
  GROUP_WORLD w;
  const int16_t g = w.Group(3, 14, 10, 10);  // members at x 10, 11, 12
  uint8_t x = 20, y = 10;
  EXPECT_EQ(w.G(g).NearestMember(20, 10), Copy(w.G(g).members[2]));
  ASSERT_TRUE(w.G(g).FindMemberNear(&x, &y));
  EXPECT_EQ(x, 12) << "nobody fights: the nearest member";
  w.U(static_cast<uint16_t>(w.G(g).members[0])).state = US_FIGHTING;
  x = 20;
  ASSERT_TRUE(w.G(g).FindMemberNear(&x, &y));
  EXPECT_EQ(x, 10) << "a fighting member comes first";
  x = 36;
  y = 36;
  EXPECT_FALSE(w.G(g).FindMemberNear(&x, &y)) << "nobody below 15 tiles";
  EXPECT_EQ(x, 36);
}
