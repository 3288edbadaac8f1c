/*
 * Tallies inputs and outputs of the player's houses in two tables, then picks the ware with the
 * largest shortage again and again until n are found or none is short.
 */
#include "ai/ai_wishlist.h"

#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/world.h"

namespace {

// Logs and the coal stand for whole branches of the town; their consumers count double.
int NeedWeight(int ware) { return ware == 0 || ware == 9 ? 2 : 1; }

}  // namespace

void AI_WISHLIST::ChooseWares(uint8_t* out, int n) const {
  // Filled first because the ranking below may return early.
  for (int i = 0; i < n; ++i) out[i] = AI_NO_WARE;
  int need[WARE_KINDS] = {};
  int have[WARE_KINDS] = {};
  if (g_houses) {
    for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
      if (!g_houses->IsHouse(static_cast<int32_t>(i))) continue;
      const HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
      if (house.owner != player) continue;
      const HOUSE_TYPE& type = house.Type();
      for (int slot = 0; slot < HOUSE_WARE_SLOTS; ++slot) {
        const int input = type.inputWares[slot], output = type.outputWares[slot];
        // Two houses that take ware 0 and one that makes it give need 4 and have 1, a shortage of
        // 3.
        if (input >= 0 && input < WARE_KINDS) need[input] += NeedWeight(input);
        if (output >= 0 && output < WARE_KINDS) ++have[output];
      }
    }
  }
  for (int k = 0; k < n; ++k) {
    int best = -1;
    for (int ware = 0; ware < WARE_KINDS; ++ware)
      if (need[ware] > have[ware] && (best < 0 || need[ware] - have[ware] > need[best] - have[best])) best = ware;
    if (best < 0) return;
    out[k] = static_cast<uint8_t>(best);
    // A need of 0 can't exceed what the town has, so no ware is picked twice.
    need[best] = 0;
  }
}
