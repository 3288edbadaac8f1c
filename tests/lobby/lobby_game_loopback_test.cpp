// End to end from the lobby: three game processes on the loopback address meet in the setup
// room (the host chooses the map and random start positions, the clients ask for slots), the
// host's start handshake starts all three, and they play the map in lockstep with scripted
// commands: their world checksums agree at every sync tick, and when one client is killed
// in the middle the other two go on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "menu/lobby_room.h"
#include "net/lockstep.h"
#include "net/net_forked_game.h"
#include "net/net_loopback.h"
#include "net/network_game.h"
#include "session/mission_lobby.h"
#include "session/mission_reader.h"
#include "session/mission_start.h"
#include "sys/sys_file.h"

using namespace net_test;

namespace {

constexpr int MACHINES = FORKED_MACHINES;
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

// Child: meet in the lobby, start, play. Never returns.
[[noreturn]] void PlayMachine(int machine, const std::string& out) {
  FORKED_LOG log(machine, out);
  std::unique_ptr<SYS_NET_DPLAY> net;
  if (machine == 0) {
    net = HostSession("LobbyGame", "Host");
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(300 * machine));
    int joined = 0;
    net = JoinSession("LobbyGame", machine == 1 ? "Client1" : "Client2", &joined);
    if (!joined) log.Fail("cannot join");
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
      log.Fail("the players never took their slots");
    if (room.Start() != LOBBY_ROOM::START_RESULT::GAME) log.Fail("the start was refused");
  } else {
    if (!WaitFor([&] {
          room.Pump(true);
          return g_lobbyTable.slots[0].taken == 1;
        }))
      log.Fail("no lobby table");
    // Client 1 asks for slot 2, client 2 for slot 4: the slots need not follow the ids, and
    // slots 1 and 3 stay empty.
    room.ClickSlot(static_cast<uint16_t>(2 * machine));
    if (!WaitFor([&] {
          room.Pump(true);
          return events.started;
        }))
      log.Fail("the game never started");
  }

  SIM_WORLD sim;
  const MISSION_LOBBY lobby =
      MissionLobbyOf(g_lobbyTable, g_lobbyTable.FindSlotOfPlayer(static_cast<int32_t>(net->OwnPlayerId())));
  StartForkedGame(log, net, sim, MAP, lobby);
  PlayForkedGame(log, sim, LAST_TICK);
}

using LobbyGameTest = NetLoopbackTest;

TEST_F(LobbyGameTest, ThreeGamesMeetInTheLobbyPlayInStepAndTwoGoOnWhenOneIsKilled) {
  FORKED_LOG_CONTENT logs[MACHINES];
  PlayThreeForkedGamesAndKillTheLast("lobby-game", PlayMachine, KILL_TICK, LAST_TICK, logs);
  if (HasFatalFailure()) return;
  // Every machine plays its own slot: the host 0, the clients the slots they asked for.
  EXPECT_EQ(logs[0].own, 0);
  EXPECT_EQ(logs[1].own, 2);
  EXPECT_EQ(logs[2].own, 4);
}

}  // namespace
