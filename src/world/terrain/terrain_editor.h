#pragma once
// TERRAIN_EDITOR: the changes the simulation makes to the ground: house footprints and the
// rubble they leave, roads and fields, revealing explored land, quarrying rock, mining
// deposits, plants and the slow growth of the land. A world singleton behind
// g_terrainEditor (world.h).
//
// Each group of operations lives in its own file (terrain_*.cpp).
#include <cstdint>

class TERRAIN_EDITOR {
 public:
  // --- Footprints, rubble (terrain_footprint.cpp).
  // set: the footprint cells of a site become a site field of `player`; clear: they lose it.
  void MarkFootprint(uint8_t houseType, uint8_t player, uint8_t x, uint8_t y, bool set);
  void ClearFootprint(uint8_t x, uint8_t y, uint8_t houseType);
  void LeaveRubble(uint8_t x, uint8_t y, uint8_t houseType);

  // --- Roads and fields (terrain_roads.cpp).
  void PlaceRoad(uint8_t x, uint8_t y, uint8_t owner);
  void FitRoadPiece(uint8_t x, uint8_t y, uint8_t owner);
  void SetField(uint8_t player, uint8_t kind, uint8_t x, uint8_t y);
  void ClearField(uint8_t x, uint8_t y);

  // --- Explored land (terrain_reveal.cpp).
  void Reveal(uint8_t x, uint8_t y, uint16_t radius, uint8_t player);
  void RevealAroundHouse(int16_t house, uint8_t player);
  void RevealAroundUnit(uint16_t unit);

  // --- Rock, deposits and plants (terrain_rock.cpp, terrain_mining.cpp, terrain_plants.cpp).
  int QuarryRock(uint8_t x, uint8_t y);
  void FitRockJunction(uint8_t x, uint8_t y);
  // One unit of deposit kind `kind` taken inside the rectangle; 0 when none was left.
  int MineDeposit(uint8_t kind, int left, int top, int width, int height);
  int PlaceVariant(uint8_t x, uint8_t y);

  // --- Growth of the land and site heights (terrain_growth.cpp).
  // One map row grows: row n modulo 176 (rows from 176 on never grow). Draws one random
  // number on every call, whether or not the row exists, and one phase for every crop
  // started on ground 60.
  void GrowRow(uint32_t n);
  // The mean height of the levelling cells of a house of the type at (x, y); 0 without any.
  int AverageSiteHeight(uint8_t x, uint8_t y, uint8_t houseType);
};
