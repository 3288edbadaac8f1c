#pragma once
// MAP_TILE: one tile of the world map, 23 bytes, byte-packed. The tile array is written raw
// into map files and savegames, so every offset below is part of those file formats.
//
// Most world records refer to the map by tile coordinates and read or write these bytes
// directly. The derived bytes (light, objectOffset, moveFlags) are kept current only by the
// WORLD_MAP operations that recompute them; nothing else writes them.
#include <cstddef>
#include <cstdint>

// moveFlags bits (all 0 on footprint tiles).
constexpr uint8_t MOVE_WALKABLE = 0x01;
constexpr uint8_t MOVE_HOUSE_OK = 0x02;
constexpr uint8_t MOVE_ROAD_OK = 0x04;
constexpr uint8_t MOVE_FIELD_OK = 0x08;
constexpr uint8_t MOVE_DIAG_NE = 0x10;  // a diagonal step north-east may leave the tile
constexpr uint8_t MOVE_DIAG_SE = 0x20;
constexpr uint8_t MOVE_DIAG_SW = 0x40;
constexpr uint8_t MOVE_DIAG_NW = 0x80;

// tileBits layout.
constexpr uint8_t TILE_ROTATION_MASK = 0x03;
constexpr uint8_t TILE_PHASE_MASK = 0x0C;
constexpr uint8_t TILE_FOOTPRINT = 0x10;

// fieldBits layout: kind in the low nibble, border bits in the high nibble.
constexpr uint8_t FIELD_KIND_MASK = 0x0F;
constexpr uint8_t FIELD_NONE = 0;
constexpr uint8_t FIELD_CROP = 1;
constexpr uint8_t FIELD_WINE = 2;
constexpr uint8_t FIELD_SITE = 3;  // a house site being built
constexpr uint8_t FIELD_BORDER_N = 0x10;
constexpr uint8_t FIELD_BORDER_E = 0x20;
constexpr uint8_t FIELD_BORDER_S = 0x40;
constexpr uint8_t FIELD_BORDER_W = 0x80;

// overlay: road piece in the low nibble (odd = road), rotation in the high nibble.
constexpr uint8_t OVERLAY_ROAD_BIT = 0x01;

constexpr uint8_t NO_ELEMENT = 255;
constexpr uint8_t NO_OWNER = 255;
constexpr uint8_t NO_PLAN_MARKER = 255;
constexpr int16_t NO_TILE_UNIT = -1;
constexpr int16_t NO_TILE_HOUSE = -1;
// objectOffset on flat ground.
constexpr int8_t FLAT_OBJECT_OFFSET = 20;

#pragma pack(push, 1)
struct MAP_TILE {
  uint8_t terrain;       // texture page in bits 6-7, texture index in bits 0-5; indexes the pattern table
  uint8_t light;         // 0..32 from the slope, 16 on flat ground
  uint8_t height;        // ground height at the tile's north-west vertex, 0..100
  uint8_t tileBits;      // rotation (0-1), phase (2-3), footprint (bit 4)
  int8_t objectOffset;   // vertical offset of objects drawn on the tile
  uint8_t element;       // map element type standing here, NO_ELEMENT none
  uint8_t moveFlags;     // MOVE_* bits, derived
  int16_t unit;          // unit pool index standing here, -1 none
  int16_t house;         // house pool index whose position this tile is, -1 otherwise
  uint16_t searchMark;   // scratch of the map searches; each search clears it first
  uint8_t explored;      // bit p: explored by player p
  uint8_t redraw;        // bit p: redraw in player p's view this frame
  uint8_t owner;         // owner of the road, field or footprint, NO_OWNER none
  uint8_t planMarker;    // house type of the local player's site plan entered here, 255 none
  uint32_t planKinds;    // 4 bits per player: player p's plan kind in bits 4p..4p+3
  uint8_t fieldBits;     // field kind (0-3), border bits N E S W (4-7)
  uint8_t overlay;       // road piece (0-3), rotation (4-7)

  uint8_t TexturePage() const { return terrain >> 6; }
  uint8_t TextureIndex() const { return terrain & 0x3F; }
  void SetTexturePage(uint8_t page) { terrain = static_cast<uint8_t>((terrain & 0x3F) | (page << 6)); }
  void SetTextureIndex(uint8_t index) { terrain = static_cast<uint8_t>((terrain & 0xC0) | (index & 0x3F)); }

  uint8_t Rotation() const { return tileBits & TILE_ROTATION_MASK; }
  uint8_t Phase() const { return (tileBits & TILE_PHASE_MASK) >> 2; }
  void SetRotation(uint8_t r) { tileBits = static_cast<uint8_t>((tileBits & ~TILE_ROTATION_MASK) | (r & 3)); }
  void SetPhase(uint8_t p) { tileBits = static_cast<uint8_t>((tileBits & ~TILE_PHASE_MASK) | ((p & 3) << 2)); }
  bool IsFootprint() const { return (tileBits & TILE_FOOTPRINT) != 0; }
  void SetHouseFootprint(bool on) {
    tileBits = static_cast<uint8_t>(on ? (tileBits | TILE_FOOTPRINT) : (tileBits & ~TILE_FOOTPRINT));
  }

  bool HasElement() const { return element != NO_ELEMENT; }
  bool HasRoad() const { return (overlay & OVERLAY_ROAD_BIT) != 0; }
  uint8_t RoadPiece() const { return overlay & 0x0F; }
  void SetOverlay(uint8_t piece, uint8_t rotation) { overlay = static_cast<uint8_t>(piece | (rotation << 4)); }

  uint8_t FieldKind() const { return fieldBits & FIELD_KIND_MASK; }
  void SetFieldKind(uint8_t kind) { fieldBits = static_cast<uint8_t>((fieldBits & 0xF0) | (kind & FIELD_KIND_MASK)); }

  bool IsExplored(uint8_t player) const { return (explored >> player) & 1; }
  void SetExplored(uint8_t player) { explored = static_cast<uint8_t>(explored | (1u << player)); }
  void MarkRedraw(uint8_t player) { redraw = static_cast<uint8_t>(redraw | (1u << player)); }

  uint8_t GetPlanKind(uint8_t player) const { return (planKinds >> (4 * player)) & 0xF; }
  void SetPlanKind(uint8_t player, uint8_t kind) {
    planKinds = (planKinds & ~(0xFu << (4 * player))) | (static_cast<uint32_t>(kind & 0xF) << (4 * player));
  }
  void ClearPlanKind(uint8_t player) { planKinds &= ~(0xFu << (4 * player)); }

  bool IsWalkable() const { return (moveFlags & MOVE_WALKABLE) != 0; }

  // Readings of the element and pattern tables (map_tile.cpp).
  // The element's resource value (harvestable when non-zero); 0 without element.
  int32_t ElementResource() const;
  // The element's keep-clear value (no planting next to it); 0 without element.
  int32_t ElementNeedsSpace() const;
  // The terrain's ground kind (pattern byte 5).
  uint8_t GroundKind() const;
  // Walkable, element absent or replaceable, and ground kind 0, 2, 3 or 8: buildings,
  // crops and new elements may take the tile.
  bool IsOpenGround() const;
};
#pragma pack(pop)

static_assert(sizeof(MAP_TILE) == 23);
static_assert(offsetof(MAP_TILE, terrain) == 0);
static_assert(offsetof(MAP_TILE, light) == 1);
static_assert(offsetof(MAP_TILE, height) == 2);
static_assert(offsetof(MAP_TILE, tileBits) == 3);
static_assert(offsetof(MAP_TILE, objectOffset) == 4);
static_assert(offsetof(MAP_TILE, element) == 5);
static_assert(offsetof(MAP_TILE, moveFlags) == 6);
static_assert(offsetof(MAP_TILE, unit) == 7);
static_assert(offsetof(MAP_TILE, house) == 9);
static_assert(offsetof(MAP_TILE, searchMark) == 11);
static_assert(offsetof(MAP_TILE, explored) == 13);
static_assert(offsetof(MAP_TILE, redraw) == 14);
static_assert(offsetof(MAP_TILE, owner) == 15);
static_assert(offsetof(MAP_TILE, planMarker) == 16);
static_assert(offsetof(MAP_TILE, planKinds) == 17);
static_assert(offsetof(MAP_TILE, fieldBits) == 21);
static_assert(offsetof(MAP_TILE, overlay) == 22);

// The ground kinds on which fields may be laid and plants may stand.
inline bool IsOpenGroundKind(uint8_t kind) { return kind == 0 || kind == 2 || kind == 3 || kind == 8; }
