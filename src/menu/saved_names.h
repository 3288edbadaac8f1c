#pragma once
// The names of the ten savegame slots as the load screen shows them: from
// "data\save\saves.dat" (ten names of 120 bytes), or the default texts when the file is
// missing or empty. Every name comes back terminated inside its 120 bytes and zero-filled
// behind its end, whatever the file holds; a short file gives empty names for the slots it
// does not reach.
#include <cstdint>

constexpr int SAVE_NAME_SLOTS = 10;
constexpr int SAVE_NAME_SIZE = 120;

struct MENU_SAVE_NAMES {
  char names[SAVE_NAME_SLOTS][SAVE_NAME_SIZE];
};

// `emptySlot` names slots 0-8 and `autosaveSlot` slot 9 when there is no file (either may
// be null: the name is then empty).
void ReadSaveNames(MENU_SAVE_NAMES& out, const char* emptySlot, const char* autosaveSlot);
