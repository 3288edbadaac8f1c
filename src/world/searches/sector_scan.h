#pragma once
// Sector scans: the units of other players inside a masked sector of the map, in one of nine
// orientations (0 north, then clockwise to 7 north-west, 8 centred). Towers and ranged
// soldiers look for targets with them, the computer player's army for threats.
//
// A sector is a mask picture whose non-zero pixels are the tiles of the sector; the nine
// masks are GUI sprites 411-419, read through WorldGuiSprite (the session's GUI pack, or a
// pack a test installs). Without a mask a scan finds nothing.
#include <cstdint>

constexpr int SECTOR_ORIENTATIONS = 9;
constexpr int SECTOR_MASK_FIRST_SPRITE = 411;

// Writes the id of every unit in the sector whose owner is not `player`, up to `maxCount`
// (0 writes none). Returns the number written.
int ScanEnemiesInSector(uint8_t orientation, uint8_t x, uint8_t y, uint16_t* out, int maxCount, uint8_t player);
// The first unit in the sector of a player hostile to `player` (players 0-5, not allied;
// animals never count), or 0xFFFF.
uint16_t ScanHostilesInSector(uint8_t orientation, uint8_t x, uint8_t y, uint8_t player);

// Players 0-5 other than `player` whose alliance entry with `player` is 0.
bool IsPlayerHostileTo(uint8_t other, uint8_t player);
