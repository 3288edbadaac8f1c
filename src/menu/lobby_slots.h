#pragma once
// The lobby table's slot rules, as the host applies them: who holds which slot, which slots
// the chosen map opens, the start button's condition and the random start positions. Pure
// operations on a LOBBY_TABLE; names and texts come in from the caller, so the room and the
// tests share them.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "net/lobby_table.h"
#include "session/game_session.h"

// The texts a slot shows when nobody holds it.
struct LOBBY_SLOT_TEXTS {
  const char* free = "";    // an open slot nobody holds
  const char* closed = "";  // a slot the map has no position for
};

// The name of a slot's holder, at most 24 characters, always terminated.
void SetSlotName(LOBBY_SLOT& slot, const char* name);
// Nobody holds the slot any more (taken 0, host flag 0, id -1, the free text).
void FreeSlot(LOBBY_SLOT& slot, const LOBBY_SLOT_TEXTS& texts);

// The host's table on entering the room: map 0, ware option 1, position option 0, every slot
// free (the open flags, start positions and the player count keep their values).
void ResetLobbyTable(LOBBY_TABLE& table, const LOBBY_SLOT_TEXTS& texts);

// The result of a slot click or request.
enum class SLOT_CHANGE { NONE, TAKEN, FREED };

// Slot `slot` for player `playerId` (the host's own id is `hostId`): a slot another player
// holds stays as it is; the player's own slot is freed; an open slot is taken, and any other
// slot the player held is freed in the same step. A closed slot, a slot of 6 or more, or a
// player id of -1 changes nothing.
SLOT_CHANGE AssignLobbySlot(LOBBY_TABLE& table, int32_t playerId, uint16_t slot, int32_t hostId, const char* name,
                            const LOBBY_SLOT_TEXTS& texts);

// Frees every taken slot whose holder `isPresent` denies; the number freed.
int FreeDepartedSlots(LOBBY_TABLE& table, const std::function<bool(int32_t playerId)>& isPresent,
                      const LOBBY_SLOT_TEXTS& texts);

// The chosen mission's player count opens its first slots (at most six); the others close
// and lose their holders. A count of -1 (none in the script) counts as 1.
void OpenSlotsForPlayerCount(LOBBY_TABLE& table, int32_t playerCount, const LOBBY_SLOT_TEXTS& texts);

// A saved network game's slots from its 8800-byte session record: the player count, and the
// slots of its active players open, every other slot closed. Holders of slots that stay open
// keep them; those of slots that close lose them, so no slot is ever taken without a holder.
// 0 (and the table unchanged) when the record is too short.
int OpenSlotsForSavedGame(LOBBY_TABLE& table, const uint8_t* record, uint32_t size, const LOBBY_SLOT_TEXTS& texts);

// More than one slot is both taken and open, and one of them is the host's own.
bool LobbyStartAllowed(const LOBBY_TABLE& table, int32_t hostId);

// Distinct start positions below the map's player count (at most six) for the taken slots,
// in slot order, drawn with `draw` (which returns any non-negative number). Slots for which
// the map has no position left keep their own index.
void ChooseLobbyStartPositions(LOBBY_TABLE& table, const std::function<int()>& draw);

// Offsets in a saved session record: the stored GAME_SESSION image at the savegame's start.
constexpr uint32_t SAVED_RECORD_SIZE = sizeof(GAME_SESSION);
constexpr uint32_t SAVED_PLAYER_COUNT = offsetof(GAME_SESSION, playerCount);
constexpr uint32_t SAVED_PLAYER_RECORDS = offsetof(GAME_SESSION, players);
constexpr uint32_t SAVED_PLAYER_RECORD_SIZE = sizeof(GAME_PLAYER);
