#pragma once
// WORLD_MAP: the tile map of the running world, a row-major array of MAP_TILE records
// (tile (x, y) is element x + y x width) with its resource-area list. One map at a time,
// reached through g_map (world.h), created and destroyed with the world.
//
// Coordinates are bytes. Units, houses, plans and searches use only the usable range
// x 0..width - 2, y 0..height - 2; the last column and row exist so that every usable tile
// has east, south and south-east neighbours for its corner heights. Apart from IsInside,
// IsInsideSigned and ClampRect no operation checks coordinates: callers guarantee them.
//
// Rectangles are RECTs with right and bottom exclusive.
#include <cstdint>

#include "sys/rect.h"
#include "world/map/map_tile.h"
#include "world/map/map_tile_check.h"

class SYS_FILE;
class MAP_AREA_LIST;

// Player argument meaning "every player" for recompute and redraw operations.
constexpr uint8_t ALL_PLAYERS = 255;
// Width and height a map may have: the passes over the map need 3 x 3 tiles, and
// coordinates are bytes.
constexpr int32_t MAP_MIN_SIZE = 3;
constexpr int32_t MAP_MAX_SIZE = 256;
// The map of a world made without a map file.
constexpr int32_t BLANK_MAP_SIZE = 96;
constexpr uint8_t MAX_TILE_HEIGHT = 100;
constexpr uint8_t MAX_TILE_LIGHT = 32;
// Slopes (largest corner difference) from which a tile is no longer walkable / buildable.
constexpr int WALK_SLOPE_LIMIT = 25;
constexpr int BUILD_SLOPE_LIMIT = 18;

class WORLD_MAP {
 public:
  WORLD_MAP() = default;
  ~WORLD_MAP() { Destroy(); }
  WORLD_MAP(const WORLD_MAP&) = delete;
  WORLD_MAP& operator=(const WORLD_MAP&) = delete;

  // A new map of width x height tiles with the start values and every height `fillHeight`,
  // and an empty area list of capacity width + height. 0 (and the old map kept) when the
  // size is outside 3..256 or the memory cannot be had.
  int Create(int32_t width, int32_t height, uint8_t fillHeight);
  // Opens an existing map file and runs Load as a map file (MAP_BLOCK_SOURCE::MAP_FILE:
  // the tiles' unit and house ids are cleared). 0 when it is missing or refused.
  int LoadFile(const char* name);
  // Reads a map block: width, height, the raw tiles, the area list. The tiles are used as
  // read, with three exceptions: the bytes that index other tables (unit, house, owner,
  // plan marker) are checked as `source` demands (map_tile_check.h); light above 32 is cut
  // to 32; a height above 100 is cut to 100 and the derived bytes around it are recomputed.
  // A bad block is refused with 0 and LoadError() tells why; the map is then unchanged.
  int Load(SYS_FILE& file, MAP_BLOCK_SOURCE source = MAP_BLOCK_SOURCE::SAVEGAME);
  // Writes the map block; 1 when every write succeeded.
  int Save(SYS_FILE& file) const;
  // Replaces the map by the block in the file (a savegame's world); a bad block keeps the
  // current map.
  int Reload(SYS_FILE& file) { return Load(file, MAP_BLOCK_SOURCE::SAVEGAME); }
  // Frees the tiles and the area list; the map is empty afterwards.
  void Destroy();
  // Forgets the tiles and the area list without freeing them.
  void Clear();
  // Why the last Load or LoadFile refused its input; "" after a good load.
  const char* LoadError() const { return loadError_; }

  bool IsEmpty() const { return tiles_ == nullptr; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Stride() const { return stride_; }
  MAP_TILE* Tiles() const { return tiles_; }
  int32_t TileCount() const { return width_ * height_; }
  MAP_AREA_LIST* Areas() const { return areas_; }

  // The tile record at (x, y); no bounds check.
  MAP_TILE* TileAt(uint8_t x, uint8_t y) const { return tiles_ + x + y * width_; }
  MAP_TILE* Tile(uint8_t x, uint8_t y) const { return TileAt(x, y); }
  uint8_t HeightAt(uint8_t x, uint8_t y) const { return TileAt(x, y)->height; }

  // Inside the usable range.
  bool IsInside(uint8_t x, uint8_t y) const { return x <= width_ - 2 && y <= height_ - 2; }
  bool IsInsideSigned(int x, int y) const { return x >= 0 && y >= 0 && x <= width_ - 2 && y <= height_ - 2; }
  // Cuts the rectangle to the map: a negative left or top becomes 0, a right or bottom
  // beyond the last column or row is cut to it. False when nothing is left.
  bool ClampRect(RECT& rect) const;

  // The largest height difference from (x, y) to its east, south and south-east corners.
  int MaxSlope(uint8_t x, uint8_t y) const;
  // Light from the slope; border tiles are left as they are.
  void ComputeTileLight(uint8_t x, uint8_t y);
  // Light of every inner tile, 0 on the border columns and rows.
  void ComputeAllLight();
  // The vertical object offset from the four corner heights (usable range only).
  void ComputeObjectOffset(uint8_t x, uint8_t y);
  // The movement flags of every tile of the (clamped) rectangle.
  void RecomputeMoveFlags(RECT rect);
  // What every terrain change ends with: light, object offset and movement flags of the
  // rectangle, and its redraw marks for `player` (ALL_PLAYERS for everyone).
  void RecomputeRect(RECT rect, uint8_t player);
  // RecomputeRect over every inner tile for every player.
  void RecomputeAll();

  // RecomputeRect over the 3 x 3 square around the tile, for every player.
  void RecomputeAroundTile(uint8_t x, uint8_t y);
  // Sets a height / terrain code, then recomputes the 3 x 3 square around the tile.
  void SetHeight(uint8_t x, uint8_t y, uint8_t value);
  void SetTerrain(uint8_t x, uint8_t y, uint8_t page, uint8_t index);
  // Height + 1 unless 100 / height - 1 unless 0; nothing recomputed.
  void RaiseHeight(uint8_t x, uint8_t y);
  void LowerHeight(uint8_t x, uint8_t y);
  // Levels a site: every height of the rectangle moves half way towards their mean; then
  // the rectangle grown by 3 is recomputed. The rectangle is left grown and clamped.
  void SmoothRect(RECT& rect);

  // ORs the redraw mask of `player` (every player for ALL_PLAYERS) into the rectangle.
  void MarkRedraw(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t player);
  void ClearRedrawMarks();
  // Spreads every mark one step to the west, north-west and north neighbours.
  void SpreadRedrawMarks();
  // Player explores every tile; then everything is recomputed.
  void RevealAll(uint8_t player);
  // Every search mark 0. The map keeps a rectangle outside which every mark is known to be
  // 0 already, so only that rectangle is cleared: the tiles end up exactly as a clear of
  // the whole map leaves them. Code that writes marks notes the tiles it may have marked.
  void ClearSearchMarks();
  // Widens the rectangle that may hold marks (right and bottom exclusive; clamped).
  void NoteSearchMarks(int32_t left, int32_t top, int32_t right, int32_t bottom);

  // The id of the house whose footprint region contains (x, y), or -1. Uses the global
  // map cursor and the search marks.
  int FindHouseOfFootprint(uint8_t x, uint8_t y);
  // The direction (0, 2, 4 or 6) from (x, y) to an adjacent footprint tile, preferring the
  // side towards the target; 0 when none.
  uint8_t DirectionToHouseTile(uint8_t targetX, uint8_t targetY, uint8_t x, uint8_t y) const;

 private:
  uint8_t ComputeMoveFlags(uint8_t x, uint8_t y) const;
  void Adopt(MAP_TILE* tiles, MAP_AREA_LIST* areas, int32_t width, int32_t height);
  int Refuse(const char* reason);

  MAP_TILE* tiles_ = nullptr;
  MAP_AREA_LIST* areas_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  // Tiles outside it hold search mark 0; the whole map after a load (marks come with it).
  RECT markedRect_{0, 0, 0, 0};
  const char* loadError_ = "";
};
