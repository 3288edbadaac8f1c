/*
 * Keeps a window's elements and child windows in two pointer lists and looks after their
 * ownership, repaint marks and drawing. Adding links the content to this window and marks it
 * dirty; Draw then paints what is marked and clears the marks. Removal takes the entry off its
 * list, has the desktop forget the pointer, cuts the parent link and hands the object to
 * GUI_INPUT_PASS. Style lookups and the base OnEvent go up the parent chain to the root, whose
 * desktop link serves the whole tree.
 */
#include "gui/gui_window.h"

#include <vector>

#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_input_pass.h"
#include "gui/gui_list_snapshot.h"
#include "gui/gui_style.h"

GUI_WINDOW::~GUI_WINDOW() {
  // The content goes before the list nodes, because Clear finds the owned objects through them.
  GUI_WINDOW::Clear();
  children_.Release();
  elements_.Release();
}

void GUI_WINDOW::Init(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t windowStyle) {
  // The parent and desktop links stay, for the same reason as in Clear: a window
  // initialised again in its place must not drop out of the tree it is listed in.
  redrawTwice_ = 0;
  windowFlags_ = 0;
  rect_ = RECT{left, top, right, bottom};
  windowStyle_ = windowStyle;
  backgroundDirty_ = 1;
}

void GUI_WINDOW::Clear() {
  // Both deletions end in MarkAllDirty, which sets the background mark again, so the marks and
  // flags are reset only after them.
  DeleteChildren();
  DeleteElements();
  // The window keeps its place in the tree (parent and desktop links), so a window that
  // empties itself to rebuild its content still reaches its styles and passes events on.
  backgroundDirty_ = 0;
  redrawTwice_ = 0;
  windowFlags_ = 0;
}

// ---- content ----

void GUI_WINDOW::AddElement(GUI_ELEMENT* element) {
  if (!element) return;
  element->SetParent(this);
  InvalidateElement(element);
  elements_.Append(0, element);
}

void GUI_WINDOW::AddChild(GUI_WINDOW* window) {
  if (!window) return;
  window->SetParent(this);
  window->MarkAllDirty();
  children_.Append(0, window);
}

bool GUI_WINDOW::Owns(const GUI_ELEMENT* element) {
  // The list is asked first: a pointer that is not listed is never looked into.
  return element && ListContains(elements_, element) && element->Parent() == this;
}

bool GUI_WINDOW::OwnsChild(const GUI_WINDOW* window) {
  return window && ListContains(children_, window) && window->Parent() == this;
}

int GUI_WINDOW::RemoveElement(GUI_ELEMENT* element) {
  // Removing the same pointer twice is harmless to the list: the second call no longer finds it
  // and returns 0.
  if (!Owns(element)) return 0;
  // Unlinked first, then deleted: nothing can reach a half-deleted element through the list.
  elements_.RemoveByData(element);
  if (GUI_DESKTOP* desktop = Desktop()) desktop->ForgetElement(element);
  element->SetParent(nullptr);
  GUI_INPUT_PASS::Discard(element);
  return 1;
}

int GUI_WINDOW::RemoveChild(GUI_WINDOW* window) {
  if (!OwnsChild(window)) return 0;
  children_.RemoveByData(window);
  if (GUI_DESKTOP* desktop = Desktop()) desktop->ForgetWindow(window);
  window->SetParent(nullptr);
  GUI_INPUT_PASS::Discard(window);
  return 1;
}

void GUI_WINDOW::DeleteElements() {
  // Starts from the first entry each round, since the round before changed the list. Every round
  // takes one entry out, so the loop ends. An entry that is null or has another parent loses only
  // its node; the object is not deleted.
  while (elements_.First()) {
    auto* element = static_cast<GUI_ELEMENT*>(elements_.CurrentData());
    if (element && element->Parent() == this) {
      RemoveElement(element);
    } else {
      elements_.RemoveCurrent();
    }
  }
  MarkAllDirty();
}

void GUI_WINDOW::DeleteChildren() {
  while (children_.First()) {
    auto* window = static_cast<GUI_WINDOW*>(children_.CurrentData());
    if (window && window->Parent() == this) {
      RemoveChild(window);
    } else {
      children_.RemoveCurrent();
    }
  }
  MarkAllDirty();
}

// ---- dirty marks ----

void GUI_WINDOW::InvalidateElement(GUI_ELEMENT* element) {
  if (!element) return;
  element->SetFlags(GUI_FLAG_DIRTY);
  if (redrawTwice_) element->SetFlags(GUI_FLAG_DIRTY_AGAIN);
}

void GUI_WINDOW::MarkAllDirty() {
  for (void* data : ListSnapshot(elements_))
    if (data) InvalidateElement(static_cast<GUI_ELEMENT*>(data));
  for (void* data : ListSnapshot(children_))
    if (data) static_cast<GUI_WINDOW*>(data)->MarkAllDirty();
  backgroundDirty_ = 1;
}

void GUI_WINDOW::EnableElements(int on) {
  // Reaches this window's own elements only; those of child windows keep their state.
  for (void* data : ListSnapshot(elements_))
    if (data) static_cast<GUI_ELEMENT*>(data)->Enable(on);
}

// ---- links ----

GUI_DESKTOP* GUI_WINDOW::Desktop() const {
  // Only the root's desktop link counts. A window cut from its parent becomes its own root and
  // gets null unless it has a desktop link itself.
  const GUI_WINDOW* window = this;
  while (window->parent_) window = window->parent_;
  return window->desktop_;
}

bool GUI_WINDOW::IsRemoved() const {
  // A window deep inside a removed one counts as removed too, although only the top one carries
  // the mark.
  for (const GUI_WINDOW* window = this; window; window = window->parent_)
    if (window->removed_) return true;
  return false;
}

const GUI_TEXT_STYLE* GUI_WINDOW::TextStyle(uint8_t index) const {
  const GUI_DESKTOP* desktop = Desktop();
  return desktop ? desktop->TextStyle(index) : nullptr;
}

const GUI_WINDOW_STYLE* GUI_WINDOW::WindowStyle(uint8_t index) const {
  const GUI_DESKTOP* desktop = Desktop();
  return desktop ? desktop->WindowStyle(index) : nullptr;
}

int GUI_WINDOW::OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) {
  if (parent_) return parent_->OnEvent(id, event, modifiers);
  if (desktop_) return desktop_->OnEvent(id, event, modifiers);
  return 0;
}

void GUI_WINDOW::Refresh() {}

// ---- drawing ----

void GUI_WINDOW::Draw(GFX_SURFACE* surface) {
  if (backgroundDirty_) {
    // The background goes under everything, and the elements drawn after it are just the dirty
    // ones. Marking the background alone would leave clean elements painted over, so MarkAllDirty
    // marks both.
    DrawBackground(surface);
    backgroundDirty_ = 0;
  }
  DrawElements(surface);
  DrawChildren(surface);
}

void GUI_WINDOW::DrawElements(GFX_SURFACE* surface) {
  for (void* data : ListSnapshot(elements_)) {
    auto* element = static_cast<GUI_ELEMENT*>(data);
    if (!element || !element->HasFlags(GUI_FLAG_DIRTY)) continue;
    element->Draw(surface);
    // With both marks set, the first Draw drops only the second mark and the next Draw drops
    // GUI_FLAG_DIRTY, which makes two paints.
    if (element->HasFlags(GUI_FLAG_DIRTY_AGAIN))
      element->ClearFlags(GUI_FLAG_DIRTY_AGAIN);  // drawn once more at the next Draw
    else
      element->ClearFlags(GUI_FLAG_DIRTY);
  }
}

void GUI_WINDOW::DrawChildren(GFX_SURFACE* surface) {
  const std::vector<void*> children = ListSnapshot(children_);
  // Children added as A, B, C are drawn C, B, A, so where they overlap A ends up on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (*it) static_cast<GUI_WINDOW*>(*it)->Draw(surface);
}

void GUI_WINDOW::DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t) {
  const GUI_WINDOW_STYLE* style = WindowStyle(windowStyle_);
  if (!surface || !style) return;
  RECT absolute = rect;
  // The rect comes in relative to the window: left 10 in a window at 100 is filled from 110.
  RectOffset(absolute, rect_.left, rect_.top);
  surface->FillRect(absolute, static_cast<uint8_t>(style->backgroundColour));
}

void GUI_WINDOW::DrawBackground(GFX_SURFACE* surface) {
  if (windowFlags_ & GUI_WINDOW_NO_BACKGROUND) return;
  const GUI_WINDOW_STYLE* style = WindowStyle(windowStyle_);
  if (!surface || !style) return;
  RECT absolute = rect_;
  surface->FillRect(absolute, static_cast<uint8_t>(style->backgroundColour));
}
