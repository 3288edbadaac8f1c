// The list box: its layout, the selection and scrolling arithmetic of every key, button and
// row (also with no items at all), what it reports to its parent, and rows that stay rows.
#include <string>

#include "gui/gui_frame_color_view.h"
#include "menu/main_listbox_window.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu_widget_fixture.h"

namespace menu_test {
namespace {

// Drives a Z_MAIN_LISTBOX_WINDOW on the test desktop and checks its state, the events its parent
// records and the pixels it draws. AddList creates, attaches and fills a list; Reach brings it to
// a start position and then empties the event record, so that what is found there afterwards comes
// from the call under test. OnEvent stands in for real input, with the id of a key binding, button
// or row as the message. A changed selection arrives at the desktop under the id kCommand, while
// scrolling that leaves the selection alone arrives as nothing.
constexpr uint16_t kCommand = 14;

class ListBoxTest : public MenuWidgetTest {
 protected:
  // 100 x 32 at (20, 20): four rows of 8 pixels (style 2's font is 6 high).
  Z_MAIN_LISTBOX_WINDOW* AddList(int items, int32_t height = 32) {
    auto* list = new Z_MAIN_LISTBOX_WINDOW;
    list->Create(20, 20, 120, 20 + height, kCommand, 2, &owner_);
    desktop_.AddWindow(list);
    // Item i gets the key 100 + i, so a key cannot be mistaken for an index: item 2 answers 102.
    for (int i = 0; i < items; ++i) list->AddItem(static_cast<uint16_t>(100 + i), ("item" + std::to_string(i)).c_str());
    list->Refresh();
    return list;
  }
  // Scrolls the list to `first` with the "+" button after selecting `selected` (>= first).
  void Reach(Z_MAIN_LISTBOX_WINDOW* list, uint16_t first, uint16_t selected) {
    // The selection is set first because "+" drags along a selection that would leave the top.
    // With selected >= first no step does so: for (5, 8) the first row runs from 1 to 5 and 8
    // stays put. The selection may lie below the four visible rows, as in (0, 6).
    list->SetSelected(selected);
    for (int i = 0; i < first; ++i) list->OnEvent(LISTBOX_ID_PLUS, GUI_EVENT_LEFT_CLICK, 0);
    ASSERT_EQ(list->FirstVisible(), first);
    ASSERT_EQ(list->Selected(), selected);
    // The scrolling above may have left events behind, and the cases compare the whole record.
    desktop_.events.clear();
  }
  // Returns the first element with this id, or null if there is none. The walk uses the position
  // kept inside the window's own list, so another walk of the same list must not be started within
  // it.
  GUI_ELEMENT* ElementById(GUI_WINDOW* window, uint16_t id) {
    PTR_LIST& elements = window->Elements();
    for (int more = elements.First(); more; more = elements.Next()) {
      auto* element = static_cast<GUI_ELEMENT*>(elements.CurrentData());
      if (element->Id() == id) return element;
    }
    return nullptr;
  }
  static int CountElements(GUI_WINDOW* window) {
    int n = 0;
    for (int more = window->Elements().First(); more; more = window->Elements().Next()) ++n;
    return n;
  }
  int owner_ = 0;
};

// The list is 100 wide: the line view takes columns 0 to 78, the buttons 79 to 98, and column 99
// stays free. A height of 32 with rows of 8 gives the 4 visible rows.
TEST_F(ListBoxTest, CreateLaysOutButtonsLineViewAndKeys) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(0);
  EXPECT_EQ(list->VisibleRows(), 4);
  EXPECT_EQ(list->RowHeight(), 8);
  EXPECT_EQ(list->Owner(), &owner_);
  auto* minus = dynamic_cast<Z_MAIN_TEXT_BUTTON*>(ElementById(list, LISTBOX_ID_MINUS));
  auto* plus = dynamic_cast<Z_MAIN_TEXT_BUTTON*>(ElementById(list, LISTBOX_ID_PLUS));
  ASSERT_TRUE(minus && plus);
  EXPECT_STREQ(minus->Text(), "-");
  EXPECT_STREQ(plus->Text(), "+");
  EXPECT_EQ(static_cast<int32_t>(minus->Rect().left), 79);
  EXPECT_EQ(static_cast<int32_t>(minus->Rect().top), 0);
  EXPECT_EQ(minus->Width(), 20);
  EXPECT_EQ(static_cast<int32_t>(plus->Rect().top), 12);
  EXPECT_EQ(static_cast<int32_t>(plus->Rect().bottom), 32);
  ASSERT_NE(list->LineView(), nullptr);
  EXPECT_EQ(list->LineView()->Width(), 79);
  EXPECT_EQ(list->LineView()->Alignment(), MAIN_ALIGN_TOP_LEFT);
  // Compares addresses, so the view must use the installed table itself and not a copy with equal
  // contents.
  EXPECT_EQ(list->LineView()->BackgroundRemap(), tables_[MENU_REMAP_DARKEN]);
  const struct {
    uint16_t id;
    uint8_t key;
  } keys[] = {{LISTBOX_ID_UP, 0xC8}, {LISTBOX_ID_DOWN, 0xD0}, {LISTBOX_ID_PAGE_UP, 0xC9}, {LISTBOX_ID_PAGE_DOWN, 0xD1}};
  for (const auto& k : keys) {
    GUI_ELEMENT* binding = ElementById(list, k.id);
    ASSERT_NE(binding, nullptr) << k.id;
    EXPECT_EQ(binding->Hotkey(), k.key) << k.id;
  }
}

TEST_F(ListBoxTest, RefreshBuildsOneButtonPerRowAndTheSelectionFrameOnce) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(10);
  ASSERT_TRUE(list->RowsBuilt());
  for (uint16_t k = 0; k < 4; ++k) {
    GUI_ELEMENT* row = ElementById(list, static_cast<uint16_t>(LISTBOX_ID_FIRST_ROW + k));
    ASSERT_NE(row, nullptr) << k;
    EXPECT_EQ(static_cast<int32_t>(row->Rect().top), k * 8);
    EXPECT_EQ(static_cast<int32_t>(row->Rect().bottom), k * 8 + 8);
    EXPECT_EQ(row->Width(), 79);
  }
  // Ten items still make four row buttons: their number follows the height of the list, not the
  // item count.
  EXPECT_EQ(ElementById(list, LISTBOX_ID_FIRST_ROW + 4), nullptr);
  ASSERT_NE(list->SelectionFrame(), nullptr);
  EXPECT_EQ(list->SelectionFrame()->Colour(), kFrame);
  EXPECT_EQ(list->SelectionFrame()->Width(), 79);
  EXPECT_EQ(list->SelectionFrame()->Height(), 8);
  const int before = CountElements(list);
  list->Refresh();
  EXPECT_EQ(CountElements(list), before) << "built only once";
}

// After DOWN the selection is 1. The first page down shows items 4 to 7 and pushes the selection
// to 4, which is row 0, so the frame returns to the top. The second moves on to 8 although just
// two items remain: the last page is not filled up from above.
TEST_F(ListBoxTest, TheRowsShowTheVisibleItemsAndTheFrameFollowsTheSelection) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(10);
  EXPECT_STREQ(list->LineView()->Text(), "item0|item1|item2|item3|");
  list->OnEvent(LISTBOX_ID_DOWN, GUI_EVENT_KEY, 0);
  EXPECT_EQ(static_cast<int32_t>(list->SelectionFrame()->Rect().top), 8);
  EXPECT_EQ(static_cast<int32_t>(list->SelectionFrame()->Rect().bottom), 16);
  list->OnEvent(LISTBOX_ID_PAGE_DOWN, GUI_EVENT_KEY, 0);
  EXPECT_STREQ(list->LineView()->Text(), "item4|item5|item6|item7|");
  EXPECT_EQ(static_cast<int32_t>(list->SelectionFrame()->Rect().top), 0);
  list->OnEvent(LISTBOX_ID_PAGE_DOWN, GUI_EVENT_KEY, 0);
  EXPECT_STREQ(list->LineView()->Text(), "item8|item9|");
}

// One move: the position before it, the id sent, and the position expected after it. `reported` is
// true exactly where the selection changes; a move that merely scrolls has it false.
struct MOVE_CASE {
  const char* name;
  uint16_t first, selected;  // before
  uint16_t id;
  uint16_t wantFirst, wantSelected;
  bool reported;
};

// After a scroll the selection is pulled to the nearest visible row. Page up from (6, 9) makes 2
// the first row, the last visible item is 2 + 3 = 5, and 9 becomes 5. Page up from (3, 3) stops at
// 0, where item 3 is still visible, so nothing is reported. Page down from 6 stays, as 6 + 4 = 10
// is past the last item, while "+" may scroll until item 9 is the top row.
TEST_F(ListBoxTest, SelectionAndScrollingOfTenItemsInFourRows) {
  const MOVE_CASE cases[] = {
      {"up at the top", 0, 0, LISTBOX_ID_UP, 0, 0, false},
      {"up inside", 0, 3, LISTBOX_ID_UP, 0, 2, true},
      {"up above the first row", 2, 2, LISTBOX_ID_UP, 1, 1, true},
      {"down below the last row", 0, 3, LISTBOX_ID_DOWN, 1, 4, true},
      {"down inside", 0, 1, LISTBOX_ID_DOWN, 0, 2, true},
      {"down at the last item", 6, 9, LISTBOX_ID_DOWN, 6, 9, false},
      {"page up at the top", 0, 2, LISTBOX_ID_PAGE_UP, 0, 2, false},
      {"page up pulls the selection", 6, 9, LISTBOX_ID_PAGE_UP, 2, 5, true},
      {"page up clamps at 0", 3, 3, LISTBOX_ID_PAGE_UP, 0, 3, false},
      {"page down pushes the selection", 0, 0, LISTBOX_ID_PAGE_DOWN, 4, 4, true},
      {"page down keeps a selection below", 0, 6, LISTBOX_ID_PAGE_DOWN, 4, 6, false},
      {"page down at the end", 6, 6, LISTBOX_ID_PAGE_DOWN, 6, 6, false},
      {"minus at the top", 0, 0, LISTBOX_ID_MINUS, 0, 0, false},
      {"minus pulls the selection", 5, 8, LISTBOX_ID_MINUS, 4, 7, true},
      {"minus keeps a visible selection", 5, 6, LISTBOX_ID_MINUS, 4, 6, false},
      {"plus pushes the selection", 2, 2, LISTBOX_ID_PLUS, 3, 3, true},
      {"plus keeps a visible selection", 2, 4, LISTBOX_ID_PLUS, 3, 4, false},
      {"plus at the last item", 9, 9, LISTBOX_ID_PLUS, 9, 9, false},
      {"row click", 2, 2, LISTBOX_ID_FIRST_ROW + 1, 2, 3, true},
      {"click below the last item", 8, 8, LISTBOX_ID_FIRST_ROW + 3, 8, 8, false},
      {"click just past the last item", 8, 8, LISTBOX_ID_FIRST_ROW + 2, 8, 8, false},
      {"click on the last item", 8, 8, LISTBOX_ID_FIRST_ROW + 1, 8, 9, true},
  };
  for (const MOVE_CASE& c : cases) {
    // A new list for each case, so no scroll position carries over from the case before.
    Z_MAIN_LISTBOX_WINDOW* list = AddList(10);
    Reach(list, c.first, c.selected);
    // Relies on the order of the ids: those of the keys lie below LISTBOX_ID_MINUS, those of the
    // buttons and rows from there on.
    const uint16_t event = c.id >= LISTBOX_ID_MINUS ? GUI_EVENT_LEFT_CLICK : GUI_EVENT_KEY;
    // The result is 1 either way: an unreported move is handled by the list, and for a reported
    // one the desktop answers with `handled`, which is 1 here.
    EXPECT_EQ(list->OnEvent(c.id, event, GUI_MOD_SHIFT), 1) << c.name;
    EXPECT_EQ(list->FirstVisible(), c.wantFirst) << c.name;
    EXPECT_EQ(list->Selected(), c.wantSelected) << c.name;
    using EVENTS = std::vector<MENU_TEST_DESKTOP::EVENT>;
    // The report replaces the element's id by the list's command but passes on the event kind and
    // modifiers. Shift is sent so that a dropped modifier would show.
    const EVENTS want = c.reported ? EVENTS{{kCommand, event, GUI_MOD_SHIFT}} : EVENTS{};
    EXPECT_EQ(desktop_.events, want) << c.name;
    desktop_.RemoveWindow(list);
  }
}

TEST_F(ListBoxTest, EveryMoveOfAnEmptyListChangesNothing) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(0);
  // The cast is needed because a braced list in a range-for must have one element type, and adding
  // 3 to the id gives an int.
  for (uint16_t id : {LISTBOX_ID_UP, LISTBOX_ID_DOWN, LISTBOX_ID_PAGE_UP, LISTBOX_ID_PAGE_DOWN, LISTBOX_ID_MINUS,
                      LISTBOX_ID_PLUS, LISTBOX_ID_FIRST_ROW, static_cast<uint16_t>(LISTBOX_ID_FIRST_ROW + 3)}) {
    EXPECT_EQ(list->OnEvent(id, GUI_EVENT_KEY, 0), 1) << id;
    EXPECT_EQ(list->Selected(), 0) << id;
    EXPECT_EQ(list->FirstVisible(), 0) << id;
  }
  EXPECT_TRUE(desktop_.events.empty());
  // Index 0 is also the selection of an empty list, so Selected() alone cannot tell whether an
  // item is there; the key can.
  EXPECT_EQ(list->SelectedKey(), LISTBOX_NO_KEY);
  // No items means a null text, not an empty string.
  EXPECT_EQ(list->LineView()->Text(), nullptr);
}

TEST_F(ListBoxTest, ASingleItemStaysSelectedAndVisible) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(1);
  for (uint16_t id : {LISTBOX_ID_DOWN, LISTBOX_ID_PAGE_DOWN, LISTBOX_ID_PLUS, LISTBOX_ID_UP, LISTBOX_ID_MINUS})
    list->OnEvent(id, GUI_EVENT_KEY, 0);
  EXPECT_EQ(list->Selected(), 0);
  EXPECT_EQ(list->FirstVisible(), 0);
  // Index 0 now has an item behind it, with the key 100 + 0. The record stays empty because none
  // of the five moves changed the selection.
  EXPECT_EQ(list->SelectedKey(), 100);
  EXPECT_TRUE(desktop_.events.empty());
}

TEST_F(ListBoxTest, ItemsKeysAndClearing) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(3);
  // A null text is refused with 0 and the count stays at 3.
  EXPECT_EQ(list->AddItem(7, nullptr), 0);
  EXPECT_EQ(list->ItemCount(), 3);
  list->SetSelected(2);
  EXPECT_EQ(list->SelectedKey(), 102);
  // An index past the last item gives no key; it is not taken as the last item, whose key would be
  // 102.
  list->SetSelected(5);
  EXPECT_EQ(list->SelectedKey(), LISTBOX_NO_KEY);
  list->OnEvent(LISTBOX_ID_PAGE_DOWN, GUI_EVENT_KEY, 0);
  list->ClearItems();
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_EQ(list->Selected(), 0);
  EXPECT_EQ(list->FirstVisible(), 0);
  EXPECT_EQ(list->LineView()->Text(), nullptr);
  // No Refresh is needed here: clearing and adding both update the line view at once. The new item
  // lands on index 0, where clearing left the selection, and so is selected.
  list->AddItem(9, "again");
  EXPECT_EQ(list->SelectedKey(), 9);
  EXPECT_STREQ(list->LineView()->Text(), "again|");
}

TEST_F(ListBoxTest, ANameWithTheRowSeparatorStaysOnItsRow) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(0);
  // The line view ends a row at each '|'. Left in the name, it would spread "Ann|Bob" over two
  // rows and push "Cid" to row 2, away from its row button and the frame. The list stores a blank
  // instead, which ItemText shows too.
  list->AddItem(1, "Ann|Bob");
  list->AddItem(2, "Cid");
  EXPECT_STREQ(list->LineView()->Text(), "Ann Bob|Cid|");
  EXPECT_STREQ(list->ItemText(0), "Ann Bob");
}

TEST_F(ListBoxTest, OtherEventsAndIdsGoToTheParentAndAReportReturnsItsAnswer) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(5);
  // A hover on one of the list's own ids, and a click on an id it does not know, are passed on
  // with their ids unchanged, not as kCommand.
  list->OnEvent(LISTBOX_ID_DOWN, GUI_EVENT_HOVER, 0);
  list->OnEvent(555, GUI_EVENT_LEFT_CLICK, 0);
  using EVENTS = std::vector<MENU_TEST_DESKTOP::EVENT>;
  EXPECT_EQ(desktop_.events, (EVENTS{{LISTBOX_ID_DOWN, GUI_EVENT_HOVER, 0}, {555, GUI_EVENT_LEFT_CLICK, 0}}));
  EXPECT_EQ(list->Selected(), 0);
  // From here the parent answers 0. DOWN moves the selection from 0 to 1 and UP back to 0, so both
  // are reported and return that 0; the second UP changes nothing, never asks the parent and
  // returns 1.
  desktop_.handled = 0;
  EXPECT_EQ(list->OnEvent(LISTBOX_ID_DOWN, GUI_EVENT_KEY, 0), 0) << "the parent's answer";
  EXPECT_EQ(list->OnEvent(LISTBOX_ID_UP, GUI_EVENT_KEY, 0), 0);
  EXPECT_EQ(list->OnEvent(LISTBOX_ID_UP, GUI_EVENT_KEY, 0), 1) << "no change: handled by the list";
}

TEST_F(ListBoxTest, AListCreatedOutsideTheMenuMeasuresItsRowsOnceInTheTree) {
  // Must come before Create, which would otherwise find the text style through the menu's desktop
  // and measure the rows at once.
  SetMenuResources(nullptr);
  auto* list = new Z_MAIN_LISTBOX_WINDOW;
  list->Create(20, 20, 120, 60, kCommand, 2, nullptr);
  EXPECT_EQ(list->VisibleRows(), 0) << "no style in reach yet";
  list->AddItem(1, "a");
  desktop_.AddWindow(list);
  // Now that the list hangs in the window tree the style is found: 40 / 8 = 5 rows. The item added
  // before that is kept and shown.
  list->Refresh();
  EXPECT_EQ(list->VisibleRows(), 5);
  EXPECT_TRUE(list->RowsBuilt());
  EXPECT_STREQ(list->LineView()->Text(), "a|");
}

TEST_F(ListBoxTest, DrawsTheDarkenedRowsWithTheFrameAndPaintsNoBackgroundOfItsOwn) {
  Z_MAIN_LISTBOX_WINDOW* list = AddList(10);
  list->OnEvent(LISTBOX_ID_DOWN, GUI_EVENT_KEY, 0);
  // Clears the surface so that each pixel read below was painted by this one pass over the whole
  // desktop.
  Fill(0);
  desktop_.Draw(&surface_);
  // The darkened colour is the desktop's, 77 / 3 = 25; darkening the root window's 55 would give
  // 18.
  EXPECT_EQ(At(20, 20), Darken(kBackground)) << "the line view's darkened background";
  EXPECT_EQ(At(20, 28), kFrame) << "the frame around row 1";
  // The bottom right corner of the frame: 20 + 79 - 1 = 98 across and 28 + 8 - 1 = 35 down.
  EXPECT_EQ(At(98, 35), kFrame);
  EXPECT_EQ(At(119, 40), kWindowBackground) << "the column beside the buttons keeps what lay under the list";
}

}  // namespace
}  // namespace menu_test
