// The side panel's house pages: the house (page 1) with its name, worker, hit points and
// the controls of its kind (store, barracks, school, weapon workshops, other producers),
// and the question whether to demolish it (page 2).
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "gui/gui_bob_view.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_icon_shadow.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_percent_bar.h"
#include "ingame/game_view_icon_ware.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"
#include "session/game_session.h"
#include "sys/sys_keyboard_keys.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/houses/house_work_tables.h"
#include "world/wares/stock.h"
#include "world/world.h"

namespace {

// Element slots of the house pages (the kinds never share a page, so their slots overlap).
enum HOUSE_PAGE_SLOT : int {
  // The slots before SLOT_KIND_FIRST mean the same for every kind of house. A page fills just the
  // slots it needs, which is why the update methods test each looked-up element for null.
  SLOT_HOUSE_ICON = SP_FIRST_PAGE_SLOT,
  SLOT_WORKER_ICON,
  SLOT_HIT_POINTS_CAPTION,
  SLOT_HIT_POINTS_BAR,
  SLOT_NAME,
  SLOT_NOTE,
  SLOT_DELIVERIES,
  SLOT_REPAIR,
  SLOT_DEMOLISH,
  SLOT_DEMOLISH_BACK,
  SLOT_KIND_FIRST,  // the controls of the house's kind
};
// Store: one button per ware.
constexpr int SLOT_STORE_WARE_FIRST = SLOT_KIND_FIRST;
// Producers: per ware slot (0-3) of the house type.
constexpr int SLOT_INPUT_CAPTION = SLOT_KIND_FIRST;
// Index i of this block stands for inputWares[i] of the house type, and the output and order
// blocks below are indexed in the same way. Each block starts where the one before it ends, so a
// change of HOUSE_WARE_COUNT moves all of them together.
constexpr int SLOT_INPUT_FIRST = SLOT_KIND_FIRST + 1;
constexpr int SLOT_OUTPUT_CAPTION = SLOT_INPUT_FIRST + HOUSE_WARE_COUNT;
constexpr int SLOT_OUTPUT_FIRST = SLOT_OUTPUT_CAPTION + 1;
constexpr int SLOT_ORDER_LESS_FIRST = SLOT_OUTPUT_FIRST + HOUSE_WARE_COUNT;
constexpr int SLOT_ORDER_COUNT_FIRST = SLOT_ORDER_LESS_FIRST + HOUSE_WARE_COUNT;
constexpr int SLOT_ORDER_MORE_FIRST = SLOT_ORDER_COUNT_FIRST + HOUSE_WARE_COUNT;
constexpr int SLOT_RECIPE_CAPTION = SLOT_ORDER_MORE_FIRST + HOUSE_WARE_COUNT;
// Barracks and school: the chooser with its name line, three portraits and three buttons.
constexpr int SLOT_CHOOSER_NAME = SLOT_KIND_FIRST;
constexpr int SLOT_PORTRAIT_PREVIOUS = SLOT_KIND_FIRST + 1;
constexpr int SLOT_PORTRAIT_CURRENT = SLOT_KIND_FIRST + 2;
constexpr int SLOT_PORTRAIT_NEXT = SLOT_KIND_FIRST + 3;
constexpr int SLOT_CHOOSER_PREVIOUS = SLOT_KIND_FIRST + 4;
constexpr int SLOT_CHOOSER_ACTION = SLOT_KIND_FIRST + 5;  // equip (barracks) or add to the queue (school)
constexpr int SLOT_CHOOSER_NEXT = SLOT_KIND_FIRST + 6;
constexpr int SLOT_RECRUITS = SLOT_KIND_FIRST + 7;
constexpr int SLOT_WEAPON_FIRST = SLOT_KIND_FIRST + 8;  // barracks: wares 16-26
// Same number as SLOT_RECRUITS. The school's update therefore has to check the house type before
// it takes this slot for a button.
constexpr int SLOT_TRAINING = SLOT_KIND_FIRST + 7;       // school: the unit in training
constexpr int SLOT_TRAINING_BAR = SLOT_KIND_FIRST + 8;
constexpr int SLOT_QUEUE_FIRST = SLOT_KIND_FIRST + 9;
// Start plus length may equal SP_SLOT_COUNT, because the last index used is one less. More ware
// kinds or barracks weapons than the slot table can hold stop the build here.
static_assert(SLOT_STORE_WARE_FIRST + WARE_KINDS <= SP_SLOT_COUNT);
static_assert(SLOT_WEAPON_FIRST + BARRACKS_WEAPONS <= SP_SLOT_COUNT);

// Texts.
constexpr uint16_t kTextHitPoints = 228;
constexpr uint16_t kTextStillBuilding = 230;
constexpr uint16_t kTextNeeds = 227;
constexpr uint16_t kTextProduces = 229;
constexpr uint16_t kTextMadeFrom = 245;
constexpr uint16_t kTextDemolish = 231;
constexpr uint16_t kTextDemolishQuestion = 232;
constexpr uint16_t kHelpDemolish = 233;
constexpr uint16_t kTextBack = 271;
constexpr uint16_t kHelpOrderLess = 234;
constexpr uint16_t kHelpOrderMore = 235;
constexpr uint16_t kHelpDeliveries = 246;
constexpr uint16_t kHelpRepair = 247;
constexpr uint16_t kHelpTraining = 225;
constexpr uint16_t kHelpFirstWeapon = 56;  // + weapon index: the ware's name
// GUI sprites.
constexpr uint16_t kIconDeliveriesOn = 36;
constexpr uint16_t kIconDeliveriesOff = 37;
constexpr uint16_t kIconRepairOn = 38;
constexpr uint16_t kIconRepairOff = 39;
constexpr uint16_t kIconNotAvailable = 40;
constexpr uint16_t kIconPrevious = 34;
constexpr uint16_t kIconNext = 35;
constexpr uint16_t kIconAction = 41;
constexpr uint8_t kDarkShadeRow = 4;

// The soldier types of the barracks' chooser and the school's citizen order.
constexpr uint8_t kFirstSoldier = SP_BARRACKS_FIRST_CHOICE;
constexpr uint8_t kLastSoldier = SP_BARRACKS_LAST_CHOICE;
// The school's chooser is an index into this table, whereas the barracks' chooser is the unit type
// itself. Code that handles both must not mix the two.
constexpr const uint8_t* kSchoolOrder = SP_SCHOOL_ORDER;
constexpr int kSchoolChoices = SP_SCHOOL_CHOICES;
// Full length of the training bar. The school's work timer is subtracted from it to get the
// progress.
constexpr int32_t kTrainingSteps = 15;

#pragma pack(push, 1)
// The house type a house page was built for, kept behind the object page's fields.
struct HOUSE_PAGE_IDENTITY {
  // Written when the page is built and compared at each refresh, because the page remembers its
  // house by pool index and that index can come to stand for another house.
  uint8_t type;
};
#pragma pack(pop)
// Taken from the size of the object page's data, so fields added there push this byte back instead
// of overlapping it. The page's byte array must have room for it behind them.
constexpr size_t kIdentityOffset = sizeof(SP_OBJECT_PAGE_DATA);

// Returns a reference into the page's own bytes, so writing through it stores the type with the
// page. The packed struct has no alignment needs and may lie at any offset.
HOUSE_PAGE_IDENTITY& IdentityOf(SP_PAGE_DATA& data) {
  return *reinterpret_cast<HOUSE_PAGE_IDENTITY*>(data.bytes + kIdentityOffset);
}

RECT Box(int32_t x, int32_t y, int32_t width, int32_t height) { return RECT{x, y, x + width, y + height}; }

// Turns a stored house index into a pointer, or null when there is no pool, no house chosen or no
// house at that index. The methods below look the house up anew on each call instead of keeping a
// pointer, and each must handle null.
HOUSE* HouseAt(uint16_t index) {
  if (!g_houses || index == SP_NO_OBJECT || !g_houses->IsHouse(index)) return nullptr;
  return g_houses->Get(static_cast<int16_t>(index));
}

// The type is tested before a.storehouse is read, since that part of the house has a different
// meaning for each kind. Null means the house is no finished store or its stock index is not in
// use; callers then show zeros.
STOCK* StockOf(const HOUSE& house) {
  if (!g_stocks || house.type != HT_STOREHOUSE || !house.IsBuilt()) return nullptr;
  const int16_t stock = house.a.storehouse.stock;
  return g_stocks->IsStock(stock) ? g_stocks->Get(stock) : nullptr;
}

// A negative entry marks an unused ware slot. All entries are looked at, so a gap before a used
// slot does no harm.
bool HasInputWares(const HOUSE_TYPE& type) {
  return std::any_of(std::begin(type.inputWares), std::end(type.inputWares), [](int8_t w) { return w >= 0; });
}
bool HasOutputWares(const HOUSE_TYPE& type) {
  return std::any_of(std::begin(type.outputWares), std::end(type.outputWares), [](int8_t w) { return w >= 0; });
}

GUI_TEXT_VIEW* Text(int32_t x, int32_t y, int32_t width, int32_t height, const char* text, uint8_t style,
                    int32_t alignment = GUI_ALIGN_CENTRE) {
  return new GUI_TEXT_VIEW(Box(x, y, width, height), text, style, alignment);
}

G_ICON_REMAP_BUTTON* IconButton(const RECT& rect, uint16_t id, uint16_t icon, uint16_t help, uint8_t style = 0) {
  auto* button = new G_ICON_REMAP_BUTTON();
  button->Init(rect, id, GetGuiSprite(icon), style, help, 0);
  return button;
}

// Text style 7 is fixed for the buttons of these pages. The hotkey is a keyboard scan code; the
// question's back button passes Escape.
G_TEXT_REMAP_BUTTON* TextButton(const RECT& rect, uint16_t id, const char* text, uint16_t help, uint8_t hotkey = 0) {
  auto* button = new G_TEXT_REMAP_BUTTON();
  button->Init(rect, id, text, 7, help, hotkey);
  return button;
}

// The help text is the ware's name: the name texts follow each other in ware order from
// TEXT_WARE_NAME_FIRST.
G_ICON_WARE_VIEW* WareView(const RECT& rect, uint8_t ware, uint8_t layout) {
  auto* view = new G_ICON_WARE_VIEW();
  view->Init(rect, GuiWareIcon(ware), 0, static_cast<uint16_t>(TEXT_WARE_NAME_FIRST + ware), layout, 0);
  return view;
}

// Starts without a picture. ShowPortrait fills it when the barracks or school panel is updated.
GUI_BOB_VIEW* Portrait(const RECT& rect) { return new GUI_BOB_VIEW(rect, nullptr, nullptr, GUI_BOB_CENTRED); }

// The unit type is an int so that -1 can mean "no neighbour", which empties the picture. The cast
// is unchecked: a slot passed here must hold a GUI_BOB_VIEW or be empty.
void ShowPortrait(GUI_ELEMENT* element, int unitType, const uint8_t* remap) {
  auto* view = static_cast<GUI_BOB_VIEW*>(element);
  if (!view) return;
  view->SetPicture(unitType < 0 ? nullptr : GuiUnitPicture(static_cast<uint8_t>(unitType)));
  view->SetParam(remap);
  view->Invalidate();
}

// Searches the soldier's kit, which ends at the first 255 or after KIT_MAX_WARES entries. A type
// outside the soldier range, or one without a kit, gives false before any entry is read.
bool IsKitWare(uint8_t soldierType, uint8_t ware) {
  if (soldierType < kFirstSoldier || soldierType > kLastSoldier) return false;
  const uint8_t* kit = SoldierKit(soldierType);
  for (int i = 0; kit && i < KIT_MAX_WARES && kit[i] != 255; ++i)
    if (kit[i] == ware) return true;
  return false;
}

}  // namespace

// Creates the elements for the page's house according to its kind and state, mostly with
// placeholder contents, and then lets UpdateHousePage fill in the current values. Both the house
// page and the demolish question are built here.
void G_MULTI_WINDOW::BuildHousePage() {
  SP_OBJECT_PAGE_DATA& data = PageData().object;
  data.hash = 0;
  // RefreshHousePage compares its new hash with this value, so starting from 0 makes the first
  // refresh update the page unless the new hash is 0 as well.
  data.secondHash = 0;
  HOUSE* house = HouseAt(data.object);
  if (!house) return;  // the refresh closes the page
  IdentityOf(PageData()).type = house->type;
  // Remembers which view was built, the construction view or the full one. RefreshHousePage
  // rebuilds the page when the house no longer matches it.
  data.builtFinished = house->IsBuilt() ? 1 : 0;
  const HOUSE_TYPE& type = house->Type();
  const bool question = PageType() == SP_PAGE_DEMOLISH;
  // The question shows the house and its worker one place further left.
  const int32_t iconX = question ? 39 : 69;

  AddToSlot(SLOT_HOUSE_ICON, new GUI_BOB_VIEW(Box(iconX, 82, 30, 30), GuiHouseIcon(house->type), nullptr, GUI_BOB_CENTRED));
  // A type without a worker leaves SLOT_WORKER_ICON empty, and UpdateHousePage then skips the
  // worker's colouring.
  if (type.workerType != NO_WORKER_TYPE) {
    auto* worker = new GUI_BOB_VIEW(Box(iconX + 30, 82, 30, 30), GuiUnitIcon(type.workerType), nullptr, GUI_BOB_CENTRED);
    worker->SetHelpId(static_cast<uint16_t>(TEXT_UNIT_NAME_FIRST + type.workerType));
    AddToSlot(SLOT_WORKER_ICON, worker);
  }
  AddToSlot(SLOT_NAME, Text(9, 46, 180, 30, GetHouseName(house->type), 4));
  if (question) {
    AddToSlot(SLOT_NOTE, Text(9, 140, 180, 80, GetText(kTextDemolishQuestion), 6));
    AddToSlot(SLOT_DEMOLISH, TextButton(Box(9, 230, 180, 30), SPID_DEMOLISH, GetText(kTextDemolish), kHelpDemolish));
    AddToSlot(SLOT_DEMOLISH_BACK, TextButton(Box(9, 270, 180, 30), SPID_BACK, GetText(kTextBack), kTextBack, SCAN_ESCAPE));
    // The question has no values that change, and UpdateHousePage would return at once for this
    // page type.
    return;
  }
  AddToSlot(SLOT_HIT_POINTS_CAPTION, Text(129, 82, 55, 15, GetText(kTextHitPoints), 1));
  auto* bar = new G_REMAP_PERCENT_BAR();
  bar->Init(Box(129, 97, 55, 15), type.maxHitPoints, house->hitPoints, G_REMAP_PERCENT_BAR::TEXT_VALUE_OF_MAXIMUM, 1);
  AddToSlot(SLOT_HIT_POINTS_BAR, bar);

  // An unfinished house gets its hit points and a note but no controls: stocks, orders and queues
  // are read for finished houses. The update call here stops after the hit points for the same
  // reason.
  if (!house->IsBuilt()) {
    AddToSlot(SLOT_NOTE, Text(9, 200, 180, 80, GetText(kTextStillBuilding), 6));
    UpdateHousePage();
    return;
  }
  // The icon given here lasts until the UpdateHousePage call at the end, which picks the on or off
  // picture from the house's flag.
  AddToSlot(SLOT_DELIVERIES, IconButton(Box(9, 82, 30, 30), SPID_DELIVERIES, kIconDeliveriesOn, kHelpDeliveries));
  AddToSlot(SLOT_REPAIR, IconButton(Box(39, 82, 30, 30), SPID_REPAIR, kIconDeliveriesOn, kHelpRepair));

  if (house->type == HT_STOREHOUSE) {
    for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) {
      auto* button = new G_ICON_SHADOW_BUTTON();
      // Five wares to a row, filled from the left. Ware 7 has column 2 and row 1, so it lands at x
      // = 9 + 72 = 81 and y = 131 + 43 = 174.
      const int32_t x = 9 + 36 * (ware % 5), y = 131 + 43 * (ware / 5);
      button->Init(Box(x, y, 33, 37), static_cast<uint16_t>(SPID_STORE_WARE_FIRST + ware), GuiWareIcon(ware),
                   static_cast<uint16_t>(TEXT_WARE_NAME_FIRST + ware), nullptr, 0);
      AddToSlot(SLOT_STORE_WARE_FIRST + ware, button);
    }
  } else if (house->type == HT_BARRACKS) {
    for (int i = 0; i < BARRACKS_WEAPONS; ++i) {
      auto* view = new G_ICON_WARE_VIEW();
      // Six weapons to a row. Weapon 7 has column 1 and row 1, so it lands at x = 39 and y = 164.
      view->Init(Box(9 + 30 * (i % 6), 123 + 41 * (i / 6), 28, 38), GuiWareIcon(static_cast<uint8_t>(FIRST_WEAPON_WARE + i)),
                 0, static_cast<uint16_t>(kHelpFirstWeapon + i), 0, 0);
      AddToSlot(SLOT_WEAPON_FIRST + i, view);
    }
    auto* recruits = new G_ICON_WARE_VIEW();
    // Takes the sixth place of the second weapon row (x = 9 + 30 * 5, y = 123 + 41), which the
    // eleven weapons leave free.
    recruits->Init(Box(159, 164, 28, 38), GuiUnitIcon(RECRUIT_UNIT_TYPE), 0,
                   static_cast<uint16_t>(TEXT_UNIT_NAME_FIRST + RECRUIT_UNIT_TYPE), 0, 0);
    recruits->SetRemap(PlayerRemap(house->owner));
    AddToSlot(SLOT_RECRUITS, recruits);
    AddToSlot(SLOT_CHOOSER_NAME, Text(9, 205, 180, 30, "", 4));
    AddToSlot(SLOT_PORTRAIT_PREVIOUS, Portrait(Box(9, 235, 54, 100)));
    AddToSlot(SLOT_PORTRAIT_CURRENT, Portrait(Box(73, 235, 54, 100)));
    AddToSlot(SLOT_PORTRAIT_NEXT, Portrait(Box(137, 235, 54, 100)));
    AddToSlot(SLOT_CHOOSER_PREVIOUS, IconButton(Box(9, 340, 55, 40), SPID_BARRACKS_PREVIOUS, kIconPrevious, 237));
    AddToSlot(SLOT_CHOOSER_ACTION, IconButton(Box(72, 340, 55, 40), SPID_BARRACKS_EQUIP, kIconAction, 240));
    AddToSlot(SLOT_CHOOSER_NEXT, IconButton(Box(135, 340, 55, 40), SPID_BARRACKS_NEXT, kIconNext, 238));
    // The chooser starts where the player left it in the last barracks, inside its range.
    const uint8_t choice = std::clamp(g_session.barracksChoice, kFirstSoldier, kLastSoldier);
    // The limited choice goes back to the session as well as to the page, so both start from the
    // same soldier type. It must be set before UpdateBarracksPanel, which reads the page's copy.
    g_session.barracksChoice = choice;
    data.chooser = choice;
    UpdateBarracksPanel();
  } else if (house->type == HT_SCHOOL) {
    for (int k = 0; k < SCHOOL_QUEUE_SLOTS; ++k) {
      auto* slot = new G_ICON_SHADOW_BUTTON();
      // Built without icon and help text. UpdateSchoolPanel sets both from the queue entry with
      // the same index k.
      slot->Init(Box(9 + 36 * k, 128, 32, 32), static_cast<uint16_t>(SPID_SCHOOL_QUEUE_FIRST + k), nullptr, 0, nullptr, 0);
      AddToSlot(SLOT_QUEUE_FIRST + k, slot);
    }
    auto* training = IconButton(Box(9, 168, 30, 30), SPID_SCHOOL_TRAINING, kIconNotAvailable, kHelpTraining);
    training->SetBackground(PlayerRemap(house->owner));
    AddToSlot(SLOT_TRAINING, training);
    auto* trainingBar = new G_REMAP_PERCENT_BAR();
    trainingBar->Init(Box(49, 173, 140, 20), kTrainingSteps, 0, G_REMAP_PERCENT_BAR::TEXT_NONE, 1);
    AddToSlot(SLOT_TRAINING_BAR, trainingBar);
    AddToSlot(SLOT_CHOOSER_NAME, Text(9, 203, 180, 20, "nix", 4));
    AddToSlot(SLOT_PORTRAIT_PREVIOUS, Portrait(Box(9, 225, 54, 80)));
    AddToSlot(SLOT_PORTRAIT_CURRENT, Portrait(Box(73, 225, 54, 80)));
    AddToSlot(SLOT_PORTRAIT_NEXT, Portrait(Box(137, 225, 54, 80)));
    AddToSlot(SLOT_CHOOSER_PREVIOUS, IconButton(Box(9, 310, 55, 40), SPID_SCHOOL_PREVIOUS, kIconPrevious, 242));
    AddToSlot(SLOT_CHOOSER_ACTION, IconButton(Box(72, 310, 55, 40), SPID_SCHOOL_ADD, kIconAction, 243));
    AddToSlot(SLOT_CHOOSER_NEXT, IconButton(Box(135, 310, 55, 40), SPID_SCHOOL_NEXT, kIconNext, 241));
    // A remembered choice outside the table (an old or damaged savegame) starts at its end.
    const uint8_t choice = std::min<uint8_t>(g_session.schoolChoice, kSchoolChoices - 1);
    // As in the barracks, page and session get the same value before the panel is updated. Here it
    // is a position in kSchoolOrder and not a unit type.
    g_session.schoolChoice = choice;
    data.chooser = choice;
    UpdateSchoolPanel();
  } else {
    // The next free line, moved down as rows are added, so unused ware slots leave no gap. With
    // two input wares the caption is at 120, the wares at 142 and 164, and the output caption at
    // 186.
    int32_t y = 120;
    if (HasInputWares(type)) {
      AddToSlot(SLOT_INPUT_CAPTION, Text(9, y, 180, 22, GetText(kTextNeeds), 6));
      y += 22;
      for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
        // Skipped slots keep their number: the view of inputWares[2] goes to SLOT_INPUT_FIRST + 2
        // even if slot 1 is unused. UpdateHousePage relies on this to match views with stock
        // counts.
        if (type.inputWares[slot] < 0) continue;
        AddToSlot(SLOT_INPUT_FIRST + slot, WareView(Box(9, y, 180, 22), static_cast<uint8_t>(type.inputWares[slot]), 1));
        y += 22;
      }
    }
    if (HasOutputWares(type)) {
      char caption[128];
      // The bracket shows how many pieces one production yields according to the type, such as
      // "(*2):" for an amount of 2. A caption too long for the buffer is cut off.
      std::snprintf(caption, sizeof caption, "%s(*%d):", GetText(kTextProduces), static_cast<int>(type.outputAmount));
      AddToSlot(SLOT_OUTPUT_CAPTION, Text(9, y, 180, 22, caption, 6));
      y += 22;
      for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
        if (type.outputWares[slot] < 0) continue;
        const uint8_t ware = static_cast<uint8_t>(type.outputWares[slot]);
        // A workshop row joins four elements without gaps: less (x 9-29), count (29-55), more
        // (55-75) and the ware (75-183). The button ids carry the ware slot, so the slot can be
        // recovered from the id.
        if (house->IsWorkshop()) {
          AddToSlot(SLOT_ORDER_LESS_FIRST + slot,
                    TextButton(Box(9, y, 20, 22), static_cast<uint16_t>(SPID_ORDER_LESS_FIRST + slot), "-", kHelpOrderLess));
          AddToSlot(SLOT_ORDER_COUNT_FIRST + slot, Text(29, y, 26, 22, "0", 6));
          AddToSlot(SLOT_ORDER_MORE_FIRST + slot,
                    TextButton(Box(55, y, 20, 22), static_cast<uint16_t>(SPID_ORDER_MORE_FIRST + slot), "+", kHelpOrderMore));
          AddToSlot(SLOT_OUTPUT_FIRST + slot, WareView(Box(75, y, 108, 22), ware, 1));
        } else {
          AddToSlot(SLOT_OUTPUT_FIRST + slot, WareView(Box(9, y, 130, 20), ware, 1));
        }
        y += 24;
      }
      if (house->IsWorkshop()) {
        // A second pass over the same outputs lists what each is made of, below all the order
        // rows.
        AddToSlot(SLOT_RECIPE_CAPTION, Text(9, y, 180, 22, GetText(kTextMadeFrom), 6));
        y += 22;
        for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
          if (type.outputWares[slot] < 0) continue;
          const uint8_t ware = static_cast<uint8_t>(type.outputWares[slot]);
          // Added without a slot because names and recipes do not change while the page is shown,
          // so no update has to find them again.
          AddElement(Text(9, y, 130, 20, GetWareName(ware), 3, GUI_ALIGN_LEFT));
          // WeaponRecipe is asked for weapon wares alone; another output of a workshop would show
          // its name without icons.
          if (ware >= FIRST_WEAPON_WARE && ware < FIRST_WEAPON_WARE + BARRACKS_WEAPONS) {
            // The recipe's wares as icons, each as often as it is needed, leftwards from x 169.
            int32_t x = 169;
            // x runs on across the pairs. Two of the first ware and one of the second give icons
            // at 169, 147 and 125. A pair with ware 255 is unused and draws nothing, but the pairs
            // after it are still looked at.
            const RECIPE_PAIR* recipe = WeaponRecipe(ware);
            for (int pair = 0; pair < MAX_RECIPE_PAIRS; ++pair)
              for (int n = 0; recipe[pair].ware != 255 && n < recipe[pair].count; ++n, x -= 22)
                AddElement(new GUI_BOB_VIEW(Box(x, y, 22, 22), GuiWareIcon(recipe[pair].ware), nullptr, GUI_BOB_CENTRED));
          }
          y += 22;
        }
      }
    }
  }
  // Replaces the placeholders, such as the "0" order counts and the button icons, before the page
  // is first shown.
  UpdateHousePage();
}

// Writes the house's current values into the elements that BuildHousePage created; it adds and
// removes none. Values shared by all kinds come first, then those of the house's own kind.
void G_MULTI_WINDOW::UpdateHousePage() {
  if (PageType() != SP_PAGE_HOUSE) return;
  const HOUSE* house = HouseAt(ObjectId());
  if (!house) return;
  const HOUSE_TYPE& type = house->Type();
  if (auto* bar = SlotAs<G_REMAP_PERCENT_BAR>(SLOT_HIT_POINTS_BAR)) bar->SetValue(house->hitPoints);
  if (!house->IsBuilt()) return;

  if (auto* deliveries = SlotAs<G_ICON_REMAP_BUTTON>(SLOT_DELIVERIES)) {
    // A type without input wares has nothing to be delivered, so its button is disabled. The icon
    // still follows the house's flag.
    deliveries->Enable(HasInputWares(type) ? 1 : 0);
    deliveries->SetIcon(GetGuiSprite(house->acceptsDeliveries ? kIconDeliveriesOn : kIconDeliveriesOff));
  }
  if (auto* repair = SlotAs<G_ICON_REMAP_BUTTON>(SLOT_REPAIR))
    repair->SetIcon(GetGuiSprite(house->repair ? kIconRepairOn : kIconRepairOff));
  if (auto* worker = SlotAs<GUI_BOB_VIEW>(SLOT_WORKER_ICON)) {
    // The barracks' worker counts as present whatever its flag says. For the other kinds a missing
    // worker is drawn in the dark shade instead of the player's colours.
    const bool present = house->workerPresent || house->type == HT_BARRACKS;
    worker->SetParam(present ? PlayerRemap(house->owner) : GetShadeRow(kDarkShadeRow));
  }

  if (house->type == HT_STOREHOUSE) {
    const STOCK* stock = StockOf(*house);
    for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) {
      auto* button = SlotAs<G_ICON_SHADOW_BUTTON>(SLOT_STORE_WARE_FIRST + ware);
      if (!button) continue;
      // Without a stock the count is 0 and the marker stays off, so old numbers do not remain on
      // the button.
      button->SetNumber(stock ? stock->count[ware] : 0);
      // The marker stands for a refused ware: it is set when the stock does not accept it.
      button->SetMarker(stock && !stock->Accepts(ware) ? 1 : 0);
    }
    return;
  }
  if (house->type == HT_BARRACKS) {
    UpdateBarracksPanel();
    return;
  }
  if (house->type == HT_SCHOOL) {
    UpdateSchoolPanel();
    return;
  }
  // The producers' ware views (the other kinds use these slots for other elements).
  for (int slot = 0; slot < HOUSE_WARE_COUNT; ++slot) {
    if (auto* input = SlotAs<G_ICON_WARE_VIEW>(SLOT_INPUT_FIRST + slot)) input->SetCount(house->p.stocks.input[slot]);
    if (auto* output = SlotAs<G_ICON_WARE_VIEW>(SLOT_OUTPUT_FIRST + slot)) output->SetCount(house->p.stocks.output[slot]);
    // The orders belong to the workshop part of the house's data, so they are read only after
    // IsWorkshop has confirmed the kind.
    if (auto* order = SlotAs<GUI_TEXT_VIEW>(SLOT_ORDER_COUNT_FIRST + slot); order && house->IsWorkshop()) {
      char number[16];
      std::snprintf(number, sizeof number, "%d", static_cast<int>(house->a.workshop.orders[slot]));
      order->SetText(number);
    }
  }
}

// Checks whether the page still fits its house and then does the least that is needed: close it,
// rebuild it, update its values, or nothing when the hash is unchanged. The order matters, since
// the hash may be taken only from a house that passed the earlier checks.
void G_MULTI_WINDOW::RefreshHousePage() {
  SP_OBJECT_PAGE_DATA& data = PageData().object;
  const HOUSE* house = HouseAt(data.object);
  // A freed house, one that changed hands, or an index a new house has taken closes the page.
  if (!house || house->owner != Player() || house->type != IdentityOf(PageData()).type) {
    // SetPage replaces the page that data refers to, so nothing below may run after it.
    SetPage(SP_PAGE_TABS, 0);
    return;
  }
  // The demolish question needs the check above, so that it closes when its house is gone, but has
  // no values to refresh.
  if (PageType() != SP_PAGE_HOUSE) return;
  if ((house->IsBuilt() ? 1 : 0) != data.builtFinished) {
    // Finished while shown: from the construction view to the full one.
    SetPage(SP_PAGE_HOUSE, data.object);
    return;
  }
  uint32_t hash = 0;
  if (!house->IsBuilt()) {
    // Until the house is finished, p is read as construction data, and as stocks afterwards. The
    // two must not be hashed in the wrong state.
    hash = HashBytes(house->p.construction.delivered, 6);
  } else {
    // Each flag gets a bit of its own, so flags of 0 or 1 cannot cancel each other out: deliveries
    // on, repair off and worker present give 1 + 0 + 4 = 5.
    hash = house->acceptsDeliveries + 2u * house->repair + 4u * house->workerPresent;
    if (const STOCK* stock = StockOf(*house)) {
      // The whole stock is hashed, so a changed count and a changed accept setting both lead to an
      // update.
      hash += HashBytes(stock, sizeof(STOCK));
    } else if (house->type != HT_STOREHOUSE) {
      // A store without a stock is left out here: its page shows no producer stocks, and the flags
      // and hit points are enough.
      hash += HashBytes(house->p.stocks.input, HOUSE_WARE_COUNT) + HashBytes(house->p.stocks.output, HOUSE_WARE_COUNT);
      if (house->IsWorkshop()) hash += HashBytes(house->a.workshop.orders, HOUSE_WARE_COUNT);
      if (house->type == HT_SCHOOL) {
        hash = ((hash + HashBytes(house->a.school.queue, SCHOOL_QUEUE_SLOTS)) ^ house->a.school.trainingType) +
               house->a.school.busy;
        // The timer is mixed in while the school works, so the training bar moves with each step
        // even if the queue stays the same.
        if (house->state == HS_WORKING) hash ^= static_cast<uint16_t>(house->workTimer);
      }
      if (house->type == HT_BARRACKS) {
        // The chooser is copied into a single byte so that HashBytes has one to read. With it in
        // the hash, choosing another soldier updates the portraits and the highlighted kit at the
        // next refresh.
        const uint8_t chooser = static_cast<uint8_t>(data.chooser);
        hash += HashBytes(house->a.barracks.weapons, BARRACKS_WEAPONS) + HashBytes(&house->a.barracks.recruits, 2) +
                HashBytes(&chooser, 1);
      }
    }
  }
  // The sums are unsigned and may wrap around. Only equality with the stored value counts, not the
  // size.
  hash += house->hitPoints;
  if (static_cast<int32_t>(hash) != data.secondHash) {
    data.secondHash = static_cast<int32_t>(hash);
    UpdateHousePage();
  }
}

// Shows the chosen soldier between his neighbours, the weapons in store and whether he can be
// equipped. It checks the house itself, so a call for another kind or an unfinished house changes
// nothing.
void G_MULTI_WINDOW::UpdateBarracksPanel() {
  const HOUSE* house = HouseAt(ObjectId());
  if (!house || house->type != HT_BARRACKS || !house->IsBuilt()) return;
  const uint8_t chooser = static_cast<uint8_t>(std::clamp<int>(PageData().object.chooser, kFirstSoldier, kLastSoldier));
  if (auto* name = SlotAs<GUI_TEXT_VIEW>(SLOT_CHOOSER_NAME)) name->SetText(GetUnitName(chooser));
  // The chooser does not wrap around. At either end the button is disabled, and the portrait on
  // that side gets -1 and goes empty.
  if (GUI_ELEMENT* previous = Slot(SLOT_CHOOSER_PREVIOUS)) previous->Enable(chooser > kFirstSoldier ? 1 : 0);
  if (GUI_ELEMENT* next = Slot(SLOT_CHOOSER_NEXT)) next->Enable(chooser < kLastSoldier ? 1 : 0);
  const uint8_t* dark = GetShadeRow(kDarkShadeRow);
  ShowPortrait(Slot(SLOT_PORTRAIT_PREVIOUS), chooser > kFirstSoldier ? chooser - 1 : -1, dark);
  ShowPortrait(Slot(SLOT_PORTRAIT_CURRENT), chooser, PlayerRemap(house->owner));
  ShowPortrait(Slot(SLOT_PORTRAIT_NEXT), chooser < kLastSoldier ? chooser + 1 : -1, dark);
  for (int i = 0; i < BARRACKS_WEAPONS; ++i) {
    auto* view = SlotAs<G_ICON_WARE_VIEW>(SLOT_WEAPON_FIRST + i);
    if (!view) continue;
    view->SetCount(house->a.barracks.weapons[i]);
    // Marks the weapons that belong to the chosen soldier's kit, whether or not the barracks has
    // them in store.
    view->SetHighlight(IsKitWare(chooser, static_cast<uint8_t>(FIRST_WEAPON_WARE + i)) ? 1 : 0);
  }
  if (auto* recruits = SlotAs<G_ICON_WARE_VIEW>(SLOT_RECRUITS)) {
    recruits->SetCount(house->a.barracks.recruits);
    // The recruit is highlighted for every soldier type, unlike the weapons, which depend on the
    // kit.
    recruits->SetHighlight(1);
  }
  if (GUI_ELEMENT* equip = Slot(SLOT_CHOOSER_ACTION)) equip->Enable(house->BarracksCanEquip(chooser) ? 1 : 0);
}

// Shows the training progress, the chosen citizen between his neighbours and the queue. Like the
// barracks' panel it does nothing for a house of another kind or one still being built.
void G_MULTI_WINDOW::UpdateSchoolPanel() {
  const HOUSE* house = HouseAt(ObjectId());
  if (!house || house->type != HT_SCHOOL || !house->IsBuilt()) return;
  // Limited before use because it indexes kSchoolOrder on the next line.
  const int chooser = std::clamp<int>(PageData().object.chooser, 0, kSchoolChoices - 1);
  const uint8_t type = kSchoolOrder[chooser];
  const bool training = house->a.school.busy != 0;
  // The timer holds the steps that are left: 15 gives an empty bar, 6 gives 9 of 15 and 0 a full
  // one. Values outside this range are limited, and an idle school shows 0 whatever its timer
  // says.
  if (auto* bar = SlotAs<G_REMAP_PERCENT_BAR>(SLOT_TRAINING_BAR))
    bar->SetValue(training ? std::clamp<int32_t>(kTrainingSteps - house->workTimer, 0, kTrainingSteps) : 0);
  if (auto* name = SlotAs<GUI_TEXT_VIEW>(SLOT_CHOOSER_NAME)) name->SetText(GetUnitName(type));
  if (GUI_ELEMENT* previous = Slot(SLOT_CHOOSER_PREVIOUS)) previous->Enable(chooser > 0 ? 1 : 0);
  if (GUI_ELEMENT* next = Slot(SLOT_CHOOSER_NEXT)) next->Enable(chooser < kSchoolChoices - 1 ? 1 : 0);
  const uint8_t* dark = GetShadeRow(kDarkShadeRow);
  // The neighbours are the table's previous and next entries, not the unit types one lower and one
  // higher, so the portraits follow the order in which the buttons move.
  ShowPortrait(Slot(SLOT_PORTRAIT_PREVIOUS), chooser > 0 ? kSchoolOrder[chooser - 1] : -1, dark);
  ShowPortrait(Slot(SLOT_PORTRAIT_CURRENT), type, PlayerRemap(house->owner));
  ShowPortrait(Slot(SLOT_PORTRAIT_NEXT), chooser < kSchoolChoices - 1 ? kSchoolOrder[chooser + 1] : -1, dark);
  for (int k = 0; k < SCHOOL_QUEUE_SLOTS; ++k) {
    auto* slot = SlotAs<G_ICON_SHADOW_BUTTON>(SLOT_QUEUE_FIRST + k);
    if (!slot) continue;
    const uint8_t queued = house->a.school.queue[k];
    const bool empty = queued == SCHOOL_QUEUE_EMPTY;
    // The button outlives its queue entry, so an entry that has become empty must clear the icon,
    // the colours and the help text, or the last unit would stay visible.
    slot->SetIcon(empty ? nullptr : GuiUnitIcon(queued));
    slot->SetIconRemap(empty ? nullptr : PlayerRemap(house->owner));
    slot->SetHelpId(empty ? 0 : static_cast<uint16_t>(TEXT_UNIT_NAME_FIRST + queued));
  }
  // Depends on a free queue slot alone, not on which citizen is chosen.
  if (GUI_ELEMENT* add = Slot(SLOT_CHOOSER_ACTION)) add->Enable(house->SchoolHasFreeSlot() ? 1 : 0);
  if (auto* button = SlotAs<G_ICON_REMAP_BUTTON>(SLOT_TRAINING)) {
    button->SetHelpId(kHelpTraining);
    // trainingType is read only while the school is busy; otherwise the "not available" sprite
    // takes its place.
    button->SetIcon(training ? GuiUnitIcon(house->a.school.trainingType) : GetGuiSprite(kIconNotAvailable));
  }
}
