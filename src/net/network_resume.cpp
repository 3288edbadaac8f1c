/*
 * Loads the saved game over the running session, then puts the session's own start values back
 * around the saved ones. Two copies make this possible: `started` holds the session record and
 * startMessages the message store while LoadGameFile overwrites the globals.
 */
#include "net/network_resume.h"

#include <cstring>
#include <memory>

#include "ingame/message_store.h"
#include "session/game_session.h"
#include "session/savegame.h"
#include "session/session_view.h"

int ResumeNetworkGame(const char* tempName, const LOBBY_TABLE& lobby, int32_t ownId, std::string& error) {
  const uint8_t own = lobby.FindLastSlotOfPlayer(ownId);
  if (own == LOBBY_TABLE::NO_SLOT) {
    error = "this machine holds no slot of the lobby";
    return 0;
  }
  // The load replaces the whole session record and the message store; keep what the start
  // made of them.
  auto started = std::make_unique<GAME_SESSION>();
  std::memcpy(static_cast<void*>(started.get()), &g_session, sizeof(GAME_SESSION));
  MESSAGE_STORE startMessages;
  startMessages.Swap(g_messageStore);
  const SAVEGAME_LOAD loaded = LoadGameFile(tempName, error);
  // Swapped back before the result is looked at, so the start's messages return after a failed
  // load too.
  g_messageStore.Swap(startMessages);
  if (loaded != SAVEGAME_LOAD::LOADED) {
    if (loaded == SAVEGAME_LOAD::MISSING) error = "the transferred game is missing or empty";
    return 0;
  }
  started->tick = g_session.tick;
  started->playerCount = g_session.playerCount;
  std::memcpy(static_cast<void*>(started->players), g_session.players, sizeof started->players);
  started->ownPlayer = own;
  // Of the loaded session record only the tick, the player count and the player records survive
  // this copy; viewX and viewY below are therefore the start's.
  std::memcpy(static_cast<void*>(&g_session), started.get(), sizeof(GAME_SESSION));
  SetSessionViewPosition(g_session.viewX, g_session.viewY);
  return 1;
}
