// The side panel's unit pages (types 3-8): the unit's name, portrait and condition; for a
// soldier on page 3 the army buttons and its group's formation; for other units the unit
// type's description; on the sub-pages (choosing a walk, join or attack target) what to
// do and a button back.
#include <cstddef>

#include "gui/gui_bob_view.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_icon_group.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_percent_bar.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"
#include "sys/sys_keyboard_keys.h"
#include "world/groups/group.h"
#include "world/groups/group_pool.h"
#include "world/units/unit.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// Element slots of the unit pages.
enum UNIT_PAGE_SLOT : int {
  SLOT_NAME = SP_FIRST_PAGE_SLOT,
  SLOT_PORTRAIT,
  SLOT_CONDITION_CAPTION,
  SLOT_CONDITION_BAR,
  SLOT_DESCRIPTION,
  SLOT_INSTRUCTION,
  SLOT_RETURN,
  SLOT_FORMATION,
  SLOT_ARMY_FIRST,  // one per army button, in the table's order
};

constexpr uint16_t kTextCondition = 251;
constexpr uint16_t kTextDescriptionFirst = 100;  // + unit type
constexpr uint16_t kTextBack = 271;
constexpr int32_t kConditionMaximum = 250;
constexpr uint16_t kFormationBaseIcon = 42;

struct ARMY_BUTTON {
  uint16_t id;
  int32_t x, y, height;
  uint16_t icon, help;
  uint8_t hotkey;
};
// The army buttons: four rows, 54 pixels wide, 60 apart from x 8.
constexpr ARMY_BUTTON kArmyButtons[] = {
    {SPID_WALK, 8, 215, 40, 26, 256, 0x1F},       {SPID_HALT, 68, 215, 40, 25, 255, 0x23},
    {SPID_ATTACK, 128, 215, 40, 24, 254, 0x1E},   {SPID_TURN_LEFT, 8, 261, 40, 22, 252, 0},
    {SPID_STORM, 68, 261, 40, 27, 260, 0},        {SPID_TURN_RIGHT, 128, 261, 40, 23, 253, 0},
    {SPID_NARROW, 8, 307, 40, 32, 262, 0},        {SPID_WIDEN, 128, 307, 40, 31, 261, 0},
    {SPID_SPLIT, 8, 353, 30, 30, 258, 0x26},      {SPID_JOIN, 68, 353, 30, 29, 257, 0x2F},
    {SPID_FEED, 128, 353, 30, 28, 259, 0},
};
constexpr int kArmyButtonCount = static_cast<int>(sizeof kArmyButtons / sizeof kArmyButtons[0]);
constexpr int32_t kArmyButtonWidth = 54;

// What the sub-pages ask the player to do.
uint16_t InstructionText(uint8_t page) {
  switch (page) {
    case SP_PAGE_UNIT_WALK: return 268;
    case SP_PAGE_UNIT_JOIN: return 269;
    case SP_PAGE_UNIT_6: return 267;
    case SP_PAGE_UNIT_7: return 266;
    default: return 270;  // attack
  }
}

// Which unit and owner a unit page was built for, kept in the page data behind the
// object page's fields: a unit index that a new unit has taken since must not show it.
#pragma pack(push, 1)
struct UNIT_PAGE_IDENTITY {
  uint8_t type;
  uint8_t owner;
};
#pragma pack(pop)
constexpr size_t kIdentityOffset = sizeof(SP_OBJECT_PAGE_DATA);
static_assert(kIdentityOffset + sizeof(UNIT_PAGE_IDENTITY) <= SP_PAGE_DATA_SIZE);

UNIT_PAGE_IDENTITY& IdentityOf(SP_PAGE_DATA& data) {
  return *reinterpret_cast<UNIT_PAGE_IDENTITY*>(data.bytes + kIdentityOffset);
}

UNIT* UnitAt(uint16_t index) {
  if (!g_units || index == SP_NO_OBJECT || !g_units->IsUnit(index)) return nullptr;
  return g_units->Get(index);
}

GROUP* GroupOfUnit(const UNIT& unit) { return g_groups && unit.IsSoldier() ? g_groups->GroupOf(unit) : nullptr; }

// States in which a unit is not on the map for its owner to command.
bool IsGoneFromView(const UNIT& unit) {
  return unit.state == US_DOORWAY || unit.state == US_DYING || unit.state == US_LEAVING || unit.state == US_INSIDE;
}

RECT Box(int32_t x, int32_t y, int32_t width, int32_t height) { return RECT{x, y, x + width, y + height}; }

}  // namespace

void G_MULTI_WINDOW::BuildUnitPage() {
  SP_OBJECT_PAGE_DATA& data = PageData().object;
  data.hash = -1;
  UNIT* unit = UnitAt(data.object);
  if (!unit) {
    // Nothing to show: the refresh closes the page.
    IdentityOf(PageData()) = UNIT_PAGE_IDENTITY{UNIT_SLOT_FREE, 0};
    return;
  }
  IdentityOf(PageData()) = UNIT_PAGE_IDENTITY{unit->type, unit->owner};

  AddToSlot(SLOT_NAME, new GUI_TEXT_VIEW(Box(9, 62, 180, 30), GetUnitName(unit->type), 4, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_PORTRAIT, new GUI_BOB_VIEW(Box(9, 92, 54, 100), GuiUnitPicture(unit->type), PlayerRemap(unit->owner),
                                            GUI_BOB_CENTRED));
  AddToSlot(SLOT_CONDITION_CAPTION, new GUI_TEXT_VIEW(Box(73, 92, 116, 15), GetText(kTextCondition), 6, GUI_ALIGN_CENTRE));
  auto* bar = new G_REMAP_PERCENT_BAR();
  bar->Init(Box(73, 109, 116, 15), kConditionMaximum, unit->condition, G_REMAP_PERCENT_BAR::TEXT_NONE, 1);
  AddToSlot(SLOT_CONDITION_BAR, bar);

  if (PageType() == SP_PAGE_UNIT && unit->IsSoldier()) {
    for (int i = 0; i < kArmyButtonCount; ++i) {
      const ARMY_BUTTON& spec = kArmyButtons[i];
      auto* button = new G_ICON_REMAP_BUTTON();
      button->Init(Box(spec.x, spec.y, kArmyButtonWidth, spec.height), spec.id, GetGuiSprite(spec.icon), 0, spec.help,
                   spec.hotkey);
      AddToSlot(SLOT_ARMY_FIRST + i, button);
    }
    auto* formation = new G_ICON_GROUP_BUTTON();
    formation->Init(Box(68, 307, kArmyButtonWidth, 40), kFormationBaseIcon);
    AddToSlot(SLOT_FORMATION, formation);
  } else if (PageType() == SP_PAGE_UNIT) {
    AddToSlot(SLOT_DESCRIPTION,
              new GUI_TEXT_VIEW(Box(9, 200, 180, 200), GetText(static_cast<uint16_t>(kTextDescriptionFirst + unit->type)),
                                6, GUI_ALIGN_TOP_LEFT));
  } else {
    AddToSlot(SLOT_INSTRUCTION,
              new GUI_TEXT_VIEW(Box(9, 200, 180, 60), GetText(InstructionText(PageType())), 4, GUI_ALIGN_CENTRE));
    auto* back = new G_TEXT_REMAP_BUTTON();
    back->Init(Box(9, 290, 180, 30), SPID_UNIT_RETURN, GetText(kTextBack), 7, kTextBack, SCAN_ESCAPE);
    AddToSlot(SLOT_RETURN, back);
  }
  RefreshUnitPage();
}

void G_MULTI_WINDOW::RefreshUnitPage() {
  SP_OBJECT_PAGE_DATA& data = PageData().object;
  const UNIT_PAGE_IDENTITY identity = IdentityOf(PageData());
  const UNIT* unit = UnitAt(data.object);
  // A freed index, or one that another unit (a new one, or one of another player) took
  // since the page was built, closes the page, as does a unit that left the map.
  if (!unit || IsGoneFromView(*unit) || unit->type != identity.type || unit->owner != identity.owner) {
    SetPage(SP_PAGE_TABS, 0);
    return;
  }
  const GROUP* group = PageType() == SP_PAGE_UNIT ? GroupOfUnit(*unit) : nullptr;
  uint32_t hash = static_cast<uint32_t>(unit->condition) + unit->state + unit->subState;
  if (group) hash += HashBytes(group, sizeof(GROUP));
  if (static_cast<int32_t>(hash) == data.hash) return;
  data.hash = static_cast<int32_t>(hash);

  if (auto* bar = SlotAs<G_REMAP_PERCENT_BAR>(SLOT_CONDITION_BAR)) bar->SetValue(unit->condition);
  if (PageType() != SP_PAGE_UNIT || !unit->IsSoldier()) return;
  // A group that charges in (attacking or storming) takes no orders until it is done,
  // except bowmen, who shoot from where they stand.
  const bool charging = group && !group->IsRanged() && (group->currentOrder == GO_FIGHT || group->currentOrder == GO_STORM);
  for (int i = 0; i < kArmyButtonCount; ++i) {
    GUI_ELEMENT* button = Slot(SLOT_ARMY_FIRST + i);
    if (!button) continue;
    bool enabled = group && !charging;
    if (kArmyButtons[i].id == SPID_STORM) enabled = enabled && group->kind == GROUP_KIND_FOOT;
    if (kArmyButtons[i].id == SPID_SPLIT) enabled = enabled && group->count > 1;
    button->Enable(enabled ? 1 : 0);
  }
  if (auto* formation = SlotAs<G_ICON_GROUP_BUTTON>(SLOT_FORMATION)) {
    formation->SetCount(group ? group->count : 0);
    formation->SetPerRow(group ? group->width : 1);
  }
}

uint16_t G_MULTI_WINDOW::SelectedGroupId() const {
  if (!IsUnitPage(PageType())) return SP_NO_OBJECT;
  const UNIT* unit = UnitAt(ObjectId());
  const GROUP* group = unit ? GroupOfUnit(*unit) : nullptr;
  return group ? static_cast<uint16_t>(unit->t.soldier.group) : SP_NO_OBJECT;
}

int16_t G_MULTI_WINDOW::SelectedGroupIdForOrder() {
  const uint16_t group = SelectedGroupId();
  return group == SP_NO_OBJECT ? NO_GROUP_INDEX : static_cast<int16_t>(group);
}
