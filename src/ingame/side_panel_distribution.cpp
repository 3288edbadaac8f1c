// The side panel's four ware distribution pages: each shares one scarce ware among the
// house types that consume it, one slider (0-5) per house type. Moving a slider sends
// command 27; the slider shows the player's stored value, which changes when the command
// is executed.
#include "gui/gui_bob_view.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_slide_control.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"
#include "ingame/side_panel_distribution.h"
#include "session/game_session.h"
#include "world/commands/command.h"

namespace {

// Slots of the page's elements.
constexpr int kSlotPageButtons = SP_FIRST_PAGE_SLOT;  // four
// With the first page slot at 7 the switch buttons take slots 7-10, the ware icon 11, the caption
// 12 and the sliders 13-16; a page with two rows leaves 15 and 16 empty.
constexpr int kSlotWareIcon = kSlotPageButtons + DISTRIBUTION_PAGE_COUNT;
constexpr int kSlotPageText = kSlotWareIcon + 1;
constexpr int kSlotSliders = kSlotPageText + 1;  // one per row
static_assert(kSlotSliders + DISTRIBUTION_MAX_ROWS <= SP_SLOT_COUNT);

constexpr int32_t kPageButtonSize = 30;
constexpr int32_t kPageButtonX = 9, kPageButtonStep = 40, kPageButtonY = 60;
constexpr uint8_t kPageButtonTextStyle = 0;
constexpr RECT kWareIconRect = {9, 115, 9 + 24, 115 + 24};
constexpr RECT kPageTextRect = {33, 115, 33 + 156, 115 + 24};
constexpr uint8_t kPageTextStyle = 4;
constexpr int32_t kSliderX = 9, kSliderY = 174, kSliderStep = 55;
constexpr int32_t kSliderWidth = 180, kSliderHeight = 40;
constexpr uint8_t kSliderTextStyle = 6;

}  // namespace

// Maps page types 10-13 to table entries 0-3. The callers take null to mean that no distribution
// page is meant and then do nothing.
const DISTRIBUTION_PAGE* DistributionPage(uint8_t pageType) {
  if (pageType < SP_PAGE_DISTRIBUTION_FIRST || pageType > SP_PAGE_DISTRIBUTION_LAST) return nullptr;
  return &DISTRIBUTION_PAGES[pageType - SP_PAGE_DISTRIBUTION_FIRST];
}

// Reads pageType_, so the new page type must be set before the call. All four switch buttons are
// built whichever page is shown; only the icon, the caption and the sliders depend on the page.
void G_MULTI_WINDOW::BuildDistributionPage() {
  const DISTRIBUTION_PAGE* page = DistributionPage(pageType_);
  if (!page) return;
  for (int p = 0; p < DISTRIBUTION_PAGE_COUNT; ++p) {
    const DISTRIBUTION_PAGE& other = DISTRIBUTION_PAGES[p];
    const int32_t x = kPageButtonX + kPageButtonStep * p;
    auto* button = new G_ICON_REMAP_BUTTON();
    button->Init(RECT{x, kPageButtonY, x + kPageButtonSize, kPageButtonY + kPageButtonSize},
                 static_cast<uint16_t>(SPID_DISTRIBUTION_FIRST + p), GuiWareIcon(other.ware), kPageButtonTextStyle,
                 other.buttonHelp, 0);
    AddToSlot(kSlotPageButtons + p, button);
  }
  AddToSlot(kSlotWareIcon, new GUI_BOB_VIEW(kWareIconRect, GuiWareIcon(page->ware), nullptr, GUI_BOB_CENTRED));
  AddToSlot(kSlotPageText, new GUI_TEXT_VIEW(kPageTextRect, GetText(page->text), kPageTextStyle, GUI_ALIGN_CENTRE));
  for (int row = 0; row < page->rows; ++row) {
    const uint8_t houseType = page->houseTypes[row];
    // Row 3 starts at 174 + 3 * 55 = 339 and ends at 379, still inside the panel's height of 400.
    const int32_t y = kSliderY + kSliderStep * row;
    auto* slider = new G_SLIDE_CONTROL();
    slider->Init(RECT{kSliderX, y, kSliderX + kSliderWidth, y + kSliderHeight},
                 static_cast<uint16_t>(SPID_DISTRIBUTION_SLIDER_FIRST + row), GuiHouseIcon(houseType),
                 GuiWareIcon(page->ware), GetHouseName(houseType), kSliderTextStyle);
    // The range is set before UpdateDistributionPage gives the slider its first position.
    slider->SetRange(DISTRIBUTION_MAX_VALUE);
    slider->SetHelpId(static_cast<uint16_t>(houseType + 1));
    AddToSlot(kSlotSliders + row, slider);
  }
  UpdateDistributionPage();
}

// Copies the stored values into the sliders, never the other way, so a slider whose command has
// not been executed yet goes back to the old value when this runs.
void G_MULTI_WINDOW::UpdateDistributionPage() {
  const DISTRIBUTION_PAGE* page = DistributionPage(pageType_);
  // The player number indexes the session's player array, so it is checked before the access.
  if (!page || player_ >= GAME_SESSION::PLAYERS) return;
  const GAME_PLAYER& player = g_session.players[player_];
  for (int row = 0; row < page->rows; ++row)
    if (auto* slider = SlotAs<G_SLIDE_CONTROL>(kSlotSliders + row))
      slider->SetPosition(player.distribution[page->houseTypes[row]][page->ware]);
}

// Only reads the slider and queues the command; the session stays untouched here. Page 11, row 1
// with the slider at 3 sends house type 15, ware 5, value 3.
void G_MULTI_WINDOW::SendDistribution(uint8_t pageType, int row) {
  const DISTRIBUTION_PAGE* page = DistributionPage(pageType);
  // Rows past page->rows must be refused: the unused entries of houseTypes are 0, which is itself
  // a valid house type.
  if (!page || row < 0 || row >= page->rows) return;
  const auto* slider = SlotAs<G_SLIDE_CONTROL>(kSlotSliders + row);
  if (!slider) return;
  PushCommand(CMD_SET_DISTRIBUTION, page->houseTypes[row], page->ware, slider->Position(), 0);
}
