#include "menu/saved_names.h"

#include <cstring>

#include "sys/sys_file.h"

namespace {

// Copies at most SAVE_NAME_SIZE - 1 characters; the rest of the slot is zero.
void CopyName(char* slot, const char* text) {
  std::memset(slot, 0, SAVE_NAME_SIZE);
  if (text) std::strncpy(slot, text, SAVE_NAME_SIZE - 1);
}

}  // namespace

void ReadSaveNames(MENU_SAVE_NAMES& out, const char* emptySlot, const char* autosaveSlot) {
  std::memset(&out, 0, sizeof out);
  SYS_FILE file;
  if (file.OpenExisting("data\\save\\saves.dat") && file.Size() != 0) {
    file.ReadSome(out.names, sizeof out.names);  // what a short file lacks stays zero
    for (auto& name : out.names) {
      // A name that fills its slot is cut to leave room for the terminator; the bytes
      // behind the end are cleared, so no stale characters travel with it.
      name[SAVE_NAME_SIZE - 1] = 0;
      const size_t length = std::strlen(name);
      std::memset(name + length, 0, SAVE_NAME_SIZE - length);
    }
    return;
  }
  for (int slot = 0; slot < SAVE_NAME_SLOTS; ++slot)
    CopyName(out.names[slot], slot == SAVE_NAME_SLOTS - 1 ? autosaveSlot : emptySlot);
}
