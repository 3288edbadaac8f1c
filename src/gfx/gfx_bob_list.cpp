/*
 * Loads, stores and edits a numbered array of optional sprites. Loading empties the pack first,
 * checks the slot count against the bytes left in the file, then reads the presence table and the
 * sprite records behind it. One shrinking byte budget passes from record to record, so no sprite
 * can claim more than remains. A load that fails at any step leaves an empty pack, not the sprites
 * read so far.
 */
#include "gfx/gfx_bob_list.h"

#include <cstring>

#include "gfx/gfx_bob.h"
#include "sys/memory.h"
#include "sys/sys_file.h"

int GFX_BOB_LIST::Allocate(int32_t slots) {
  Release();
  if (slots < 0) return 0;
  bobs = static_cast<GFX_BOB**>(MemAlloc(sizeof(GFX_BOB*) * static_cast<size_t>(slots)));
  if (!bobs) return 0;
  // Release deletes whatever the first count slots hold, so they must be null before count is set.
  for (int32_t i = 0; i < slots; ++i) bobs[i] = nullptr;
  count = slots;
  return 1;
}

int GFX_BOB_LIST::LoadFile(const char* name) {
  SYS_FILE file;
  if (!file.OpenExisting(name)) {
    Release();
    return 0;
  }
  return Read(&file);
}

int GFX_BOB_LIST::Read(SYS_FILE* file) {
  Release();
  const uint32_t size = file->Size(), position = file->Tell();
  uint32_t bytesLeft = size > position ? size - position : 0;
  int32_t slots = 0;
  if (bytesLeft < sizeof slots || !file->Read(&slots, sizeof slots)) return 0;
  bytesLeft -= sizeof slots;
  // Every slot needs its presence byte: a count beyond the file's bytes is malformed.
  if (slots < 0 || static_cast<uint32_t>(slots) > bytesLeft || !Allocate(slots)) return 0;

  uint8_t* present = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(slots)));
  int ok = present && (slots == 0 || file->Read(present, static_cast<size_t>(slots)));
  bytesLeft -= static_cast<uint32_t>(slots);
  for (int32_t i = 0; ok && i < slots; ++i) {
    if (!present[i]) continue;
    bobs[i] = new GFX_BOB;
    // The sprite already sits in its slot, so when this read fails the Release below frees it too.
    ok = bobs[i]->Read(file, &bytesLeft);
  }
  MemFree(present);
  if (!ok) Release();
  return ok;
}

int GFX_BOB_LIST::Write(SYS_FILE* file) const {
  if (!file->Write(&count, sizeof count)) return 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t present = bobs[i] ? 1 : 0;
    if (!file->Write(&present, 1)) return 0;
  }
  // A second pass, because all presence bytes come before the first record.
  for (int32_t i = 0; i < count; ++i)
    if (bobs[i] && !bobs[i]->Write(file)) return 0;
  return 1;
}

GFX_BOB* GFX_BOB_LIST::Get(int32_t index) const {
  if (index < 0 || index >= count) return nullptr;
  return bobs[index];
}

int GFX_BOB_LIST::Put(int32_t index, const GFX_BOB* sprite) {
  if (!sprite || index < 0 || index >= count || bobs[index]) return 0;
  GFX_BOB* copy = new GFX_BOB;
  if (!copy->Create(sprite->width, sprite->height, sprite->pixels)) {
    delete copy;
    return 0;
  }
  copy->xOffset = sprite->xOffset;
  copy->yOffset = sprite->yOffset;
  bobs[index] = copy;
  return 1;
}

void GFX_BOB_LIST::Release() {
  for (int32_t i = 0; i < count; ++i) delete bobs[i];
  MemFree(bobs);
  // Resetting both lets Release run twice in a row, as when Read and then Allocate call it.
  bobs = nullptr;
  count = 0;
}

int GFX_BOB_LIST::Reload(SYS_FILE* file) {
  Release();
  return Read(file);
}
