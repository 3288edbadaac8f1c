#pragma once
// The computer player's road search: a breadth-first wave over the map's search marks from
// one tile to another through tiles that carry or may carry a road, preferring tiles that
// already are road, and the road plans ordered along the way found (command 29, kind 1).
#include <cstdint>

// Results besides a count of road pieces ordered.
constexpr int AI_ROAD_NONE = -1;          // no way within the search's reach
constexpr int AI_ROAD_NO_HOUSE_NEAR = -2; // RoadToTown: no house of the player near enough
constexpr int AI_ROAD_QUEUE_FULL = -3;    // the command queue cannot take the road now

// Orders the road pieces that a way from (fromX, fromY) to (toX, toY) still needs: their
// number (0 when the way is road or planned road already), AI_ROAD_NONE when the search
// did not reach the destination, or AI_ROAD_QUEUE_FULL when the queue had no room for the
// whole road (nothing is ordered then). Overwrites the search marks.
int AiPlanRoad(uint8_t player, uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY);

// The road from a new site's front tile to the town: tried towards the entrances of the 4
// nearest houses of the player whose entrance lies at a tile distance of 1 to 20, nearest
// first. The first answer other than AI_ROAD_NONE is returned; AI_ROAD_NO_HOUSE_NEAR when
// no house is that near.
int RoadToTown(uint8_t player, uint8_t x, uint8_t y);

// The free room of the queue the computer player's commands go to.
int AiCommandRoom();
