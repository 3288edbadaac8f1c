// The input pass over one window: its elements in list order, its Refresh, then its child
// windows from the last added to the first.
#include <vector>

#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_input_pass.h"
#include "gui/gui_list_snapshot.h"
#include "gui/gui_window.h"
#include "sys/sys_keyboard.h"
#include "sys/sys_mouse.h"

namespace {

// What one pass reads from the devices. `left` drops to 0 once an element consumed the
// press, so no later element or window of the pass sees it.
struct PASS_STATE {
  SYS_MOUSE* mouse;
  SYS_KEYBOARD* keyboard;
  GUI_DESKTOP* desktop;
  int32_t x;
  int32_t y;
  int32_t left;
  int32_t right;
  uint32_t modifiers;
  uint32_t modifiersAtPress;
};

uint32_t ModifierBits(int alt, int shift, int ctrl) {
  return (alt ? GUI_MOD_ALT : 0) | (shift ? GUI_MOD_SHIFT : 0) | (ctrl ? GUI_MOD_CTRL : 0);
}

PASS_STATE ReadDevices(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard, GUI_DESKTOP* desktop) {
  PASS_STATE state{mouse, keyboard, desktop, mouse->X(), mouse->Y(), mouse->Left(), mouse->Right(), 0, 0};
  if (keyboard) {
    state.modifiers = ModifierBits(keyboard->AltDown(), keyboard->ShiftDown(), keyboard->CtrlDown());
    state.modifiersAtPress = ModifierBits(keyboard->AltAtPress(), keyboard->ShiftAtPress(), keyboard->CtrlAtPress());
  }
  return state;
}

void ConsumeLeft(PASS_STATE& state) {
  state.mouse->ConsumeLeft();
  state.left = 0;
}

// The result of one element's turn: go on with the next element, or end the pass (1).
enum class TURN { NEXT, CONSUMED };

class ELEMENT_TURN {
 public:
  ELEMENT_TURN(GUI_WINDOW* window, GUI_ELEMENT* element, PASS_STATE& state)
      : window_(window), element_(element), state_(state) {}

  TURN Run() {
    if (element_->HasFlags(GUI_FLAG_PASSIVE | GUI_FLAG_DISABLED)) return GiveHelpOnly();
    if (state_.keyboard && element_->HasFlags(GUI_FLAG_KEY_DOWN)) return HeldKey();
    if (state_.keyboard && element_->Hotkey() && state_.keyboard->IsDown(element_->Hotkey())) return KeyGoesDown();
    if (!element_->HitTest(state_.x, state_.y)) return MouseOutside();
    MouseOver();
    if (Left() == TURN::CONSUMED) return TURN::CONSUMED;
    if (Right() == TURN::CONSUMED) return TURN::CONSUMED;
    return Hover();
  }

 private:
  // Sends the event through the window. The pass ends when it was handled, or when the
  // handler took this window out of the tree.
  TURN Send(uint16_t event, uint32_t modifiers) {
    const int handled = window_->OnEvent(element_->Id(), event, modifiers);
    return handled || window_->IsRemoved() ? TURN::CONSUMED : TURN::NEXT;
  }
  // An event whose result does not matter; the pass ends anyway.
  void Notify(uint16_t event, uint32_t modifiers) { window_->OnEvent(element_->Id(), event, modifiers); }

  TURN GiveHelpOnly() {
    if (element_->HelpId() != GUI_NO_HELP && element_->HitTest(state_.x, state_.y))
      state_.desktop->SetHelpId(element_->HelpId());
    return TURN::NEXT;
  }

  TURN HeldKey() {
    if (state_.keyboard->IsDown(element_->Hotkey())) return TURN::NEXT;  // the mouse is not looked at
    element_->ClearFlags(GUI_FLAG_KEY_DOWN | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
    // Redrawn in every case: the pressed look set when the key went down must go.
    element_->Invalidate();
    if (element_->HasFlags(GUI_FLAG_KEY_ON_PRESS)) return TURN::NEXT;
    return Send(GUI_EVENT_KEY, state_.modifiersAtPress);
  }

  TURN KeyGoesDown() {
    element_->SetFlags(GUI_FLAG_KEY_DOWN | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
    element_->Invalidate();
    if (element_->HasFlags(GUI_FLAG_KEY_ON_PRESS)) Notify(GUI_EVENT_KEY, state_.modifiers);
    return TURN::CONSUMED;
  }

  TURN MouseOutside() {
    if (element_->HasFlags(GUI_FLAG_HOVER | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN)) {
      // A press dragged off the element is cancelled without an event.
      element_->ClearFlags(GUI_FLAG_HOVER | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
      element_->Invalidate();
    }
    if (!element_->HasFlags(GUI_FLAG_HOVER_SENT)) return TURN::NEXT;
    element_->ClearFlags(GUI_FLAG_HOVER_SENT);
    return Send(GUI_EVENT_LEAVE, state_.modifiers);
  }

  void MouseOver() {
    if (element_->HelpId() != GUI_NO_HELP) state_.desktop->SetHelpId(element_->HelpId());
    if (!element_->HasFlags(GUI_FLAG_HOVER)) {
      element_->SetFlags(GUI_FLAG_HOVER);
      element_->Invalidate();
    }
  }

  TURN Left() {
    if (!state_.left) {
      if (!element_->HasFlags(GUI_FLAG_LEFT_DOWN)) return TURN::NEXT;
      element_->ClearFlags(GUI_FLAG_LEFT_DOWN);
      element_->Invalidate();
      return Send(GUI_EVENT_LEFT_CLICK, state_.modifiers);  // released over the element
    }
    if (element_->HasFlags(GUI_FLAG_LEFT_ON_PRESS)) {
      element_->Invalidate();
      if (element_->HasFlags(GUI_FLAG_CAPTURE)) {
        state_.desktop->SetCapturedElement(element_);
        element_->SetFlags(GUI_FLAG_LEFT_DOWN);
        ConsumeLeft(state_);
        return TURN::CONSUMED;
      }
      if (Send(GUI_EVENT_LEFT_CLICK, state_.modifiers) == TURN::NEXT) return TURN::NEXT;
      ConsumeLeft(state_);
      return TURN::CONSUMED;
    }
    if (!element_->HasFlags(GUI_FLAG_LEFT_DOWN)) {
      element_->SetFlags(GUI_FLAG_LEFT_DOWN);
      element_->Invalidate();
      ConsumeLeft(state_);
    }
    return TURN::NEXT;
  }

  // The right button is never consumed.
  TURN Right() {
    if (!state_.right) {
      if (!element_->HasFlags(GUI_FLAG_RIGHT_DOWN)) return TURN::NEXT;
      element_->ClearFlags(GUI_FLAG_RIGHT_DOWN);
      element_->Invalidate();
      return Send(GUI_EVENT_RIGHT_CLICK, state_.modifiers);
    }
    if (element_->HasFlags(GUI_FLAG_RIGHT_ON_PRESS)) {
      element_->Invalidate();
      return Send(GUI_EVENT_RIGHT_CLICK, state_.modifiers);
    }
    if (!element_->HasFlags(GUI_FLAG_RIGHT_DOWN)) {
      element_->SetFlags(GUI_FLAG_RIGHT_DOWN);
      element_->Invalidate();
    }
    return TURN::NEXT;
  }

  TURN Hover() {
    if (!element_->HasFlags(GUI_FLAG_HOVER_EVENTS)) return TURN::NEXT;
    element_->SetFlags(GUI_FLAG_HOVER_SENT);
    return Send(GUI_EVENT_HOVER, state_.modifiers);
  }

  GUI_WINDOW* window_;
  GUI_ELEMENT* element_;
  PASS_STATE& state_;
};

}  // namespace

int GUI_WINDOW::DispatchInput(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard) {
  GUI_DESKTOP* desktop = Desktop();
  if (!mouse || !desktop) return 0;
  GUI_INPUT_PASS pass;

  if (GUI_ELEMENT* captured = desktop->CapturedElement()) {
    // While an element holds the capture, only it sees the mouse; other windows only Refresh.
    if (Owns(captured)) {
      DispatchToCaptured(captured, mouse, ReadDevices(mouse, keyboard, desktop).modifiers);
      return 1;
    }
  } else if (DispatchToElements(mouse, keyboard)) {
    return 1;
  }
  if (IsRemoved()) return 1;
  Refresh();
  if (IsRemoved()) return 1;
  return DispatchToChildren(mouse, keyboard);
}

int GUI_WINDOW::DispatchToCaptured(GUI_ELEMENT* captured, SYS_MOUSE* mouse, uint32_t modifiers) {
  if (mouse->Left()) {
    captured->Drag(mouse->X(), mouse->Y());
    return 1;
  }
  captured->ClearFlags(GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN);
  if (GUI_DESKTOP* desktop = Desktop()) desktop->SetCapturedElement(nullptr);
  OnEvent(captured->Id(), GUI_EVENT_LEFT_CLICK, modifiers);  // released wherever the mouse is
  return 1;
}

int GUI_WINDOW::DispatchToElements(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard) {
  PASS_STATE state = ReadDevices(mouse, keyboard, Desktop());
  for (void* data : ListSnapshot(elements_)) {
    auto* element = static_cast<GUI_ELEMENT*>(data);
    // Skipped: empty entries, and elements an earlier event of this pass took out.
    if (!element || element->IsRemoved() || element->Parent() != this) continue;
    if (ELEMENT_TURN(this, element, state).Run() == TURN::CONSUMED) return 1;
    if (IsRemoved()) return 1;
  }
  return 0;
}

int GUI_WINDOW::DispatchToChildren(SYS_MOUSE* mouse, SYS_KEYBOARD* keyboard) {
  const std::vector<void*> children = ListSnapshot(children_);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = static_cast<GUI_WINDOW*>(*it);
    if (!child || child->removed_ || child->parent_ != this) continue;
    // The modal window has had its own pass (with the keys) before the root's; the root's
    // walk does not give it a second one.
    GUI_DESKTOP* desktop = Desktop();
    if (desktop && child == desktop->ModalWindow()) continue;
    if (child->DispatchInput(mouse, keyboard)) return 1;
    if (IsRemoved()) return 1;
  }
  return 0;
}
