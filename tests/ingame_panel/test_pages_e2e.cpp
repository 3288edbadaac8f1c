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
#include "platform/platform_events.h"
#include "platform/platform_screen.h"
#include "platform/platform_window.h"
#include "session/game_session.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "support/temp_dir.h"
#include "sys/settings.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"
#include "sys/sys_mouse.h"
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

uint32_t g_now = 1000;
uint32_t Clock() { return g_now; }

void PumpAll() {
  int exitCode = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind == PLATFORM_EVENT_KIND::NONE) break;
    MainWindowProc(event, exitCode);
  }
}

void Push(SDL_Event event) {
  SDL_PushEvent(&event);
  PumpAll();
}

SYS_MOUSE& Mouse() { return *g_input->Mouse(); }

class PanelMenuE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's data, but a savegame folder of this test's own.
    fs::create_directory("data");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(OSTRA_GAME_DIR) / "data"))
      if (entry.path().filename() != "save") fs::create_directory_symlink(entry.path(), fs::path("data") / entry.path().filename());
    fs::create_directory("data/save");
    savedSettings_ = g_settings;
    SetTickSource(Clock);
    ASSERT_TRUE(CreateMainWindow(false));
    ASSERT_TRUE(StartSystems());
    g_gamePhase = GAME_PHASE_GAME;
    ASSERT_TRUE(EnterGame(GAME_SESSION::START_MISSION, 1));
    ASSERT_NE(g_gameDesktop, nullptr);
    ASSERT_NE(g_commandCursor, nullptr);
    InstallSidePanel();
    Mouse().SetSpeed(100);  // one count, one pixel
    PumpAll();
    Frame();
  }
  void TearDown() override {
    g_paused = 0;
    if (g_gamePhase == GAME_PHASE_GAME) LeaveGame();
    g_gamePhase = GAME_PHASE_BETWEEN;
    StopSystems();
    PlatformDestroyWindow();
    SetTickSource(nullptr);
    g_settings = savedSettings_;
  }

  // The game screen shows the side panel; where the shell still builds a stand-in, the
  // panel takes its place.
  void InstallSidePanel() {
    if (g_sidePanel) return;
    if (auto* standIn = dynamic_cast<GUI_WINDOW*>(g_commandCursor->Panel())) g_gameDesktop->RemoveWindow(standIn);
    g_sidePanel = new G_MULTI_WINDOW();
    g_sidePanel->Create(g_session.ownPlayer);
    g_gameDesktop->AddWindow(g_sidePanel);
    g_commandCursor->SetPanel(g_sidePanel);
  }

  uint8_t Frame() { return GameFrame(); }
  uint8_t TickFrame() {
    g_now += 100;
    return GameFrame();
  }
  void MoveMouseTo(int32_t x, int32_t y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = x - Mouse().X();
    event.motion.yrel = y - Mouse().Y();
    Push(event);
  }
  void Button(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
  }
  // A left click on the panel at a point relative to the panel's top-left corner. The
  // map-area zone of the screen's root takes the press in the pass it goes down; the
  // panel's button sees it from the next pass on, as under a player's finger.
  void ClickPanel(int32_t x, int32_t y) {
    MoveMouseTo(SP_LEFT + x, SP_TOP + y);
    Frame();
    Button(true);
    Frame();
    Frame();
    Button(false);
    Frame();
  }
  uint8_t Page() const { return g_sidePanel ? g_sidePanel->PageType() : 255; }

  TempWorkDir work_;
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
