#pragma once
// LOBBY_TABLE: the 403-byte lobby record of six 66-byte slots, the chosen map and the two
// game options. The host owns it and broadcasts it raw; every other machine holds a copy.
// The game reads it for its own slot, the players and the start positions, and the
// new-host message of a running game carries it.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct LOBBY_SLOT {
  static constexpr size_t NAME_SIZE = 44;
  static constexpr size_t NAME_CHARS = 24;  // characters copied in; the rest stays zero

  int32_t taken;        // a player holds the slot
  int32_t host;         // the holder is the host
  char name[NAME_SIZE]; // always zero-terminated
  uint8_t index;        // the slot's own index 0-5
  int32_t playerId;     // the holder's session id; -1 none
  int32_t open;         // the chosen map has a player position for this slot
  int32_t reserved;
  uint8_t startPosition;
};

struct LOBBY_TABLE {
  static constexpr int SLOTS = 6;
  static constexpr uint8_t NO_SLOT = 255;
  static constexpr uint32_t FIRST_SAVED_GAME_MAP = 50;  // maps 50 + n resume saved game n

  LOBBY_SLOT slots[SLOTS];
  uint32_t chosenMap;
  uint8_t wareOption;
  uint8_t positionOption;
  uint8_t mapPlayerCount;

  // The first taken slot whose holder is `playerId`, or NO_SLOT.
  uint8_t FindSlotOfPlayer(int32_t playerId) const {
    for (uint8_t k = 0; k < SLOTS; ++k)
      if (slots[k].taken && slots[k].playerId == playerId) return k;
    return NO_SLOT;
  }
  // The highest taken slot whose holder is `playerId` (a resumed game's own player), or NO_SLOT.
  uint8_t FindLastSlotOfPlayer(int32_t playerId) const {
    uint8_t found = NO_SLOT;
    for (uint8_t k = 0; k < SLOTS; ++k)
      if (slots[k].taken && slots[k].playerId == playerId) found = k;
    return found;
  }
  // Makes a table that came from outside safe to read: names terminated, indexes, options
  // and counts within their ranges.
  void Sanitise() {
    for (uint8_t k = 0; k < SLOTS; ++k) {
      slots[k].name[LOBBY_SLOT::NAME_SIZE - 1] = '\0';
      slots[k].index = k;
      if (slots[k].startPosition >= SLOTS) slots[k].startPosition = k;
    }
    if (wareOption > 2) wareOption = 2;
    if (positionOption > 1) positionOption = 1;
    if (mapPlayerCount > SLOTS) mapPlayerCount = SLOTS;
  }
};
#pragma pack(pop)
static_assert(sizeof(LOBBY_SLOT) == 66);
static_assert(offsetof(LOBBY_SLOT, name) == 8);
static_assert(offsetof(LOBBY_SLOT, index) == 52);
static_assert(offsetof(LOBBY_SLOT, playerId) == 53);
static_assert(offsetof(LOBBY_SLOT, open) == 57);
static_assert(offsetof(LOBBY_SLOT, startPosition) == 65);
static_assert(sizeof(LOBBY_TABLE) == 403);
static_assert(offsetof(LOBBY_TABLE, chosenMap) == 396);
static_assert(offsetof(LOBBY_TABLE, wareOption) == 400);
static_assert(offsetof(LOBBY_TABLE, mapPlayerCount) == 402);

// The lobby table of this machine (the lobby fills it; the game reads it).
extern LOBBY_TABLE g_lobbyTable;
