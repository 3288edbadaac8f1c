#pragma once
// The network game of this machine: the menu hands its session object over, the session
// start builds the exchange on it (g_session, the world's command queue, the lobby table)
// and starts the worker thread; the session end stops the worker and only then deletes the
// exchange and the session object.
#include <cstdint>
#include <string>

#include "session/mission_lobby.h"

class SYS_NET_DPLAY;
class LOCKSTEP;
struct LOBBY_TABLE;

// The menu's session object passes to the next network game, which owns it from now on.
void HandNetworkSessionToGame(SYS_NET_DPLAY* net);

// Inside GAME_SESSION::Start of a network game, after the world exists: mission number,
// own player, the resumed game from "data\save\temp.sav" (chosen map 50 and above), the
// exchange and its worker, the chat and alliance pages. 0 when the game cannot start.
int StartNetworkGame();
// What a network map's script reads of the lobby table: the taken slots with their start
// positions, the slot of this machine and the ware and position options.
MISSION_LOBBY MissionLobbyOf(const LOBBY_TABLE& table, uint8_t ownSlot);
// After the session start of a network game: a new game (chosen map below 50) reads the
// network map "data\mission\mmission%d.dat" of the chosen map for the lobby's players; a
// resumed game was read by the start already. False with the reason when the script fails.
bool RunNetworkMission(std::string& error);

// Inside GAME_SESSION::End: stops the worker, deletes the exchange and the session object.
void EndNetworkGame();

// The running exchange, or null.
LOCKSTEP* NetworkLockstep();
// Main thread, at step 8 of a network game's tick: the lockstep wait.
void NetworkLockstepWait();
bool NetworkGameIsHost();
// The player gave up in the lag notice: the frame leaves the game.
bool NetworkQuitRequested();
// While the worker shows a notice, the main thread keeps off the display and the input: it
// only keeps the window alive and shows the worker's frames.
void WaitWhileNetworkNoticeShows();
