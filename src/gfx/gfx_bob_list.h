#pragma once
// GFX_BOB_LIST: a numbered pack of sprites, read from a ".rx" file: the GUI pack
// "data\gfx\res\gui.rx", the map packs (trees, units, houses) and the menu's packs.
// Slots may be empty. The pack owns its sprites and the slot array.
//
// ".rx" file (little-endian):
//   0           i32   count: number of slots
//   4           count presence bytes, one per slot (written 1 or 0; non-zero reads as present)
//   4 + count   one sprite record (GFX_BOB) per present slot, in slot order
#include <cstdint>

class GFX_BOB;
class SYS_FILE;

class GFX_BOB_LIST {
 public:
  GFX_BOB** bobs = nullptr;  // `count` slots, null = empty (MemAlloc'd array, sprites by new)
  int32_t count = 0;

  GFX_BOB_LIST() = default;
  ~GFX_BOB_LIST() { Release(); }
  GFX_BOB_LIST(const GFX_BOB_LIST&) = delete;
  GFX_BOB_LIST& operator=(const GFX_BOB_LIST&) = delete;

  // Releases the pack and makes `slots` empty slots; 0 when that cannot be allocated.
  int Allocate(int32_t slots);
  // Opens an existing file, reads it and closes it; 0 when it is missing or malformed.
  int LoadFile(const char* name);
  // Reads a pack. A count or a sprite record that does not fit the bytes left in the file,
  // or a file that ends early, is refused: the pack is then empty and the result 0.
  int Read(SYS_FILE* file);
  // Writes count, presence bytes and sprite records; 0 when any write fails.
  int Write(SYS_FILE* file) const;
  // The sprite of a slot, or null for an empty slot or an index outside the pack.
  GFX_BOB* Get(int32_t index) const;
  // Copies the sprite (pixels and offsets) into an empty slot; 0 when the index lies outside
  // the pack, the slot is taken or the copy cannot be allocated.
  int Put(int32_t index, const GFX_BOB* sprite);
  // Deletes every sprite and the slot array.
  void Release();
  // Release, then Read.
  int Reload(SYS_FILE* file);
};
