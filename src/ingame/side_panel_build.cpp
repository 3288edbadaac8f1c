// The side panel's build page: a 5 x 5 grid of house types and four tools (road, two field
// kinds, the plan eraser). Choosing one puts the mouse command mode into build mode with
// it and shows its name, picture and construction costs. House types the player has not
// released yet are disabled, and enabled as soon as they are released.
#include "gui/gui_bob_view.h"
#include "gui/gui_text_view.h"
#include "ingame/command_cursor.h"
#include "ingame/game_button_icon_shadow.h"
#include "ingame/game_button_paint.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"
#include "ingame/side_panel_build_items.h"
#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/plans/plan_pool.h"
#include "world/world.h"

namespace {

// Slots of the page's elements.
constexpr int kSlotPicture = SP_FIRST_PAGE_SLOT;
constexpr int kSlotName = kSlotPicture + 1;
constexpr int kSlotCostIcons = kSlotName + 1;  // two
constexpr int kSlotCostNumbers = kSlotCostIcons + 2;  // two
constexpr int kSlotTools = kSlotCostNumbers + 2;  // four, in the order of BUILD_TOOLS
constexpr int kSlotHouses = kSlotTools + BUILD_TOOL_COUNT;  // 25, in grid order
static_assert(kSlotHouses + BUILD_GRID_SIZE <= SP_SLOT_COUNT);

constexpr int32_t kButtonSize = 32;
constexpr int32_t kToolY = 138;
constexpr int32_t kGridX = 9, kGridY = 201, kGridStep = 36;
constexpr RECT kPictureRect = {9, 85, 9 + 32, 85 + 32};
constexpr RECT kNameRect = {9, 65, 9 + 180, 65 + 20};
constexpr uint8_t kNameTextStyle = 4;
// The cost pairs: a ware icon and its amount, 20 x 20 each, side by side.
constexpr int32_t kCostX[2] = {80, 136};
constexpr int32_t kCostY = 95;
constexpr int32_t kCostSize = 20;
constexpr uint8_t kCostWares[2] = {2, 1};

// Help texts of house types not yet released: 249 for those released by a building of the
// player's own, 248 for the rest.
constexpr uint16_t kHelpNotYet = 249;
constexpr uint16_t kHelpNotAvailable = 248;
bool ReleasedByOwnBuilding(uint8_t houseType) {
  switch (houseType) {
    case 1: case 2: case 3: case 4: case 5: case 10: case 12: case 15: case 17: return true;
    default: return false;
  }
}

}  // namespace

bool IsHouseReleased(uint8_t player, uint8_t houseType) {
  const PLAYER_STATS* stats = g_stats ? g_stats->Player(player) : nullptr;
  return stats && houseType < STATS_HOUSE_TYPES && stats->released[houseType] != 0;
}

uint16_t BuildHouseHelp(uint8_t houseType, bool released) {
  if (released) return static_cast<uint16_t>(houseType + 1);
  return ReleasedByOwnBuilding(houseType) ? kHelpNotYet : kHelpNotAvailable;
}

void G_MULTI_WINDOW::BuildBuildPage() {
  AddToSlot(kSlotPicture, new GUI_BOB_VIEW(kPictureRect, nullptr, nullptr, GUI_BOB_CENTRED));
  AddToSlot(kSlotName, new GUI_TEXT_VIEW(kNameRect, "", kNameTextStyle, GUI_ALIGN_CENTRE));
  for (int pair = 0; pair < 2; ++pair) {
    const int32_t x = kCostX[pair];
    AddToSlot(kSlotCostIcons + pair, new GUI_BOB_VIEW(RECT{x, kCostY, x + kCostSize, kCostY + kCostSize},
                                                      GuiWareIcon(kCostWares[pair]), nullptr, GUI_BOB_CENTRED));
    AddToSlot(kSlotCostNumbers + pair,
              new GUI_TEXT_VIEW(RECT{x + kCostSize, kCostY, x + 2 * kCostSize, kCostY + kCostSize}, "-",
                                kNameTextStyle, GUI_ALIGN_CENTRE));
  }
  for (int t = 0; t < BUILD_TOOL_COUNT; ++t) {
    const BUILD_TOOL& tool = BUILD_TOOLS[t];
    auto* button = new G_ICON_SHADOW_BUTTON();
    button->Init(RECT{tool.x, kToolY, tool.x + kButtonSize, kToolY + kButtonSize}, tool.button,
                 GetGuiSprite(tool.icon), tool.help, nullptr, 0);
    AddToSlot(kSlotTools + t, button);
  }
  for (int i = 0; i < BUILD_GRID_SIZE; ++i) {
    const int32_t x = kGridX + kGridStep * (i % 5), y = kGridY + kGridStep * (i / 5);
    const uint8_t type = BUILD_GRID[i];
    auto* button = new G_ICON_SHADOW_BUTTON();
    button->Init(RECT{x, y, x + kButtonSize, y + kButtonSize}, static_cast<uint16_t>(SPID_HOUSE_FIRST + i),
                 GuiHouseIcon(type), BuildHouseHelp(type, true), nullptr, 0);
    AddToSlot(kSlotHouses + i, button);
  }
  // Opening the page chooses roads and enters build mode.
  SelectBuildItem(BUILD_ITEM_ROAD);
}

void G_MULTI_WINDOW::SelectDefaultBuildItem() {
  // Only the build page has build items; the command mode may ask on any page.
  if (pageType_ == SP_PAGE_BUILD)
    SelectBuildItem(BUILD_ITEM_ROAD);
  else if (g_commandCursor)
    g_commandCursor->BeginBuildMode(PK_ROAD, 0);
}

void G_MULTI_WINDOW::UpdateBuildButtons() {
  for (int i = 0; i < BUILD_GRID_SIZE; ++i) {
    auto* button = SlotAs<G_ICON_SHADOW_BUTTON>(kSlotHouses + i);
    if (!button) continue;
    const bool released = IsHouseReleased(player_, BUILD_GRID[i]);
    button->Enable(released ? 1 : 0);
    button->SetHelpId(BuildHouseHelp(BUILD_GRID[i], released));
  }
  pageData_.build.releaseHash = static_cast<int32_t>(ReleaseHash());
}

void G_MULTI_WINDOW::SelectBuildItem(int item) {
  for (int slot = kSlotTools; slot < kSlotHouses + BUILD_GRID_SIZE; ++slot)
    if (auto* button = SlotAs<G_ICON_SHADOW_BUTTON>(slot)) button->SetSelected(0);
  UpdateBuildButtons();
  const BUILD_ITEM_INFO info = DescribeBuildItem(item);
  if (!info.valid) return;
  pageData_.build.item = static_cast<uint16_t>(item);
  const int slot = info.gridIndex >= 0 ? kSlotHouses + info.gridIndex : kSlotTools + info.toolIndex;
  if (auto* button = SlotAs<G_ICON_SHADOW_BUTTON>(slot)) button->SetSelected(1);
  if (g_commandCursor) g_commandCursor->BeginBuildMode(info.buildKind, info.houseType);

  char text[16];
  for (int pair = 0; pair < 2; ++pair)
    if (auto* number = SlotAs<GUI_TEXT_VIEW>(kSlotCostNumbers + pair)) {
      number->SetText(CountText(info.costs[pair], text));
    }
  if (auto* name = SlotAs<GUI_TEXT_VIEW>(kSlotName)) name->SetText(info.name);
  if (auto* picture = SlotAs<GUI_BOB_VIEW>(kSlotPicture)) picture->SetPicture(info.picture);
}

BUILD_ITEM_INFO DescribeBuildItem(int item) {
  BUILD_ITEM_INFO info;
  if (item >= BUILD_ITEM_FIRST_HOUSE && item < BUILD_ITEM_FIRST_HOUSE + BUILD_GRID_SIZE) {
    const int i = item - BUILD_ITEM_FIRST_HOUSE;
    const uint8_t type = BUILD_GRID[i];
    info.valid = true;
    info.gridIndex = i;
    info.buildKind = PK_HOUSE_SITE;
    info.houseType = type;
    info.costs[0] = g_houseTypes[type].constructionWares[0];
    info.costs[1] = g_houseTypes[type].constructionWares[1];
    info.name = GetHouseName(type);
    info.picture = GuiHouseIcon(type);
    return info;
  }
  for (int t = 0; t < BUILD_TOOL_COUNT; ++t) {
    const BUILD_TOOL& tool = BUILD_TOOLS[t];
    if (tool.item != item) continue;
    info.valid = true;
    info.toolIndex = t;
    info.buildKind = tool.buildKind;
    info.costs[0] = tool.costs[0];
    info.costs[1] = tool.costs[1];
    info.name = GetText(tool.nameText);
    info.picture = GetGuiSprite(tool.icon);
    return info;
  }
  return info;
}
