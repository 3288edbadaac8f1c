#pragma once
// The pictures the simulation reads: the house pack (finished pictures, stage-0 pictures
// and build-up masks, from which a house under construction grows its build-up picture)
// and the GUI pack (the reveal masks of the fog of war). The packs belong to whoever
// loaded them (the renderer, the session, a test); they install them here. Without an
// installed pack the lookups find nothing: a build-up picture then stays an empty canvas
// and the fog of war is revealed by round masks of the same radius.
#include <cstdint>

class GFX_BOB;
class GFX_BOB_LIST;

// Either may be null. The caller keeps ownership and installs null before freeing a pack.
void SetWorldSpritePacks(const GFX_BOB_LIST* houses, const GFX_BOB_LIST* gui);
// The sprite, or null (no pack, NO_SPRITE, an empty slot or an id beyond the pack).
const GFX_BOB* WorldHouseSprite(uint16_t id);
// The GUI sprite from the installed pack; without one, from the session's interface
// (WORLD_EVENTS::GuiSprite), which hands out the pack the session loaded.
const GFX_BOB* WorldGuiSprite(uint16_t id);
