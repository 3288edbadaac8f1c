#pragma once
// GUI_WINDOW: a rectangle in absolute screen coordinates that owns child windows and
// elements, paints a background in its window style and runs the input pass over its
// content. The root window of a desktop has no parent and knows its desktop; every other
// window finds the desktop through its parents.
//
// Drawing paints only what is dirty: the background when marked, the dirty elements in list
// order, then the child windows from the last added to the first. The input pass
// (DispatchInput) visits the elements in list order, then Refresh, then the child windows
// from the last added to the first; events climb through OnEvent to the desktop.
//
// Removing or deleting an element or window while an input pass runs takes it out of its
// list at once but deletes it only when the pass ends, so the code that sent the event can
// safely return through it.
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "gui/gui_events.h"
#include "sys/ptr_list.h"
#include "sys/rect.h"

class GUI_DESKTOP;
class GUI_ELEMENT;
class SYS_KEYBOARD;
class SYS_MOUSE;
struct GUI_TEXT_STYLE;
struct GUI_WINDOW_STYLE;

class GUI_WINDOW {
 public:
  GUI_WINDOW() = default;
  // Clear, then the lists' nodes.
  virtual ~GUI_WINDOW();
  GUI_WINDOW(const GUI_WINDOW&) = delete;
  GUI_WINDOW& operator=(const GUI_WINDOW&) = delete;

  virtual void Draw(GFX_SURFACE* surface);
  // Repaints the background under a rect relative to the window; the style index is the
  // asking element's text style (the base ignores it and fills the window style's colour).
  virtual void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t textStyle);
  // Base: nothing with GUI_WINDOW_NO_BACKGROUND, else the window rect in the style's colour.
  virtual void DrawBackground(GFX_SURFACE* surface);
  // Run once per input pass after the window's own elements. Base: nothing.
  virtual void Refresh();
  // Base: the root hands the event to its desktop, any other window to its parent; 0 when
  // there is nobody to hand it to.
  virtual int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers);
  // Deletes the child windows, then the elements; background dirty, redraw twice and window
  // flags become 0. The window keeps its place in the tree (parent and desktop links).
  virtual void Clear();

  // Resets the flags, sets rect (absolute) and window style; the background is dirty. The
  // links to parent and desktop are kept (a new window has none).
  void Init(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t windowStyle);

  void AddElement(GUI_ELEMENT* element);
  void AddChild(GUI_WINDOW* window);
  // Unlinks and deletes (deferred to the end of a running input pass). 0 when not ours.
  int RemoveElement(GUI_ELEMENT* element);
  int RemoveChild(GUI_WINDOW* window);
  // Deletes every element / child window, then MarkAllDirty.
  void DeleteElements();
  void DeleteChildren();

  // GUI_FLAG_DIRTY, and GUI_FLAG_DIRTY_AGAIN too when the window redraws twice.
  void InvalidateElement(GUI_ELEMENT* element);
  // Every element invalidated, every child window likewise, the background dirty.
  void MarkAllDirty();
  void EnableElements(int on);

  const GUI_TEXT_STYLE* TextStyle(uint8_t index) const;
  const GUI_WINDOW_STYLE* WindowStyle(uint8_t index) const;
  GUI_DESKTOP* Desktop() const;

  // One input pass over this window and its children; 1 when consumed. The keyboard may be
  // null (then no keys and no modifiers).
  int DispatchInput(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard);

  const RECT& Rect() const { return rect_; }
  void SetRect(const RECT& rect) { rect_ = rect; }
  int32_t Width() const { return rect_.right - rect_.left; }
  int32_t Height() const { return rect_.bottom - rect_.top; }
  GUI_WINDOW* Parent() const { return parent_; }
  uint8_t WindowStyleIndex() const { return windowStyle_; }
  void SetWindowStyleIndex(uint8_t index) { windowStyle_ = index; }
  uint16_t WindowFlags() const { return windowFlags_; }
  void SetWindowFlags(uint16_t flags) { windowFlags_ = flags; }
  int RedrawsTwice() const { return redrawTwice_; }
  void SetRedrawTwice(int on) { redrawTwice_ = on ? 1 : 0; }
  int BackgroundDirty() const { return backgroundDirty_; }
  void SetBackgroundDirty(int on) { backgroundDirty_ = on ? 1 : 0; }
  // The lists of owned content (walk with First / CurrentData / Next; do not modify).
  PTR_LIST& Elements() { return elements_; }
  PTR_LIST& Children() { return children_; }
  // True when the element / window is in this window's list.
  bool Owns(const GUI_ELEMENT* element);
  bool OwnsChild(const GUI_WINDOW* window);

  // Set by the desktop for its root window, by the parent for a child.
  void SetDesktop(GUI_DESKTOP* desktop) { desktop_ = desktop; }
  void SetParent(GUI_WINDOW* parent) { parent_ = parent; }
  // True when this window or one of its parents was taken out inside a running input pass.
  bool IsRemoved() const;
  void MarkRemoved() { removed_ = true; }

 private:
  int DispatchToElements(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard);
  int DispatchToChildren(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard);
  int DispatchToCaptured(GUI_ELEMENT* captured, SYS_MOUSE* mouse, uint32_t modifiers);
  void DrawElements(GFX_SURFACE* surface);
  void DrawChildren(GFX_SURFACE* surface);

  GUI_WINDOW* parent_ = nullptr;
  GUI_DESKTOP* desktop_ = nullptr;
  PTR_LIST children_;
  PTR_LIST elements_;
  int32_t backgroundDirty_ = 0;
  RECT rect_{0, 0, 0, 0};
  int32_t redrawTwice_ = 0;
  uint8_t windowStyle_ = 0;
  uint16_t windowFlags_ = 0;
  bool removed_ = false;
};
