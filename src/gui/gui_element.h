#pragma once
// GUI_ELEMENT: the base of every widget. A rectangle relative to its owning window, an id
// reported with every event, a text style index into the desktop's styles, a bound key, a
// help id and the flag bits (gui_events.h) that the window's Draw and input pass work
// with. Elements are created with new and owned by the window they are added to; removing
// one from its window deletes it.
//
// Virtual operations: Draw (base: nothing), HitTest (base: the absolute rect with the right
// and bottom edges excluded) and Drag (base: nothing; called every pass while the element
// holds the mouse capture).
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "gui/gui_events.h"
#include "gui/gui_style.h"
#include "sys/rect.h"

class GUI_WINDOW;
class GUI_DESKTOP;

class GUI_ELEMENT {
 public:
  GUI_ELEMENT() = default;
  virtual ~GUI_ELEMENT();
  GUI_ELEMENT(const GUI_ELEMENT&) = delete;
  GUI_ELEMENT& operator=(const GUI_ELEMENT&) = delete;

  virtual void Draw(GFX_SURFACE* surface);
  virtual int HitTest(int32_t x, int32_t y);
  virtual int Drag(int32_t x, int32_t y);

  // Copies the rect (relative to the owning window), sets id, style and help id; the flags
  // become GUI_FLAG_DIRTY only, no hotkey (the owning window, if any, is kept). Every
  // widget's initialiser calls it.
  void Init(const RECT& rect, uint16_t id, uint8_t textStyle, uint16_t helpId);

  // The rect moved by the owning window's top-left (the rect itself without a window).
  RECT AbsoluteRect() const;
  // Asks the owning window to mark the element dirty (nothing without a window).
  void Invalidate();
  // Sets or clears GUI_FLAG_DISABLED (on = enabled) and invalidates, when the state changes.
  void Enable(int on);
  // The element's text style through the window chain and the desktop; null without a
  // window, a desktop, or for an index of 20 or more.
  const GUI_TEXT_STYLE* Style() const;
  // A surface over the element's absolute rect, cut to the given surface (an element
  // reaching past the surface gets the part that lies on it; none gives an empty surface).
  GFX_SURFACE SubSurface(const GFX_SURFACE* surface) const;
  // The bound key is set and equals the scan code.
  int HasHotkey(uint8_t scanCode) const { return hotkey_ != 0 && hotkey_ == scanCode; }
  // The desktop the element's window belongs to, null when none.
  GUI_DESKTOP* Desktop() const;

  const RECT& Rect() const { return rect_; }
  void SetRect(const RECT& rect) { rect_ = rect; }
  int32_t Width() const { return rect_.right - rect_.left; }
  int32_t Height() const { return rect_.bottom - rect_.top; }
  uint16_t Flags() const { return flags_; }
  bool HasFlags(uint16_t bits) const { return (flags_ & bits) != 0; }
  void SetFlags(uint16_t bits) { flags_ = static_cast<uint16_t>(flags_ | bits); }
  void ClearFlags(uint16_t bits) { flags_ = static_cast<uint16_t>(flags_ & ~bits); }
  bool IsDisabled() const { return HasFlags(GUI_FLAG_DISABLED); }
  uint16_t Id() const { return id_; }
  void SetId(uint16_t id) { id_ = id; }
  uint8_t Hotkey() const { return hotkey_; }
  void SetHotkey(uint8_t scanCode) { hotkey_ = scanCode; }
  uint16_t HelpId() const { return helpId_; }
  void SetHelpId(uint16_t helpId) { helpId_ = helpId; }
  uint8_t TextStyleIndex() const { return textStyle_; }
  void SetTextStyleIndex(uint8_t index) { textStyle_ = index; }
  GUI_WINDOW* Parent() const { return parent_; }

  // Set by the owning window only.
  void SetParent(GUI_WINDOW* parent) { parent_ = parent; }
  // True once the element was taken out of its window inside an input pass; it stays alive
  // until the pass ends and gets no further events.
  bool IsRemoved() const { return removed_; }
  void MarkRemoved() { removed_ = true; }

 protected:
  // Asks the owning window to repaint its background under the element's rect.
  void DrawParentBackground(GFX_SURFACE* surface);

  uint8_t textStyle_ = 0;
  RECT rect_{0, 0, 0, 0};
  uint16_t flags_ = GUI_FLAG_DIRTY;
  uint16_t id_ = 0;
  uint8_t hotkey_ = 0;
  uint16_t helpId_ = GUI_NO_HELP;
  GUI_WINDOW* parent_ = nullptr;
  bool removed_ = false;
};
