/*
 * Joins the menu's network session to the running game and takes it down again. The session waits
 * in g_handedOver until StartNetworkGame moves it into a NETWORK_GAME, builds the link and the
 * lockstep exchange on it, and publishes the whole as g_game. RunNetworkMission then reads a new
 * game's map script, with the lobby reduced to what the script needs. The query functions at the
 * end answer false or null, and the waits return at once, while g_game is null.
 */
#include "net/network_game.h"

#include <cstdio>
#include <memory>
#include <string>

#include "ingame/message_store.h"
#include "net/lockstep.h"
#include "net/lobby_table.h"
#include "net/net_session_link.h"
#include "net/network_resume.h"
#include "net/savegame_transfer.h"
#include "net/sys_net_dplay.h"
#include "platform/platform_events.h"
#include "session/game_session.h"
#include "session/mission_start.h"
#include "session/session_resources.h"
#include "sys/sys_clock.h"
#include "text/text_library.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint16_t TEXT_ALLIANCE_PAGE = 301;
constexpr uint16_t TEXT_CHAT_PAGE = 299;

SYS_NET_DPLAY* g_handedOver = nullptr;

// The order of the members matters: they are destroyed from the last to the first, so the exchange
// goes before the link it uses, and the link before the session object.
struct NETWORK_GAME {
  std::unique_ptr<SYS_NET_DPLAY> net;
  std::unique_ptr<NET_SESSION_LINK> link;
  std::unique_ptr<LOCKSTEP> lockstep;
};
NETWORK_GAME* g_game = nullptr;

void AddPage(uint16_t text, uint8_t kind) {
  const char* page = g_gameText ? g_gameText->GetText(text) : nullptr;
  if (page) g_messageStore.Add(page, kind);
}

}  // namespace

MISSION_LOBBY MissionLobbyOf(const LOBBY_TABLE& table, uint8_t ownSlot) {
  MISSION_LOBBY lobby;
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    lobby.taken[k] = table.slots[k].taken != 0;
    lobby.own[k] = k == ownSlot;
    lobby.startPosition[k] = table.slots[k].startPosition;
  }
  lobby.wareOption = table.wareOption;
  lobby.positionOption = table.positionOption;
  return lobby;
}

bool RunNetworkMission(std::string& error) {
  if (g_lobbyTable.chosenMap >= LOBBY_TABLE::FIRST_SAVED_GAME_MAP) return true;
  const MISSION_LOBBY lobby = MissionLobbyOf(g_lobbyTable, g_session.ownPlayer);
  const std::string script = NetworkMissionFileName(static_cast<int32_t>(g_lobbyTable.chosenMap));
  if (!g_game) return RunMissionScript(script, error, &lobby);
  // The script's map keyword builds a new world, and with it a new command queue, while the
  // exchange already runs.
  bool ran = false;
  // g_commands is read only after the script has run, so the exchange goes on with the new world's
  // queue and not with the one the script replaced.
  g_game->lockstep->RebuildWorld([&] {
    ran = RunMissionScript(script, error, &lobby);
    return g_commands;
  });
  return ran;
}

void HandNetworkSessionToGame(SYS_NET_DPLAY* net) {
  delete g_handedOver;  // one that no game took
  g_handedOver = net;
}

int StartNetworkGame() {
  EndNetworkGame();
  // A start refused here leaves the session in g_handedOver, while the failures further down
  // destroy it together with `game`.
  if (!g_handedOver || !g_commands) return 0;
  auto game = std::make_unique<NETWORK_GAME>();
  game->net.reset(g_handedOver);
  g_handedOver = nullptr;
  game->link = std::make_unique<NET_SESSION_LINK>(game->net.get());
  const int32_t ownId = game->link->OwnId();
  g_session.netObject = 1;
  // Chosen map 0 is mission 1, map 4 is mission 5.
  g_session.mission = static_cast<uint8_t>(g_lobbyTable.chosenMap + 1);
  uint32_t startTick = 0;
  if (g_lobbyTable.chosenMap >= LOBBY_TABLE::FIRST_SAVED_GAME_MAP) {
    std::string error;
    if (!ResumeNetworkGame(SAVEGAME_TRANSFER::TEMP_SAVEGAME, g_lobbyTable, ownId, error)) {
      std::fprintf(stderr, "The saved network game cannot start: %s.\n", error.c_str());
      g_session.netObject = 0;
      return 0;
    }
    // The resume has just put the saved tick into the session, and the exchange must count on from
    // there; a new game begins at 0.
    startTick = g_session.tick;
  } else {
    const uint8_t own = g_lobbyTable.FindSlotOfPlayer(ownId);
    if (own == LOBBY_TABLE::NO_SLOT) {
      std::fprintf(stderr, "The network game cannot start: this machine holds no slot.\n");
      g_session.netObject = 0;
      return 0;
    }
    g_session.ownPlayer = own;
  }
  LOCKSTEP::MACHINE machine;
  machine.session = &g_session;
  machine.queue = g_commands;
  machine.lobby = &g_lobbyTable;
  machine.link = game->link.get();
  machine.hostEndRequest = &g_hostEndRequest;
  machine.hostEndPending = &g_hostEndPending;
  game->lockstep = std::make_unique<LOCKSTEP>(machine);
  game->lockstep->Begin(startTick);
  // Published before the worker starts, because EndNetworkGame works on g_game and must be able to
  // undo everything when StartWorker fails.
  g_game = game.release();
  if (!g_game->lockstep->StartWorker()) {
    EndNetworkGame();
    return 0;
  }
  AddPage(TEXT_ALLIANCE_PAGE, MESSAGE_STORE::KIND_ALLIANCE_PAGE);
  AddPage(TEXT_CHAT_PAGE, MESSAGE_STORE::KIND_CHAT_PAGE);
  WorldRefreshMessageIcons();
  return 1;
}

void EndNetworkGame() {
  if (!g_game) return;
  // The worker ends first; the exchange, the link and the session object after it.
  g_game->lockstep->StopWorker();
  delete g_game;
  g_game = nullptr;
  g_session.netObject = 0;
}

LOCKSTEP* NetworkLockstep() { return g_game ? g_game->lockstep.get() : nullptr; }

void NetworkLockstepWait() {
  if (g_game) g_game->lockstep->Wait();
}

bool NetworkGameIsHost() { return g_game && g_game->lockstep->IsHost(); }

bool NetworkQuitRequested() { return g_game && g_game->lockstep->QuitRequested(); }

void WaitWhileNetworkNoticeShows() {
  while (g_game && g_game->lockstep->NoticeShowing()) {
    PlatformServiceWait();
    Sleep(1);
  }
}
