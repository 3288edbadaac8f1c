// Three game processes on the loopback address play a network map in lockstep with scripted
// commands: their world checksums agree at every sync tick. A client killed in the middle
// does not stop the others.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "net/lobby_table.h"
#include "net/network_game.h"
#include "net_forked_game.h"
#include "net_loopback.h"
#include "session/mission_lobby.h"

using namespace net_test;

namespace {

constexpr int MACHINES = FORKED_MACHINES;
constexpr uint32_t MAP = 2;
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
  table.chosenMap = MAP;
  table.mapPlayerCount = MACHINES;
  return table;
}

// Child: host or join, agree on the lobby table, play the map. Never returns.
[[noreturn]] void PlayMachine(int machine, const std::string& out) {
  FORKED_LOG log(machine, out);
  std::unique_ptr<SYS_NET_DPLAY> net;
  if (machine == 0) {
    net = HostSession("Lockstep", "Host");
    if (!WaitFor([&] {
          net->FreePlayerList();
          net->EnumPlayers();
          return net->PlayerCount() == MACHINES;
        }))
      log.Fail("the players never came");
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
    if (!joined) log.Fail("cannot join");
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
      log.Fail("no lobby table");
  }

  SIM_WORLD sim;
  MISSION_LOBBY lobby =
      MissionLobbyOf(g_lobbyTable, g_lobbyTable.FindSlotOfPlayer(static_cast<int32_t>(net->OwnPlayerId())));
  lobby.wareOption = 1;
  StartForkedGame(log, net, sim, MAP, lobby);
  PlayForkedGame(log, sim, LAST_TICK);
}

using LockstepLoopbackTest = NetLoopbackTest;

TEST_F(LockstepLoopbackTest, ThreeGamesStayInStepAndTwoGoOnWhenOneIsKilled) {
  FORKED_LOG_CONTENT logs[MACHINES];
  PlayThreeForkedGamesAndKillTheLast("lockstep", PlayMachine, KILL_TICK, LAST_TICK, logs);
}

}  // namespace
