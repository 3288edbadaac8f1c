#pragma once
// What the savegame tests share: a still system clock (a load restarts the session's clocks
// from it, so saved-again files stay comparable), savegame files in a private folder, and
// the offsets at which the blocks of the running game's savegame end.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ai/ai_player.h"
#include "ingame/message_store.h"
#include "session/game_session.h"
#include "session/player_stats.h"
#include "session/savegame.h"
#include "sys/sys_clock.h"
#include "sys/sys_file.h"
#include "world/commands/command_queue.h"
#include "world/game_random.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/missiles/missile_pool.h"
#include "world/paths/path_pool.h"
#include "world/plans/plan_pool.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

class SAVEGAME_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource([] { return 4321u; });
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("ostra-save-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    SetTickSource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  static std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Save(const char* name) const {
    const std::string path = PathOf(name);
    std::string error;
    EXPECT_TRUE(SaveGameFile(path.c_str(), error)) << error;
    return path;
  }

  // Where each block of the running game's savegame ends, in file order: the session
  // record, one per computer player, the twelve world blocks, the message store.
  std::vector<uint32_t> BlockEnds() const {
    const std::string path = PathOf("blocks.bin");
    std::vector<uint32_t> ends;
    SYS_FILE file;
    EXPECT_TRUE(file.Open(path.c_str()));
    auto mark = [&](int ok) {
      EXPECT_TRUE(ok);
      ends.push_back(file.Tell());
    };
    mark(file.Write(&g_session, sizeof g_session));
    for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p)
      if (g_session.players[p].computer) mark(AiPlayerOf(p) ? AiPlayerOf(p)->Save(file) : AI_PLAYER(p).Save(file));
    mark(g_map->Save(file));
    mark(g_random->Save(file));
    mark(g_units->Save(file));
    mark(g_paths->Save(file));
    mark(g_jobs->Save(file));
    mark(g_stocks->Save(file));
    mark(g_commands->Save(file));
    mark(g_plans->Save(file));
    mark(g_groups->Save(file));
    mark(g_missiles->Save(file));
    mark(g_houses->Save(file));
    mark(g_stats->Save(file));
    mark(g_messageStore.Save(file));
    return ends;
  }

  std::filesystem::path folder_;
};
