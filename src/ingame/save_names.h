#pragma once
// SAVE_NAMES: the names of the ten savegame slots as the game menu lists them, and their
// file: "data\save\saves.dat" for single-player games, "data\save\savesm.dat" while a
// network game runs. The file is the 1200-byte image of the record below (ten names of 120
// bytes, each zero-terminated inside its field, no header).
//
// A missing, empty or short file gives the default names for every slot it does not hold
// ("- empty -" style texts 202 for slots 0-8 and 203 for the autosave slot 9), and every
// name read is cut to 119 characters, so a damaged file never yields an unterminated name.
// The file is written in one step (a failed write keeps the old names).
#include <cstddef>
#include <cstdint>

#include "session/game_time.h"

#pragma pack(push, 1)
struct SAVE_NAMES {
  static constexpr int SLOTS = 10;
  static constexpr int NAME_SIZE = 120;
  static constexpr uint8_t AUTOSAVE_SLOT = 9;
  static constexpr const char* SINGLE_FILE = "data\\save\\saves.dat";
  static constexpr const char* NETWORK_FILE = "data\\save\\savesm.dat";

  char names[SLOTS][NAME_SIZE];

  // Slots 0-8 := text 202, slot 9 := text 203.
  void Reset();
  // Sets one slot's name (cut to 119 characters); a slot outside 0-9 is ignored.
  void Set(int slot, const char* name);
  // The slot's name; "" for a slot outside 0-9.
  const char* Get(int slot) const;

  // Reset, then the names the file holds over them, each terminated in its field. 1 when
  // the file exists and is not empty. Reading never creates the file.
  int ReadFile(const char* fileName);
  // Writes the 1200 bytes as the whole file (its folder is made when missing); 1 on success.
  int WriteFile(const char* fileName) const;

  // The file of the mode: network games keep their own names.
  static const char* FileName(bool network);
  // The name a save gives its slot: text 205 (text 206 in a network game) formatted with
  // the mission number, the hours and the minutes of the game time (one tick is 100 ms).
  static void FormatSlotName(char (&out)[NAME_SIZE], bool network, uint8_t mission, uint32_t tick);
};
#pragma pack(pop)
static_assert(sizeof(SAVE_NAMES) == 1200);
static_assert(offsetof(SAVE_NAMES, names[9]) == 1080);
