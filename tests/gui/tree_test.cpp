// The tree without input: dirty drawing, redraw twice, style slots, ownership and deletion.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_style.h"
#include "gui/gui_window.h"

namespace {

// This Draw never touches the dirty mark, so when the count stops rising it is the caller that
// cleared the mark.
class COUNTING_ELEMENT : public GUI_ELEMENT {
 public:
  void Draw(GFX_SURFACE*) override { ++draws; }
  int draws = 0;
};

// The window owns the element from here on; the returned pointer is only for looking at the
// counter.
COUNTING_ELEMENT* AddCounting(GUI_WINDOW* window) {
  auto* element = new COUNTING_ELEMENT;
  element->Init(RECT{0, 0, 10, 10}, 1, 0, GUI_NO_HELP);
  window->AddElement(element);
  return element;
}

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop_.Init(0, 0, 800, 600); }
  void Draw(int times = 1) {
    for (int i = 0; i < times; ++i) desktop_.Draw(&surface_);
  }
  GUI_DESKTOP desktop_;
  GFX_SURFACE surface_;  // no pixels: only the marks are looked at
};

// A new element starts dirty, so the first of three draws paints it and the other two skip it.
// Invalidating the desktop reaches down to the element as well.
TEST_F(TreeTest, OnlyDirtyElementsAreDrawnOnce) {
  COUNTING_ELEMENT* element = AddCounting(desktop_.Root());
  Draw(3);
  EXPECT_EQ(element->draws, 1);
  element->Invalidate();
  Draw(2);
  EXPECT_EQ(element->draws, 2);
  desktop_.Invalidate();
  Draw();
  EXPECT_EQ(element->draws, 3);
  EXPECT_EQ(desktop_.Root()->BackgroundDirty(), 0);
}

// Each invalidation is good for two draws, so four draws add two, first 0 to 2 and then 2 to 4.
// Drawing four times also shows that the repeat stops by itself.
TEST_F(TreeTest, RedrawTwiceWindowDrawsAnInvalidatedElementOnTwoDraws) {
  auto* window = new GUI_WINDOW;
  window->Init(0, 0, 100, 100, 0);
  desktop_.AddWindow(window);
  window->SetRedrawTwice(1);
  COUNTING_ELEMENT* element = AddCounting(window);
  Draw(4);
  EXPECT_EQ(element->draws, 2);
  element->Invalidate();
  Draw(4);
  EXPECT_EQ(element->draws, 4);
}

// The element is drawn clean first. Enabling what is already enabled must leave it clean, while a
// real change marks it for redraw.
TEST_F(TreeTest, EnableInvalidatesOnlyOnAChange) {
  COUNTING_ELEMENT* element = AddCounting(desktop_.Root());
  Draw();
  element->Enable(1);
  EXPECT_FALSE(element->HasFlags(GUI_FLAG_DIRTY));
  desktop_.Root()->EnableElements(0);
  EXPECT_TRUE(element->HasFlags(GUI_FLAG_DISABLED | GUI_FLAG_DIRTY));
  element->Enable(1);
  EXPECT_FALSE(element->IsDisabled());
}

// Every field is set to something other than 0 first, so each 0 found afterwards is the work of
// Clear.
TEST(GuiStyle, ClearEmptiesTheWholeSlot) {
  GUI_TEXT_STYLE text;
  text.fontColours = 1;
  for (uint16_t i = 0; i < 8; ++i) text.colours[i] = static_cast<uint16_t>(100 + i);
  text.Clear();
  EXPECT_EQ(text.fontColours, 0);
  for (uint16_t colour : text.colours) EXPECT_EQ(colour, 0);
  GUI_WINDOW_STYLE window;
  window.word0 = 5;
  window.backgroundColour = 7;
  window.word2 = 9;
  window.Clear();
  EXPECT_EQ(window.word0, 0);
  EXPECT_EQ(window.backgroundColour, 0);
  EXPECT_EQ(window.word2, 0);
}

// There are 20 text slots and 10 window slots, so 19 is the last valid text index. Setting outside
// the range answers 0, and reading there gives null.
TEST_F(TreeTest, StyleSlotsAreBoundedAndReachedThroughTheChain) {
  GUI_TEXT_STYLE style;
  style.colours[4] = 33;
  EXPECT_EQ(desktop_.SetTextStyle(19, style), 1);
  EXPECT_EQ(desktop_.SetTextStyle(20, style), 0);
  EXPECT_EQ(desktop_.SetTextStyle(-1, style), 0);
  EXPECT_EQ(desktop_.SetWindowStyle(10, GUI_WINDOW_STYLE{}), 0);
  EXPECT_EQ(desktop_.TextStyle(20), nullptr);
  EXPECT_EQ(desktop_.WindowStyle(10), nullptr);

  auto* window = new GUI_WINDOW;
  window->Init(0, 0, 10, 10, 0);
  desktop_.AddWindow(window);
  auto* element = new GUI_ELEMENT;
  // The element stores only the index 19. Style looks it up through the window and the desktop
  // above it, so it is null until the element has a window.
  element->Init(RECT{0, 0, 1, 1}, 1, 19, GUI_NO_HELP);
  EXPECT_EQ(element->Style(), nullptr) << "no window yet";
  window->AddElement(element);
  ASSERT_NE(element->Style(), nullptr);
  EXPECT_EQ(element->Style()->colours[4], 33);
  // An index past the end is accepted here and shows up only as a null style, so whoever draws
  // must check for null.
  element->SetTextStyleIndex(25);
  EXPECT_EQ(element->Style(), nullptr);

  GUI_DESKTOP unlinked;  // Reset drops the links without deleting: try it where nothing is linked
  unlinked.SetTextStyle(3, style);
  unlinked.Reset();
  EXPECT_EQ(unlinked.TextStyle(3)->colours[4], 0);
}

// Deleting a screen through a GUI_DESKTOP pointer runs its own destructor only if the base
// destructor is virtual.
TEST(GuiDesktop, DeletingThroughTheBaseRunsTheScreensDestructor) {
  static bool screenDestroyed = false;
  class SCREEN : public GUI_DESKTOP {
   public:
    ~SCREEN() override { screenDestroyed = true; }
  };
  GUI_DESKTOP* desktop = new SCREEN;
  desktop->Init(0, 0, 800, 600);
  delete desktop;
  EXPECT_TRUE(screenDestroyed);
}

TEST(GuiWindow, ChildIsUnlinkedBeforeItIsDeleted) {
  // Starting at -1 keeps a destructor that never ran from passing as the expected 0.
  static int stillListed = -1;
  class CHILD : public GUI_WINDOW {
   public:
    explicit CHILD(GUI_WINDOW* owner) : owner_(owner) {}
    // The destructor asks the owner about the child being deleted. The answer is 0 only if the
    // child is off the list by then.
    ~CHILD() override { stillListed = owner_->OwnsChild(this) || owner_->Children().First() ? 1 : 0; }

   private:
    GUI_WINDOW* owner_;
  };
  GUI_WINDOW owner;
  owner.Init(0, 0, 100, 100, 0);
  auto* child = new CHILD(&owner);
  owner.AddChild(child);
  EXPECT_EQ(child->Parent(), &owner);
  EXPECT_EQ(owner.RemoveChild(child), 1);
  EXPECT_EQ(stillListed, 0);
}

// The counter follows elements in a child window and in the root, through a second Init and then
// through Release.
TEST_F(TreeTest, ReleaseDeletesEverythingAndCanStartAgain) {
  static int alive = 0;
  class TRACKED : public GUI_ELEMENT {
   public:
    TRACKED() { ++alive; }
    ~TRACKED() override { --alive; }
  };
  auto* window = new GUI_WINDOW;
  window->Init(0, 0, 10, 10, 0);
  desktop_.AddWindow(window);
  window->AddElement(new TRACKED);
  desktop_.AddElement(new TRACKED);
  EXPECT_EQ(alive, 2);
  desktop_.Init(0, 0, 640, 480);  // a second Init starts over
  EXPECT_EQ(alive, 0);
  desktop_.AddElement(new TRACKED);
  desktop_.Release();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(desktop_.Root(), nullptr);
  // With no root to take it, AddElement deletes the element itself, so the caller must not use the
  // pointer afterwards.
  desktop_.AddElement(new TRACKED);  // no root: the element is not kept
  EXPECT_EQ(alive, 0);
}

TEST(GuiElement, SubSurfaceCoversTheAbsoluteRectCutToTheSurface) {
  std::vector<uint8_t> pixels(100 * 50);
  GFX_SURFACE surface{100, 50, 100, pixels.data()};
  GUI_WINDOW window;
  window.Init(20, 10, 100, 50, 0);
  auto* element = new GUI_ELEMENT;
  element->Init(RECT{5, 5, 25, 15}, 1, 0, GUI_NO_HELP);
  window.AddElement(element);
  // The window at 20, 10 moves the rect to 25, 15 to 45, 25, giving 20 x 10 pixels. The pitch
  // stays that of the whole surface because the pixels are shared.
  GFX_SURFACE sub = element->SubSurface(&surface);
  EXPECT_EQ(sub.width, 20);
  EXPECT_EQ(sub.height, 10);
  EXPECT_EQ(sub.pitch, 100);
  EXPECT_EQ(sub.pixels, pixels.data() + 25 + 15 * 100);
  // In absolute terms this is 90, 40 to 120, 70; cut to the 100 x 50 surface, 10 x 10 remain.
  element->SetRect(RECT{70, 30, 100, 60});  // reaches past the right and bottom
  sub = element->SubSurface(&surface);
  EXPECT_EQ(sub.width, 10);
  EXPECT_EQ(sub.height, 10);
  element->SetRect(RECT{90, 0, 100, 10});  // wholly outside
  EXPECT_EQ(element->SubSurface(&surface).pixels, nullptr);
}

}  // namespace
