#pragma once
// Fixtures of the menu tests: a working directory of its own whose data folder reaches the
// sample data (all of it but "save", which starts empty, so savegames and screenshots land
// in the test's own folder), the game window and devices under SDL's dummy drivers, a
// clock the test sets by hand, and helpers that walk the menu's elements and type keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "gui/gui_element.h"
#include "gui/gui_window.h"
#include "menu/main_desktop.h"
#include "platform/platform_window.h"
#include "shell/shell.h"
#include "support/sample_data.h"
#include "support/shell_events.h"
#include "support/temp_dir.h"
#include "sys/sys_clock.h"

namespace menu_test {

inline uint32_t g_now = 100000;
inline uint32_t TestClock() { return g_now; }

using shell_test::PumpAll;
using shell_test::QueueKey;

// The elements of the menu's root window, in list order.
inline std::vector<GUI_ELEMENT*> Elements(const Z_MAIN_DESKTOP& desktop) {
  std::vector<GUI_ELEMENT*> out;
  GUI_WINDOW* root = desktop.Root();
  if (!root) return out;
  PTR_LIST& list = root->Elements();
  for (int more = list.First(); more; more = list.Next()) out.push_back(static_cast<GUI_ELEMENT*>(list.CurrentData()));
  return out;
}

template <typename T>
std::vector<T*> ElementsOf(const Z_MAIN_DESKTOP& desktop) {
  std::vector<T*> out;
  for (GUI_ELEMENT* element : Elements(desktop))
    if (auto* typed = dynamic_cast<T*>(element)) out.push_back(typed);
  return out;
}

inline GUI_ELEMENT* ElementWithId(const Z_MAIN_DESKTOP& desktop, uint16_t id) {
  for (GUI_ELEMENT* element : Elements(desktop))
    if (element->Id() == id && !(element->Flags() & GUI_FLAG_PASSIVE)) return element;
  return nullptr;
}

// The game window and devices in a folder of the test's own; the menu desktop is made by
// the test (Start) and destroyed at the end.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkSampleData(dir_.Path());
    g_now = 100000;
    SetTickSource(TestClock);
    ASSERT_TRUE(CreateMainWindow(false));
    ASSERT_TRUE(StartSystems());
    PumpAll();
  }
  void TearDown() override {
    if (desktop_) {
      desktop_->Destroy();
      desktop_->Release();
      delete desktop_;
      desktop_ = nullptr;
    }
    StopSystems();
    PlatformDestroyWindow();
    SetTickSource(nullptr);
  }

  Z_MAIN_DESKTOP& Start(uint8_t entryCode) {
    desktop_ = new Z_MAIN_DESKTOP();
    desktop_->Init(entryCode);
    return *desktop_;
  }
  // Pumps the window and runs one menu frame.
  int Frame() {
    PumpAll();
    return desktop_->Frame();
  }
  // A key pressed and released over frames, as a hand types it; bound keys act on the
  // frame after the release was read.
  void Type(SDL_Scancode key) {
    QueueKey(key, true);
    Frame();
    QueueKey(key, false);
    Frame();
    Frame();
  }
  // Frames until the requested screen is built.
  void Settle() {
    for (int i = 0; i < 3 && desktop_->RequestedScreen() != desktop_->CurrentScreen(); ++i) Frame();
  }
  // The screen built at once, as the desktop's next frame would.
  void Show(uint8_t screen) {
    desktop_->RequestScreen(screen);
    Frame();
  }

  TempWorkDir dir_;
  Z_MAIN_DESKTOP* desktop_ = nullptr;
};

}  // namespace menu_test
