// The tile masks of the GUI sprite pack: pictures the simulation reads as sets of tiles, one
// pixel per tile, non-zero where the tile belongs to the set.
//   411-419  sector masks: the tiles a tower or a ranged group watches, in orientation
//            0..7 (north, then clockwise) a quarter of a disc ahead of the watcher, in 8 a
//            whole disc around it;
//   420-435  reveal masks of radius 1..16: the disc of tiles a house or unit explores.
// They are added to "data\gfx\res\gui.rx" after the GUI pictures were written.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "generator.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "sys/sys_file.h"

namespace {

constexpr int SECTOR_FIRST = 411;
constexpr int SECTOR_ORIENTATIONS = 9;
constexpr int SECTOR_RADIUS = 10;
constexpr int REVEAL_FIRST = 420;  // radius 1
constexpr int REVEAL_RADII = 16;
constexpr int MASK_COUNT = REVEAL_FIRST + REVEAL_RADII;
constexpr uint8_t MASK_PIXEL = 1;

// Where a mask of one orientation lies: its size, and the tile of its top-left pixel
// relative to the watcher. The simulation places a w x h mask of orientation 0 at
// (x - w/2, y - h), 1 at (x, y - h), 2 at (x, y - h/2), 3 at (x, y), 4 at (x - w/2, y),
// 5 at (x - w, y), 6 at (x - w, y - h/2), 7 at (x - w, y - h) and 8 at (x - w/2, y - h/2);
// the sizes below make each mask reach the radius in its direction.
struct SECTOR_SHAPE {
  int width, height;
  int dx, dy;  // direction of the sector's middle; 0, 0 for the whole disc
};

SECTOR_SHAPE SectorShape(int orientation) {
  const int r = SECTOR_RADIUS, full = 2 * SECTOR_RADIUS + 1;
  switch (orientation) {
    case 0: return {full, r, 0, -1};
    case 1: return {r + 1, r, 1, -1};
    case 2: return {r + 1, full, 1, 0};
    case 3: return {r + 1, r + 1, 1, 1};
    case 4: return {full, r + 1, 0, 1};
    case 5: return {r, r + 1, -1, 1};
    case 6: return {r, full, -1, 0};
    case 7: return {r, r, -1, -1};
    default: return {full, full, 0, 0};
  }
}

// The top-left pixel's tile relative to the watcher, as the simulation places the mask.
void SectorOrigin(int orientation, int w, int h, int& left, int& top) {
  static constexpr int COLUMN[SECTOR_ORIENTATIONS] = {1, 0, 0, 0, 1, 2, 2, 2, 1};  // 0: x, 1: x - w/2, 2: x - w
  static constexpr int ROW[SECTOR_ORIENTATIONS] = {2, 2, 1, 0, 0, 0, 1, 2, 1};
  left = COLUMN[orientation] == 0 ? 0 : COLUMN[orientation] == 1 ? -(w / 2) : -w;
  top = ROW[orientation] == 0 ? 0 : ROW[orientation] == 1 ? -(h / 2) : -h;
}

// A tile (dx, dy) from the watcher lies in the sector when it is within the radius and, for
// the eight directions, at most 45 degrees off the sector's middle (the watcher's own tile
// is never part of a directed sector).
bool InSector(const SECTOR_SHAPE& shape, int dx, int dy) {
  if (dx * dx + dy * dy > SECTOR_RADIUS * SECTOR_RADIUS) return false;
  if (shape.dx == 0 && shape.dy == 0) return true;
  if (dx == 0 && dy == 0) return false;
  const int dot = dx * shape.dx + dy * shape.dy;
  const int lengths = (dx * dx + dy * dy) * (shape.dx * shape.dx + shape.dy * shape.dy);
  return dot > 0 && 2 * dot * dot >= lengths;
}

bool DrawSectorMask(GFX_BOB* sprite, int orientation) {
  const SECTOR_SHAPE shape = SectorShape(orientation);
  int left, top;
  SectorOrigin(orientation, shape.width, shape.height, left, top);
  std::vector<uint8_t> pixels(static_cast<size_t>(shape.width) * shape.height, 0);
  for (int row = 0; row < shape.height; ++row)
    for (int column = 0; column < shape.width; ++column)
      if (InSector(shape, left + column, top + row)) pixels[row * shape.width + column] = MASK_PIXEL;
  return sprite->Create(static_cast<uint16_t>(shape.width), static_cast<uint16_t>(shape.height), pixels.data());
}

// A (2r + 1)-square with the disc of radius r; the simulation centres it on the tile.
bool DrawRevealMask(GFX_BOB* sprite, int radius) {
  const int size = 2 * radius + 1;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size, 0);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column) {
      const int dx = column - radius, dy = row - radius;
      if (dx * dx + dy * dy <= radius * radius) pixels[row * size + column] = MASK_PIXEL;
    }
  return sprite->Create(static_cast<uint16_t>(size), static_cast<uint16_t>(size), pixels.data());
}

// Copies the pictures already in the pack into a pack large enough for the masks.
bool CopyInto(const GFX_BOB_LIST& from, GFX_BOB_LIST& to) {
  if (!to.Allocate(std::max(from.count, MASK_COUNT))) return false;
  for (int32_t i = 0; i < from.count; ++i)
    if (const GFX_BOB* sprite = from.Get(i); sprite && !to.Put(i, sprite)) return false;
  return true;
}

bool PutMask(GFX_BOB_LIST& pack, int number, bool drawn, GFX_BOB& sprite) {
  if (drawn && pack.Put(number, &sprite)) return true;
  std::fprintf(stderr, "mkdata: GUI mask %d failed\n", number);
  return false;
}

bool AddMasksToGuiPack() {
  const char* name = "data\\gfx\\res\\gui.rx";
  GFX_BOB_LIST written, pack;
  if (!written.LoadFile(name) || !CopyInto(written, pack)) return false;
  for (int orientation = 0; orientation < SECTOR_ORIENTATIONS; ++orientation) {
    GFX_BOB sprite;
    if (!PutMask(pack, SECTOR_FIRST + orientation, DrawSectorMask(&sprite, orientation), sprite)) return false;
  }
  for (int radius = 1; radius <= REVEAL_RADII; ++radius) {
    GFX_BOB sprite;
    if (!PutMask(pack, REVEAL_FIRST + radius - 1, DrawRevealMask(&sprite, radius), sprite)) return false;
  }
  SYS_FILE file;
  return file.Open(name) && file.Rewrite() && pack.Write(&file);
}

}  // namespace

// Right after the GUI pictures, whose pack it extends.
MKDATA_GENERATOR("gui masks", 61, AddMasksToGuiPack);
