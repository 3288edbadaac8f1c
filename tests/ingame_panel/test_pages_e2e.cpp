// The side panel's game menu end to end under SDL's dummy drivers: the real shell runs
// mission 1, and the test saves and loads the game from the panel with the mouse, as a
// player would, and changes the brightness on the options page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/save_names.h"
#include "ingame/side_panel.h"
#include "platform/platform_screen.h"
#include "session/game_session.h"
#include "support/game_screen_fixture.h"
#include "sys/settings.h"
#include "view/gfx_tables.h"
#include "world/commands/command.h"
#include "world/commands/command_queue.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/world.h"
#include "world/world_checksum.h"
#include "world/world_events.h"

namespace fs = std::filesystem;

namespace {

using namespace shell_test;

// The game's own settings come back after each test, which changes them on the options page.
class PanelMenuE2E : public GameScreenTest {
 protected:
  void SetUp() override {
    savedSettings_ = g_settings;
    ASSERT_NO_FATAL_FAILURE(GameScreenTest::SetUp());
  }
  void TearDown() override {
    GameScreenTest::TearDown();
    g_settings = savedSettings_;
  }

  // A left click on the panel at a point relative to the panel's top-left corner.
  void ClickPanel(int32_t x, int32_t y) { ClickAt(SP_LEFT + x, SP_TOP + y); }
  uint8_t Page() const { return g_sidePanel ? g_sidePanel->PageType() : 255; }

  SETTINGS savedSettings_;
};

// Panel points of the buttons used (their centres).
constexpr int32_t kGameMenuTabX = 165, kGameMenuTabY = 22;
constexpr int32_t kLoadButtonY = 75, kSaveButtonY = 115, kOptionsButtonY = 155;
constexpr int32_t kFirstSlotY = 72;
constexpr int32_t kBrighterX = 172, kBrighterY = 88;

TEST_F(PanelMenuE2E, SaveFromThePanelAndLoadItBack) {
  for (int i = 0; i < 20; ++i) TickFrame();
  ClickPanel(kGameMenuTabX, kGameMenuTabY);
  ASSERT_EQ(Page(), SP_PAGE_GAME_MENU);
  ClickPanel(100, kSaveButtonY);
  ASSERT_EQ(Page(), SP_PAGE_SAVE);
  ClickPanel(100, kFirstSlotY);
  ASSERT_EQ(Page(), SP_PAGE_TABS);
  ASSERT_TRUE(fs::exists("data/save/game000.sav"));
  const uint64_t saved = WorldChecksum();
  const uint32_t savedTick = g_session.tick;
  SAVE_NAMES names;
  ASSERT_TRUE(names.ReadFile(SAVE_NAMES::SINGLE_FILE));
  char expected[SAVE_NAMES::NAME_SIZE];
  SAVE_NAMES::FormatSlotName(expected, false, g_session.mission, savedTick);
  EXPECT_STREQ(names.Get(0), expected);

  for (int i = 0; i < 60; ++i) TickFrame();
  ASSERT_NE(g_session.tick, savedTick);
  EXPECT_NE(WorldChecksum(), saved) << "the world goes on after the save";

  ClickPanel(kGameMenuTabX, kGameMenuTabY);
  ASSERT_EQ(Page(), SP_PAGE_GAME_MENU);
  ClickPanel(100, kLoadButtonY);
  ASSERT_EQ(Page(), SP_PAGE_LOAD);
  ClickPanel(100, kFirstSlotY);
  EXPECT_EQ(Page(), SP_PAGE_TABS);
  EXPECT_EQ(g_session.tick, savedTick);
  EXPECT_EQ(WorldChecksum(), saved);
  // The loaded game runs on.
  TickFrame();
  EXPECT_EQ(g_session.tick, savedTick + 1);
}

TEST_F(PanelMenuE2E, ABrighterPaletteReachesTheScreen) {
  g_settings.palette = 1;
  ClickPanel(kGameMenuTabX, kGameMenuTabY);
  ClickPanel(100, kOptionsButtonY);
  ASSERT_EQ(Page(), SP_PAGE_OPTIONS);
  MoveMouseTo(600, 500);  // off the panel, over the map
  Frame();
  const uint32_t before = PlatformScreenShownPixel(500, 300);
  ClickPanel(kBrighterX, kBrighterY);
  EXPECT_EQ(g_settings.palette, 2);
  EXPECT_EQ(g_gfxTables->paletteNumber, 2);
  MoveMouseTo(600, 500);
  Frame();
  EXPECT_NE(PlatformScreenShownPixel(500, 300), before) << "the colours on the screen are the new palette's";
  SETTINGS written;
  ASSERT_TRUE(written.Load());
  EXPECT_EQ(written.palette, 2);
}

TEST_F(PanelMenuE2E, TheDemolishQuestionOfTheWorldIsAnsweredOnThePanel) {
  int16_t house = -1;
  for (uint32_t i = 0; i <= g_houses->Highest() && house < 0; ++i)
    if (g_houses->IsOwnedBy(static_cast<int32_t>(i), g_session.ownPlayer)) house = static_cast<int16_t>(i);
  ASSERT_GE(house, 0) << "mission 1 gives the player a house";
  // The remove tool met the house: the world asks, the session keeps the question.
  WorldAskDemolishHouse(g_session.ownPlayer, house);
  Frame();
  ASSERT_EQ(Page(), SP_PAGE_DEMOLISH);
  EXPECT_EQ(g_sidePanel->ObjectId(), static_cast<uint16_t>(house));
  ClickPanel(100, 245);  // "Demolish"
  ASSERT_EQ(g_commands->PrimaryCount(), 1);
  const COMMAND queued = g_commands->Primary(0);
  EXPECT_EQ(static_cast<int>(queued.code), CMD_DEMOLISH);
  EXPECT_EQ(static_cast<int32_t>(queued.p1), house);
  EXPECT_EQ(Page(), SP_PAGE_BUILD);
}

}  // namespace
