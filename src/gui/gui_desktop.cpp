/*
 * Owns a screen's root window and forwards drawing, invalidation and tree changes to it. Init must
 * run before content is added, because without a root an added element or window is deleted. Input
 * enters through DispatchInput, which picks the modal window or the root. The captured, modal and
 * active pointers do not own their targets, so the Forget methods and RemoveWindow null them when
 * the target goes.
 */
#include "gui/gui_desktop.h"

#include "gui/gui_element.h"
#include "gui/gui_input_pass.h"
#include "gui/gui_window.h"

namespace {

// True when the window is `outer` or lies inside it.
bool IsWithin(const GUI_WINDOW* window, const GUI_WINDOW* outer) {
  // A null window gives false, so callers need no check of their own. The match comes before the
  // step to the parent, so `outer` itself counts as inside.
  for (; window; window = window->Parent())
    if (window == outer) return true;
  return false;
}

}  // namespace

GUI_DESKTOP::GUI_DESKTOP() { Reset(); }

GUI_DESKTOP::~GUI_DESKTOP() { Release(); }

void GUI_DESKTOP::Init(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (root_) Release();  // a second Init starts over instead of leaking the old tree
  // Clears every style slot too, so styles have to be set after Init.
  Reset();
  rect_ = RECT{left, top, right, bottom};
  root_ = new GUI_WINDOW;
  root_->Init(left, top, right, bottom, 0);
  root_->SetDesktop(this);
  activeWindow_ = root_;
}

void GUI_DESKTOP::Release() {
  if (root_) {
    root_->DeleteChildren();
    GUI_WINDOW* root = root_;
    // Cleared before the delete, so a call back into the desktop while the root is destroyed finds
    // no root.
    root_ = nullptr;
    activeWindow_ = nullptr;
    delete root;
  }
  Reset();
}

void GUI_DESKTOP::Reset() {
  root_ = nullptr;
  activeWindow_ = nullptr;
  captured_ = nullptr;
  modal_ = nullptr;
  helpId_ = GUI_NO_HELP;
  for (GUI_TEXT_STYLE& style : textStyles_) style.Clear();
  for (GUI_WINDOW_STYLE& style : windowStyles_) style.Clear();
}

void GUI_DESKTOP::Draw(GFX_SURFACE* surface) {
  if (root_) root_->Draw(surface);
}

int GUI_DESKTOP::OnEvent(uint16_t, uint16_t, uint32_t) { return 1; }

void GUI_DESKTOP::Invalidate() {
  if (root_) root_->MarkAllDirty();
}

void GUI_DESKTOP::DrawBackgroundRect(GFX_SURFACE*, const RECT&) {}

void GUI_DESKTOP::AddElement(GUI_ELEMENT* element) {
  if (root_)
    root_->AddElement(element);
  else
    delete element;  // the desktop took it over and has nowhere to keep it
}

int GUI_DESKTOP::RemoveElement(GUI_ELEMENT* element) { return root_ ? root_->RemoveElement(element) : 0; }

void GUI_DESKTOP::AddWindow(GUI_WINDOW* window) {
  if (root_)
    root_->AddChild(window);
  else
    delete window;
}

int GUI_DESKTOP::RemoveWindow(GUI_WINDOW* window) {
  if (window == activeWindow_) activeWindow_ = nullptr;
  return root_ ? root_->RemoveChild(window) : 0;
}

int GUI_DESKTOP::SetTextStyle(int index, const GUI_TEXT_STYLE& style) {
  if (index < 0 || index >= GUI_TEXT_STYLE_COUNT) return 0;
  textStyles_[index] = style;
  return 1;
}

int GUI_DESKTOP::SetWindowStyle(int index, const GUI_WINDOW_STYLE& style) {
  if (index < 0 || index >= GUI_WINDOW_STYLE_COUNT) return 0;
  windowStyles_[index] = style;
  return 1;
}

const GUI_TEXT_STYLE* GUI_DESKTOP::TextStyle(int index) const {
  // Valid slots are 0 to 19. The result points into the desktop's own array, so a later
  // SetTextStyle or Reset changes what the caller sees.
  if (index < 0 || index >= GUI_TEXT_STYLE_COUNT) return nullptr;
  return &textStyles_[index];
}

const GUI_WINDOW_STYLE* GUI_DESKTOP::WindowStyle(int index) const {
  if (index < 0 || index >= GUI_WINDOW_STYLE_COUNT) return nullptr;
  return &windowStyles_[index];
}

int GUI_DESKTOP::DispatchInput(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard) {
  // Lives until the function returns, so objects that handlers discard outlast the nested window
  // passes.
  GUI_INPUT_PASS pass;
  helpId_ = GUI_NO_HELP;
  if (!root_ || !mouse) return 0;
  if (modal_) {
    if (modal_->DispatchInput(mouse, keyboard)) return 1;
    // root_ is tested again because a handler in the modal pass may have released the tree.
    return root_ ? root_->DispatchInput(mouse, nullptr) : 0;  // keys reach only the modal window
  }
  return root_->DispatchInput(mouse, keyboard);
}

void GUI_DESKTOP::ForgetElement(const GUI_ELEMENT* element) {
  if (element && element == captured_) captured_ = nullptr;
}

void GUI_DESKTOP::ForgetWindow(const GUI_WINDOW* window) {
  if (!window) return;
  // The capture is an element, so the test starts at its window; an element without a window keeps
  // the capture.
  if (captured_ && IsWithin(captured_->Parent(), window)) captured_ = nullptr;
  if (IsWithin(modal_, window)) modal_ = nullptr;
  if (IsWithin(activeWindow_, window)) activeWindow_ = nullptr;
}
