// End to end from the lobby: three game processes on the loopback address meet in the setup
// room (the host chooses the map and random start positions, the clients ask for slots), the
// host's start handshake starts all three, and they play the map in lockstep with scripted
// commands: their world checksums agree at every sync tick, and when one client is killed
// in the middle the other two go on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "menu/lobby_room.h"
#include "net/lockstep.h"
#include "net/net_loopback.h"
#include "net/network_game.h"
#include "session/game_session.h"
#include "session/mission_lobby.h"
#include "session/mission_reader.h"
#include "session/mission_start.h"
#include "sim_world.h"
#include "sys/sys_file.h"
#include "world/commands/command_queue.h"
#include "world/world.h"
#include "world/world_checksum.h"

using namespace net_test;

namespace {

constexpr int MACHINES = 3;
constexpr uint32_t MAP = 2;
constexpr uint32_t LAST_TICK = 1200;
constexpr uint32_t KILL_TICK = 600;  // the last client is killed here (a sync tick)
static_assert(KILL_TICK % LOCKSTEP::SYNC_PERIOD == 0 && LAST_TICK % LOCKSTEP::SYNC_PERIOD == 0);

struct GAME_EVENTS : LOBBY_ROOM_EVENTS {
  bool started = false;
  void StartGame() override { started = true; }
};

int32_t MapPlayers() {
  SYS_FILE file;
  if (!file.OpenExisting(NetworkMissionFileName(MAP).c_str())) return -1;
  return MISSION_READER::PeekMaxPlayers(file);
}

int TakenSlots(const LOBBY_TABLE& table) {
  int taken = 0;
  for (const LOBBY_SLOT& slot : table.slots) taken += slot.taken ? 1 : 0;
  return taken;
}

// Child: meet in the lobby, start, play, write "tick checksum" of every sync tick. Never
// returns.
[[noreturn]] void PlayMachine(int machine, const std::string& out) {
  std::ofstream log(out);
  log << std::unitbuf;
  auto fail = [&](const std::string& why) {
    log << "FAIL machine " << machine << ": " << why << std::endl;
    _exit(1);
  };
  std::unique_ptr<SYS_NET_DPLAY> net;
  if (machine == 0) {
    net = HostSession("LobbyGame", "Host");
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(300 * machine));
    int joined = 0;
    net = JoinSession("LobbyGame", machine == 1 ? "Client1" : "Client2", &joined);
    if (!joined) fail("cannot join");
  }
  GAME_EVENTS events;
  LOBBY_ROOM::SETUP setup;
  setup.net = net.get();
  setup.table = &g_lobbyTable;
  setup.events = &events;
  setup.texts = {"free", "closed"};
  setup.startRepeatMs = 100;
  LOBBY_ROOM room(setup);
  room.Enter();
  if (machine == 0) {
    room.ChooseMission(MAP, MapPlayers());
    room.StepPositionOption(+1);
    room.StepWareOption(+1);
    if (!WaitFor([&] {
          room.Pump(true);
          return TakenSlots(g_lobbyTable) == MACHINES;
        }))
      fail("the players never took their slots");
    if (room.Start() != LOBBY_ROOM::START_RESULT::GAME) fail("the start was refused");
  } else {
    if (!WaitFor([&] {
          room.Pump(true);
          return g_lobbyTable.slots[0].taken == 1;
        }))
      fail("no lobby table");
    // Client 1 asks for slot 2, client 2 for slot 4: the slots need not follow the ids, and
    // slots 1 and 3 stay empty.
    room.ClickSlot(static_cast<uint16_t>(2 * machine));
    if (!WaitFor([&] {
          room.Pump(true);
          return events.started;
        }))
      fail("the game never started");
  }

  SIM_WORLD sim;
  std::string error;
  if (!sim.StartBlank(16, 10, error)) fail(error);
  // The blank world starts with players of its own; a network game has only those of the
  // taken slots, which the mission marks.
  for (GAME_PLAYER& player : g_session.players) player.active = 0;
  const MISSION_LOBBY lobby =
      MissionLobbyOf(g_lobbyTable, g_lobbyTable.FindSlotOfPlayer(static_cast<int32_t>(net->OwnPlayerId())));
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  if (!RunMissionScript(NetworkMissionFileName(MAP), error, &lobby)) fail(error);
  g_session.tick = 0;
  HandNetworkSessionToGame(net.release());
  if (!StartNetworkGame()) fail("the network game does not start");
  const uint8_t own = g_session.ownPlayer;
  log << "OWN " << static_cast<int>(own) << std::endl;
  std::mt19937 script(own + 1);
  for (uint32_t tick = 1; tick <= LAST_TICK; ++tick) {
    if (tick % 5 == own % 5) {
      const int32_t x = 20 + static_cast<int32_t>(script() % 200), y = 20 + static_cast<int32_t>(script() % 200);
      g_commands->Push(own, CMD_PLACE_PLAN, x, y, static_cast<int32_t>(script() % 2), static_cast<int32_t>(script() % 20));
    }
    sim.RunTick();
    if (sim.Outcome()) fail("the game ended at tick " + std::to_string(tick));
    if (g_session.tick >= LOCKSTEP::FIRST_SYNC_TICK && g_session.tick % LOCKSTEP::SYNC_PERIOD == 0)
      log << g_session.tick << " " << WorldChecksum() << std::endl;
  }
  log << "DONE" << std::endl;
  for (int more = 0; more < 30; ++more) sim.RunTick();
  _exit(0);
}

std::map<uint32_t, uint64_t> ReadChecksums(const std::string& path, bool& done, std::string& failure,
                                           int* own = nullptr) {
  std::map<uint32_t, uint64_t> checksums;
  std::ifstream in(path);
  std::string line;
  done = false;
  while (std::getline(in, line)) {
    if (line == "DONE") done = true;
    if (line.rfind("FAIL", 0) == 0) failure = line;
    if (line.rfind("OWN ", 0) == 0 && own) *own = std::stoi(line.substr(4));
    std::istringstream fields(line);
    uint32_t tick;
    uint64_t checksum;
    if (fields >> tick >> checksum) checksums[tick] = checksum;
  }
  return checksums;
}

using LobbyGameTest = NetLoopbackTest;

TEST_F(LobbyGameTest, ThreeGamesMeetInTheLobbyPlayInStepAndTwoGoOnWhenOneIsKilled) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ostra-lobby-game-" + std::to_string(getpid()));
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
  bool done = false;
  std::string failure;
  const bool halfWay =
      WaitFor([&] { return ReadChecksums(logs[2], done, failure).count(KILL_TICK) > 0 || !failure.empty(); }, 120000);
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
  int own[MACHINES] = {-1, -1, -1};
  for (int m = 0; m < MACHINES; ++m) sums[m] = ReadChecksums(logs[m], done, failure, &own[m]);
  // Every machine plays its own slot: the host 0, the clients the slots they asked for.
  EXPECT_EQ(own[0], 0);
  EXPECT_EQ(own[1], 2);
  EXPECT_EQ(own[2], 4);
  for (uint32_t tick = LOCKSTEP::FIRST_SYNC_TICK; tick <= LAST_TICK; tick += LOCKSTEP::SYNC_PERIOD) {
    ASSERT_EQ(sums[0].count(tick), 1u) << tick;
    ASSERT_EQ(sums[1].count(tick), 1u) << tick;
    ASSERT_EQ(sums[0][tick], sums[1][tick]) << "the host and a client differ at sync tick " << tick;
    if (tick <= KILL_TICK) {
      EXPECT_EQ(sums[0][tick], sums[2][tick]) << "the third game differs at sync tick " << tick;
    }
  }
  EXPECT_EQ(sums[2].count(LAST_TICK), 0u) << "the third game was to be killed in the middle";
  EXPECT_NE(sums[0][LOCKSTEP::FIRST_SYNC_TICK], sums[0][LAST_TICK]) << "the world must change while it runs";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
