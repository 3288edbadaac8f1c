// WORLD_MAP lifecycle, the map block (map files and the savegame's world) and whole-map passes.
#include "world/map/world_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sys/memory.h"
#include "sys/sys_file.h"
#include "world/map/map_area.h"

namespace {
bool IsValidSize(int32_t width, int32_t height) {
  return width >= MAP_MIN_SIZE && width <= MAP_MAX_SIZE && height >= MAP_MIN_SIZE && height <= MAP_MAX_SIZE;
}

MAP_TILE StartTile(uint8_t fillHeight) {
  MAP_TILE tile;
  std::memset(&tile, 0, sizeof tile);
  tile.height = fillHeight;
  tile.objectOffset = FLAT_OBJECT_OFFSET;
  tile.element = NO_ELEMENT;
  tile.unit = NO_TILE_UNIT;
  tile.house = NO_TILE_HOUSE;
  tile.owner = NO_OWNER;
  tile.planMarker = NO_PLAN_MARKER;
  return tile;
}

// The texture rotation of a blank map's tile. It looks like a random choice but is a fixed
// function of the tile's index: the rotation is read by the simulation (a mine's site must
// lie unrotated), so every machine of a network game must make the same blank map.
uint8_t BlankTileRotation(int32_t index) {
  uint32_t hash = static_cast<uint32_t>(index) * 0x9E3779B1u;
  hash ^= hash >> 15;
  hash *= 0x85EBCA77u;
  hash ^= hash >> 13;
  return static_cast<uint8_t>(hash >> 30);
}

MAP_TILE* AllocateTiles(int32_t width, int32_t height) {
  return static_cast<MAP_TILE*>(MemAlloc(sizeof(MAP_TILE) * static_cast<size_t>(width) * height));
}

// Heights and light index tables later (shade rows, slope limits); a stored value beyond
// their range is cut to it. Returns the indices of the tiles whose height was cut.
std::vector<int32_t> ClampDerivedRanges(MAP_TILE* tiles, int32_t count) {
  std::vector<int32_t> cutHeights;
  for (int32_t i = 0; i < count; ++i) {
    if (tiles[i].height > MAX_TILE_HEIGHT) {
      tiles[i].height = MAX_TILE_HEIGHT;
      cutHeights.push_back(i);
    }
    if (tiles[i].light > MAX_TILE_LIGHT) tiles[i].light = MAX_TILE_LIGHT;
  }
  return cutHeights;
}

uint64_t BytesLeft(const SYS_FILE& file) {
  uint32_t size = file.Size(), position = file.Tell();
  return size > position ? size - position : 0;
}
}  // namespace

int WORLD_MAP::Create(int32_t width, int32_t height, uint8_t fillHeight) {
  if (!IsValidSize(width, height)) return 0;
  MAP_TILE* tiles = AllocateTiles(width, height);
  MAP_AREA_LIST* areas = new MAP_AREA_LIST;
  if (!tiles || !areas->Init(static_cast<uint16_t>(width + height))) {
    MemFree(tiles);
    delete areas;
    return 0;
  }
  const MAP_TILE start = StartTile(fillHeight);
  for (int32_t i = 0; i < width * height; ++i) {
    tiles[i] = start;
    tiles[i].SetRotation(BlankTileRotation(i));
  }
  Adopt(tiles, areas, width, height);
  return 1;
}

int WORLD_MAP::LoadFile(const char* name) {
  SYS_FILE file;
  int ok = file.OpenExisting(name) ? Load(file, MAP_BLOCK_SOURCE::MAP_FILE) : Refuse("the map file cannot be opened");
  if (!ok) std::fprintf(stderr, "Map file \"%s\" refused: %s\n", name, loadError_);
  return ok;
}

int WORLD_MAP::Load(SYS_FILE& file, MAP_BLOCK_SOURCE source) {
  int32_t size[2];
  if (!file.Read(size, sizeof size)) return Refuse("the map size is missing");
  const int32_t width = size[0], height = size[1];
  if (!IsValidSize(width, height)) return Refuse("the map width and height must be 3 to 256 tiles");
  const uint64_t tileBytes = sizeof(MAP_TILE) * static_cast<uint64_t>(width) * height;
  if (BytesLeft(file) < tileBytes) return Refuse("the map tiles are incomplete");
  MAP_TILE* tiles = AllocateTiles(width, height);
  if (!tiles) return Refuse("out of memory for the map tiles");
  if (!file.Read(tiles, tileBytes)) {
    MemFree(tiles);
    return Refuse("the map tiles are incomplete");
  }
  if (const char* reason = CheckTileIndices(tiles, width * height, source)) {
    MemFree(tiles);
    return Refuse(reason);
  }
  MAP_AREA_LIST* areas = new MAP_AREA_LIST;
  const char* error = "";
  if (!areas->Load(file, BytesLeft(file), &error)) {
    MemFree(tiles);
    delete areas;
    return Refuse(error);
  }
  areas->FitToMap(width, height);
  const std::vector<int32_t> cutHeights = ClampDerivedRanges(tiles, width * height);
  Adopt(tiles, areas, width, height);
  // The stored light, object offsets and movement flags around a cut height were made for
  // the height as stored; they are made again for the height the map now has.
  for (int32_t index : cutHeights) RecomputeAroundTile(index % width, index / width);
  loadError_ = "";
  return 1;
}

int WORLD_MAP::Save(SYS_FILE& file) const {
  if (IsEmpty()) return 0;
  const int32_t size[2] = {width_, height_};
  return file.Write(size, sizeof size) && file.Write(tiles_, sizeof(MAP_TILE) * static_cast<size_t>(TileCount())) &&
         areas_->Save(file);
}

void WORLD_MAP::Destroy() {
  markedRect_ = RECT{0, 0, 0, 0};
  MemFree(tiles_);
  if (areas_) areas_->Release();
  delete areas_;
  Clear();
}

void WORLD_MAP::Clear() {
  tiles_ = nullptr;
  areas_ = nullptr;
  width_ = height_ = stride_ = 0;
}

void WORLD_MAP::Adopt(MAP_TILE* tiles, MAP_AREA_LIST* areas, int32_t width, int32_t height) {
  Destroy();
  tiles_ = tiles;
  areas_ = areas;
  width_ = width;
  height_ = height;
  stride_ = width * static_cast<int32_t>(sizeof(MAP_TILE));
  markedRect_ = RECT{0, 0, width, height};
}

int WORLD_MAP::Refuse(const char* reason) {
  loadError_ = reason;
  return 0;
}

bool WORLD_MAP::ClampRect(RECT& rect) const {
  if (rect.left < 0) rect.left = 0;
  if (rect.top < 0) rect.top = 0;
  if (rect.left >= width_ - 1 || rect.top >= height_ - 1) return false;
  if (rect.right > width_ - 1) rect.right = width_ - 1;
  if (rect.right <= 0) return false;
  if (rect.bottom > height_ - 1) rect.bottom = height_ - 1;
  if (rect.bottom <= 0) return false;
  return true;
}

void WORLD_MAP::RevealAll(uint8_t player) {
  for (int32_t i = 0; i < TileCount(); ++i) tiles_[i].SetExplored(player);
  RecomputeAll();
}

void WORLD_MAP::ClearSearchMarks() {
  for (int32_t y = markedRect_.top; y < markedRect_.bottom; ++y) {
    MAP_TILE* row = tiles_ + y * width_;
    for (int32_t x = markedRect_.left; x < markedRect_.right; ++x) row[x].searchMark = 0;
  }
  markedRect_ = RECT{0, 0, 0, 0};
}

void WORLD_MAP::NoteSearchMarks(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  left = left < 0 ? 0 : left;
  top = top < 0 ? 0 : top;
  right = right > width_ ? width_ : right;
  bottom = bottom > height_ ? height_ : bottom;
  if (left >= right || top >= bottom) return;
  if (markedRect_.left >= markedRect_.right || markedRect_.top >= markedRect_.bottom) {
    markedRect_ = RECT{left, top, right, bottom};
    return;
  }
  if (left < markedRect_.left) markedRect_.left = left;
  if (top < markedRect_.top) markedRect_.top = top;
  if (right > markedRect_.right) markedRect_.right = right;
  if (bottom > markedRect_.bottom) markedRect_.bottom = bottom;
}
