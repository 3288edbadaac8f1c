#pragma once
// The resumed start of a saved network game: every machine reads the transferred
// "data\save\temp.sav". The start takes the saved tick, player count and player records,
// the computer players' blocks and the world; its own player is the lobby slot that holds
// this machine's session id. The view position and the message store stay as the start made
// them.
#include <cstdint>
#include <string>

#include "net/lobby_table.h"

// 1 when the running session now holds the saved game; 0 with the reason in `error` (the
// running game is then as it was).
int ResumeNetworkGame(const char* tempName, const LOBBY_TABLE& lobby, int32_t ownId, std::string& error);
