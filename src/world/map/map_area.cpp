#include "world/map/map_area.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sys/rect.h"
#include "sys/sys_file.h"
#include "world/map/map_cursor.h"
#include "world/map/tile_distance.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {
int AreaIsUsed(const void* record) { return static_cast<const MAP_AREA*>(record)->kind != MAP_AREA_FREE; }
void AreaClear(void* record) { static_cast<MAP_AREA*>(record)->kind = MAP_AREA_FREE; }

// The terrain codes of each kind: rock (two groups of five stages), deposits C, A and B.
struct KIND_TERRAIN {
  uint8_t first, last;
};
constexpr KIND_TERRAIN KIND_TERRAINS[AREA_KIND_COUNT] = {{128, 137}, {152, 155}, {144, 147}, {148, 151}};

// Whether a row (or column) of the area's tiles holds the resource, over [from, to).
bool RowHoldsKind(uint8_t kind, int32_t y, int32_t from, int32_t to) {
  for (int32_t x = from; x < to; ++x)
    if (MAP_AREA_LIST::IsKindTerrain(kind, g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->terrain))
      return true;
  return false;
}
bool ColumnHoldsKind(uint8_t kind, int32_t x, int32_t from, int32_t to) {
  for (int32_t y = from; y < to; ++y)
    if (MAP_AREA_LIST::IsKindTerrain(kind, g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->terrain))
      return true;
  return false;
}

// The area's rectangle cut to the tile array (width x height tiles); false when nothing of
// it lies on the map.
bool CutToTiles(MAP_AREA& area, int32_t width, int32_t height) {
  // The record is packed: its fields are read into values, never bound to references.
  const int32_t left = area.left, top = area.top, right = area.right, bottom = area.bottom;
  area.left = std::max(left, 0);
  area.top = std::max(top, 0);
  area.right = std::min(right, width);
  area.bottom = std::min(bottom, height);
  return area.left < area.right && area.top < area.bottom;
}

// The centre the computer player measures an area by, in tile bytes.
uint8_t CentreOf(int32_t from, int32_t to) { return static_cast<uint8_t>(from + std::abs(to - from) / 2); }
}  // namespace

bool MAP_AREA_LIST::IsKindTerrain(uint8_t kind, uint8_t terrain) {
  return kind < AREA_KIND_COUNT && terrain >= KIND_TERRAINS[kind].first && terrain <= KIND_TERRAINS[kind].last;
}

uint8_t MAP_AREA_LIST::ClassifyTile(const MAP_TILE& tile) {
  for (uint8_t kind = 0; kind < AREA_KIND_COUNT; ++kind)
    if (IsKindTerrain(kind, tile.terrain)) return kind;
  return MAP_AREA_FREE;
}

int MAP_AREA_LIST::Init(uint32_t capacity) {
  cursor_ = 0;
  return pool_.Init(capacity, MAP_AREA_RECORD_SIZE, AreaIsUsed, AreaClear);
}

void MAP_AREA_LIST::Release() {
  pool_.Free();
  cursor_ = 0;
}

int MAP_AREA_LIST::Add(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t kind) {
  // Areas lie on a map of at most 256 x 256 tiles; others could not be scanned or grown.
  if (kind >= AREA_KIND_COUNT || left < 0 || top < 0 || right > MAP_MAX_SIZE || bottom > MAP_MAX_SIZE) return -1;
  uint32_t index = pool_.Allocate();
  if (index == RECORD_POOL::NONE) return -1;
  *Get(index) = MAP_AREA{left, top, right, bottom, kind};
  return static_cast<int>(index);
}

void MAP_AREA_LIST::Remove(uint32_t index) { pool_.Release(index); }

int MAP_AREA_LIST::Save(SYS_FILE& file) const { return file.Write(&cursor_, sizeof cursor_) && pool_.Save(file); }

int MAP_AREA_LIST::Load(SYS_FILE& file, uint64_t bytesLeft, const char** error) {
  uint16_t cursor;
  uint32_t header[5];
  const uint32_t start = file.Tell();
  if (!file.Read(&cursor, sizeof cursor) || !file.Read(header, sizeof header)) {
    *error = "the resource-area list is missing";
    return 0;
  }
  const uint32_t capacity = header[0], recordSize = header[4];
  if (recordSize != MAP_AREA_RECORD_SIZE) {
    *error = "the resource-area list has a wrong record size";
    return 0;
  }
  const uint64_t needed = sizeof cursor + sizeof header + uint64_t{capacity} * MAP_AREA_RECORD_SIZE;
  if (capacity > MAX_CAPACITY || needed > bytesLeft) {
    *error = "the resource-area list is larger than the file";
    return 0;
  }
  // The pool reads (and checks) its own header; go back to it.
  if (!file.Seek(start + sizeof cursor) || !pool_.Load(file, capacity, MAP_AREA_RECORD_SIZE)) {
    *error = "the resource-area list header is inconsistent";
    return 0;
  }
  pool_.SetCallbacks(AreaIsUsed, AreaClear);
  cursor_ = cursor;
  return 1;
}

void MAP_AREA_LIST::Tick() {
  if (pool_.Capacity() == 0) return;
  const uint32_t next = uint32_t{cursor_} + 1;
  cursor_ = static_cast<uint16_t>(next > pool_.Highest() ? 0 : next);
  if (!ShrinkArea(cursor_)) Remove(cursor_);
}

int MAP_AREA_LIST::ShrinkArea(uint32_t index) {
  if (!pool_.IsUsed(index)) return 1;
  MAP_AREA& area = *Get(index);
  // Areas are cut to the map when loaded; this keeps an area added by hand off the edge too.
  if (!g_map || g_map->IsEmpty() || !CutToTiles(area, g_map->Width(), g_map->Height())) return 0;
  const uint8_t kind = area.kind;
  int32_t top = area.top;
  while (top < area.bottom && !RowHoldsKind(kind, top, area.left, area.right)) ++top;
  if (top == area.bottom) return 0;
  int32_t bottom = area.bottom;
  while (!RowHoldsKind(kind, bottom - 1, area.left, area.right)) --bottom;
  int32_t left = area.left;
  while (!ColumnHoldsKind(kind, left, top, bottom)) ++left;
  int32_t right = area.right;
  while (!ColumnHoldsKind(kind, right - 1, top, bottom)) --right;
  area.left = left;
  area.top = top;
  area.right = right;
  area.bottom = bottom;
  return 1;
}

int MAP_AREA_LIST::NthNearest(uint8_t x, uint8_t y, uint8_t kind, uint32_t n) const {
  if (g_mapCursor) g_mapCursor->SetPosition(x, y);
  if (pool_.Capacity() == 0) return -1;
  struct CANDIDATE {
    int32_t index, distance;
  };
  // The n + 1 nearest so far, nearest first; a new area goes before the first that is
  // strictly farther, so of equal distances the lower index stays in front.
  std::vector<CANDIDATE> nearest;
  for (uint32_t i = 0; i <= pool_.Highest(); ++i) {
    if (!pool_.IsUsed(i) || Get(i)->kind != kind) continue;
    const MAP_AREA& area = *Get(i);
    const CANDIDATE candidate{static_cast<int32_t>(i),
                              TileDistance(CentreOf(area.left, area.right), CentreOf(area.top, area.bottom), x, y)};
    auto place = std::find_if(nearest.begin(), nearest.end(),
                              [&](const CANDIDATE& c) { return c.distance > candidate.distance; });
    if (place == nearest.end() && nearest.size() > n) continue;
    nearest.insert(place, candidate);
    if (nearest.size() > size_t{n} + 1) nearest.pop_back();
  }
  return nearest.size() > n ? nearest[n].index : -1;
}

void MAP_AREA_LIST::StampTiles(const RECT& rect) const {
  if (!g_map || g_map->IsEmpty() || pool_.Capacity() == 0) return;
  for (uint32_t i = 0; i <= pool_.Highest(); ++i) {
    if (!pool_.IsUsed(i)) continue;
    const MAP_AREA& area = *Get(i);
    if (area.left >= rect.right || rect.left >= area.right || area.top >= rect.bottom || rect.top >= area.bottom)
      continue;
    RECT marked{area.left - 1, area.top - 1, area.right + 1, area.bottom + 2};
    if (!g_map->ClampRect(marked)) continue;
    const uint16_t mark = static_cast<uint16_t>(area.kind + 1);
    for (int32_t ty = marked.top; ty <= marked.bottom; ++ty)  // the bottom row included
      for (int32_t tx = marked.left; tx < marked.right; ++tx)
        g_map->TileAt(static_cast<uint8_t>(tx), static_cast<uint8_t>(ty))->searchMark = mark;
    g_map->NoteSearchMarks(marked.left, marked.top, marked.right, marked.bottom + 1);
  }
}

bool MAP_AREA_LIST::Contains(int32_t x, int32_t y, uint8_t kind) const {
  if (pool_.Capacity() == 0) return false;
  for (uint32_t i = 0; i <= pool_.Highest(); ++i) {
    if (!pool_.IsUsed(i)) continue;
    const MAP_AREA& area = *Get(i);
    if (area.kind == kind && x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) return true;
  }
  return false;
}

void MAP_AREA_LIST::FitToMap(int32_t width, int32_t height) {
  if (pool_.Capacity() == 0) return;
  for (uint32_t i = 0; i <= pool_.Highest() && i < pool_.Capacity(); ++i) {
    if (!pool_.IsUsed(i)) continue;
    MAP_AREA& area = *Get(i);
    if (area.kind >= AREA_KIND_COUNT || !CutToTiles(area, width, height)) Remove(i);
  }
}
