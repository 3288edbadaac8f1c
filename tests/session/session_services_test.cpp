/*
 * Checks session services that touch files, messages or the map: choosing a screenshot name, the
 * result of showing a message, and replacing the map from a file. The file tests work in a
 * temporary folder because the session uses names relative to the working directory. They call the
 * global g_session directly, without running ticks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/gfx_surface.h"
#include "session/game_session.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A surface of 5 by 3 pixels whose rows are 8 bytes apart, so 3 bytes of each row are padding. The
// surface points into this object's own vector; a copy would still point at the original's pixels.
struct SmallScreen {
  SmallScreen() {
    surface.width = 5;
    surface.height = 3;
    surface.pitch = 8;
    surface.pixels = pixels.data();
  }
  std::vector<uint8_t> pixels = std::vector<uint8_t>(8 * 3, 7);
  GFX_SURFACE surface;
};

TEST(SessionScreenshot, TakesTheFirstMissingOrEmptyName) {
  TempWorkDir dir;
  std::ofstream("shot000.pcx") << "taken";
  std::ofstream("shot001.pcx");  // empty: free
  SmallScreen screen;
  g_session.screenshotRequest = 1;
  g_session.SaveScreenshot(screen.surface);
  EXPECT_EQ(g_session.screenshotRequest, 0);
  EXPECT_EQ(fs::file_size("shot000.pcx"), 5u);
  ASSERT_TRUE(fs::exists("shot001.pcx"));
  // 128 + 769 = 897 bytes is the size with no row data at all, so a larger file must hold pixels
  // too.
  EXPECT_GT(fs::file_size("shot001.pcx"), 128u + 769u);  // header, rows, palette
  EXPECT_FALSE(fs::exists("shot002.pcx"));
}

// With all 1000 names taken nothing is written, yet the request is cleared, or it would stay
// pending. The format pads to three digits but does not cut, so a search going on to 1000 would
// create shot1000.pcx.
TEST(SessionScreenshot, StopsAfterTheLastThreeDigitName) {
  TempWorkDir dir;
  char name[16];
  for (int n = 0; n <= 999; ++n) {
    std::snprintf(name, sizeof name, "shot%.3d.pcx", n);
    std::ofstream(name) << "x";
  }
  SmallScreen screen;
  g_session.screenshotRequest = 1;
  g_session.SaveScreenshot(screen.surface);
  EXPECT_EQ(g_session.screenshotRequest, 0);
  EXPECT_FALSE(fs::exists("shot1000.pcx"));
  EXPECT_EQ(fs::file_size("shot999.pcx"), 1u);
}

TEST(SessionMessages, TextZeroFailsOtherPlayersSucceedSilently) {
  g_session.Reset();
  g_session.ownPlayer = 0;
  EXPECT_EQ(g_session.ShowPlayerMessage(0, 0, 0, 255, 255), 0);
  EXPECT_EQ(g_session.ShowPlayerMessage(3, 120, 0, 255, 255), 1);
}

}  // namespace

#include "sys/sys_file.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

TEST(SessionReloadMap, BadFileKeepsTheWorldGoodFileReplacesIt) {
  TempWorkDir dir;
  {
    WORLD_MAP map;
    ASSERT_TRUE(map.Create(40, 30, 0));
    SYS_FILE file;
    file.Open("good.map");
    ASSERT_TRUE(map.Save(file));
  }
  std::ofstream("bad.map") << "not a map";
  ASSERT_TRUE(CreateWorld(nullptr));
  // A mark on the old map: the width alone could not tell it from a new map of the same size.
  g_map->Tile(5, 5)->owner = 3;
  EXPECT_EQ(g_session.ReloadMap("bad.map"), 0);
  ASSERT_NE(g_map, nullptr);
  EXPECT_EQ(g_map->Width(), 96);
  EXPECT_EQ(g_map->Tile(5, 5)->owner, 3);
  EXPECT_EQ(g_session.ReloadMap("good.map"), 1);
  EXPECT_EQ(g_map->Width(), 40);
  EXPECT_EQ(g_map->Height(), 30);
  ReleaseWorld();
}

}  // namespace
