#pragma once
// Shell-wide state: plain globals owned by the shell.
#include <cstdint>

// 0 while the main menu runs, 1 while a game runs, 2 between the two.
enum : uint8_t { GAME_PHASE_MENU = 0, GAME_PHASE_GAME = 1, GAME_PHASE_BETWEEN = 2 };
extern uint8_t g_gamePhase;
// Non-zero while a single-player game is paused (F12). Only GameFrame clears it.
extern int32_t g_paused;
// Passed to each new menu: 6 for the first menu of a run, then how the last game ended
// (1 lost or left, 2 won).
extern uint8_t g_menuEntryCode;
// Size of the screen-edge scroll zones, set to 18 x 18 whenever a game is entered.
extern uint16_t g_scrollZoneWidth;
extern uint16_t g_scrollZoneHeight;
