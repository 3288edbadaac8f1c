/*
 * Shows a scrolling list of keyed texts with one selected item, and reports selection changes to
 * the parent under a single command id. Items live in a linked walk of owned copies, while the
 * screen has one text view for the visible lines, invisible buttons for the rows and a frame for
 * the selection. Create makes the fixed parts, and a later Refresh adds the rows and the frame,
 * once the line height is known. Input handlers change firstVisible_ and selected_, then call
 * Relayout to bring the view and frame into line before reporting.
 */
#include "menu/main_listbox_window.h"

#include <algorithm>
#include <string>

#include "gfx/gfx_font.h"
#include "gui/gui_frame_color_view.h"
#include "gui/gui_style.h"
#include "gui/gui_virtual_button.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/menu_resources.h"
#include "sys/memory.h"

namespace {

// The key bindings, in the order they are added.
struct LIST_KEY {
  uint16_t id;
  uint8_t scanCode;
};
constexpr LIST_KEY kListKeys[] = {
    {LISTBOX_ID_DOWN, 0xD0},
    {LISTBOX_ID_UP, 0xC8},
    {LISTBOX_ID_PAGE_DOWN, 0xD1},
    {LISTBOX_ID_PAGE_UP, 0xC9},
};

// Colour slot of the text style that the selection frame is drawn in.
constexpr int kFrameColourSlot = 6;

// The copy of an item's text as its row shows it: the row separator of the line view
// cannot appear inside one item.
char* RowCopy(const char* text) {
  // The copy passes to the item list through AddItem and is released in FreeItems, or in AddItem
  // itself when appending fails.
  char* copy = MemStrDup(text);
  if (!copy) return nullptr;
  for (char* p = copy; *p; ++p)
    if (*p == GFX_FONT::kNewLine) *p = ' ';
  return copy;
}

}  // namespace

Z_MAIN_LISTBOX_WINDOW::~Z_MAIN_LISTBOX_WINDOW() { Clear(); }

// Both background hooks are left empty; the line view carries the remap table that darkens the
// area behind the text.
void Z_MAIN_LISTBOX_WINDOW::DrawBackgroundRect(GFX_SURFACE*, const RECT&, uint8_t) {}

void Z_MAIN_LISTBOX_WINDOW::DrawBackground(GFX_SURFACE*) {}

void Z_MAIN_LISTBOX_WINDOW::Clear() {
  // The item texts are separate allocations outside the element list, so they are freed here
  // rather than by GUI_WINDOW::Clear.
  FreeItems();
  GUI_WINDOW::Clear();
  commandId_ = 0;
  firstVisible_ = 0;
  selected_ = 0;
  visibleRows_ = 0;
  itemCount_ = 0;
  lineView_ = nullptr;
  selectionFrame_ = nullptr;
  owner_ = nullptr;
  rowsDirty_ = 0;
  textStyle_ = 0;
  rowHeight_ = 0;
}

void Z_MAIN_LISTBOX_WINDOW::FreeItems() {
  // The texts are freed before the list is cleared, as the list holds the last pointers to them.
  for (int more = items_.First(); more; more = items_.Next()) MemFree(items_.CurrentData());
  items_.Clear();
}

// Rows and selection frame are not built here; setting rowsDirty_ at the end leaves that to
// Refresh. Items may be added in between, because Relayout copes with a missing frame.
void Z_MAIN_LISTBOX_WINDOW::Create(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t commandId,
                                   uint8_t textStyle, void* owner) {
  Clear();
  Init(left, top, right, bottom, 0);
  commandId_ = commandId;
  owner_ = owner;
  textStyle_ = textStyle;
  const int32_t w = Width(), h = Height();

  auto* minus = new Z_MAIN_TEXT_BUTTON;
  minus->Init(RECT{w - kButtonColumn, 0, w - kButtonColumn + kButtonSize, kButtonSize}, LISTBOX_ID_MINUS, "-",
              textStyle, 0);
  AddElement(minus);
  auto* plus = new Z_MAIN_TEXT_BUTTON;
  plus->Init(RECT{w - kButtonColumn, h - kButtonSize, w - kButtonColumn + kButtonSize, h}, LISTBOX_ID_PLUS, "+",
             textStyle, 0);
  AddElement(plus);

  lineView_ = new Z_MAIN_TEXT_VIEW;
  lineView_->Init(RECT{0, 0, RowWidth(), h}, "", textStyle, 1, MAIN_ALIGN_TOP_LEFT);
  lineView_->SetBackgroundRemap(MenuRemapTable(MENU_REMAP_DARKEN));
  AddElement(lineView_);

  // Needs Init and textStyle_ to be set already, because it reads the window's height and the
  // style's font.
  MeasureRows();
  for (const LIST_KEY& key : kListKeys) {
    auto* binding = new GUI_VIRTUAL_BUTTON;
    // An empty rectangle makes this a key binding with no area to click.
    binding->Init(RECT{0, 0, 0, 0}, key.id, key.scanCode);
    AddElement(binding);
  }
  rowsDirty_ = 1;
}

const GUI_TEXT_STYLE* Z_MAIN_LISTBOX_WINDOW::ListStyle() const {
  // The style comes from the tree once the window is in it; a list box measured while it
  // is being created, before its owner adds it, asks the menu desktop.
  return Desktop() ? TextStyle(textStyle_) : MenuTextStyle(textStyle_);
}

void Z_MAIN_LISTBOX_WINDOW::MeasureRows() {
  const GUI_TEXT_STYLE* style = ListStyle();
  // A height of 0 marks the rows as unmeasured, and Refresh tries again on seeing it.
  rowHeight_ = style && style->font ? style->font->LineHeight() : 0;
  // Partial rows are not counted: a height of 100 with lines of 16 gives 6 rows and leaves 4
  // pixels over.
  const int32_t rows = rowHeight_ > 0 ? Height() / rowHeight_ : 0;
  // The upper bound keeps every row id, LISTBOX_ID_FIRST_ROW + k, within 16 bits.
  visibleRows_ = static_cast<uint16_t>(std::clamp<int32_t>(rows, 0, 0xFFFF - LISTBOX_ID_FIRST_ROW));
}

void Z_MAIN_LISTBOX_WINDOW::Refresh() {
  if (!rowsDirty_) return;
  if (rowHeight_ == 0) {
    MeasureRows();  // created without a style in reach: measure now that the tree is known
    // rowsDirty_ stays set on this return, so the next Refresh measures again.
    if (rowHeight_ == 0) return;
  }
  // Cleared before Relayout runs, because Relayout leaves the frame alone while the rows are
  // dirty.
  rowsDirty_ = 0;
  BuildRows();
  Relayout();
}

// A row button stands for a place on screen, not an item; ClickRow adds firstVisible_ to find the
// item. With lines of 16, row 2 covers y 32 to 48.
void Z_MAIN_LISTBOX_WINDOW::BuildRows() {
  for (uint16_t k = 0; k < visibleRows_; ++k) {
    auto* row = new GUI_VIRTUAL_BUTTON;
    const RECT rect{0, k * rowHeight_, RowWidth(), (k + 1) * rowHeight_};
    row->Init(rect, static_cast<uint16_t>(LISTBOX_ID_FIRST_ROW + k), 0);
    AddElement(row);
  }
  const GUI_TEXT_STYLE* style = ListStyle();
  const uint8_t colour = style ? style->Colour(kFrameColourSlot) : 0;
  selectionFrame_ = new GUI_FRAME_COLOR_VIEW(RECT{0, 0, RowWidth(), rowHeight_}, colour);
  AddElement(selectionFrame_);
}

// Returns 1 once the item is stored, or 0 for a null text, a failed allocation or a full list. The
// text is copied, so the caller keeps its own.
int Z_MAIN_LISTBOX_WINDOW::AddItem(uint16_t key, const char* text) {
  if (!text) return 0;
  char* copy = RowCopy(text);
  if (!copy) return 0;
  // The count is tested first, so it cannot wrap past 65535; on either failure the copy is still
  // ours to free.
  if (itemCount_ == 0xFFFF || !items_.Append(key, copy)) {
    MemFree(copy);
    return 0;
  }
  ++itemCount_;
  Relayout();
  return 1;
}

void Z_MAIN_LISTBOX_WINDOW::ClearItems() {
  FreeItems();
  itemCount_ = 0;
  firstVisible_ = 0;
  selected_ = 0;
  Relayout();
}

// Stores the index as given, without scrolling to it or reporting it. While no item has that
// index, SelectedKey returns LISTBOX_NO_KEY.
void Z_MAIN_LISTBOX_WINDOW::SetSelected(uint16_t index) {
  selected_ = index;
  Relayout();
}

// Walks with the list's own position, so it must not be called from inside another walk over
// items_. The returned text belongs to the list and lasts until the items are cleared.
const char* Z_MAIN_LISTBOX_WINDOW::ItemText(uint16_t index) {
  uint16_t i = 0;
  for (int more = items_.First(); more; more = items_.Next(), ++i)
    if (i == index) return static_cast<const char*>(items_.CurrentData());
  return nullptr;
}

uint16_t Z_MAIN_LISTBOX_WINDOW::SelectedKey() {
  uint16_t i = 0;
  for (int more = items_.First(); more; more = items_.Next(), ++i)
    if (i == selected_) return static_cast<uint16_t>(items_.CurrentKey());
  return LISTBOX_NO_KEY;
}

void Z_MAIN_LISTBOX_WINDOW::Relayout() {
  std::string rows;
  int32_t index = 0;
  // One past the last item shown: with firstVisible_ 3 and 5 rows, items 3 to 7 are drawn.
  const int32_t end = static_cast<int32_t>(firstVisible_) + visibleRows_;
  for (int more = items_.First(); more && index < end; more = items_.Next(), ++index) {
    if (index < firstVisible_) continue;
    rows += static_cast<const char*>(items_.CurrentData());
    rows += GFX_FONT::kNewLine;
  }
  // Nothing to show empties the view and leaves the frame where it was. An item with an empty text
  // does not count as nothing, since its separator is added.
  if (rows.empty()) {
    if (lineView_) lineView_->SetText(nullptr);
    return;
  }
  if (lineView_) lineView_->SetText(rows.c_str());
  if (selectionFrame_ && !rowsDirty_) {
    // Item 5 in a view starting at 3, with lines of 16, puts the frame at y 32. The signed
    // arithmetic gives a negative y when the selection lies above the view.
    const int32_t y = (static_cast<int32_t>(selected_) - firstVisible_) * rowHeight_;
    selectionFrame_->SetRect(RECT{0, y, selectionFrame_->Width(), y + selectionFrame_->Height()});
  }
}

int Z_MAIN_LISTBOX_WINDOW::Report(uint16_t event, uint32_t modifiers) {
  // Calls the base class directly, so the command id goes on to the parent and is not looked up
  // among the list's own ids.
  return GUI_WINDOW::OnEvent(commandId_, event, modifiers);
}

int Z_MAIN_LISTBOX_WINDOW::OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) {
  if (event != GUI_EVENT_LEFT_CLICK && event != GUI_EVENT_KEY) return GUI_WINDOW::OnEvent(id, event, modifiers);
  const int handled = HandleItemEvent(id, event, modifiers);
  // A result of 0 or more is final, including a 0 from Report; -1 alone sends the original id on
  // to the base class.
  return handled >= 0 ? handled : GUI_WINDOW::OnEvent(id, event, modifiers);
}

// The result of one of the list's own ids, or -1 for an id that is not the list's.
int Z_MAIN_LISTBOX_WINDOW::HandleItemEvent(uint16_t id, uint16_t event, uint32_t modifiers) {
  switch (id) {
    case LISTBOX_ID_UP:
      return Up(event, modifiers);
    case LISTBOX_ID_DOWN:
      return Down(event, modifiers);
    case LISTBOX_ID_PAGE_UP:
      return ScrollUpBy(visibleRows_, event, modifiers);
    case LISTBOX_ID_PAGE_DOWN:
      return ScrollDownBy(visibleRows_, event, modifiers);
    case LISTBOX_ID_MINUS:
      return ScrollUpBy(1, event, modifiers);
    case LISTBOX_ID_PLUS:
      return ScrollDownBy(1, event, modifiers);
    default:
      break;
  }
  if (id >= LISTBOX_ID_FIRST_ROW && id - LISTBOX_ID_FIRST_ROW < visibleRows_)
    return ClickRow(static_cast<uint16_t>(id - LISTBOX_ID_FIRST_ROW), event, modifiers);
  return -1;
}

// The selection arithmetic below runs in signed 32 bits: an empty list has no last item
// (-1), rather than item 65535 of a 16-bit count minus one.

int Z_MAIN_LISTBOX_WINDOW::Up(uint16_t event, uint32_t modifiers) {
  // At the top the key counts as handled, but nothing is reported because the selection did not
  // change.
  if (selected_ == 0) return 1;
  --selected_;
  if (selected_ < firstVisible_) firstVisible_ = selected_;
  Relayout();
  return Report(event, modifiers);
}

int Z_MAIN_LISTBOX_WINDOW::Down(uint16_t event, uint32_t modifiers) {
  if (static_cast<int32_t>(selected_) >= LastItem()) return 1;
  ++selected_;
  // Scrolls just far enough to make the selection the bottom row: with 5 rows, moving to item 5
  // sets the first row to 1.
  if (selected_ > LastVisibleRow()) firstVisible_ = static_cast<uint16_t>(std::max(selected_ - visibleRows_ + 1, 0));
  Relayout();
  return Report(event, modifiers);
}

// The page keys move the view by its height, the scroll buttons by one row; a selection
// the view leaves behind follows to the row nearest it and is reported.
int Z_MAIN_LISTBOX_WINDOW::ScrollUpBy(int32_t rows, uint16_t event, uint32_t modifiers) {
  if (firstVisible_ == 0) return 1;
  // A page of 5 from first row 2 stops at 0 instead of going negative.
  firstVisible_ = static_cast<uint16_t>(std::max(firstVisible_ - rows, 0));
  if (selected_ > LastVisibleRow()) {
    selected_ = static_cast<uint16_t>(std::max(LastVisibleRow(), 0));
    Relayout();
    return Report(event, modifiers);
  }
  Relayout();
  return 1;
}

int Z_MAIN_LISTBOX_WINDOW::ScrollDownBy(int32_t rows, uint16_t event, uint32_t modifiers) {
  // Scrolling goes on as long as the new first row is an existing item, so the last page may be
  // partly empty: 12 items in pages of 5 start at 0, 5 and 10, and 15 is refused. An empty list is
  // refused here too.
  if (static_cast<int32_t>(firstVisible_) + rows >= itemCount_) return 1;
  firstVisible_ = static_cast<uint16_t>(firstVisible_ + rows);
  if (selected_ < firstVisible_) {
    selected_ = firstVisible_;
    Relayout();
    return Report(event, modifiers);
  }
  Relayout();
  return 1;
}

int Z_MAIN_LISTBOX_WINDOW::ClickRow(uint16_t row, uint16_t event, uint32_t modifiers) {
  const int32_t index = static_cast<int32_t>(firstVisible_) + row;
  // A click on a blank row below the last item is consumed without changing the selection.
  if (index > LastItem()) return 1;
  selected_ = static_cast<uint16_t>(index);
  Relayout();
  // Clicking the item already selected reports again, unlike Up and Down at the ends of the list.
  return Report(event, modifiers);
}
