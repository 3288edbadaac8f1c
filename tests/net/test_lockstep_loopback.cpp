// Three game processes on the loopback address play a network map in lockstep with scripted
// commands: their world checksums agree at every sync tick. A client killed in the middle
// does not stop the others.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "net/lockstep.h"
#include "net/lobby_table.h"
#include "net/network_game.h"
#include "net_loopback.h"
#include "session/game_goal.h"
#include "session/game_session.h"
#include "session/mission_lobby.h"
#include "session/mission_start.h"
#include "sim_world.h"
#include "sys/memory.h"
#include "world/commands/command_queue.h"
#include "world/world.h"
#include "world/world_checksum.h"

using namespace net_test;

namespace {

constexpr int MACHINES = 3;
constexpr uint32_t LAST_TICK = 1200;
constexpr uint32_t KILL_TICK = 600;      // the third machine is killed here
constexpr int32_t LOBBY_MSG_TABLE = 2;

// The host's lobby table: slots 0-2 for the players in id order, the host first.
LOBBY_TABLE TableFor(SYS_NET_DPLAY& net) {
  LOBBY_TABLE table{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    table.slots[k].index = static_cast<uint8_t>(k);
    table.slots[k].playerId = -1;
  }
  net.FreePlayerList();
  net.EnumPlayers();
  for (int k = 0; k < net.PlayerCount() && k < MACHINES; ++k) {
    LOBBY_SLOT& slot = table.slots[k];
    slot.taken = slot.open = 1;
    slot.playerId = static_cast<int32_t>(net.PlayerIdAt(k));
    slot.host = slot.playerId == static_cast<int32_t>(net.OwnPlayerId());
    std::snprintf(slot.name, sizeof slot.name, "%s", net.PlayerNameAt(k));
  }
  table.chosenMap = 2;
  table.mapPlayerCount = MACHINES;
  return table;
}

// Child: host or join, agree on the lobby table, play the map, write "tick checksum" lines
// of every sync tick into `out`. Never returns.
[[noreturn]] void PlayMachine(int machine, const std::string& out) {
  std::ofstream log(out);
  auto fail = [&](const std::string& why) {
    log << "FAIL " << why << std::endl;
    _exit(1);
  };
  std::unique_ptr<SYS_NET_DPLAY> net;
  if (machine == 0) {
    net = HostSession("Lockstep", "Host");
    if (!WaitFor([&] {
          net->FreePlayerList();
          net->EnumPlayers();
          return net->PlayerCount() == MACHINES;
        }))
      fail("the players never came");
    g_lobbyTable = TableFor(*net);
    std::vector<uint8_t> block(sizeof(NET_MESSAGE) + sizeof(LOBBY_TABLE), 0);
    NET_MESSAGE header{};
    header.type = LOBBY_MSG_TABLE;
    header.payloadSize = sizeof(LOBBY_TABLE);
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, &g_lobbyTable, sizeof(LOBBY_TABLE));
    net->SendToAll(block.data(), static_cast<uint32_t>(block.size()), 1);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(300 * machine));  // joins in order
    int joined = 0;
    net = JoinSession("Lockstep", machine == 1 ? "Client1" : "Client2", &joined);
    if (!joined) fail("cannot join");
    bool got = false;
    if (!WaitFor([&] {
          net->PumpMessages([&](uint8_t* block, uint32_t size, DPID) {
            NET_MESSAGE header;
            std::memcpy(&header, block, sizeof header);
            if (header.type == LOBBY_MSG_TABLE && size == sizeof header + sizeof(LOBBY_TABLE)) {
              std::memcpy(&g_lobbyTable, block + sizeof header, sizeof(LOBBY_TABLE));
              got = true;
            }
          });
          return got;
        }))
      fail("no lobby table");
  }

  SIM_WORLD sim;
  std::string error;
  if (!sim.StartBlank(16, 10, error)) fail(error);
  MISSION_LOBBY lobby =
      MissionLobbyOf(g_lobbyTable, g_lobbyTable.FindSlotOfPlayer(static_cast<int32_t>(net->OwnPlayerId())));
  lobby.wareOption = 1;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  if (!RunMissionScript(NetworkMissionFileName(2), error, &lobby)) fail(error);
  g_session.tick = 0;
  HandNetworkSessionToGame(net.release());
  if (!StartNetworkGame()) fail("the network game does not start");
  const uint8_t own = g_session.ownPlayer;
  std::mt19937 script(own + 1);
  for (uint32_t tick = 1; tick <= LAST_TICK; ++tick) {
    // Scripted commands of the own player: road and house plans around its start.
    if (tick % 5 == own) {
      const int32_t x = 20 + static_cast<int32_t>(script() % 200), y = 20 + static_cast<int32_t>(script() % 200);
      g_commands->Push(own, CMD_PLACE_PLAN, x, y, static_cast<int32_t>(script() % 2), static_cast<int32_t>(script() % 20));
    }
    sim.RunTick();
    if (sim.Outcome()) {
      std::string players;
      for (uint8_t p = 0; p < LOBBY_TABLE::SLOTS; ++p)
        players += " " + std::to_string(PlayerFinishedHousesTotal(p)) + "/" + std::to_string(PlayerGroupCount(p));
      fail("machine " + std::to_string(machine) + " (player " + std::to_string(own) + ") ended at tick " +
           std::to_string(tick) + "; houses/groups:" + players);
    }
    if (g_session.tick >= LOCKSTEP::FIRST_SYNC_TICK && g_session.tick % LOCKSTEP::SYNC_PERIOD == 0)
      log << g_session.tick << " " << WorldChecksum() << std::endl;
  }
  log << "DONE" << std::endl;
  // Keep playing a while, so the others get their last lists, then leave without a word.
  for (int more = 0; more < 30; ++more) sim.RunTick();
  _exit(0);
}

using LockstepLoopbackTest = NetLoopbackTest;

std::map<uint32_t, uint64_t> ReadChecksums(const std::string& path, bool& done, std::string& failure) {
  std::map<uint32_t, uint64_t> checksums;
  std::ifstream in(path);
  std::string line;
  done = false;
  while (std::getline(in, line)) {
    if (line == "DONE") done = true;
    if (line.rfind("FAIL", 0) == 0) failure = line;
    std::istringstream fields(line);
    uint32_t tick;
    uint64_t checksum;
    if (fields >> tick >> checksum) checksums[tick] = checksum;
  }
  return checksums;
}

TEST_F(LockstepLoopbackTest, ThreeGamesStayInStepAndTwoGoOnWhenOneIsKilled) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ostra-lockstep-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  pid_t children[MACHINES];
  std::string logs[MACHINES];
  for (int m = 0; m < MACHINES; ++m) {
    logs[m] = (folder / ("machine" + std::to_string(m) + ".txt")).string();
    std::fflush(nullptr);
    children[m] = fork();
    ASSERT_GE(children[m], 0);
    if (children[m] == 0) PlayMachine(m, logs[m]);
  }
  // Kill the last client once it is half way.
  bool done = false;
  std::string failure;
  const bool halfWay = WaitFor([&] { return ReadChecksums(logs[2], done, failure).count(KILL_TICK) > 0 || !failure.empty(); }, 120000);
  kill(children[2], SIGKILL);
  bool finished[2] = {false, false};
  WaitFor([&] {
    for (int m = 0; m < 2; ++m) ReadChecksums(logs[m], finished[m], failure);
    return (finished[0] && finished[1]) || !failure.empty();
  }, 240000);
  for (pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  ASSERT_TRUE(failure.empty()) << failure;
  ASSERT_TRUE(halfWay) << "the third game never got half way";
  ASSERT_TRUE(finished[0] && finished[1]) << "the host and the first client did not get to the end";

  std::map<uint32_t, uint64_t> sums[MACHINES];
  for (int m = 0; m < MACHINES; ++m) sums[m] = ReadChecksums(logs[m], done, failure);
  for (uint32_t tick = LOCKSTEP::FIRST_SYNC_TICK; tick <= LAST_TICK; tick += LOCKSTEP::SYNC_PERIOD) {
    ASSERT_EQ(sums[0].count(tick), 1u) << tick;
    ASSERT_EQ(sums[1].count(tick), 1u) << tick;
    ASSERT_EQ(sums[0][tick], sums[1][tick]) << "the host and a client differ at sync tick " << tick;
    if (tick <= KILL_TICK) {
      EXPECT_EQ(sums[0][tick], sums[2][tick]) << "the third game differs at sync tick " << tick;
    }
  }
  EXPECT_NE(sums[0][LOCKSTEP::FIRST_SYNC_TICK], sums[0][LAST_TICK]) << "the world must change while it runs";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
