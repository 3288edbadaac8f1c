#pragma once
// The tile tests of the computer player's site search. Each house type has a pair: test A
// must hold on every tile of the site's rectangle, anchor test B on at least one tile of
// a row's run before a site is taken from it (the mines want their deposit just above,
// the deposit house its own ground under it).
//
// "Planned" means the player's own plan bits on the tile are set, "owned" that the tile's
// owner is the player, "a builder at work" a unit of type 9 in its working state.
#include <cstdint>

using AI_SITE_TEST = bool (*)(uint8_t x, uint8_t y, uint8_t player);

struct AI_SITE_TESTS {
  AI_SITE_TEST tile;    // A
  AI_SITE_TEST anchor;  // B
};

// The pair for a house type: 3 the deposit house, 4 and 5 the mines, every other type
// free ground outside the resource areas (search mark 0).
AI_SITE_TESTS AiSiteTestsFor(uint8_t houseType);

// A tests. The coordinates must lie on the map.
bool AiSiteDeposit2(uint8_t x, uint8_t y, uint8_t player);
bool AiSiteTerrainA(uint8_t x, uint8_t y, uint8_t player);
bool AiSiteTerrainB(uint8_t x, uint8_t y, uint8_t player);
bool AiSiteFree(uint8_t x, uint8_t y, uint8_t player);
// B tests. The two that look at the tile above answer false on the top row.
bool AiSiteDeposit2Anchor(uint8_t x, uint8_t y, uint8_t player);
bool AiSiteAbove148(uint8_t x, uint8_t y, uint8_t player);
bool AiSiteAbove144(uint8_t x, uint8_t y, uint8_t player);
bool AiSiteAny(uint8_t x, uint8_t y, uint8_t player);
