#pragma once
// GUI_DESKTOP: the root object of a screen. It holds the 20 text styles and 10 window
// styles that widgets read by index, owns the root window (and through it everything on
// the screen), keeps the help id of the element under the mouse, the element that holds the
// mouse capture and the modal window, and is the entry of the per-frame input pass.
// Screens derive from it (the main menu, the game screen), fill the styles in their
// initialiser and handle the events that climb up to OnEvent.
//
// Input pass: the help id is reset; a modal window gets mouse and keyboard first; when it
// did not consume the pass, the root gets the mouse only (keys reach only the modal window).
// Without a modal window the root gets both.
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "gui/gui_events.h"
#include "gui/gui_style.h"
#include "sys/rect.h"

class GUI_ELEMENT;
class GUI_WINDOW;
class SYS_KEYBOARD;
class SYS_MOUSE;

class GUI_DESKTOP {
 public:
  GUI_DESKTOP();
  // Virtual, so a screen deleted through a GUI_DESKTOP pointer runs its own destructor.
  virtual ~GUI_DESKTOP();
  GUI_DESKTOP(const GUI_DESKTOP&) = delete;
  GUI_DESKTOP& operator=(const GUI_DESKTOP&) = delete;

  // The root window's Draw.
  virtual void Draw(GFX_SURFACE* surface);
  // Non-zero when handled. Base: 1.
  virtual int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers);
  // Marks the whole tree dirty (every element, every background).
  virtual void Invalidate();
  // Repaints the screen background inside an absolute rect. Base: nothing.
  virtual void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect);

  // Reset; keeps the rect; creates the root window over it with window style 0.
  void Init(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Deletes the root with everything in it, then Reset.
  void Release();
  // Links cleared, help id none, every style slot cleared (nothing is deleted).
  void Reset();

  void AddElement(GUI_ELEMENT* element);
  int RemoveElement(GUI_ELEMENT* element);
  void AddWindow(GUI_WINDOW* window);
  // The root's RemoveChild; the active window becomes null when it was this one.
  int RemoveWindow(GUI_WINDOW* window);

  // Copies the style into the slot; 1, or 0 for an index out of range.
  int SetTextStyle(int index, const GUI_TEXT_STYLE& style);
  int SetWindowStyle(int index, const GUI_WINDOW_STYLE& style);
  // The slot, or null for an index out of range.
  const GUI_TEXT_STYLE* TextStyle(int index) const;
  const GUI_WINDOW_STYLE* WindowStyle(int index) const;

  void SetHelpId(uint16_t id) { helpId_ = id; }
  uint16_t HelpId() const { return helpId_; }

  // The per-frame input pass (after the input poll). The keyboard may be null.
  int DispatchInput(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard);

  GUI_WINDOW* Root() const { return root_; }
  GUI_WINDOW* ActiveWindow() const { return activeWindow_; }
  void SetActiveWindow(GUI_WINDOW* window) { activeWindow_ = window; }
  const RECT& Rect() const { return rect_; }
  GUI_ELEMENT* CapturedElement() const { return captured_; }
  void SetCapturedElement(GUI_ELEMENT* element) { captured_ = element; }
  GUI_WINDOW* ModalWindow() const { return modal_; }
  void SetModalWindow(GUI_WINDOW* window) { modal_ = window; }

  // Called by windows when content leaves the tree: a captured element, a modal window or
  // active window inside it is forgotten.
  void ForgetElement(const GUI_ELEMENT* element);
  void ForgetWindow(const GUI_WINDOW* window);

 private:
  GUI_TEXT_STYLE textStyles_[GUI_TEXT_STYLE_COUNT];
  GUI_WINDOW_STYLE windowStyles_[GUI_WINDOW_STYLE_COUNT];
  GUI_WINDOW* root_ = nullptr;
  GUI_WINDOW* activeWindow_ = nullptr;
  RECT rect_{0, 0, 0, 0};
  uint16_t helpId_ = GUI_NO_HELP;
  GUI_ELEMENT* captured_ = nullptr;
  GUI_WINDOW* modal_ = nullptr;
};
