/*
 * Edits a caller's LOBBY_TABLE in place and keeps no state of its own. Choosing a map sets the
 * open flags and the player count, slot requests then fill open slots, and the start check and the
 * position draw read the result. A slot is taken only while open, and closing it also frees it, so
 * these functions leave no holder in a closed slot.
 */
#include "menu/lobby_slots.h"

#include <cstring>

void SetSlotName(LOBBY_SLOT& slot, const char* name) {
  // Zeroing first ends a name that fills all NAME_CHARS, where strncpy adds no terminator. It also
  // means `name` must not point at this slot's own text.
  std::memset(slot.name, 0, sizeof slot.name);
  if (name) std::strncpy(slot.name, name, LOBBY_SLOT::NAME_CHARS);
}

void FreeSlot(LOBBY_SLOT& slot, const LOBBY_SLOT_TEXTS& texts) {
  slot.taken = 0;
  slot.host = 0;
  slot.playerId = -1;
  SetSlotName(slot, texts.free);
}

namespace {

void CloseSlot(LOBBY_SLOT& slot, const LOBBY_SLOT_TEXTS& texts) {
  FreeSlot(slot, texts);
  slot.open = 0;
  // Must follow FreeSlot, which has just written the free text.
  SetSlotName(slot, texts.closed);
}

}  // namespace

void ResetLobbyTable(LOBBY_TABLE& table, const LOBBY_SLOT_TEXTS& texts) {
  table.chosenMap = 0;
  table.wareOption = 1;
  table.positionOption = 0;
  for (uint8_t k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    FreeSlot(table.slots[k], texts);
    // FreeSlot leaves the index alone, so it is set here.
    table.slots[k].index = k;
  }
}

SLOT_CHANGE AssignLobbySlot(LOBBY_TABLE& table, int32_t playerId, uint16_t slot, int32_t hostId, const char* name,
                            const LOBBY_SLOT_TEXTS& texts) {
  // -1 marks a slot without a holder, so it cannot serve as a player id.
  if (slot >= LOBBY_TABLE::SLOTS || playerId == -1) return SLOT_CHANGE::NONE;
  LOBBY_SLOT& target = table.slots[slot];
  if (target.taken) {
    if (target.playerId != playerId) return SLOT_CHANGE::NONE;
    FreeSlot(target, texts);
    return SLOT_CHANGE::FREED;
  }
  if (!target.open) return SLOT_CHANGE::NONE;
  // Runs only after every refusal, so a rejected request leaves the player's old slot intact. If
  // player 7 holds slot 1 and asks for open slot 3, slot 1 is freed and slot 3 taken. `name` must
  // come from outside the table, as this loop can overwrite the old slot's text.
  for (LOBBY_SLOT& other : table.slots)
    if (other.taken && other.playerId == playerId) FreeSlot(other, texts);
  target.taken = 1;
  target.playerId = playerId;
  target.index = static_cast<uint8_t>(slot);
  target.host = playerId == hostId ? 1 : 0;
  SetSlotName(target, name);
  return SLOT_CHANGE::TAKEN;
}

int FreeDepartedSlots(LOBBY_TABLE& table, const std::function<bool(int32_t playerId)>& isPresent,
                      const LOBBY_SLOT_TEXTS& texts) {
  int freed = 0;
  for (LOBBY_SLOT& slot : table.slots)
    if (slot.taken && !isPresent(slot.playerId)) {
      FreeSlot(slot, texts);
      ++freed;
    }
  return freed;
}

void OpenSlotsForPlayerCount(LOBBY_TABLE& table, int32_t playerCount, const LOBBY_SLOT_TEXTS& texts) {
  if (playerCount < 1) playerCount = 1;
  // The field is one byte: a count of 300 is stored as 255 instead of wrapping to 44.
  table.mapPlayerCount = static_cast<uint8_t>(playerCount > 255 ? 255 : playerCount);
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    LOBBY_SLOT& slot = table.slots[k];
    if (k < playerCount) {
      slot.open = 1;
      // Rewrites the text of a slot that may have been closed before; a holder keeps the slot.
      if (!slot.taken) FreeSlot(slot, texts);
    } else {
      CloseSlot(slot, texts);
    }
  }
}

int OpenSlotsForSavedGame(LOBBY_TABLE& table, const uint8_t* record, uint32_t size, const LOBBY_SLOT_TEXTS& texts) {
  if (!record || size < SAVED_RECORD_SIZE) return 0;
  table.mapPlayerCount = record[SAVED_PLAYER_COUNT];
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    int32_t active;
    // The active flag is the first four bytes of each player record, copied because the byte
    // buffer promises no alignment. Open slots can have gaps here: players 0 and 3 active open
    // just slots 0 and 3.
    std::memcpy(&active, record + SAVED_PLAYER_RECORDS + SAVED_PLAYER_RECORD_SIZE * k, sizeof active);
    LOBBY_SLOT& slot = table.slots[k];
    if (active) {
      slot.open = 1;
      if (!slot.taken) FreeSlot(slot, texts);
    } else {
      CloseSlot(slot, texts);
    }
  }
  return 1;
}

bool LobbyStartAllowed(const LOBBY_TABLE& table, int32_t hostId) {
  int ready = 0;
  bool hostIn = false;
  for (const LOBBY_SLOT& slot : table.slots) {
    if (!slot.taken || !slot.open) continue;
    ++ready;
    if (slot.host && slot.playerId == hostId) hostIn = true;
  }
  return ready > 1 && hostIn;
}

void ChooseLobbyStartPositions(LOBBY_TABLE& table, const std::function<int()>& draw) {
  int count = table.mapPlayerCount < LOBBY_TABLE::SLOTS ? table.mapPlayerCount : LOBBY_TABLE::SLOTS;
  uint8_t pool[LOBBY_TABLE::SLOTS];
  for (int i = 0; i < count; ++i) pool[i] = static_cast<uint8_t>(i);
  // Each draw takes one of the positions still left, so the loop always ends, whatever the
  // map's count.
  for (uint8_t k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    LOBBY_SLOT& slot = table.slots[k];
    if (!slot.taken) continue;
    if (count == 0) {
      slot.startPosition = k;
      continue;
    }
    // The unsigned casts keep the index in range even for a negative draw. With three positions, a
    // draw of 4 gives r = 1 and position 1; the last entry, 2, then moves into the gap, leaving 0
    // and 2.
    const int r = static_cast<int>(static_cast<unsigned>(draw()) % static_cast<unsigned>(count));
    slot.startPosition = pool[r];
    pool[r] = pool[--count];
  }
}
