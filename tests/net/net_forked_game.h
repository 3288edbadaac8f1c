#pragma once
// Three game processes on the loopback address play a network map in lockstep: the test
// forks one child per machine, each child meets the others (however the test has them
// meet), starts the network game and plays it with scripted commands of its own player,
// logging the world checksum of every sync tick. The last machine is killed half way; the
// other two must play to the end and agree at every sync tick, the killed one up to its end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "net/lockstep.h"
#include "net/lobby_table.h"
#include "net/net_loopback.h"
#include "net/network_game.h"
#include "session/game_session.h"
#include "session/mission_lobby.h"
#include "session/mission_start.h"
#include "sim_world.h"
#include "world/commands/command_queue.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace net_test {

constexpr int FORKED_MACHINES = 3;

// A child's log: "OWN slot", "tick checksum" per sync tick, "DONE" at the end, or "FAIL why".
class FORKED_LOG {
 public:
  FORKED_LOG(int machine, const std::string& path) : machine_(machine), out_(path) { out_ << std::unitbuf; }
  [[noreturn]] void Fail(const std::string& why) {
    out_ << "FAIL machine " << machine_ << ": " << why << std::endl;
    _exit(1);
  }
  std::ofstream& Out() { return out_; }

 private:
  int machine_;
  std::ofstream out_;
};

// Child: builds the world of network map `map` for `lobby` and starts the network game on
// `net`, which the game takes over.
inline void StartForkedGame(FORKED_LOG& log, std::unique_ptr<SYS_NET_DPLAY>& net, SIM_WORLD& sim, uint32_t map,
                            const MISSION_LOBBY& lobby) {
  std::string error;
  if (!sim.StartBlank(16, 10, error)) log.Fail(error);
  // The blank world starts with players of its own; a network game has only those of the
  // taken slots, which the mission marks.
  for (GAME_PLAYER& player : g_session.players) player.active = 0;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  if (!RunMissionScript(NetworkMissionFileName(static_cast<int32_t>(map)), error, &lobby)) log.Fail(error);
  g_session.tick = 0;
  HandNetworkSessionToGame(net.release());
  if (!StartNetworkGame()) log.Fail("the network game does not start");
}

// Child: plays the started game for `lastTick` ticks, its own player placing a road or house
// plan every fifth tick, and logs every sync tick's checksum. Never returns.
[[noreturn]] inline void PlayForkedGame(FORKED_LOG& log, SIM_WORLD& sim, uint32_t lastTick) {
  const uint8_t own = g_session.ownPlayer;
  log.Out() << "OWN " << static_cast<int>(own) << std::endl;
  std::mt19937 script(own + 1u);
  for (uint32_t tick = 1; tick <= lastTick; ++tick) {
    if (tick % 5 == own % 5) {
      const int32_t x = 20 + static_cast<int32_t>(script() % 200), y = 20 + static_cast<int32_t>(script() % 200);
      g_commands->Push(own, CMD_PLACE_PLAN, x, y, static_cast<int32_t>(script() % 2), static_cast<int32_t>(script() % 20));
    }
    sim.RunTick();
    if (sim.Outcome()) log.Fail("the game ended at tick " + std::to_string(tick));
    if (g_session.tick >= LOCKSTEP::FIRST_SYNC_TICK && g_session.tick % LOCKSTEP::SYNC_PERIOD == 0)
      log.Out() << g_session.tick << " " << WorldChecksum() << std::endl;
  }
  log.Out() << "DONE" << std::endl;
  // Plays on a while, so the others get their last lists, then leaves without a word.
  for (int more = 0; more < 30; ++more) sim.RunTick();
  _exit(0);
}

struct FORKED_LOG_CONTENT {
  std::map<uint32_t, uint64_t> checksums;
  bool done = false;
  int own = -1;
  std::string failure;
};

inline FORKED_LOG_CONTENT ReadForkedLog(const std::string& path) {
  FORKED_LOG_CONTENT content;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "DONE") content.done = true;
    if (line.rfind("FAIL", 0) == 0) content.failure = line;
    if (line.rfind("OWN ", 0) == 0) content.own = std::stoi(line.substr(4));
    std::istringstream fields(line);
    uint32_t tick;
    uint64_t checksum;
    if (fields >> tick >> checksum) content.checksums[tick] = checksum;
  }
  return content;
}

// Parent: forks the three machines (`play` runs in each child and never returns), kills the
// last one once it has logged `killTick`, waits for the other two to log `lastTick` and checks
// the checksums. The logs' contents are returned for further checks.
inline void PlayThreeForkedGamesAndKillTheLast(const std::string& name,
                                               const std::function<void(int machine, const std::string& log)>& play,
                                               uint32_t killTick, uint32_t lastTick,
                                               FORKED_LOG_CONTENT (&logs)[FORKED_MACHINES]) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ostra-" + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  pid_t children[FORKED_MACHINES];
  std::string paths[FORKED_MACHINES];
  for (int m = 0; m < FORKED_MACHINES; ++m) {
    paths[m] = (folder / ("machine" + std::to_string(m) + ".txt")).string();
    std::fflush(nullptr);
    children[m] = fork();
    ASSERT_GE(children[m], 0);
    if (children[m] == 0) {
      play(m, paths[m]);
      _exit(1);
    }
  }
  std::string failure;
  auto anyFailure = [&](int m) {
    const FORKED_LOG_CONTENT content = ReadForkedLog(paths[m]);
    if (!content.failure.empty()) failure = content.failure;
    return content;
  };
  const bool halfWay = WaitFor([&] { return anyFailure(2).checksums.count(killTick) > 0 || !failure.empty(); }, 120000);
  kill(children[2], SIGKILL);
  const bool finished = WaitFor([&] { return (anyFailure(0).done && anyFailure(1).done) || !failure.empty(); }, 240000);
  for (pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  for (int m = 0; m < FORKED_MACHINES; ++m) logs[m] = ReadForkedLog(paths[m]);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  ASSERT_TRUE(failure.empty()) << failure;
  ASSERT_TRUE(halfWay) << "the third game never got half way";
  ASSERT_TRUE(finished) << "the host and the first client did not get to the end";

  std::map<uint32_t, uint64_t>& host = logs[0].checksums;
  std::map<uint32_t, uint64_t>& client = logs[1].checksums;
  std::map<uint32_t, uint64_t>& killed = logs[2].checksums;
  for (uint32_t tick = LOCKSTEP::FIRST_SYNC_TICK; tick <= lastTick; tick += LOCKSTEP::SYNC_PERIOD) {
    ASSERT_EQ(host.count(tick), 1u) << tick;
    ASSERT_EQ(client.count(tick), 1u) << tick;
    ASSERT_EQ(host[tick], client[tick]) << "the host and a client differ at sync tick " << tick;
    if (tick <= killTick) {
      EXPECT_EQ(host[tick], killed[tick]) << "the third game differs at sync tick " << tick;
    }
  }
  EXPECT_EQ(killed.count(lastTick), 0u) << "the third game was to be killed in the middle";
  EXPECT_NE(host[LOCKSTEP::FIRST_SYNC_TICK], host[lastTick]) << "the world must change while it runs";
}

}  // namespace net_test
