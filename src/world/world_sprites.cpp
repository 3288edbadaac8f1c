/*
 * Keeps two borrowed sprite pack pointers, replaced together by one call so that a null uninstalls
 * that pack, and answers lookups by id.
 */
#include "world/world_sprites.h"

#include "gfx/gfx_bob_list.h"
#include "world/world_events.h"

namespace {
const GFX_BOB_LIST* g_installedHousePack = nullptr;
const GFX_BOB_LIST* g_installedGuiPack = nullptr;

const GFX_BOB* Lookup(const GFX_BOB_LIST* pack, uint16_t id) { return pack ? pack->Get(id) : nullptr; }
}  // namespace

void SetWorldSpritePacks(const GFX_BOB_LIST* houses, const GFX_BOB_LIST* gui) {
  g_installedHousePack = houses;
  g_installedGuiPack = gui;
}

const GFX_BOB* WorldHouseSprite(uint16_t id) { return Lookup(g_installedHousePack, id); }
const GFX_BOB* WorldGuiSprite(uint16_t id) {
  // An installed pack decides alone: an id it lacks is not tried again through g_worldEvents.
  if (g_installedGuiPack) return Lookup(g_installedGuiPack, id);
  return g_worldEvents ? g_worldEvents->GuiSprite(id) : nullptr;
}
