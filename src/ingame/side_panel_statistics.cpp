// The side panel's statistics page: how many houses and units of each type the player
// has. Types the player may not have yet show the "not available" sign and keep the last
// count shown. The page is updated when the counts' hash changes (side_panel.cpp).
#include "ingame/game_view_icon_ware.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"
#include "session/player_stats.h"
#include "world/world.h"

namespace {

struct HOUSE_ENTRY {
  uint8_t type, column, row;
};
// Cells of the house grid, 44 pixels apart across and 32 down: {28, 1, 2} lands at x 9 + 44 = 53,
// y 44 + 64 = 108.
constexpr HOUSE_ENTRY kHouseEntries[] = {
    {14, 0, 0}, {9, 0, 1},  {8, 0, 2},  {28, 1, 2}, {22, 0, 3}, {7, 1, 3},  {16, 0, 4},
    {12, 1, 4}, {24, 0, 5}, {25, 1, 5}, {15, 0, 6}, {1, 1, 6},  {2, 0, 7},  {10, 1, 7},
    {0, 0, 8},  {19, 1, 8}, {20, 2, 8}, {3, 0, 9},  {4, 1, 9},  {5, 2, 9},  {21, 0, 10},
};
// fromRight is the distance from the page's right edge to the entry's left side, so 34, the
// entry's own width, puts it flush right.
struct UNIT_ENTRY {
  uint8_t type, fromRight, row;
};
// One column down the right side, except for row 10, which holds three: their x are 189 - 132 =
// 57, 189 - 70 = 119 and 155, clear of the house that ends at x 51.
constexpr UNIT_ENTRY kUnitEntries[] = {
    {10, 34, 0}, {1, 34, 1}, {4, 34, 2}, {6, 34, 3},    {3, 34, 4}, {7, 34, 5},  {12, 34, 6},
    {11, 34, 7}, {5, 34, 8}, {2, 34, 9}, {13, 132, 10}, {0, 34, 10}, {9, 70, 10},
};
constexpr int kHouseEntryCount = sizeof kHouseEntries / sizeof kHouseEntries[0];
constexpr int kUnitEntryCount = sizeof kUnitEntries / sizeof kUnitEntries[0];

constexpr int kSlotHouses = SP_FIRST_PAGE_SLOT;
// Units follow directly after the houses, so a new house entry shifts every unit slot; the
// assertion below stops the build if the page outgrows the panel's slots.
constexpr int kSlotUnits = kSlotHouses + kHouseEntryCount;
static_assert(kSlotUnits + kUnitEntryCount <= SP_SLOT_COUNT);

constexpr int32_t kFirstRowY = 44, kRowStep = 32, kEntryHeight = 30;
constexpr int32_t kHouseX = 9, kColumnStep = 44, kHouseWidth = 42;
constexpr int32_t kRightEdge = 189, kUnitWidth = 34;
constexpr uint8_t kStatisticsLayout = 2;
// What an entry shows for a type the player may not have.
constexpr uint16_t kNotAvailableIcon = 40;
constexpr uint16_t kHouseNotAvailableText = 248;
constexpr uint16_t kUnitNotAvailableText = 272;

// The entry starts without icon, count or text; UpdateStatisticsPage fills those in.
G_ICON_WARE_VIEW* NewEntry(int32_t x, int32_t y, int32_t width) {
  auto* view = new G_ICON_WARE_VIEW();
  view->Init(RECT{x, y, x + width, y + kEntryHeight}, nullptr, 0, 0, kStatisticsLayout, 0);
  return view;
}

}  // namespace

void G_MULTI_WINDOW::BuildStatisticsPage() {
  for (int i = 0; i < kHouseEntryCount; ++i) {
    const HOUSE_ENTRY& entry = kHouseEntries[i];
    AddToSlot(kSlotHouses + i,
              NewEntry(kHouseX + entry.column * kColumnStep, kFirstRowY + entry.row * kRowStep, kHouseWidth));
  }
  for (int i = 0; i < kUnitEntryCount; ++i) {
    const UNIT_ENTRY& entry = kUnitEntries[i];
    AddToSlot(kSlotUnits + i, NewEntry(kRightEdge - entry.fromRight, kFirstRowY + entry.row * kRowStep, kUnitWidth));
  }
  UpdateStatisticsPage();
}

void G_MULTI_WINDOW::UpdateStatisticsPage() {
  const PLAYER_STATS* stats = g_stats ? g_stats->Player(player_) : nullptr;
  // Leaves before the hash is stored, so the page is not marked as up to date when there were no
  // counts to show.
  if (!stats) return;
  for (int i = 0; i < kHouseEntryCount; ++i) {
    auto* view = SlotAs<G_ICON_WARE_VIEW>(kSlotHouses + i);
    if (!view) continue;
    const uint8_t type = kHouseEntries[i].type;
    // This branch skips SetCount, which is what keeps the last count in place.
    if (!stats->released[type]) {
      view->SetIcon(GetGuiSprite(kNotAvailableIcon));
      view->SetTextId(kHouseNotAvailableText);
      continue;
    }
    view->SetCount(stats->houses[type]);
    view->SetIcon(GuiHouseIcon(type));
    view->SetTextId(static_cast<uint16_t>(TEXT_HOUSE_NAME_FIRST + type));
  }
  for (int i = 0; i < kUnitEntryCount; ++i) {
    auto* view = SlotAs<G_ICON_WARE_VIEW>(kSlotUnits + i);
    if (!view) continue;
    const uint8_t type = kUnitEntries[i].type;
    if (!stats->available[type]) {
      view->SetIcon(GetGuiSprite(kNotAvailableIcon));
      // The sign is not drawn in the player's colours, so the remap a unit icon may have left is
      // removed; the available branch sets it again.
      view->SetRemap(nullptr);
      view->SetTextId(kUnitNotAvailableText);
      continue;
    }
    view->SetCount(stats->units[type]);
    view->SetIcon(GuiUnitIcon(type));
    view->SetRemap(PlayerRemap(player_));
    view->SetTextId(static_cast<uint16_t>(TEXT_UNIT_NAME_FIRST + type));
  }
  // Stored last, once the entries show the current counts, so that a later comparison is made
  // against what is on the page.
  pageData_.statistics.hashSum = static_cast<int32_t>(StatisticsHash());
}
