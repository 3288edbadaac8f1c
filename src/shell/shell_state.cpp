/*
 * Defines the shell's shared state as it stands before the first menu.
 */
#include "shell/shell_state.h"

uint8_t g_gamePhase = GAME_PHASE_BETWEEN;
int32_t g_paused = 0;
uint8_t g_menuEntryCode = 6;
uint16_t g_scrollZoneWidth = 18;
uint16_t g_scrollZoneHeight = 18;
