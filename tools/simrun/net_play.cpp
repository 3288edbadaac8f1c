#include "net_play.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "net/lobby_table.h"
#include "net/lockstep.h"
#include "net/net_settings.h"
#include "net/net_session_link.h"
#include "net/network_game.h"
#include "net/savegame_transfer.h"
#include "net/sys_net_dplay.h"
#include "net/sys_net_providers.h"
#include "session/game_session.h"
#include "session/savegame.h"
#include "session/mission_lobby.h"
#include "session/mission_start.h"
#include "session/session_resources.h"
#include "sim_world.h"
#include "world/commands/command_queue.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {

// The runner's own start message: the host's lobby table, sent once every player is in.
constexpr int32_t START_MESSAGE_TYPE = 2;
// The network map the runners play, and its ware option (medium).
constexpr uint32_t NETWORK_MAP = 2;
constexpr uint8_t WARE_OPTION = 1;
// The saved network game the runners save and resume.
constexpr uint8_t SAVED_GAME = 0;
// Ticks played after the last one, so that the others receive their last lists too.
constexpr int TICKS_AFTER_THE_END = 30;
constexpr int BLANK_MAP_SIZE = 16;
constexpr uint8_t BLANK_MAP_HEIGHT = 10;

void Say(const char* format, const std::string& text) {
  std::printf(format, text.c_str());
  std::fflush(stdout);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "simrun: %s\n", why.c_str());
  std::printf("failed: %s\n", why.c_str());
  std::fflush(stdout);
  return 1;
}

// Polls `done` every few milliseconds until it holds or `timeoutMs` pass.
template <typename DONE>
bool WaitFor(DONE done, long timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void ApplySettings(const NET_PLAY_OPTIONS& options) {
  if (options.loopback) NetSettingsUseLoopback(static_cast<uint16_t>(options.port > 0 ? options.port : g_netSettings.port));
  else if (options.port > 0) g_netSettings.port = static_cast<uint16_t>(options.port);
  if (options.peerTimeoutMs > 0) {
    g_netSettings.peerTimeoutMaxMs = static_cast<uint32_t>(options.peerTimeoutMs);
    g_netSettings.peerTimeoutMinMs = static_cast<uint32_t>(options.peerTimeoutMs / 3);
  }
  // A session joined by address is asked for there alone, not by broadcast.
  std::snprintf(g_netSettings.queryAddress, sizeof g_netSettings.queryAddress, "%s", options.address.c_str());
  if (!options.address.empty()) g_netSettings.lanBroadcast = false;
}

// The session name as the menu shows it: the typed name and the version.
std::string VersionedName(const std::string& typed) {
  char name[DPSESSIONDESC2::NAME_SIZE];
  std::snprintf(name, sizeof name, "%s(V%s)", typed.c_str(), g_netSettings.password);
  return name;
}

std::string ErrorOf(const SYS_NET_DPLAY& net) { return net.ErrorText() ? net.ErrorText() : "unknown error"; }

// The table of the players in the session, in id order (the host has the lowest id).
LOBBY_TABLE TableOfPlayers(SYS_NET_DPLAY& net, bool resume) {
  LOBBY_TABLE table{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    table.slots[k].index = static_cast<uint8_t>(k);
    table.slots[k].playerId = -1;
    table.slots[k].startPosition = static_cast<uint8_t>(k);
  }
  net.FreePlayerList();
  net.EnumPlayers();
  int count = 0;
  for (; count < net.PlayerCount() && count < LOBBY_TABLE::SLOTS; ++count) {
    LOBBY_SLOT& slot = table.slots[count];
    slot.taken = slot.open = 1;
    slot.playerId = static_cast<int32_t>(net.PlayerIdAt(count));
    slot.host = slot.playerId == static_cast<int32_t>(net.OwnPlayerId());
    std::snprintf(slot.name, LOBBY_SLOT::NAME_CHARS, "%s", net.PlayerNameAt(count));
  }
  table.chosenMap = resume ? LOBBY_TABLE::FIRST_SAVED_GAME_MAP + SAVED_GAME : NETWORK_MAP;
  table.wareOption = WARE_OPTION;
  table.mapPlayerCount = static_cast<uint8_t>(count);
  return table;
}

std::unique_ptr<SYS_NET_DPLAY> OpenService(std::string& error) {
  auto net = std::make_unique<SYS_NET_DPLAY>();
  if (net->Create(&g_netProviderTcpIp) != 1) {
    error = "no network service: " + ErrorOf(*net);
    return nullptr;
  }
  return net;
}

// Hosts the session, waits for the players and sends them the table.
std::unique_ptr<SYS_NET_DPLAY> HostGame(const NET_PLAY_OPTIONS& options, std::string& error) {
  auto net = OpenService(error);
  if (!net) return nullptr;
  const std::string name = VersionedName(options.session);
  const std::string player = options.player.empty() ? "Host" : options.player;
  if (net->Host(name.c_str(), player.c_str(), LOBBY_TABLE::SLOTS, g_netSettings.password) != 1) {
    error = "cannot host: " + ErrorOf(*net);
    return nullptr;
  }
  Say("hosting %s\n", name);
  const bool allIn = WaitFor(
      [&] {
        net->PumpMessages(nullptr);  // the players' arrival notices
        net->FreePlayerList();
        net->EnumPlayers();
        return net->PlayerCount() >= options.players;
      },
      options.waitMs);
  if (!allIn) {
    error = "the players never came";
    return nullptr;
  }
  net->CloseToNewPlayers();
  g_lobbyTable = TableOfPlayers(*net, options.resume);
  std::vector<uint8_t> block(sizeof(NET_MESSAGE) + sizeof(LOBBY_TABLE), 0);
  NET_MESSAGE header{};
  header.type = START_MESSAGE_TYPE;
  header.payloadSize = sizeof(LOBBY_TABLE);
  std::memcpy(block.data(), &header, sizeof header);
  std::memcpy(block.data() + sizeof header, &g_lobbyTable, sizeof(LOBBY_TABLE));
  if (net->SendToAll(block.data(), static_cast<uint32_t>(block.size()), 1) != 1) {
    error = "cannot send the table: " + ErrorOf(*net);
    return nullptr;
  }
  return net;
}

// A start message from the host: the lobby table, made safe to read.
bool TakeStartMessage(const uint8_t* block, uint32_t size, DPID sender, DPID hostId) {
  if (sender != hostId || size != sizeof(NET_MESSAGE) + sizeof(LOBBY_TABLE)) return false;
  NET_MESSAGE header;
  std::memcpy(&header, block, sizeof header);
  if (header.type != START_MESSAGE_TYPE) return false;
  std::memcpy(&g_lobbyTable, block + sizeof header, sizeof(LOBBY_TABLE));
  g_lobbyTable.Sanitise();
  return true;
}

// Finds the session by discovery, joins it and waits for the host's table.
std::unique_ptr<SYS_NET_DPLAY> JoinGame(const NET_PLAY_OPTIONS& options, std::string& error) {
  auto net = OpenService(error);
  if (!net) return nullptr;
  const std::string name = VersionedName(options.session);
  int index = -1;
  WaitFor(
      [&] {
        net->EnumSessions(0, DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_PASSWORDREQUIRED);
        for (int i = 0; i < net->SessionCount(); ++i)
          if (name == net->SessionNameAt(i)) index = i;
        return index >= 0;
      },
      options.waitMs);
  if (index < 0) {
    error = "no session " + name + " found";
    return nullptr;
  }
  const std::string player = options.player.empty() ? "Client" : options.player;
  if (net->Join(net->SessionGuidAt(index), g_netSettings.password) != 1 ||
      net->CreatePlayer(player.c_str(), nullptr, nullptr, 0, 0) != 1) {
    error = "cannot join " + name + ": " + ErrorOf(*net);
    return nullptr;
  }
  Say("joined as %s\n", std::to_string(net->OwnPlayerId()));
  bool got = false;
  WaitFor(
      [&] {
        const DPID hostId = net->HostPlayerId();
        net->PumpMessages([&](uint8_t* block, uint32_t size, DPID sender) {
          if (!got) got = TakeStartMessage(block, size, sender, hostId);
        });
        return got;
      },
      options.waitMs);
  if (!got) {
    error = "the host's table never came";
    return nullptr;
  }
  return net;
}

bool ResumesSavedGame() { return g_lobbyTable.chosenMap >= LOBBY_TABLE::FIRST_SAVED_GAME_MAP; }

// The saved game the table names travels from the host to every player, as on the menu's
// transfer screen: each machine ends with its own "temp.sav".
bool TransferSavedGame(SYS_NET_DPLAY& net, const NET_PLAY_OPTIONS& options, std::string& error) {
  NET_SESSION_LINK link(&net);
  SAVEGAME_TRANSFER::SETUP setup;
  setup.link = &link;
  setup.lobby = &g_lobbyTable;
  setup.sleep = [](uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
  SAVEGAME_TRANSFER transfer(setup);
  const uint32_t savedGame = g_lobbyTable.chosenMap - LOBBY_TABLE::FIRST_SAVED_GAME_MAP;
  SAVEGAME_TRANSFER::RESULT result =
      net.IsHost() ? transfer.BeginHost(static_cast<uint8_t>(savedGame)) : transfer.BeginClient();
  WaitFor(
      [&] {
        if (result == SAVEGAME_TRANSFER::RESULT::RUNNING) result = transfer.Update();
        return result != SAVEGAME_TRANSFER::RESULT::RUNNING;
      },
      options.waitMs);
  if (result == SAVEGAME_TRANSFER::RESULT::FINISHED) {
    std::printf("received the saved game in %u chunks\n", static_cast<unsigned>(transfer.ChunkTotal()));
    std::fflush(stdout);
    return true;
  }
  error = "the saved game did not arrive: " +
          (transfer.ErrorText().empty() ? std::string("time-out") : transfer.ErrorText());
  return false;
}

// Builds the world of the network map for the players of the table; a resumed game is read
// by the network game's start instead.
bool StartWorld(SIM_WORLD& sim, DPID ownId, std::string& error) {
  if (g_lobbyTable.FindSlotOfPlayer(static_cast<int32_t>(ownId)) == LOBBY_TABLE::NO_SLOT) {
    error = "the host's table holds no slot of this machine";
    return false;
  }
  if (!sim.StartBlank(BLANK_MAP_SIZE, BLANK_MAP_HEIGHT, error)) return false;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  if (ResumesSavedGame()) return true;
  const MISSION_LOBBY lobby = MissionLobbyOf(g_lobbyTable, g_lobbyTable.FindSlotOfPlayer(static_cast<int32_t>(ownId)));
  if (!RunMissionScript(NetworkMissionFileName(static_cast<int32_t>(g_lobbyTable.chosenMap)), error, &lobby)) return false;
  g_session.tick = 0;
  return true;
}

// The own player's scripted commands: every fifth tick a house or road plan somewhere on
// the map, from a generator of its own (the commands travel; the script stays local).
void GiveScriptedCommand(std::mt19937& script, uint8_t own, long tick) {
  if (tick % 5 != own % 5) return;
  const int32_t x = 20 + static_cast<int32_t>(script() % 200);
  const int32_t y = 20 + static_cast<int32_t>(script() % 200);
  const int32_t kind = static_cast<int32_t>(script() % 2);
  const int32_t type = static_cast<int32_t>(script() % 20);
  g_commands->Push(own, CMD_PLACE_PLAN, x, y, kind, type);
}

// The player has quit, as the in-game desktop reports it every frame: on the host whose
// exchange has not stopped yet this raises the host end request and the game goes on;
// otherwise the player leaves. True when the player leaves now.
bool QuitLeavesNow() {
  if (RequestHostEnd()) return false;
  std::printf("left at tick %u after sync tick %u\n", g_session.tick, NetworkLockstep()->LastRunTick());
  std::fflush(stdout);
  return true;
}

// At a sync tick whose list this machine just ran, prints the world's checksum (a host whose
// exchange has stopped runs none, and its world is no longer the others').
void PrintSyncLine() {
  if (NetworkLockstep()->LastRunTick() != g_session.tick) return;
  std::printf("sync %u %llu\n", g_session.tick, static_cast<unsigned long long>(WorldChecksum()));
  std::fflush(stdout);
}

// The host saves the running network game, as the game menu's save does.
bool SaveNetworkGame() {
  std::string error;
  if (!SaveGameFile(SavegameName(SAVED_GAME, true).c_str(), error)) {
    Fail("the network game cannot be saved: " + error);
    return false;
  }
  std::printf("saved at tick %u %llu\n", g_session.tick, static_cast<unsigned long long>(WorldChecksum()));
  std::fflush(stdout);
  return true;
}

// The victory check ended the game: won is the end of a network game (every other player
// has gone or lost), lost is a fault of the scripted game.
int GameOver(const SIM_WORLD& sim) {
  if (sim.Outcome() != GAME_SESSION::FRAME_WON)
    return Fail("the game was lost at tick " + std::to_string(sim.OutcomeTick()));
  std::printf("won at tick %u after sync tick %u\n", sim.OutcomeTick(), NetworkLockstep()->LastRunTick());
  std::fflush(stdout);
  return 0;
}

int PlayTicks(SIM_WORLD& sim, const NET_PLAY_OPTIONS& options) {
  const uint8_t own = g_session.ownPlayer;
  std::printf("started as player %u\n", own);
  std::fflush(stdout);
  std::mt19937 script(own + 1u);
  bool pendingSaid = false;
  bool host = NetworkLockstep()->IsHost();
  for (long tick = 1; tick <= options.ticks; ++tick) {
    if (options.endTick > 0 && tick > options.endTick && QuitLeavesNow()) return 0;
    GiveScriptedCommand(script, own, tick);
    sim.RunTick();
    if (sim.Outcome()) return GameOver(sim);
    if (options.saveTick > 0 && g_session.tick == static_cast<uint32_t>(options.saveTick) && !SaveNetworkGame())
      return 1;
    if (NetworkLockstep()->IsHost() != host) {
      host = !host;
      std::printf("%s at tick %u\n", host ? "became the host" : "no longer the host", g_session.tick);
      std::fflush(stdout);
    }
    if (g_hostEndPending && !pendingSaid) {
      std::printf("exchange stopped at tick %u after sync tick %u\n", g_session.tick,
                  NetworkLockstep()->LastRunTick());
      std::fflush(stdout);
      pendingSaid = true;
    }
    PrintSyncLine();
  }
  std::printf("done %u\n", g_session.tick);
  std::fflush(stdout);
  for (int more = 0; more < TICKS_AFTER_THE_END && !sim.Outcome(); ++more) sim.RunTick();
  return 0;
}

}  // namespace

int RunNetPlay(const NET_PLAY_OPTIONS& options) {
  if (options.players < 1 || options.players > LOBBY_TABLE::SLOTS)
    return Fail("a network game has 1 to " + std::to_string(LOBBY_TABLE::SLOTS) + " players");
  ApplySettings(options);
  std::string error;
  std::unique_ptr<SYS_NET_DPLAY> net = options.host ? HostGame(options, error) : JoinGame(options, error);
  if (!net) return Fail(error);
  SIM_WORLD sim;
  if (ResumesSavedGame() && !TransferSavedGame(*net, options, error)) return Fail(error);
  if (!StartWorld(sim, net->OwnPlayerId(), error)) return Fail(error);
  HandNetworkSessionToGame(net.release());
  if (!StartNetworkGame()) return Fail("the network game does not start");
  if (ResumesSavedGame()) {
    std::printf("resumed at tick %u %llu\n", g_session.tick, static_cast<unsigned long long>(WorldChecksum()));
    std::fflush(stdout);
  }
  const int result = PlayTicks(sim, options);
  EndNetworkGame();
  sim.Stop();
  return result;
}
