// Group orders by mouse in the battle mission, through the real shell under SDL's dummy
// drivers: with the attack mode of an own soldier's group, the cursor over a drawn enemy
// shows the attack picture and a click queues the attack on that tile.
#include <SDL.h>
#include <gtest/gtest.h>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/ggui_resources.h"
#include "session/game_session.h"
#include "support/game_screen_fixture.h"
#include "view/minimap.h"
#include "view/object_renderer.h"
#include "world/commands/command_queue.h"
#include "world/map/hover_tile_rect.h"
#include "world/map/world_map.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

using namespace shell_test;

constexpr int32_t kBattleMission = 3;

class BattleOrdersE2E : public GameScreenTest {
 protected:
  BattleOrdersE2E() : GameScreenTest(kBattleMission) {}

  // The first used unit for which `wanted` holds, or NO_UNIT.
  template <typename WANTED>
  uint16_t FindUnit(WANTED wanted) {
    for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
      if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
      const UNIT& u = *g_units->Get(static_cast<uint16_t>(i));
      if (wanted(u)) return static_cast<uint16_t>(i);
    }
    return NO_UNIT;
  }
  // A screen point inside the unit's last drawn sprite that picking gives back, or false.
  bool PointOnUnit(uint16_t unit, int32_t* px, int32_t* py) {
    const DRAWN_VIEW view = CurrentDrawnView();
    for (int32_t y = 10; y < 570; y += 2)
      for (int32_t x = 240; x < 790; x += 2)
        if (FindUnitAt(view, x, y) == unit) {
          *px = x;
          *py = y;
          return true;
        }
    return false;
  }
};

TEST_F(BattleOrdersE2E, AnAttackClickOnADrawnEnemyQueuesTheAttack) {
  const uint8_t own = g_session.ownPlayer;
  const uint16_t leader = FindUnit([&](const UNIT& u) { return u.owner == own && u.IsSoldier() && u.GroupIndex() >= 0; });
  const uint16_t enemy = FindUnit([&](const UNIT& u) { return u.IsSoldier() && u.IsHostileTo(own); });
  ASSERT_NE(leader, NO_UNIT);
  ASSERT_NE(enemy, NO_UNIT);
  // Look at the enemy, with the whole map known, and let the frame draw it.
  g_map->RevealAll(own);
  const UNIT& target = *g_units->Get(enemy);
  g_minimap->SetViewPosition(target.x - 7, target.y - 7);
  GameFrame();
  GameFrame();
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PointOnUnit(enemy, &x, &y));

  g_commandCursor->SetMode(CM_ATTACK, leader);
  MoveMouseTo(x, y);
  GameFrame();
  EXPECT_EQ(g_commandCursor->CursorImage(), GetGuiSprite(CURSOR_ATTACK));
  EXPECT_EQ(Mouse().Cursor(), GetGuiSprite(CURSOR_ATTACK));
  MouseButton(SDL_BUTTON_LEFT, true);
  GameFrame();
  MouseButton(SDL_BUTTON_LEFT, false);
  GameFrame();
  ASSERT_EQ(g_commands->PrimaryCount(), 1);
  const COMMAND attack = g_commands->Primary(0);
  EXPECT_EQ(attack.code, CMD_ATTACK_AT);
  EXPECT_EQ(Copy(attack.p1), g_units->Get(leader)->GroupIndex());
  EXPECT_EQ(Copy(attack.p2), g_hoverTile ? g_hoverTile->X() : -1);
  EXPECT_EQ(g_commandCursor->Mode(), CM_SELECT);
  // Over an own soldier the attack mode shows that no attack is possible, and a click is
  // refused.
  g_commandCursor->SetMode(CM_ATTACK, leader);
  const UNIT& self = *g_units->Get(leader);
  g_minimap->SetViewPosition(self.x - 7, self.y - 7);
  GameFrame();
  GameFrame();
  ASSERT_TRUE(PointOnUnit(leader, &x, &y));
  MoveMouseTo(x, y);
  GameFrame();
  EXPECT_EQ(g_commandCursor->CursorImage(), GetGuiSprite(CURSOR_BLOCKED));
  MouseButton(SDL_BUTTON_LEFT, true);
  GameFrame();
  MouseButton(SDL_BUTTON_LEFT, false);
  GameFrame();
  EXPECT_EQ(g_commands->PrimaryCount(), 1);
  EXPECT_EQ(g_commandCursor->Mode(), CM_ATTACK);
}

TEST_F(BattleOrdersE2E, AJoinClickOnAnotherOwnGroupOfTheSameClassLinksThem) {
  const uint8_t own = g_session.ownPlayer;
  const uint16_t leader = FindUnit([&](const UNIT& u) { return u.owner == own && u.IsSoldier() && u.GroupIndex() >= 0; });
  ASSERT_NE(leader, NO_UNIT);
  const UNIT& first = *g_units->Get(leader);
  // A second group of the same soldiers: the leader's group splits in two at the next tick.
  ASSERT_EQ(g_commands->Push(own, CMD_SPLIT, leader, 0, 0, 0), 1);
  for (int tick = 0; tick < 20; ++tick) TickFrame();
  ASSERT_EQ(g_commands->PrimaryCount(), 0);
  const uint16_t other = FindUnit([&](const UNIT& u) {
    return u.owner == own && u.IsSoldier() && u.GroupIndex() >= 0 && u.GroupIndex() != first.GroupIndex() &&
           u.SoldierClass() == first.SoldierClass();
  });
  ASSERT_NE(other, NO_UNIT);
  g_map->RevealAll(own);
  const UNIT& target = *g_units->Get(other);
  g_minimap->SetViewPosition(target.x - 7, target.y - 7);
  GameFrame();
  GameFrame();
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PointOnUnit(other, &x, &y));
  g_commandCursor->SetMode(CM_JOIN, leader);
  MoveMouseTo(x, y);
  GameFrame();
  EXPECT_EQ(g_commandCursor->CursorImage(), GetGuiSprite(CURSOR_JOIN));
  MouseButton(SDL_BUTTON_LEFT, true);
  GameFrame();
  MouseButton(SDL_BUTTON_LEFT, false);
  GameFrame();
  ASSERT_EQ(g_commands->PrimaryCount(), 1);
  const COMMAND join = g_commands->Primary(0);
  EXPECT_EQ(join.code, CMD_LINK_GROUPS);
  EXPECT_EQ(Copy(join.p1), first.GroupIndex());
  EXPECT_EQ(Copy(join.p2), target.GroupIndex());
}

}  // namespace
