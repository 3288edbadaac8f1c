// Workshops make what was ordered: the output slots take turns, beginning after the slot of
// the last cycle, and a slot is made when it is ordered and its whole recipe is in stock.
#include "world/world_events.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"

// A ware without a recipe counts as not in stock, so a slot chosen through this test has a recipe
// that StartWorkshopCycle can read without a null check.
bool HOUSE::RecipeInStock(uint8_t ware) const {
  const RECIPE_PAIR* recipe = WeaponRecipe(ware);
  if (!recipe) return false;
  for (int i = 0; i < MAX_RECIPE_PAIRS; ++i)
    if (recipe[i].ware != NO_WARE_ID && GetInputStock(recipe[i].ware) < recipe[i].count) return false;
  return true;
}

int HOUSE::NextWorkshopSlot() const {
  const HOUSE_TYPE& t = Type();
  // Counting from 1 to HOUSE_WARE_COUNT tries the last slot at the end, yet lets it repeat when
  // nothing else can be made. With four slots and lastSlot 2 the order would be 3, 0, 1, 2.
  for (int n = 1; n <= HOUSE_WARE_COUNT; ++n) {
    const int slot = (a.workshop.lastSlot + n) % HOUSE_WARE_COUNT;
    const int8_t ware = t.outputWares[slot];
    // A negative ware is a slot without output; it must be skipped before the cast below, which
    // would turn -1 into ware 255.
    if (ware < 0 || a.workshop.orders[slot] == 0) continue;
    if (RecipeInStock(static_cast<uint8_t>(ware))) return slot;
  }
  return -1;
}

void HOUSE::StartWorkshopCycle() {
  const int slot = NextWorkshopSlot();
  if (slot < 0) return;
  const HOUSE_TYPE& t = Type();
  const RECIPE_PAIR* recipe = WeaponRecipe(static_cast<uint8_t>(t.outputWares[slot]));
  for (int i = 0; i < MAX_RECIPE_PAIRS; ++i) {
    if (recipe[i].ware == NO_WARE_ID) continue;
    for (int input = 0; input < HOUSE_WARE_COUNT; ++input) {
      if (t.inputWares[input] != static_cast<int8_t>(recipe[i].ware)) continue;
      uint8_t& stock = p.stocks.input[input];
      // Stops at 0 because the byte would wrap: 2 - 3 would be stored as 255.
      stock = static_cast<uint8_t>(stock >= recipe[i].count ? stock - recipe[i].count : 0);
    }
  }
  --a.workshop.orders[slot];
  // FinishWorkshopCycle reads this to know which output to fill, so it has to stay unchanged until
  // the cycle ends.
  a.workshop.lastSlot = static_cast<uint8_t>(slot);
  BeginCycle();
}

void HOUSE::FinishWorkshopCycle() {
  const uint8_t slot = a.workshop.lastSlot < HOUSE_WARE_COUNT ? a.workshop.lastSlot : 0;
  const int amount = Type().outputAmount > 0 ? Type().outputAmount : 0;
  const int sum = p.stocks.output[slot] + amount;
  // Summed as int and capped to fit the byte: 250 + 10 is stored as 255, not 4.
  p.stocks.output[slot] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
  state = HS_IDLE;
  WorldWaresProduced(owner, static_cast<uint8_t>(Type().outputWares[slot]), amount);
  if (WorldIsLocalPlayer(owner)) WorldCountWareMade();
}

// --- Orders (commands 22-25): workshops of the commanding player only.

namespace {

HOUSE* OrderableWorkshop(const HOUSE_POOL& pool, int16_t house, uint8_t player, uint8_t slot) {
  // The slot is checked here because the callers index the orders with it directly.
  if (slot >= HOUSE_WARE_COUNT || !pool.IsOwnedBy(house, player)) return nullptr;
  HOUSE* h = pool.Get(house);
  return h->IsWorkshop() && h->IsBuilt() ? h : nullptr;
}

}  // namespace

void HOUSE_POOL::ChangeOrder(int16_t house, uint8_t player, uint8_t slot, bool up) {
  HOUSE* h = OrderableWorkshop(*this, house, player, slot);
  if (!h) return;
  uint8_t& count = h->a.workshop.orders[slot];
  if (up && count != 255) ++count;
  if (!up && count != 0) --count;
}

void HOUSE_POOL::ChangeOrderBy10(int16_t house, uint8_t player, uint8_t slot, bool up) {
  HOUSE* h = OrderableWorkshop(*this, house, player, slot);
  if (!h) return;
  uint8_t& count = h->a.workshop.orders[slot];
  if (up && count <= 244) count = static_cast<uint8_t>(count + 10);
  // Ten or fewer become 0 instead of wrapping; 11 leaves 1.
  if (!up) count = static_cast<uint8_t>(count < 11 ? 0 : count - 10);
}
