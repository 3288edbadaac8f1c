// The side panel's event handler: what every panel button does, which command it pushes
// for the panel's player and which speech the shown unit says first. "House" and "unit"
// are the object id of the shown page, "group" the shown unit's group.
#include <cstdint>

#include "ingame/command_cursor.h"
#include "ingame/ggui_desktop.h"
#include "ingame/side_panel.h"
#include "ingame/side_panel_store_actions.h"
#include "session/game_goal.h"
#include "session/game_session.h"
#include "world/commands/command.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

namespace {

// Unit speech words of the army buttons.
constexpr uint8_t kSpeechHalt = 3;
constexpr uint8_t kSpeechTurnLeft = 4;
constexpr uint8_t kSpeechTurnRight = 5;
constexpr uint8_t kSpeechFeed = 6;
constexpr uint8_t kSpeechSplit = 7;
constexpr uint8_t kSpeechFormation = 9;
// Marks an order given without a spoken word; OnUnitButton tests for it before it plays anything.
constexpr uint8_t kNoSpeech = 255;

// Build items of the tools.
constexpr int kItemRoad = 37, kItemField = 38, kItemWineField = 39, kItemEraser = 42;
// House button 106 + i is build item 12 + i.
constexpr int kHouseButtonToItem = 94;


// A button whose order is complete with the click: OnUnitButton finds the row by id, plays the
// speech and pushes the command. A further order of this kind needs only a new row, provided its
// id lies in the range OnClick passes on.
struct UNIT_ORDER {
  uint16_t id;
  uint8_t code;
  bool toGroup;  // the command names the group, else the unit
  uint8_t speech;
};
constexpr UNIT_ORDER kUnitOrders[] = {
    {SPID_TURN_LEFT, CMD_TURN_LEFT, true, kSpeechTurnLeft},
    {SPID_TURN_RIGHT, CMD_TURN_RIGHT, true, kSpeechTurnRight},
    {SPID_HALT, CMD_HALT, false, kSpeechHalt},
    {SPID_WIDEN, CMD_WIDEN, true, kSpeechFormation},
    {SPID_NARROW, CMD_NARROW, true, kSpeechFormation},
    {SPID_SPLIT, CMD_SPLIT, false, kSpeechSplit},
    {SPID_FEED, CMD_FEED, false, kSpeechFeed},
    {SPID_STORM, CMD_STORM, false, kNoSpeech},
};

// A button whose order needs more than the click: it switches to its own unit page and puts the
// command mode into `mode` for the unit. No command is pushed at this point.
struct UNIT_MODE_BUTTON {
  uint16_t id;
  uint8_t page;
  uint8_t mode;  // of the command mode
};
constexpr UNIT_MODE_BUTTON kUnitModeButtons[] = {
    {SPID_WALK, SP_PAGE_UNIT_WALK, CM_WALK},
    {SPID_ATTACK, SP_PAGE_UNIT_ATTACK, CM_ATTACK},
    {SPID_JOIN, SP_PAGE_UNIT_JOIN, CM_JOIN},
};

// Both ends belong to the range.
bool InRange(uint16_t id, uint16_t first, uint16_t last) { return id >= first && id <= last; }

// Null when the index no longer names a unit, which can happen while its page is still open.
const UNIT* ShownUnit(uint16_t unit) { return g_units && g_units->IsUnit(unit) ? g_units->Get(unit) : nullptr; }

// The stock of a finished storehouse, null for any other house, an unfinished one or a stock not
// in use. The stock stays in the pool; the caller must not delete it.
STOCK* StoreStock(int16_t house) {
  if (!g_houses || !g_stocks || !g_houses->IsHouse(house)) return nullptr;
  const HOUSE* record = g_houses->Get(house);
  // The storehouse part of the record is read only once the type is known to be a storehouse.
  if (record->type != HT_STOREHOUSE || !record->IsBuilt()) return nullptr;
  STOCK* stock = g_stocks->Get(record->a.storehouse.stock);
  return stock && stock->IsUsed() ? stock : nullptr;
}

}  // namespace

// A key counts as a left click on the button, and the modifiers are ignored. Other events return
// 0, as not handled.
int G_MULTI_WINDOW::OnEvent(uint16_t id, uint16_t event, uint32_t) {
  switch (event) {
    case GUI_EVENT_LEFT_CLICK:
    case GUI_EVENT_KEY: return OnClick(id);
    case GUI_EVENT_RIGHT_CLICK: return OnRightClick(id);
    default: return 0;
  }
}

// Sorts the id into a family and hands it on. The handlers work from the id alone, because a
// SetPage inside them deletes the elements of the old page, the clicked button among them.
int G_MULTI_WINDOW::OnClick(uint16_t id) {
  if (id == SPID_BACK) {
    GoBack();
    return 1;
  }
  if (id == SPID_TAB_BUILD || InRange(id, SPID_DISTRIBUTION_FIRST, SPID_DISTRIBUTION_LAST) ||
      id == SPID_TAB_STATISTICS || id == SPID_TAB_GAME_MENU)
    return OnPageSwitch(id);
  if (InRange(id, SPID_SAVE, SPID_LOAD_SLOT_LAST) || id == SPID_NEXT_TRACK) return OnMenuButton(id);
  if (InRange(id, SPID_PALETTE_DOWN, SPID_SCROLLING)) return OnOptionsButton(id);
  if (InRange(id, SPID_HOUSE_FIRST, SPID_HOUSE_LAST)) {
    // Button 110 gives item 110 - 94 = 16, the fifth cell of the grid, which holds house type 0.
    SelectBuildItem(id - kHouseButtonToItem);
    return 1;
  }
  switch (id) {
    case SPID_TOOL_ROAD: SelectBuildItem(kItemRoad); return 1;
    case SPID_TOOL_FIELD: SelectBuildItem(kItemField); return 1;
    case SPID_TOOL_WINE_FIELD: SelectBuildItem(kItemWineField); return 1;
    case SPID_TOOL_ERASER: SelectBuildItem(kItemEraser); return 1;
    default: break;
  }
  if (InRange(id, SPID_WALK, SPID_UNIT_RETURN)) return OnUnitButton(id);
  if (InRange(id, SPID_DEMOLISH_QUESTION, SPID_STORE_WARE_LAST)) return OnHouseButton(id);
  if (InRange(id, SPID_DISTRIBUTION_SLIDER_FIRST, SPID_DISTRIBUTION_SLIDER_LAST)) {
    // Slots are reused by other pages, so slider positions are read only while a distribution page
    // is shown. Elsewhere the event is swallowed without a command.
    if (pageType_ >= SP_PAGE_DISTRIBUTION_FIRST && pageType_ <= SP_PAGE_DISTRIBUTION_LAST)
      SendDistribution(pageType_, id - SPID_DISTRIBUTION_SLIDER_FIRST);
    return 1;
  }
  return 0;
}

// The last branch takes every id that is not one of the three tabs for a distribution button, so
// OnClick must let no other id through. The third distribution button gives page 10 + 2 = 12.
int G_MULTI_WINDOW::OnPageSwitch(uint16_t id) {
  if (id == SPID_TAB_BUILD)
    SetPage(SP_PAGE_BUILD, 0);
  else if (id == SPID_TAB_STATISTICS)
    SetPage(SP_PAGE_STATISTICS, 0);
  else if (id == SPID_TAB_GAME_MENU)
    SetPage(SP_PAGE_GAME_MENU, 0);
  else
    SetPage(static_cast<uint8_t>(SP_PAGE_DISTRIBUTION_FIRST + (id - SPID_DISTRIBUTION_FIRST)), 0);
  return 1;
}

int G_MULTI_WINDOW::OnMenuButton(uint16_t id) {
  switch (id) {
    case SPID_SAVE: SetPage(SP_PAGE_SAVE, 0); return 1;
    case SPID_LOAD: SetPage(SP_PAGE_LOAD, 0); return 1;
    case SPID_OPTIONS: SetPage(SP_PAGE_OPTIONS, 0); return 1;
    case SPID_QUIT: SetPage(SP_PAGE_QUIT, 0); return 1;
    case SPID_QUIT_YES:
      // The session ends at the next input pass.
      if (g_gameDesktop) g_gameDesktop->OnEvent(GID_QUIT, GUI_EVENT_LEFT_CLICK, 0);
      return 1;
    case SPID_QUIT_NO: SetPage(SP_PAGE_GAME_MENU, 0); return 1;
    case SPID_NEXT_TRACK: NextMusicTrack(); return 1;
    default: break;
  }
  // The distance from the first button of the range is the slot number, so the first button is
  // slot 0; the load buttons below count the same way.
  if (InRange(id, SPID_SAVE_SLOT_FIRST, SPID_SAVE_SLOT_LAST)) {
    SaveToSlot(id - SPID_SAVE_SLOT_FIRST);
    SetPage(SP_PAGE_TABS, 0);
    return 1;
  }
  if (InRange(id, SPID_LOAD_SLOT_FIRST, SPID_LOAD_SLOT_LAST)) {
    // A failed load leaves the panel on the load page.
    if (LoadFromSlot(id - SPID_LOAD_SLOT_FIRST)) {
      SetPage(SP_PAGE_TABS, 0);
      if (g_gameDesktop) g_gameDesktop->ShowMessageWindow(0, NO_MESSAGE);
    }
    return 1;
  }
  return 0;  // 84 (no slot) and 95
}

int G_MULTI_WINDOW::OnUnitButton(uint16_t id) {
  // Must come before ObjectId: the page data is a union, and on the build page the same two bytes
  // hold the build item. With the road chosen, ObjectId would give 37 as if it were a unit.
  if (!IsUnitPage(pageType_)) return 1;
  const uint16_t unit = ObjectId();
  // Leads from a mode page back to the plain unit page and ends the pending command mode. Like the
  // mode buttons, it is handled before the check that the unit still exists.
  if (id == SPID_UNIT_RETURN) {
    SetPage(SP_PAGE_UNIT, unit);
    if (g_commandCursor) g_commandCursor->Cancel();
    return 1;
  }
  for (const UNIT_MODE_BUTTON& button : kUnitModeButtons)
    if (button.id == id) {
      SetPage(button.page, unit);
      if (g_commandCursor) g_commandCursor->SetMode(button.mode, unit);
      return 1;
    }
  // The orders below need the unit's record for its type and group. If the unit is gone, the click
  // is swallowed and nothing is sent.
  const UNIT* shown = ShownUnit(unit);
  if (!shown) return 1;
  for (const UNIT_ORDER& order : kUnitOrders)
    if (order.id == id) {
      if (order.speech != kNoSpeech) PlayUnitSpeech(shown->type, order.speech);
      // For unit 40 in group 7, turning left sends 7 while halting sends 40. The table's toGroup
      // must match what the command expects, since both are plain numbers.
      PushCommand(order.code, order.toGroup ? shown->GroupIndex() : unit);
      return 1;
    }
  return 0;  // 151
}

// Buttons with a single meaning are handled in the switch, rows of like buttons by range after it,
// where the distance from the first id is the row's index. House changes go out as commands; only
// the page and the choosers change at once.
int G_MULTI_WINDOW::OnHouseButton(uint16_t id) {
  if (!IsHousePage(pageType_)) return 1;
  const uint16_t house = ObjectId();
  // Computed for every house page, though only the school buttons use it. In a barracks the
  // chooser is 14-22, and the remainder keeps the lookup inside the 13 entries: 22 gives index 9.
  const uint8_t schoolType = SP_SCHOOL_ORDER[pageData_.object.chooser % SP_SCHOOL_CHOICES];
  switch (id) {
    case SPID_DEMOLISH_QUESTION: SetPage(SP_PAGE_DEMOLISH, house); return 1;
    // The first demolish button only asks; this one sends the command. The panel moves to the
    // build page without waiting for it to be executed.
    case SPID_DEMOLISH:
      PushCommand(CMD_DEMOLISH, house);
      SetPage(SP_PAGE_BUILD, 0);
      return 1;
    case SPID_DELIVERIES: PushCommand(CMD_TOGGLE_DELIVERIES, house); return 1;
    case SPID_REPAIR: PushCommand(CMD_TOGGLE_REPAIR, house); return 1;
    case SPID_SCHOOL_TRAINING: PushCommand(CMD_SCHOOL_CANCEL, house, schoolType); return 1;
    case SPID_SCHOOL_NEXT: SetSchoolChooser(pageData_.object.chooser + 1); return 1;
    // The subtraction is done in int, so at chooser 0 it passes -1, which SetSchoolChooser raises
    // to 0, and not a wrapped 65535.
    case SPID_SCHOOL_PREVIOUS: SetSchoolChooser(pageData_.object.chooser - 1); return 1;
    case SPID_SCHOOL_ADD: PushCommand(CMD_SCHOOL_QUEUE_ADD, house, schoolType); return 1;
    case SPID_BARRACKS_PREVIOUS: SetBarracksChooser(pageData_.object.chooser - 1); return 1;
    case SPID_BARRACKS_NEXT: SetBarracksChooser(pageData_.object.chooser + 1); return 1;
    // The barracks chooser is sent as it is, being the soldier type; the school commands send the
    // type looked up in SP_SCHOOL_ORDER instead.
    case SPID_BARRACKS_EQUIP: PushCommand(CMD_EQUIP_SOLDIER, house, pageData_.object.chooser); return 1;
    default: break;
  }
  if (InRange(id, SPID_SCHOOL_QUEUE_FIRST, SPID_SCHOOL_QUEUE_LAST))
    PushCommand(CMD_SCHOOL_QUEUE_REMOVE, house, id - SPID_SCHOOL_QUEUE_FIRST);
  else if (InRange(id, SPID_ORDER_LESS_FIRST, SPID_ORDER_LESS_LAST))
    PushCommand(CMD_ORDER_LESS, house, id - SPID_ORDER_LESS_FIRST);
  else if (InRange(id, SPID_ORDER_MORE_FIRST, SPID_ORDER_MORE_LAST))
    PushCommand(CMD_ORDER_MORE, house, id - SPID_ORDER_MORE_FIRST);
  else if (InRange(id, SPID_STORE_WARE_FIRST, SPID_STORE_WARE_LAST))
    return OnStoreToggle(id);
  else
    return 0;
  return 1;
}

// Normally toggles whether the store accepts the ware. Two of the buttons act differently in a
// single-player game while the store's accept settings match STORE_ACTIONS_ACCEPT_PATTERN: one
// adds STORE_ACTIONS_FILL_COUNT of every ware, the other frees the goals of player 0. In that case
// no toggle is sent.
int G_MULTI_WINDOW::OnStoreToggle(uint16_t id) {
  const auto house = static_cast<int16_t>(ObjectId());
  const bool hiddenButton = id == SPID_STORE_FILL || id == SPID_STORE_CLEAR_GOALS;
  if (!hiddenButton || g_session.IsNetworkGame() || !StoreUnlocksHiddenActions(house)) {
    PushCommand(CMD_TOGGLE_STORE_ACCEPT, house, id - SPID_STORE_WARE_FIRST);
    return 1;
  }
  // The direct actions change the world without a command: single-player games only.
  if (id == SPID_STORE_FILL) {
    // Not null here: StoreUnlocksHiddenActions has just found the stock of the same house.
    STOCK* stock = StoreStock(house);
    for (uint8_t ware = 0; ware < WARE_KINDS; ++ware)
      for (int n = 0; n < STORE_ACTIONS_FILL_COUNT; ++n) stock->AddWare(ware);
  } else {
    for (GAME_GOAL& goal : g_session.players[0].goals) goal.type = GAME_GOAL::FREE;
  }
  return 1;
}

// The whole pattern must match, refused wares as well as accepted ones; a single difference keeps
// the two buttons as ordinary toggles.
bool G_MULTI_WINDOW::StoreUnlocksHiddenActions(int16_t house) const {
  const STOCK* stock = StoreStock(house);
  if (!stock) return false;
  for (uint8_t ware = 0; ware < WARE_KINDS; ++ware)
    if (stock->Accepts(ware) != (STORE_ACTIONS_ACCEPT_PATTERN[ware] != 0)) return false;
  return true;
}

// The stronger form of some house buttons: the chooser arrows jump to the first or last choice,
// and the order buttons send the commands for ten. Buttons without such a form return 0.
int G_MULTI_WINDOW::OnRightClick(uint16_t id) {
  if (!IsHousePage(pageType_)) return 0;
  const uint16_t house = ObjectId();
  switch (id) {
    case SPID_SCHOOL_NEXT: SetSchoolChooser(SP_SCHOOL_CHOICES - 1); return 1;
    case SPID_SCHOOL_PREVIOUS: SetSchoolChooser(0); return 1;
    case SPID_BARRACKS_PREVIOUS: SetBarracksChooser(SP_BARRACKS_FIRST_CHOICE); return 1;
    case SPID_BARRACKS_NEXT: SetBarracksChooser(SP_BARRACKS_LAST_CHOICE); return 1;
    default: break;
  }
  if (InRange(id, SPID_ORDER_LESS_FIRST, SPID_ORDER_LESS_LAST)) {
    PushCommand(CMD_ORDER_LESS_10, house, id - SPID_ORDER_LESS_FIRST);
    return 1;
  }
  if (InRange(id, SPID_ORDER_MORE_FIRST, SPID_ORDER_MORE_LAST)) {
    PushCommand(CMD_ORDER_MORE_10, house, id - SPID_ORDER_MORE_FIRST);
    return 1;
  }
  return 0;
}

// Stops at the ends and does not wrap round: next at index 12 asks for 13, is cut to 12 and
// changes nothing. The choice also goes into the session, because the page data is overwritten by
// other pages.
void G_MULTI_WINDOW::SetSchoolChooser(int chooser) {
  if (chooser < 0) chooser = 0;
  if (chooser >= SP_SCHOOL_CHOICES) chooser = SP_SCHOOL_CHOICES - 1;
  if (chooser == pageData_.object.chooser) return;
  pageData_.object.chooser = static_cast<uint16_t>(chooser);
  g_session.schoolChoice = static_cast<uint8_t>(chooser);
  UpdateSchoolPanel();
}

// Works like SetSchoolChooser, but on the soldier types themselves: previous at 14 asks for 13 and
// stays at 14. The page data is set before the panel update, which shows the chooser from there.
void G_MULTI_WINDOW::SetBarracksChooser(int chooser) {
  if (chooser < SP_BARRACKS_FIRST_CHOICE) chooser = SP_BARRACKS_FIRST_CHOICE;
  if (chooser > SP_BARRACKS_LAST_CHOICE) chooser = SP_BARRACKS_LAST_CHOICE;
  if (chooser == pageData_.object.chooser) return;
  pageData_.object.chooser = static_cast<uint16_t>(chooser);
  g_session.barracksChoice = static_cast<uint8_t>(chooser);
  UpdateBarracksPanel();
}
