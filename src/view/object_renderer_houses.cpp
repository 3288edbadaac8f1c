// Houses on the map: a construction site's build-up picture with its piles of delivered
// wares; a finished house's picture, its ware pictures, the always-running animation,
// breeding piles or inn guests, the worker's and the work animation, flags and damage.
#include <algorithm>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "view/object_renderer.h"
#include "world/definitions/house_type.h"
#include "world/definitions/unit_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

constexpr int ANIM_WORK_SMOKE = 5;
constexpr int ANIM_ALWAYS = 6;
constexpr int ANIM_WORKER = 7;
constexpr int ANIM_FLAGS_FIRST = 8;
constexpr int ANIM_FLAGS_LAST = 10;
constexpr int ANIM_DAMAGE_FIRST = 11;
constexpr int GUEST_ACTION = 7;
constexpr int MAX_OUTPUT_ITEMS = 5;
constexpr int GROWTH_STAGES = 3;
// Where the guests of an inn sit, by seat.
constexpr int32_t SEAT_OFFSETS[GUEST_SEATS][2] = {{0, 0}, {-21, -2}, {21, 2}, {0, 0}, {-19, -3}, {20, 2}};

void DrawPackSprite(const GFX_BOB_LIST* pack, uint16_t id, const GFX_SURFACE* clip, int32_t x, int32_t y) {
  if (!pack || id == NO_SPRITE) return;
  if (const GFX_BOB* sprite = pack->Get(id)) sprite->Draw(clip, x, y);
}

}  // namespace

void GFX_MAP_RENDERER::DrawHouse(int32_t x, int32_t y, int16_t house) {
  if (!g_houses || !g_houses->IsHouse(house)) return;
  const HOUSE& h = *g_houses->Get(house);
  if (!h.IsUsed() || h.type >= HOUSE_TYPE_COUNT || h.state == HS_SITE) return;
  if (h.state == HS_CONSTRUCTION) {
    DrawConstruction(h, x, y);
    return;
  }
  const HOUSE_TYPE& type = h.Type();
  DrawPackSprite(houses_, type.finishedSprite, &clip_, x, y);
  if (h.type != HT_STOREHOUSE) DrawWarePictures(h, x, y);
  DrawFrame(houses_, type.animations[ANIM_ALWAYS], static_cast<uint32_t>(house) + tick_, x, y, nullptr);
  if (h.IsBreeder()) {
    const ANIMATION* slots = h.type == HT_BREEDER_B ? g_houseSlotAnimationsB : g_houseSlotAnimationsA;
    for (int s = 0; s < BREEDING_SLOTS; ++s) {
      const int growth = std::min<int>(h.a.breeder.growth[s], GROWTH_STAGES);
      if (growth > 0) DrawFrame(houses_, slots[s * GROWTH_STAGES + growth - 1], tick_, x, y, nullptr);
    }
  } else if (h.type == HT_GUEST_HOUSE) {
    DrawGuests(h, x, y);
  }
  DrawHouseExtras(h, x, y);
}

void GFX_MAP_RENDERER::DrawConstruction(const HOUSE& h, int32_t x, int32_t y) {
  if (const GFX_BOB* picture = g_houses->BuildPicture(h.index)) picture->Draw(&clip_, x, y);
  const HOUSE_TYPE& type = h.Type();
  for (int i = 0; i < 2; ++i) {
    const int lying = h.p.construction.delivered[i] - h.p.construction.usedUp[i];
    if (lying <= 0) continue;
    // The type has pictures and places for piles of one to six wares; a larger pile shows
    // as the largest.
    const int n = std::min(lying, HOUSE_PILE_SIZES);
    // Read as members: the record is packed, a pointer into it would be misaligned.
    const int32_t dx = type.wareDrawOffsets[i][n - 1][0], dy = type.wareDrawOffsets[i][n - 1][1];
    DrawPackSprite(houses_, static_cast<uint16_t>(HOUSE_PILE_SPRITES[i] + n - 1), &clip_, x + dx, y + dy);
  }
}

void GFX_MAP_RENDERER::DrawWarePictures(const HOUSE& h, int32_t x, int32_t y) {
  const HOUSE_TYPE& type = h.Type();
  const HOUSE_STOCKS& stocks = h.p.stocks;
  for (int i = 0; i < HOUSE_WARE_SLOTS; ++i) {
    const int e = stocks.input[i];
    if (type.inputWares[i] != NO_WARE && e > 0)
      DrawPackSprite(houses_, type.inputWareSprites[i][std::min(e, HOUSE_WARE_PICTURES) - 1], &clip_, x, y);
  }
  if (h.IsWorkshop()) {
    // Made-to-order items stand one picture each, numbered across the output slots.
    int item = 0;
    for (int i = 0; i < HOUSE_WARE_SLOTS && item < MAX_OUTPUT_ITEMS; ++i)
      for (int k = 0; k < stocks.output[i] && item < MAX_OUTPUT_ITEMS; ++k, ++item)
        DrawPackSprite(houses_, type.outputWareSprites[i][item], &clip_, x, y);
    return;
  }
  for (int i = 0; i < HOUSE_WARE_SLOTS; ++i) {
    const int e = stocks.output[i];
    if (e > 0) DrawPackSprite(houses_, type.outputWareSprites[i][std::min(e, HOUSE_WARE_PICTURES) - 1], &clip_, x, y);
  }
}

void GFX_MAP_RENDERER::DrawGuests(const HOUSE& h, int32_t x, int32_t y) {
  for (int s = 0; s < GUEST_SEATS; ++s) {
    const int16_t guest = h.a.guest.guests[s];
    if (guest < 0 || !g_units || !g_units->IsUnit(guest)) continue;
    const UNIT& u = *g_units->Get(static_cast<uint16_t>(guest));
    if (u.type >= UNIT_TYPE_COUNT) continue;
    // The meal being eaten (bits 5-7) turns the guest; the direction stays one of eight.
    const int direction = ((s >= 3 ? 1 : 0) + 2 * (h.a.guest.meals[s] >> 5)) & 7;
    DrawFrame(units_, g_unitTypes[u.type].Animation(GUEST_ACTION, direction), u.animStep, x + SEAT_OFFSETS[s][0],
              y + SEAT_OFFSETS[s][1], OwnerRemap(h.owner));
  }
}

void GFX_MAP_RENDERER::DrawHouseExtras(const HOUSE& h, int32_t x, int32_t y) {
  const HOUSE_TYPE& type = h.Type();
  const uint8_t* remap = OwnerRemap(h.owner);
  const uint32_t own = static_cast<uint32_t>(h.index) + tick_;
  if ((h.state == HS_IDLE || h.state == HS_STOPPED) && h.workerPresent)
    DrawFrame(houses_, type.animations[ANIM_WORKER], tick_, x, y, remap);
  if (h.state == HS_WORKING) {
    if (h.animation < HOUSE_ANIMATION_COUNT) DrawFrame(houses_, type.animations[h.animation], h.animStep, x, y, remap);
    DrawFrame(houses_, type.animations[ANIM_WORK_SMOKE], own, x, y, nullptr);
  }
  for (int a = ANIM_FLAGS_FIRST; a <= ANIM_FLAGS_LAST && type.animations[a].frameCount != 0; ++a)
    DrawFrame(houses_, type.animations[a], tick_, x, y, remap);
  const int damage = std::min<int>(h.damageStage, HOUSE_ANIMATION_COUNT - ANIM_DAMAGE_FIRST);
  for (int a = 0; a < damage; ++a) DrawFrame(houses_, type.animations[ANIM_DAMAGE_FIRST + a], tick_, x, y, nullptr);
}
