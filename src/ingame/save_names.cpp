#include "ingame/save_names.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ingame/ggui_resources.h"
#include "sys/atomic_file.h"
#include "sys/file_path.h"
#include "sys/sys_file.h"
#include "text/text_format.h"

namespace {

constexpr uint16_t kTextEmptySlot = 202;
constexpr uint16_t kTextAutosaveSlot = 203;
constexpr uint16_t kTextSingleSlotName = 205;
constexpr uint16_t kTextNetworkSlotName = 206;
// Used when the text library has no format.
constexpr const char* kFallbackSlotName = "%d, %d:%2.2d h";

// At most 119 characters, the rest of the field zero (the file holds no stray bytes).
void CopyName(char (&field)[SAVE_NAMES::NAME_SIZE], const char* name) {
  const size_t length = name ? strnlen(name, SAVE_NAMES::NAME_SIZE - 1) : 0;
  if (length) std::memmove(field, name, length);
  std::memset(field + length, 0, SAVE_NAMES::NAME_SIZE - length);
}

void MakeFolderOf(const char* fileName) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(ResolveGamePath(fileName)).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
}

}  // namespace

void SAVE_NAMES::Reset() {
  for (int slot = 0; slot < SLOTS; ++slot)
    CopyName(names[slot], GetText(slot == AUTOSAVE_SLOT ? kTextAutosaveSlot : kTextEmptySlot));
}

void SAVE_NAMES::Set(int slot, const char* name) {
  if (slot >= 0 && slot < SLOTS) CopyName(names[slot], name);
}

const char* SAVE_NAMES::Get(int slot) const { return slot >= 0 && slot < SLOTS ? names[slot] : ""; }

int SAVE_NAMES::ReadFile(const char* fileName) {
  Reset();
  SYS_FILE file;
  if (!file.OpenExisting(fileName) || file.Size() == 0) return 0;
  // Only whole names count: a name cut by the end of the file keeps its default.
  char image[SLOTS][NAME_SIZE];
  const size_t read = file.ReadSome(image, sizeof image);
  for (size_t slot = 0; slot < read / NAME_SIZE; ++slot) {
    image[slot][NAME_SIZE - 1] = 0;
    CopyName(names[slot], image[slot]);
  }
  return 1;
}

int SAVE_NAMES::WriteFile(const char* fileName) const {
  MakeFolderOf(fileName);
  return WriteFileAtomically(fileName, names, sizeof names);
}

const char* SAVE_NAMES::FileName(bool network) { return network ? NETWORK_FILE : SINGLE_FILE; }

void SAVE_NAMES::FormatSlotName(char (&out)[NAME_SIZE], bool network, uint8_t mission, uint32_t tick) {
  const char* format = GetText(network ? kTextNetworkSlotName : kTextSingleSlotName);
  if (!format || !*format) format = kFallbackSlotName;
  const int32_t hours = static_cast<int32_t>(tick / TICKS_PER_HOUR);
  const int32_t minutes = static_cast<int32_t>((tick % TICKS_PER_HOUR) / TICKS_PER_MINUTE);
  // The format comes from a data file: only its known placeholders are filled.
  FormatText(out, sizeof out, format, {static_cast<int32_t>(mission), hours, minutes});
}
