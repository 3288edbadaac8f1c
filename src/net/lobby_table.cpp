/*
 * Defines this machine's lobby table, zeroed, so no slot starts taken.
 */
#include "net/lobby_table.h"

LOBBY_TABLE g_lobbyTable{};
