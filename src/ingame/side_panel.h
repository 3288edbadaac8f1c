#pragma once
// G_MULTI_WINDOW: the side panel, the column left of the map below the minimap. It is one
// window whose whole content is rebuilt whenever its page changes: the page type says what
// it shows (tabs, a house, a unit, the build menu, the distribution and statistics pages,
// the game menu, the save and load lists, the options, the quit question), the page data
// says which object. Every input pass it checks, by a cheap hash of the watched world data,
// whether the shown page must be brought up to date.
//
// Every element a page creates is added to the window (which owns and deletes it) and
// remembered in one of 194 fixed slots, so that the page's update can reach it again. The
// frame's own elements take slots 0-6; the pages use the rest, each page from slot
// SP_FIRST_PAGE_SLOT on (pages never coexist, so their slots may overlap).
//
// Page changes are immediate: every element of the old page is deleted before the new
// page is built, so no element pointer survives SetPage.
//
// One class, one file per page family: the frame (side_panel.cpp), the event handler of
// every panel button (side_panel_events.cpp), the build, distribution and statistics pages,
// the unit and house pages, the game menu with the save and load lists, and the options.
#include <cstdint>

#include "gui/gui_window.h"
#include "ingame/command_panel.h"
#include "ingame/side_panel_ids.h"

class GUI_ELEMENT;
class GUI_TEXT_VIEW;

// Page types.
enum SIDE_PANEL_PAGE : uint8_t {
  SP_PAGE_TABS = 0,
  SP_PAGE_HOUSE = 1,
  SP_PAGE_DEMOLISH = 2,
  SP_PAGE_UNIT = 3,
  SP_PAGE_UNIT_WALK = 4,
  SP_PAGE_UNIT_JOIN = 5,
  SP_PAGE_UNIT_6 = 6,
  SP_PAGE_UNIT_7 = 7,
  SP_PAGE_UNIT_ATTACK = 8,
  SP_PAGE_BUILD = 9,
  SP_PAGE_DISTRIBUTION_FIRST = 10,  // four pages, 10-13
  SP_PAGE_DISTRIBUTION_LAST = 13,
  SP_PAGE_STATISTICS = 14,
  SP_PAGE_GAME_MENU = 15,
  SP_PAGE_LOAD = 16,
  SP_PAGE_SAVE = 17,
  SP_PAGE_OPTIONS = 18,
  SP_PAGE_QUIT = 19,
};
constexpr uint8_t SP_PAGE_COUNT = 20;

inline bool IsUnitPage(uint8_t page) { return page >= SP_PAGE_UNIT && page <= SP_PAGE_UNIT_ATTACK; }
inline bool IsHousePage(uint8_t page) { return page == SP_PAGE_HOUSE || page == SP_PAGE_DEMOLISH; }
// The tabs show on pages 0-8, the back button on 9-19.
inline bool PageShowsTabs(uint8_t page) { return page <= SP_PAGE_UNIT_ATTACK; }

// Element slots.
constexpr int SP_SLOT_COUNT = 194;
constexpr int SP_SLOT_TAB_BUILD = 0;
constexpr int SP_SLOT_TAB_DISTRIBUTION = 1;
constexpr int SP_SLOT_TAB_STATISTICS = 2;
constexpr int SP_SLOT_TAB_GAME_MENU = 4;
constexpr int SP_SLOT_BACK = 5;
constexpr int SP_SLOT_TITLE = 6;
constexpr int SP_FIRST_PAGE_SLOT = 7;

// The panel's place on the screen: x 0-199 from y 200 down to the screen's bottom edge.
constexpr int32_t SP_LEFT = 0;
constexpr int32_t SP_TOP = 200;
constexpr int32_t SP_WIDTH = 200;
constexpr int32_t SP_HEIGHT = 400;
constexpr uint8_t SP_WINDOW_STYLE = 2;

constexpr int SP_PAGE_DATA_SIZE = 1200;
constexpr int SP_SAVE_SLOTS = 10;
constexpr int SP_SAVE_NAME_SIZE = 120;
constexpr uint16_t SP_NO_OBJECT = 0xFFFF;

// The school's chooser walks the citizen types in this order (index 0-12); the
// barracks' chooser is the soldier type itself (14-22).
constexpr int SP_SCHOOL_CHOICES = 13;
constexpr uint8_t SP_SCHOOL_ORDER[SP_SCHOOL_CHOICES] = {0, 9, 10, 1, 5, 4, 6, 3, 7, 2, 12, 11, 13};
constexpr uint16_t SP_BARRACKS_FIRST_CHOICE = 14;
constexpr uint16_t SP_BARRACKS_LAST_CHOICE = 22;

#pragma pack(push, 1)
// Page data of the object pages 1-8.
struct SP_OBJECT_PAGE_DATA {
  uint16_t object;        // house index (1-2) or unit index (3-8)
  int32_t hash;           // change hash of the page
  int32_t secondHash;     // house pages: hash of the shown house's state
  uint8_t builtFinished;  // house pages: the finished state the page was built for
  uint16_t chooser;       // barracks: soldier type 14-22; school: index 0-12
};
// Page data of the build page (9).
struct SP_BUILD_PAGE_DATA {
  uint16_t item;        // selected build item
  int32_t releaseHash;  // HashBytes of the player's house-release flags
};
// Page data of the statistics page (14).
struct SP_STATISTICS_PAGE_DATA {
  int32_t hashSum;  // house-count hash + unit-count hash
};
// The bytes shared by the pages; the next page that uses them overwrites them.
union SP_PAGE_DATA {
  uint8_t bytes[SP_PAGE_DATA_SIZE];
  SP_OBJECT_PAGE_DATA object;
  SP_BUILD_PAGE_DATA build;
  SP_STATISTICS_PAGE_DATA statistics;
  char saveNames[SP_SAVE_SLOTS][SP_SAVE_NAME_SIZE];  // pages 16-17
};
#pragma pack(pop)
static_assert(sizeof(SP_PAGE_DATA) == SP_PAGE_DATA_SIZE);
static_assert(sizeof(SP_OBJECT_PAGE_DATA) == 13);

// The change hash of the panel's refresh: an accumulator whose low byte takes each data
// byte in turn and is then multiplied by the count of bytes left; the result is the sum of
// the accumulator's values (all modulo 2^32). `length` is never 0 (0 gives 0).
uint32_t HashBytes(const void* data, uint32_t length);

class G_MULTI_WINDOW : public GUI_WINDOW, public COMMAND_PANEL {
 public:
  G_MULTI_WINDOW() = default;
  // Clear, then the window's own destructor.
  ~G_MULTI_WINDOW() override;

  // The window (rect absolute, window style 2), own fields cleared, the player stored,
  // then page 0.
  void Init(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t player);
  // The panel in its place on the game screen for the player.
  void Create(uint8_t player) { Init(SP_LEFT, SP_TOP, SP_LEFT + SP_WIDTH, SP_TOP + SP_HEIGHT, player); }
  void SetPlayer(uint8_t player) { player_ = player; }
  uint8_t Player() const { return player_; }

  // --- Frame (side_panel.cpp).
  // Rebuilds the panel for page `type` (object `id` for pages 1-8).
  void SetPage(uint8_t type, int32_t id) override;
  // Deletes every element and empties the 194 slots.
  void ClearPage();
  // The window's Clear, then the panel's own fields (page 0, no slots, page data zero).
  void Clear() override;
  // Marks the whole panel for redraw.
  void Invalidate() { MarkAllDirty(); }
  // The window style's picture at the panel's top-left, cut to the surface.
  void DrawBackground(GFX_SURFACE* surface) override;
  // The same picture limited to `rect` (window-relative), lined up with DrawBackground.
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t textStyle) override;
  // Every input pass: brings the shown page up to date when its watched data changed.
  void Refresh() override;
  // Every panel button's click and key (side_panel_events.cpp); 1 when handled.
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;

  // The remove tool hit an unfinished house of the own player: the demolish question.
  void ShowDemolishQuestion(int16_t house) override;

  // --- What a page builder uses.
  // Adds the element to the window and remembers it in `slot` (ignored outside 0-193;
  // the element is still added and owned by the window).
  void AddToSlot(int slot, GUI_ELEMENT* element);
  // The element in the slot, null when empty or outside the slots.
  GUI_ELEMENT* Slot(int slot) const { return slot >= 0 && slot < SP_SLOT_COUNT ? slots_[slot] : nullptr; }
  template <typename T>
  T* SlotAs(int slot) const {
    return static_cast<T*>(Slot(slot));
  }
  // The title over the panel's top in text style 7.
  void BuildTitle(uint16_t textId);
  void BuildTabs();
  void BuildBackButton();

  uint8_t PageType() const { return pageType_; }
  uint8_t PreviousPageType() const { return previousPageType_; }
  SP_PAGE_DATA& PageData() { return pageData_; }
  const SP_PAGE_DATA& PageData() const { return pageData_; }
  // The object id of pages 1-8.
  uint16_t ObjectId() const { return pageData_.object.object; }

  // Pushes a command for the panel's player (0 when it was not queued).
  int PushCommand(uint8_t code, int32_t p1, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0);
  // Plays a unit type's speech word at full volume (through speechHook when set).
  void PlayUnitSpeech(uint8_t unitType, uint8_t word);
  // Called instead of the sound manager for every speech (tests listen); null normally.
  void (*speechHook)(uint8_t unitType, uint8_t word) = nullptr;

  // --- Build page (side_panel_build.cpp).
  void BuildBuildPage();
  // Selects a build item (12-36 the house grid, 37 road, 38 field, 39 wine field, 42 the
  // eraser), enters build mode with it and shows its costs, name and picture.
  void SelectBuildItem(int item);
  void SelectDefaultBuildItem() override;
  // House buttons enabled by the player's release flags, with their help texts.
  void UpdateBuildButtons();

  // --- Distribution pages (side_panel_distribution.cpp).
  void BuildDistributionPage();
  void UpdateDistributionPage();
  // Command 27 for the row's house type and the page's ware with the slider's position.
  void SendDistribution(uint8_t pageType, int row);

  // --- Statistics page (side_panel_statistics.cpp).
  void BuildStatisticsPage();
  void UpdateStatisticsPage();

  // --- Unit pages 3-8 (side_panel_units.cpp).
  // Builds the unit page of the object id for the current page type, then refreshes it.
  void BuildUnitPage();
  // Every input pass on pages 3-8; closes the page (SetPage 0) when the unit is gone.
  void RefreshUnitPage();
  // On unit pages with a soldier: its group, else 0xFFFF (the object renderer marks it).
  uint16_t SelectedGroupId() const;
  // On unit pages with a soldier: its group, else -1 (the command mode orders it).
  int16_t SelectedGroupIdForOrder() override;

  // --- House pages 1-2 (side_panel_houses.cpp).
  // Page 1 the house, page 2 the demolish question, for the object id.
  void BuildHousePage();
  // Every input pass on pages 1-2; closes the page (SetPage 0) when the house is gone.
  void RefreshHousePage();
  void UpdateHousePage();
  // The chooser of the page data shown (barracks: soldier type, school: index).
  void UpdateBarracksPanel();
  void UpdateSchoolPanel();

  // --- Game menu, save and load lists, quit question (side_panel_menu.cpp). The frame
  // has built the title and the back button; these add the page's content.
  void BuildGameMenuPage();
  void BuildLoadPage();
  void BuildSavePage();
  void BuildQuitPage();
  void UpdateMenuPage();
  // Saves the game into the slot and names the slot; 1 on success.
  int32_t SaveToSlot(int slot);
  // Loads the slot's game; non-zero on success.
  int32_t LoadFromSlot(int slot);
  // Button 105: the next music track.
  void NextMusicTrack();

  // --- Options page 18 (side_panel_options.cpp).
  void BuildOptionsPage();
  // Also the page's per-pass refresh.
  void UpdateOptionsPage();
  // Buttons and sliders 96-103 of the options page; 1 when handled.
  int OnOptionsButton(uint16_t id);

 private:
  void BuildPageContent(uint8_t type, int32_t id);
  void GoBack();
  uint32_t ReleaseHash() const;
  uint32_t StatisticsHash() const;
  void RefreshBuildPage();
  void RefreshStatisticsPage();
  // Event handler parts (side_panel_events.cpp).
  int OnClick(uint16_t id);
  int OnRightClick(uint16_t id);
  int OnPageSwitch(uint16_t id);
  int OnMenuButton(uint16_t id);
  int OnUnitButton(uint16_t id);
  int OnHouseButton(uint16_t id);
  int OnStoreToggle(uint16_t id);
  bool StoreUnlocksHiddenActions(int16_t house) const;
  void SetSchoolChooser(int chooser);
  void SetBarracksChooser(int chooser);

  uint8_t player_ = 0;
  uint8_t pageType_ = SP_PAGE_TABS;
  uint8_t previousPageType_ = SP_PAGE_TABS;
  GUI_ELEMENT* slots_[SP_SLOT_COUNT] = {};
  SP_PAGE_DATA pageData_ = {};
};

// The session's side panel while a game runs, null otherwise.
extern G_MULTI_WINDOW* g_sidePanel;
