// The input pass with the real mouse and keyboard: when clicks, repeats, keys, hovers and
// leaves fire, capture, help ids, the order of windows and the modal window.
#include <vector>

#include "gui_fixture.h"
#include "sys/sys_keyboard_keys.h"

namespace {

using Events = std::vector<GUI_TEST_EVENT>;

// The three passes are hover, press and release. The press only sets GUI_FLAG_LEFT_DOWN; the event
// is sent when the button comes up over the same element. The event list has to be checked between
// the two, because an event sent at the press instead would leave the same final list.
TEST_F(GuiInputTest, ClickFiresOnReleaseOverTheElement) {
  GUI_ELEMENT* button = AddButton(desktop_.Root(), Rect(100, 100, 150, 120), 42);
  Pass(120, 110);
  Pass(120, 110, true);
  EXPECT_TRUE(desktop_.events.empty());
  EXPECT_TRUE(button->HasFlags(GUI_FLAG_LEFT_DOWN));
  // The fixture still holds the button here, so a reading of 0 means the pass itself cleared the
  // polled state, keeping elements walked later from seeing the press.
  EXPECT_EQ(mouse_.Left(), 0) << "the press is consumed";
  Pass(120, 110, true);  // held: nothing more
  EXPECT_TRUE(desktop_.events.empty());
  Pass(120, 110);
  EXPECT_EQ(desktop_.events, (Events{{42, GUI_EVENT_LEFT_CLICK, 0}}));
  EXPECT_FALSE(button->HasFlags(GUI_FLAG_LEFT_DOWN));
}

// Leaving the element clears its down mark, so the release at 300, 300 has no press to complete.
// The last pass checks that the press is forgotten and not just suspended.
TEST_F(GuiInputTest, PressDraggedOffAndReleasedFiresNothing) {
  GUI_ELEMENT* button = AddButton(desktop_.Root(), Rect(100, 100, 150, 120), 42);
  Pass(120, 110, true);
  Pass(300, 300, true);
  EXPECT_FALSE(button->HasFlags(GUI_FLAG_LEFT_DOWN | GUI_FLAG_HOVER)) << "the pressed look goes when the mouse leaves";
  EXPECT_TRUE(button->HasFlags(GUI_FLAG_DIRTY));
  Pass(300, 300);
  Pass(120, 110);  // coming back after the release is no click either
  EXPECT_TRUE(desktop_.events.empty());
}

// The element's rect is relative to its window: 10 to 20 inside a window at 100, 100 covers 110 to
// 119 on the screen.
TEST_F(GuiInputTest, HitTestExcludesTheRightAndBottomEdges) {
  auto* window = new GUI_WINDOW;
  window->Init(100, 100, 300, 300, 0);
  desktop_.AddWindow(window);
  GUI_ELEMENT* element = AddButton(window, Rect(10, 10, 20, 20), 1);
  struct CASE {
    int32_t x, y;
    int over;
  };
  // The cases step over each edge: 119 is the last point inside, 120 is already out on either
  // axis, and 109 is one short of the left edge.
  for (const CASE& c : {CASE{110, 110, 1}, CASE{119, 119, 1}, CASE{120, 115, 0}, CASE{115, 120, 0}, CASE{109, 115, 0}})
    EXPECT_EQ(element->HitTest(c.x, c.y), c.over) << c.x << "," << c.y;
}

// Both elements cover the same rect, so the event lists also show that each answers to its own
// mouse button only.
TEST_F(GuiInputTest, OnPressElementsRepeatEveryPassWhileHeld) {
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 7, GUI_FLAG_LEFT_ON_PRESS);
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 8, GUI_FLAG_RIGHT_ON_PRESS);
  // Pass pushes a button event only when the state changes, so the second and third calls push
  // none. The repeats come from the button still being down.
  for (int i = 0; i < 3; ++i) Pass(10, 10, true);
  EXPECT_EQ(desktop_.events, (Events(3, {7, GUI_EVENT_LEFT_CLICK, 0})));
  Pass(10, 10);
  EXPECT_EQ(desktop_.events.size(), 3u) << "nothing on release";
  desktop_.events.clear();
  for (int i = 0; i < 2; ++i) Pass(10, 10, false, true);
  EXPECT_EQ(desktop_.events, (Events(2, {8, GUI_EVENT_RIGHT_CLICK, 0})));
}

// With handled at 0 the desktop's OnEvent answers 0, which leaves the press in place for the next
// element. Elements of one window are walked in the order they were added, hence 7 before 8.
TEST_F(GuiInputTest, UnhandledOnPressClickLeavesThePressForLaterElements) {
  desktop_.handled = 0;
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 7, GUI_FLAG_LEFT_ON_PRESS);
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 8, GUI_FLAG_LEFT_ON_PRESS);
  Pass(10, 10, true);
  EXPECT_EQ(desktop_.events, (Events{{7, GUI_EVENT_LEFT_CLICK, 0}, {8, GUI_EVENT_LEFT_CLICK, 0}}));
  EXPECT_EQ(mouse_.Left(), 0x80);
}

// The press captures the slider, and from then on the mouse belongs to it wherever it goes. The
// second window is there to tempt the walk: without the capture its hover element would report the
// mouse at 450, 450.
TEST_F(GuiInputTest, CaptureKeepsDraggingAnywhereAndClicksOnRelease) {
  auto* sliderWindow = new GUI_WINDOW;
  sliderWindow->Init(0, 0, 100, 100, 0);
  desktop_.AddWindow(sliderWindow);
  auto* slider = new DRAG_ELEMENT;
  slider->Init(Rect(10, 10, 30, 30), 5, 0, GUI_NO_HELP);
  slider->SetFlags(GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_CAPTURE);
  sliderWindow->AddElement(slider);
  // Added later, so walked first: it lies under the drag path.
  auto* other = new COUNTING_WINDOW;
  other->Init(400, 400, 800, 600, 0);
  desktop_.AddWindow(other);
  AddButton(other, Rect(0, 0, 100, 100), 9, GUI_FLAG_HOVER_EVENTS);

  EXPECT_EQ(Pass(20, 20, true), 1);
  EXPECT_EQ(desktop_.CapturedElement(), slider);
  EXPECT_TRUE(desktop_.events.empty()) << "no event at the press";
  Pass(450, 450, true);
  // This point is above the second window and far to the right of the slider's, so only the
  // capture can deliver the drag.
  Pass(700, 10, true);
  // The button was down in three passes, but the one that started the capture is not a drag.
  EXPECT_EQ(slider->drags, 2);
  EXPECT_EQ(slider->lastX, 700);
  EXPECT_TRUE(desktop_.events.empty()) << "the hover element under the mouse gets nothing";
  EXPECT_EQ(other->refreshes, 3) << "other windows still refresh";
  // An ordinary element would lose its click when released out here; the captured one still gets
  // it, and the capture ends in the same pass.
  Pass(700, 10);
  EXPECT_EQ(desktop_.events, (Events{{5, GUI_EVENT_LEFT_CLICK, 0}}));
  EXPECT_EQ(desktop_.CapturedElement(), nullptr);
  EXPECT_FALSE(slider->HasFlags(GUI_FLAG_LEFT_DOWN));
}

// The desktop holds a pointer to the captured element, so removing that element must clear it, or
// later passes would go on sending the mouse to something no longer in the tree.
TEST_F(GuiInputTest, RemovingTheCapturedElementEndsTheCapture) {
  GUI_ELEMENT* slider = AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 5, GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_CAPTURE);
  Pass(10, 10, true);
  ASSERT_EQ(desktop_.CapturedElement(), slider);
  desktop_.RemoveElement(slider);
  EXPECT_EQ(desktop_.CapturedElement(), nullptr);
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 6, GUI_FLAG_LEFT_ON_PRESS);
  // The button has been down since the first pass, so no new press is pushed. Element 6 fires
  // because an on-press element needs only a button that is down.
  Pass(10, 10, true);
  EXPECT_EQ(desktop_.events, (Events{{6, GUI_EVENT_LEFT_CLICK, 0}}));
}

// Shift is down when A goes down and up again before A is released. The event still carries
// GUI_MOD_SHIFT, so the modifiers must be stored at the press and not read at the release.
TEST_F(GuiInputTest, KeyEventOnReleaseCarriesTheModifiersOfItsPress) {
  GUI_ELEMENT* key = AddButton(desktop_.Root(), Rect(0, 0, 0, 0), 11, 0, GUI_NO_HELP, SCAN_A);
  AddButton(desktop_.Root(), Rect(0, 0, 100, 100), 12, GUI_FLAG_LEFT_ON_PRESS);
  Key(SDL_SCANCODE_LSHIFT, true);
  Pass(500, 500);
  Key(SDL_SCANCODE_A, true);
  // The key element was added first and is walked first. Taking the key ends the pass, so element
  // 12 gets nothing although the mouse is pressed right over it.
  EXPECT_EQ(Pass(50, 50, true), 1) << "the pass in which the key goes down is consumed";
  EXPECT_TRUE(desktop_.events.empty()) << "not even the on-press element after it gets the mouse";
  EXPECT_TRUE(key->HasFlags(GUI_FLAG_KEY_DOWN | GUI_FLAG_LEFT_DOWN));
  Key(SDL_SCANCODE_LSHIFT, false);
  Pass(500, 500);
  EXPECT_TRUE(desktop_.events.empty());
  Key(SDL_SCANCODE_A, false);
  Pass(500, 500);
  EXPECT_EQ(desktop_.events, (Events{{11, GUI_EVENT_KEY, GUI_MOD_SHIFT}}));
  EXPECT_FALSE(key->HasFlags(GUI_FLAG_KEY_DOWN | GUI_FLAG_LEFT_DOWN | GUI_FLAG_RIGHT_DOWN));
}

TEST_F(GuiInputTest, OnPressKeyFiresAtOnceAndRedrawsOnRelease) {
  GUI_ELEMENT* key = AddButton(desktop_.Root(), Rect(0, 0, 0, 0), 11, GUI_FLAG_KEY_ON_PRESS, GUI_NO_HELP, SCAN_B);
  Key(SDL_SCANCODE_LSHIFT, true);
  Key(SDL_SCANCODE_B, true);
  Pass(500, 500);
  EXPECT_EQ(desktop_.events, (Events{{11, GUI_EVENT_KEY, GUI_MOD_SHIFT}}));
  GFX_SURFACE none;
  // Drawing clears the dirty mark left by the press, so the mark found after the release can only
  // come from the release.
  desktop_.Draw(&none);
  ASSERT_FALSE(key->HasFlags(GUI_FLAG_DIRTY));
  Key(SDL_SCANCODE_B, false);
  Pass(500, 500);
  EXPECT_EQ(desktop_.events.size(), 1u) << "nothing on release";
  EXPECT_FALSE(key->HasFlags(GUI_FLAG_LEFT_DOWN));
  EXPECT_TRUE(key->HasFlags(GUI_FLAG_DIRTY)) << "the pressed look must be redrawn away";
}

// Left and right are both 0 and the right edge is excluded, so not even the point 0, 0 lies inside
// the rect.
TEST_F(GuiInputTest, VirtualButtonWithEmptyRectAnswersOnlyToItsKey) {
  AddButton(desktop_.Root(), Rect(0, 0, 0, 0), 13, 0, GUI_NO_HELP, SCAN_SPACE);
  Pass(0, 0, true);
  Pass(0, 0);
  EXPECT_TRUE(desktop_.events.empty());
  Key(SDL_SCANCODE_SPACE, true);
  Pass(0, 0);
  Key(SDL_SCANCODE_SPACE, false);
  Pass(0, 0);
  EXPECT_EQ(desktop_.events, (Events{{13, GUI_EVENT_KEY, 0}}));
}

// The element is given every way to fire, namely on-press, hover events and a hotkey, so an empty
// event list covers them all. Only the help id still works.
TEST_F(GuiInputTest, DisabledAndPassiveElementsOnlyGiveTheirHelpId) {
  struct CASE {
    uint16_t flag;
    uint16_t help;
  };
  for (const CASE& c : {CASE{GUI_FLAG_DISABLED, 77}, CASE{GUI_FLAG_PASSIVE, 78}}) {
    // The element of the previous case must go, or it would also lie under the mouse and could
    // supply the help id.
    desktop_.Root()->DeleteElements();
    desktop_.events.clear();
    AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 3, c.flag | GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_HOVER_EVENTS, c.help,
              SCAN_C);
    Pass(10, 10, true);
    EXPECT_EQ(desktop_.HelpId(), c.help);
    Key(SDL_SCANCODE_C, true);
    Pass(10, 10);
    Key(SDL_SCANCODE_C, false);
    Pass(100, 100);
    EXPECT_TRUE(desktop_.events.empty()) << c.flag;
    EXPECT_EQ(desktop_.HelpId(), GUI_NO_HELP) << "the help id is reset every pass";
  }
}

// Each element under the mouse that carries a help id overwrites the one before: 10, then 20 from
// the passive element. Element 3 carries none and leaves 20 standing.
TEST_F(GuiInputTest, HelpIdIsThatOfTheLastElementUnderTheMouseCarryingOne) {
  desktop_.handled = 0;
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 1, 0, 10);
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 2, GUI_FLAG_PASSIVE, 20);
  AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 3, 0);  // no help: keeps the one before
  AddButton(desktop_.Root(), Rect(60, 0, 90, 50), 4, 0, 40);
  Pass(10, 10);
  EXPECT_EQ(desktop_.HelpId(), 20);
  Pass(70, 10);
  EXPECT_EQ(desktop_.HelpId(), 40);
}

// Two passes inside give two hover events, while two passes outside give a single leave, since the
// first of them clears the hover flags.
TEST_F(GuiInputTest, HoverEveryPassAndOneLeave) {
  GUI_ELEMENT* map = AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 2, GUI_FLAG_HOVER_EVENTS);
  Pass(10, 10);
  Pass(20, 20);
  EXPECT_TRUE(map->HasFlags(GUI_FLAG_HOVER | GUI_FLAG_HOVER_SENT));
  Pass(100, 100);
  Pass(100, 100);
  EXPECT_EQ(desktop_.events,
            (Events{{2, GUI_EVENT_HOVER, 0}, {2, GUI_EVENT_HOVER, 0}, {2, GUI_EVENT_LEAVE, 0}}));
  EXPECT_FALSE(map->HasFlags(GUI_FLAG_HOVER | GUI_FLAG_HOVER_SENT));
}

// The right press marks both overlapping elements because it stays in the mouse state. At the
// release, the first handled click stops the walk before the second element can send its own.
TEST_F(GuiInputTest, RightButtonIsNeverConsumed) {
  GUI_ELEMENT* first = AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 1);
  GUI_ELEMENT* second = AddButton(desktop_.Root(), Rect(0, 0, 50, 50), 2);
  Pass(10, 10, false, true);
  EXPECT_EQ(mouse_.Right(), 0x80);
  EXPECT_TRUE(first->HasFlags(GUI_FLAG_RIGHT_DOWN));
  EXPECT_TRUE(second->HasFlags(GUI_FLAG_RIGHT_DOWN)) << "the press reaches the element behind too";
  Pass(10, 10);
  EXPECT_EQ(desktop_.events, (Events{{1, GUI_EVENT_RIGHT_CLICK, 0}})) << "the handled click ends the pass";
  // The left press is taken by the first element: the second never sees it.
  desktop_.events.clear();
  Pass(10, 10, true);
  EXPECT_TRUE(first->HasFlags(GUI_FLAG_LEFT_DOWN));
  EXPECT_FALSE(second->HasFlags(GUI_FLAG_LEFT_DOWN));
}

// Windows are walked newest first, for input and drawing alike, while elements inside a window go
// in the order they were added.
TEST_F(GuiInputTest, LaterWindowsGetInputFirstAndAreDrawnFirst) {
  std::vector<int> drawn;
  // The desktop keeps these windows until TearDown, when the vector is already gone, so they may
  // be drawn only while the test body runs.
  class LOGGING_WINDOW : public GUI_WINDOW {
   public:
    LOGGING_WINDOW(std::vector<int>& log, int name) : log_(log), name_(name) {}
    void DrawBackground(GFX_SURFACE*) override { log_.push_back(name_); }

   private:
    std::vector<int>& log_;
    int name_;
  };
  for (int name = 1; name <= 3; ++name) {
    auto* window = new LOGGING_WINDOW(drawn, name);
    window->Init(0, 0, 100, 100, 0);
    desktop_.AddWindow(window);
    AddButton(window, Rect(0, 0, 100, 100), static_cast<uint16_t>(name), GUI_FLAG_LEFT_ON_PRESS);
  }
  Pass(50, 50, true);
  EXPECT_EQ(desktop_.events, (Events{{3, GUI_EVENT_LEFT_CLICK, 0}}));
  // An unhandled click does not consume the press, so the same held button now reaches all three
  // windows.
  desktop_.handled = 0;
  desktop_.events.clear();
  Pass(50, 50, true);
  EXPECT_EQ(desktop_.events, (Events{{3, GUI_EVENT_LEFT_CLICK, 0}, {2, GUI_EVENT_LEFT_CLICK, 0},
                                     {1, GUI_EVENT_LEFT_CLICK, 0}}));
  GFX_SURFACE none;
  desktop_.Draw(&none);
  EXPECT_EQ(drawn, (std::vector<int>{3, 2, 1}));
}

// The modal window and the root each get one key-only button and one mouse button, so the tests
// can tell apart how keys and clicks are routed.
class ModalTest : public GuiInputTest {
 protected:
  void SetUp() override {
    // The base sets up the desktop and its root, which must exist before a window or element can
    // be added.
    GuiInputTest::SetUp();
    modal_ = new COUNTING_WINDOW;
    modal_->Init(300, 300, 500, 400, 0);
    desktop_.AddWindow(modal_);
    desktop_.SetModalWindow(modal_);
    AddButton(modal_, Rect(0, 0, 0, 0), 50, 0, GUI_NO_HELP, SCAN_RETURN);
    AddButton(modal_, Rect(0, 0, 50, 50), 51);
    AddButton(desktop_.Root(), Rect(0, 0, 0, 0), 60, 0, GUI_NO_HELP, SCAN_ESCAPE);
    AddButton(desktop_.Root(), Rect(0, 0, 100, 100), 61);
  }
  // Key events fire at the release, so down and up each need a pass of their own. The point 600,
  // 10 is clear of the modal window and of every button.
  void Tap(SDL_Scancode key) {
    Key(key, true);
    Pass(600, 10);
    Key(key, false);
    Pass(600, 10);
  }
  COUNTING_WINDOW* modal_ = nullptr;
};

TEST_F(ModalTest, KeysReachOnlyTheModalWindow) {
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(desktop_.events.empty());
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(desktop_.events, (Events{{50, GUI_EVENT_KEY, 0}}));
}

// Being modal restricts the keys but not the mouse. Button 51 is at 0, 0 in a window at 300, 300,
// so 310, 310 hits it.
TEST_F(ModalTest, ClicksOutsideTheModalWindowStillReachTheRoot) {
  Pass(10, 10, true);
  Pass(10, 10);
  Pass(310, 310, true);
  Pass(310, 310);
  EXPECT_EQ(desktop_.events, (Events{{61, GUI_EVENT_LEFT_CLICK, 0}, {51, GUI_EVENT_LEFT_CLICK, 0}}));
}

// The modal window is walked on its own and is also a child of the root. If the root did not skip
// it, each pass would count two refreshes.
TEST_F(ModalTest, ModalWindowGetsOnePassPerFrame) {
  for (int i = 0; i < 4; ++i) Pass(600, 10);
  EXPECT_EQ(modal_->refreshes, 4) << "the root's walk does not visit the modal window again";
  desktop_.SetModalWindow(nullptr);
  Pass(600, 10);
  EXPECT_EQ(modal_->refreshes, 5) << "as a plain child it is walked by the root";
}

// A modal pointer left behind would keep the keys away from the root, so Escape reaching button 60
// shows that normal routing is back.
TEST_F(ModalTest, RemovingTheModalWindowClearsIt) {
  desktop_.RemoveWindow(modal_);
  EXPECT_EQ(desktop_.ModalWindow(), nullptr);
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(desktop_.events, (Events{{60, GUI_EVENT_KEY, 0}}));
}

}  // namespace
