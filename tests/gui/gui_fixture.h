#pragma once
// Test fixtures of the GUI toolkit: a desktop that records the events reaching it, and a
// fixture with the game window open that drives the real mouse and keyboard: each Pass
// pushes the window events that bring the devices to the wanted state, pumps them, polls
// the devices and runs one desktop input pass.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_window.h"
#include "platform/platform_fixture.h"
#include "sys/sys_keyboard.h"
#include "sys/sys_mouse.h"

struct GUI_TEST_EVENT {
  uint16_t id;
  uint16_t event;
  uint32_t modifiers;
  bool operator==(const GUI_TEST_EVENT&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GUI_TEST_EVENT& e) {
  return out << "{id " << e.id << ", event " << e.event << ", mods 0x" << std::hex << e.modifiers << std::dec << "}";
}

// Records every event that climbs to it; answers with `handled`, or with the hook's answer.
class RECORDING_DESKTOP : public GUI_DESKTOP {
 public:
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override {
    events.push_back({id, event, modifiers});
    return hook ? hook(id, event, modifiers) : handled;
  }
  std::vector<GUI_TEST_EVENT> events;
  int handled = 1;
  std::function<int(uint16_t, uint16_t, uint32_t)> hook;
};

// A window that counts its Refresh calls.
class COUNTING_WINDOW : public GUI_WINDOW {
 public:
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

// An element that counts its Drag calls and remembers the last position.
class DRAG_ELEMENT : public GUI_ELEMENT {
 public:
  int Drag(int32_t x, int32_t y) override {
    ++drags;
    lastX = x;
    lastY = y;
    return 1;
  }
  int drags = 0;
  int32_t lastX = 0;
  int32_t lastY = 0;
};

inline RECT Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return RECT{left, top, right, bottom}; }

// An element over the rect with the id, extra flags and help id, added to the window.
inline GUI_ELEMENT* AddButton(GUI_WINDOW* window, const RECT& rect, uint16_t id, uint16_t flags = 0,
                              uint16_t helpId = GUI_NO_HELP, uint8_t hotkey = 0) {
  auto* element = new GUI_ELEMENT;
  element->Init(rect, id, 0, helpId);
  element->SetFlags(flags);
  element->SetHotkey(hotkey);
  window->AddElement(element);
  return element;
}

class GuiInputTest : public PlatformWindowTest {
 protected:
  void SetUp() override {
    PlatformWindowTest::SetUp();
    mouse_.Init(nullptr, RECT{0, 0, 800, 600});
    keyboard_.Create();
    ASSERT_TRUE(mouse_.IsAcquired());
    ASSERT_TRUE(keyboard_.IsAcquired());
    desktop_.Init(0, 0, 800, 600);
  }
  void TearDown() override {
    desktop_.Release();
    keyboard_.Release();
    mouse_.Release();
    PlatformWindowTest::TearDown();
  }

  // Brings the devices to this state, polls them and runs one desktop pass.
  int Pass(int32_t x, int32_t y, bool left = false, bool right = false) {
    if (left != left_) PushButton(SDL_BUTTON_LEFT, left);
    if (right != right_) PushButton(SDL_BUTTON_RIGHT, right);
    left_ = left;
    right_ = right;
    PumpAll();
    mouse_.SetPosition(x, y);
    mouse_.Poll();
    keyboard_.Poll();
    return desktop_.DispatchInput(&mouse_, &keyboard_);
  }
  // A key goes down or up (applied at the next Pass).
  static void Key(SDL_Scancode key, bool down) { PushKey(key, down); }

  RECORDING_DESKTOP desktop_;
  SYS_MOUSE mouse_;
  SYS_KEYBOARD keyboard_;
  bool left_ = false;
  bool right_ = false;
};
