#pragma once
// Z_MAIN_LISTBOX_WINDOW: a scrollable list of text items with a selection frame (the
// menu's provider, session, player and map lists). The rows are one top-left text view
// on a darkened background, with a "-" and a "+" scroll button at its right; clicks on the
// rows, the scroll buttons and the Up, Down, PageUp and PageDown keys move the selection
// and the first visible item. Scrolling keeps the selection inside the visible rows, and
// the list scrolls until only its last item is visible. Every change of the selection is
// reported to the parent as one event with the list's command id (the event code and the
// modifiers of the input that caused it).
//
// Each item is a key given by the owner and a copy of its text. Items are shown one per
// row: a '|' inside an item's text is shown as a blank, so it cannot split the item over
// two rows and shift every row after it.
#include <cstdint>

#include "gui/gui_window.h"
#include "sys/ptr_list.h"

class GUI_FRAME_COLOR_VIEW;
struct GUI_TEXT_STYLE;
class Z_MAIN_TEXT_VIEW;

// Element ids of a list box.
constexpr uint16_t LISTBOX_ID_UP = 64000;         // key Up
constexpr uint16_t LISTBOX_ID_DOWN = 64001;       // key Down
constexpr uint16_t LISTBOX_ID_PAGE_UP = 64002;    // key PageUp
constexpr uint16_t LISTBOX_ID_PAGE_DOWN = 64003;  // key PageDown
constexpr uint16_t LISTBOX_ID_MINUS = 64004;      // "-" button, top right
constexpr uint16_t LISTBOX_ID_PLUS = 64005;       // "+" button, bottom right
constexpr uint16_t LISTBOX_ID_FIRST_ROW = 64006;  // + visible row k

// SelectedKey when nothing is selected.
constexpr uint16_t LISTBOX_NO_KEY = 0xFFFF;

class Z_MAIN_LISTBOX_WINDOW : public GUI_WINDOW {
 public:
  // Size of the scroll buttons, and the width they take from the rows (button + 1 pixel).
  static constexpr int32_t kButtonSize = 20;
  static constexpr int32_t kButtonColumn = 21;

  Z_MAIN_LISTBOX_WINDOW() = default;
  // Clear, then the item list, then the window.
  ~Z_MAIN_LISTBOX_WINDOW() override;

  // The line view paints the list's background: the window paints none of its own.
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t textStyle) override;
  void DrawBackground(GFX_SURFACE* surface) override;
  // Builds the row buttons and the selection frame once, on the first input pass.
  void Refresh() override;
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;
  // Frees the items, clears the window, every field zero.
  void Clear() override;

  // The window at the absolute rect with its scroll buttons, line view and key bindings.
  // `owner` is kept for the owner and not used by the list.
  void Create(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t commandId, uint8_t textStyle,
              void* owner);
  // Appends a copy of the text with the key; 0 for a null text or no memory.
  int AddItem(uint16_t key, const char* text);
  // Frees every item; first visible and selected 0.
  void ClearItems();
  void SetSelected(uint16_t index);
  // The key of the selected item, LISTBOX_NO_KEY when there is none.
  uint16_t SelectedKey();
  // Shows the visible items in the line view and moves the selection frame to the selection.
  void Relayout();

  uint16_t CommandId() const { return commandId_; }
  uint16_t FirstVisible() const { return firstVisible_; }
  uint16_t Selected() const { return selected_; }
  uint16_t VisibleRows() const { return visibleRows_; }
  uint16_t ItemCount() const { return itemCount_; }
  int32_t RowHeight() const { return rowHeight_; }
  void* Owner() const { return owner_; }
  Z_MAIN_TEXT_VIEW* LineView() const { return lineView_; }
  GUI_FRAME_COLOR_VIEW* SelectionFrame() const { return selectionFrame_; }
  bool RowsBuilt() const { return !rowsDirty_; }
  // The text of item `index` as stored (null outside the list).
  const char* ItemText(uint16_t index);

 private:
  const GUI_TEXT_STYLE* ListStyle() const;
  void MeasureRows();
  void BuildRows();
  int32_t RowWidth() const { return Width() - kButtonColumn; }
  int32_t LastItem() const { return static_cast<int32_t>(itemCount_) - 1; }
  int32_t LastVisibleRow() const { return static_cast<int32_t>(firstVisible_) + visibleRows_ - 1; }
  // Reports the change of the selection to the parent.
  int Report(uint16_t event, uint32_t modifiers);
  int HandleItemEvent(uint16_t id, uint16_t event, uint32_t modifiers);
  int Up(uint16_t event, uint32_t modifiers);
  int Down(uint16_t event, uint32_t modifiers);
  int ScrollUpBy(int32_t rows, uint16_t event, uint32_t modifiers);
  int ScrollDownBy(int32_t rows, uint16_t event, uint32_t modifiers);
  int ClickRow(uint16_t row, uint16_t event, uint32_t modifiers);
  void FreeItems();

  uint16_t commandId_ = 0;
  uint16_t firstVisible_ = 0;
  uint16_t selected_ = 0;
  uint16_t visibleRows_ = 0;
  uint16_t itemCount_ = 0;
  PTR_LIST items_;  // key = the item's key, data = its text (MemAlloc, owned)
  Z_MAIN_TEXT_VIEW* lineView_ = nullptr;             // owned through the element list
  GUI_FRAME_COLOR_VIEW* selectionFrame_ = nullptr;   // owned through the element list
  void* owner_ = nullptr;
  int32_t rowsDirty_ = 0;
  uint8_t textStyle_ = 0;
  int32_t rowHeight_ = 0;
};
