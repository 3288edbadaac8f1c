#pragma once
// The network game of this machine: the menu hands its session object over, the session
// start builds the exchange on it (g_session, the world's command queue, the lobby table)
// and starts the worker thread; the session end stops the worker and only then deletes the
// exchange and the session object.
#include <cstdint>

class SYS_NET_DPLAY;
class LOCKSTEP;

// The menu's session object passes to the next network game, which owns it from now on.
void HandNetworkSessionToGame(SYS_NET_DPLAY* net);

// Inside GAME_SESSION::Start of a network game, after the world exists: mission number,
// own player, the resumed game from "data\save\temp.sav" (chosen map 50 and above), the
// exchange and its worker, the chat and alliance pages. 0 when the game cannot start.
int StartNetworkGame();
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
