// The side panel's frame: the page switch, the tabs, the back button, the title, the
// background and the per-pass refresh of the shown page.
#include "ingame/side_panel.h"

#include <algorithm>
#include <iterator>

#include "gfx/gfx_bob.h"
#include "gui/gui_element.h"
#include "gui/gui_style.h"
#include "gui/gui_text_view.h"
#include "ingame/command_cursor.h"
#include "ingame/game_button_remap.h"
#include "ingame/ggui_resources.h"
#include "ingame/window_picture.h"
#include "session/game_session.h"
#include "session/player_stats.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"
#include "world/commands/command_queue.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

G_MULTI_WINDOW* g_sidePanel = nullptr;

namespace {

// The frame's buttons: 42 x 36 textured icon buttons.
constexpr int32_t kFrameButtonWidth = 42;
constexpr int32_t kFrameButtonHeight = 36;
constexpr int32_t kFrameButtonY = 4;
constexpr int32_t kFirstTabX = 9;
// 42 pixels of button and a gap of 3 put the four tabs at x 9, 54, 99 and 144.
constexpr int32_t kTabStep = kFrameButtonWidth + 3;
constexpr uint8_t kTabTextStyle = 1;
constexpr uint8_t kBackTextStyle = 2;

struct FRAME_BUTTON {
  uint16_t id;
  int slot;
  uint16_t icon;  // GUI sprite
  uint16_t help;
  uint8_t hotkey;  // scan code
};
// The four tabs in their order from the left: keys 1-4.
constexpr FRAME_BUTTON kTabs[] = {
    {SPID_TAB_BUILD, SP_SLOT_TAB_BUILD, 438, 160, 2},
    {SPID_DISTRIBUTION_FIRST, SP_SLOT_TAB_DISTRIBUTION, 439, 161, 3},
    {SPID_TAB_STATISTICS, SP_SLOT_TAB_STATISTICS, 440, 162, 4},
    {SPID_TAB_GAME_MENU, SP_SLOT_TAB_GAME_MENU, 441, 164, 5},
};
// The back button answers Esc.
constexpr FRAME_BUTTON kBackButton = {SPID_BACK, SP_SLOT_BACK, 442, 165, 1};

// The title over the panel's top.
constexpr RECT kTitleRect = {57, 8, 57 + 128, 8 + 36};
constexpr uint8_t kTitleTextStyle = 7;

// Titles of the pages with a back button.
constexpr uint16_t kTitleBuild = 166;
constexpr uint16_t kTitleDistribution = 167;
constexpr uint16_t kTitleStatistics = 168;
constexpr uint16_t kTitleGameMenu = 170;
constexpr uint16_t kTitleLoad = 172;
constexpr uint16_t kTitleSave = 173;
constexpr uint16_t kTitleOptions = 179;
constexpr uint16_t kTitleQuit = 170;

// The unit speech word a unit says when it is selected.
constexpr uint8_t kSpeechSelected = 0;

// The watched parts of a player's statistics block.
constexpr uint32_t kHouseCountBytes = 58;
constexpr uint32_t kUnitCountBytes = 70;

const PLAYER_STATS* PlayerStats(uint8_t player) { return g_stats ? g_stats->Player(player) : nullptr; }

// The caller owns the new button until AddToSlot hands it to the window.
G_ICON_REMAP_BUTTON* NewFrameButton(const FRAME_BUTTON& button, int32_t x, uint8_t textStyle) {
  auto* element = new G_ICON_REMAP_BUTTON();
  element->Init(RECT{x, kFrameButtonY, x + kFrameButtonWidth, kFrameButtonY + kFrameButtonHeight}, button.id,
                GetGuiSprite(button.icon), textStyle, button.help, button.hotkey);
  return element;
}

}  // namespace

// Change detector for the statistics blocks. Each byte is weighted by its distance from the end,
// so its position counts, and part of each product carries into the next step. Bytes 200, 1: 200 *
// 2 = 400; then 400 keeps its upper part 256, takes in the 1 and gives 257 * 1, for a sum of 657.
// Length 0 gives 0, and overflow wraps as unsigned arithmetic does.
uint32_t HashBytes(const void* data, uint32_t length) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t accumulator = 0, sum = 0;
  for (uint32_t i = 0; i < length; ++i) {
    // Only the low byte is replaced: the upper bits of the last product carry on.
    accumulator = (accumulator & 0xFFFFFF00u) | bytes[i];
    accumulator *= length - i;
    sum += accumulator;
  }
  return sum;
}

G_MULTI_WINDOW::~G_MULTI_WINDOW() {
  // Only the panel the global points at resets it, so destroying another instance leaves the
  // current one registered.
  if (g_sidePanel == this) g_sidePanel = nullptr;
  Clear();
}

void G_MULTI_WINDOW::Init(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t player) {
  GUI_WINDOW::Init(left, top, right, bottom, SP_WINDOW_STYLE);
  player_ = player;
  // Both types need a value before SetPage runs, since it copies pageType_ into previousPageType_.
  pageType_ = previousPageType_ = SP_PAGE_TABS;
  std::fill(std::begin(slots_), std::end(slots_), nullptr);
  pageData_ = {};
  SetPage(SP_PAGE_TABS, 0);
}

void G_MULTI_WINDOW::Clear() {
  GUI_WINDOW::Clear();
  pageType_ = previousPageType_ = SP_PAGE_TABS;
  std::fill(std::begin(slots_), std::end(slots_), nullptr);
  pageData_ = {};
}

// slots_ does not own its elements, so it is nulled in the same step that deletes them. pageData_
// is left alone because BuildPageContent still compares a newly selected unit with the object
// stored there.
void G_MULTI_WINDOW::ClearPage() {
  DeleteElements();
  std::fill(std::begin(slots_), std::end(slots_), nullptr);
}

// A null element is ignored. One with a slot number out of range is still added to the window, but
// cannot be found through slots_.
void G_MULTI_WINDOW::AddToSlot(int slot, GUI_ELEMENT* element) {
  if (!element) return;
  AddElement(element);
  if (slot >= 0 && slot < SP_SLOT_COUNT) slots_[slot] = element;
}

// An unknown type leaves the shown page untouched. Otherwise the elements are always rebuilt, even
// for the same page, so no element pointer may be kept across this call. The previous type is
// saved first because BuildPageContent needs it to decide on the unit's speech.
void G_MULTI_WINDOW::SetPage(uint8_t type, int32_t id) {
  if (type >= SP_PAGE_COUNT) return;
  previousPageType_ = pageType_;
  pageType_ = type;
  ClearPage();
  if (PageShowsTabs(type)) BuildTabs();
  BuildPageContent(type, id);
  MarkAllDirty();
}

void G_MULTI_WINDOW::BuildPageContent(uint8_t type, int32_t id) {
  // Only the low 16 bits name the object. This also undoes the sign extension from
  // ShowDemolishQuestion: house 40000 arrives there as -25536 and becomes 40000 again here.
  const auto object = static_cast<uint16_t>(id);
  switch (type) {
    case SP_PAGE_HOUSE:
    case SP_PAGE_DEMOLISH:
      pageData_.object.object = object;
      BuildHousePage();
      return;
    case SP_PAGE_UNIT:
      // Selecting the unit shown already says nothing again.
      if (!IsUnitPage(previousPageType_) || pageData_.object.object != object) {
        if (g_units && g_units->IsUnit(object)) PlayUnitSpeech(g_units->Get(object)->type, kSpeechSelected);
      }
      // From here the unit page is built like its command variants, which are entered without
      // speech.
      [[fallthrough]];
    case SP_PAGE_UNIT_WALK:
    case SP_PAGE_UNIT_JOIN:
    case SP_PAGE_UNIT_6:
    case SP_PAGE_UNIT_7:
    case SP_PAGE_UNIT_ATTACK:
      pageData_.object.object = object;
      BuildUnitPage();
      return;
    case SP_PAGE_BUILD:
      BuildTitle(kTitleBuild);
      BuildBuildPage();
      BuildBackButton();
      return;
    case SP_PAGE_STATISTICS:
      BuildTitle(kTitleStatistics);
      BuildBackButton();
      BuildStatisticsPage();
      return;
    case SP_PAGE_GAME_MENU:
      BuildTitle(kTitleGameMenu);
      BuildBackButton();
      BuildGameMenuPage();
      return;
    case SP_PAGE_LOAD:
      BuildTitle(kTitleLoad);
      BuildBackButton();
      BuildLoadPage();
      return;
    case SP_PAGE_SAVE:
      BuildTitle(kTitleSave);
      BuildBackButton();
      BuildSavePage();
      return;
    case SP_PAGE_OPTIONS:
      BuildTitle(kTitleOptions);
      BuildBackButton();
      BuildOptionsPage();
      return;
    case SP_PAGE_QUIT:
      BuildTitle(kTitleQuit);
      BuildBackButton();
      BuildQuitPage();
      return;
    default:
      // The distribution pages form a range of types, so they are tested here instead of by case
      // labels.
      if (type >= SP_PAGE_DISTRIBUTION_FIRST && type <= SP_PAGE_DISTRIBUTION_LAST) {
        BuildTitle(kTitleDistribution);
        BuildBackButton();
        BuildDistributionPage();
      }
      return;  // page 0: the tabs only
  }
}

void G_MULTI_WINDOW::BuildTabs() {
  int32_t x = kFirstTabX;
  for (const FRAME_BUTTON& tab : kTabs) {
    G_ICON_REMAP_BUTTON* button = NewFrameButton(tab, x, kTabTextStyle);
    // A tactic mission is fought with the army alone: no building, distribution or
    // statistics, only the game menu.
    if (g_session.tactic && tab.id != SPID_TAB_GAME_MENU) button->Enable(0);
    AddToSlot(tab.slot, button);
    x += kTabStep;
  }
}

// The button takes the first tab's place and ends at x 51, leaving 6 pixels before the title at
// 57.
void G_MULTI_WINDOW::BuildBackButton() { AddToSlot(SP_SLOT_BACK, NewFrameButton(kBackButton, kFirstTabX, kBackTextStyle)); }

void G_MULTI_WINDOW::BuildTitle(uint16_t textId) {
  AddToSlot(SP_SLOT_TITLE, new GUI_TEXT_VIEW(kTitleRect, GetText(textId), kTitleTextStyle, GUI_ALIGN_TOP_LEFT));
}

void G_MULTI_WINDOW::ShowDemolishQuestion(int16_t house) { SetPage(SP_PAGE_DEMOLISH, house); }

// The way back is a fixed tree, not a history: load leads to the game menu and from there to the
// tabs, whatever previousPageType_ holds. The command cursor is cancelled first on each of these
// paths.
void G_MULTI_WINDOW::GoBack() {
  if (g_commandCursor) g_commandCursor->Cancel();
  switch (pageType_) {
    case SP_PAGE_DEMOLISH: SetPage(SP_PAGE_BUILD, 0); return;
    case SP_PAGE_LOAD:
    case SP_PAGE_SAVE:
    case SP_PAGE_OPTIONS: SetPage(SP_PAGE_GAME_MENU, 0); return;
    default: SetPage(SP_PAGE_TABS, 0); return;
  }
}

// --- Refresh.

void G_MULTI_WINDOW::Refresh() {
  // One branch runs per pass, chosen by the current page. The game menu, load, save, quit and
  // distribution pages have none and get no work here.
  if (IsHousePage(pageType_))
    RefreshHousePage();
  else if (IsUnitPage(pageType_))
    RefreshUnitPage();
  else if (pageType_ == SP_PAGE_BUILD)
    RefreshBuildPage();
  else if (pageType_ == SP_PAGE_STATISTICS)
    RefreshStatisticsPage();
  else if (pageType_ == SP_PAGE_OPTIONS)
    UpdateOptionsPage();
}

uint32_t G_MULTI_WINDOW::ReleaseHash() const {
  const PLAYER_STATS* stats = PlayerStats(player_);
  return stats ? HashBytes(stats->released, STATS_HOUSE_TYPES) : 0;
}

uint32_t G_MULTI_WINDOW::StatisticsHash() const {
  const PLAYER_STATS* stats = PlayerStats(player_);
  if (!stats) return 0;
  // One sum covers both house and unit counts, so the page needs a single stored value to notice a
  // change in either.
  return HashBytes(stats->houses, kHouseCountBytes) + HashBytes(stats->units, kUnitCountBytes);
}

void G_MULTI_WINDOW::RefreshBuildPage() {
  // A house type released in the middle of the game enables its button at once.
  const auto hash = static_cast<int32_t>(ReleaseHash());
  // The new hash is not stored here. The code behind SelectBuildItem has to update releaseHash, or
  // the selection is repeated at each pass. Passing the current item keeps the player's choice.
  if (hash == pageData_.build.releaseHash) return;
  SelectBuildItem(pageData_.build.item);
}

void G_MULTI_WINDOW::RefreshStatisticsPage() {
  const auto hash = static_cast<int32_t>(StatisticsHash());
  // As on the build page, hashSum has to be brought up to date by the update that follows, or it
  // runs again at the next pass.
  if (hash == pageData_.statistics.hashSum) return;
  UpdateStatisticsPage();
}

// --- Commands and speech.

int G_MULTI_WINDOW::PushCommand(uint8_t code, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
  // Commands are issued for the player given to Init; without a command queue the result is 0 and
  // nothing is queued.
  return g_commands ? g_commands->Push(player_, code, p1, p2, p3, p4) : 0;
}

void G_MULTI_WINDOW::PlayUnitSpeech(uint8_t unitType, uint8_t word) {
  // A set hook replaces the sound manager entirely; with neither present the word is dropped
  // silently.
  if (speechHook)
    speechHook(unitType, word);
  else if (g_soundManager)
    g_soundManager->PlayUnitSpeech(unitType, word, -1, -1);  // no position: full volume
}

// --- Background.

void G_MULTI_WINDOW::DrawBackground(GFX_SURFACE* surface) {
  if (WindowFlags() & GUI_WINDOW_NO_BACKGROUND) return;
  // The whole background uses the same routine as a part of it, so a repainted part matches the
  // picture around it.
  DrawBackgroundRect(surface, RECT{0, 0, Width(), Height()}, 0);
}

void G_MULTI_WINDOW::DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t) {
  DrawWindowPicture(surface, *this, rect);
}
