#pragma once
// Savegame files: the running game written as one file of fixed blocks (the session
// record, one block per computer player, the world, the message store), and read back.
//
// Writing goes through a temporary file that replaces the old one only when every block
// was written. Reading builds a complete second game (session record, computer players,
// world managers, message store) beside the running one and checks every block; only a
// file that passed as a whole replaces the running game. A refused file changes nothing.
#include <cstdint>
#include <string>

// "data\save\game%3.3d.sav" (single-player) or "data\save\gamem%3.3d.sav" (network) for slot 0-9.
std::string SavegameName(uint8_t slot, bool network);

// Writes the running game to the named file; 1 on success, else 0 with the reason in
// `error` (the file keeps its previous content).
int SaveGameFile(const char* name, std::string& error);

enum class SAVEGAME_LOAD { LOADED, MISSING, REFUSED };
// Reads the named savegame and, when all of it is good, makes it the running game.
// MISSING: no such file (or an empty one); REFUSED: `error` says why. In both cases the
// running game is as it was.
SAVEGAME_LOAD LoadGameFile(const char* name, std::string& error);

// What the interface rebuilds once a savegame has replaced the running game: the view and
// minimap for the loaded map size and view position, the side panel for the own player,
// a new mouse command mode, the palette and player colour tables. Installed by the in-game
// interface; without one (headless runs) nothing is rebuilt.
using GAME_LOADED_HOOK = void (*)();
void SetGameLoadedHook(GAME_LOADED_HOOK hook);
