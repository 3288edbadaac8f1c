// Event handlers that take their own element or window out of the tree: the objects stay
// alive until the input pass has returned through them, then they are deleted.
#include "gui_fixture.h"

namespace {

// Tracked elements and tracked windows share this one counter, so a test can see from inside a
// handler whether anything has been deleted yet.
int g_alive = 0;

class TRACKED_ELEMENT : public GUI_ELEMENT {
 public:
  TRACKED_ELEMENT() { ++g_alive; }
  ~TRACKED_ELEMENT() override { --g_alive; }
};

class TRACKED_WINDOW : public GUI_WINDOW {
 public:
  TRACKED_WINDOW() { ++g_alive; }
  ~TRACKED_WINDOW() override { --g_alive; }
};

class DeferredRemovalTest : public GuiInputTest {
 protected:
  void SetUp() override {
    GuiInputTest::SetUp();
    g_alive = 0;
  }
  // The window takes over the new element, and tests never delete it themselves. The returned
  // pointer is good only until the element is removed and deleted.
  TRACKED_ELEMENT* AddTracked(GUI_WINDOW* window, const RECT& rect, uint16_t id, uint16_t flags) {
    auto* element = new TRACKED_ELEMENT;
    element->Init(rect, id, 0, GUI_NO_HELP);
    element->SetFlags(flags);
    window->AddElement(element);
    return element;
  }
};

TEST_F(DeferredRemovalTest, WindowClosedByItsOwnButtonIsDeletedAfterThePass) {
  auto* window = new TRACKED_WINDOW;
  window->Init(100, 100, 300, 300, 0);
  desktop_.AddWindow(window);
  desktop_.SetModalWindow(window);
  AddTracked(window, Rect(0, 0, 50, 50), 1, GUI_FLAG_LEFT_ON_PRESS | GUI_FLAG_HOVER_EVENTS);
  // Element 2 covers the same rectangle as element 1, so it would be next in line for the click if
  // the closed window were still being served.
  AddTracked(window, Rect(0, 0, 50, 50), 2, GUI_FLAG_LEFT_ON_PRESS);
  int aliveInHandler = -1;
  // The hook captures locals by reference, so Pass may only run while they are in scope.
  desktop_.hook = [&](uint16_t id, uint16_t event, uint32_t) {
    if (id == 1 && event == GUI_EVENT_LEFT_CLICK) {
      desktop_.RemoveWindow(window);
      aliveInHandler = g_alive;
      window->Rect();  // still a live object while the pass returns through it
    }
    return 0;  // not handled: the pass would go on to element 2
  };
  EXPECT_EQ(Pass(110, 110, true), 1);
  // Three objects are alive: the window and its two elements.
  EXPECT_EQ(aliveInHandler, 3);
  EXPECT_EQ(g_alive, 0) << "deleted once the pass is over";
  // The test never resets the modal window, so removal has to drop that pointer, or it would
  // dangle.
  EXPECT_EQ(desktop_.ModalWindow(), nullptr);
  EXPECT_EQ(desktop_.events.size(), 1u) << "nothing of the closed window gets events after it";
}

TEST_F(DeferredRemovalTest, ElementRemovedInItsEventGetsNoMoreAndGoes) {
  TRACKED_ELEMENT* first = AddTracked(desktop_.Root(), Rect(0, 0, 50, 50), 1, GUI_FLAG_HOVER_EVENTS);
  AddTracked(desktop_.Root(), Rect(0, 0, 50, 50), 2, GUI_FLAG_HOVER_EVENTS);
  desktop_.hook = [&](uint16_t id, uint16_t, uint32_t) {
    if (id == 1) {
      desktop_.RemoveElement(first);
      EXPECT_EQ(g_alive, 2);
    }
    return 0;
  };
  Pass(10, 10);
  EXPECT_EQ(g_alive, 1);
  // Unlike closing a window, removing one element does not end the pass for its neighbours:
  // element 2 still gets its hover event.
  EXPECT_EQ(desktop_.events, (std::vector<GUI_TEST_EVENT>{{1, GUI_EVENT_HOVER, 0}, {2, GUI_EVENT_HOVER, 0}}));
}

TEST_F(DeferredRemovalTest, PageRebuiltInsideAnEventShowsItsNewContentNextPass) {
  auto* page = new GUI_WINDOW;
  page->Init(0, 0, 200, 200, 0);
  desktop_.AddWindow(page);
  AddTracked(page, Rect(0, 0, 50, 50), 1, 0);
  AddTracked(page, Rect(0, 0, 50, 50), 2, 0);
  desktop_.hook = [&](uint16_t id, uint16_t event, uint32_t) {
    if (id == 1 && event == GUI_EVENT_LEFT_CLICK) {
      page->Clear();
      // The new element is added while the pass is still running through the page whose old
      // elements were just cleared.
      AddTracked(page, Rect(0, 0, 50, 50), 3, GUI_FLAG_LEFT_ON_PRESS);
    }
    return 0;
  };
  Pass(10, 10, true);
  Pass(10, 10);
  // Only element 3 counts here, because the page is a plain GUI_WINDOW and not a tracked one.
  EXPECT_EQ(g_alive, 1) << "the old page's buttons are gone";
  Pass(10, 10, true);
  EXPECT_EQ(desktop_.events.back(), (GUI_TEST_EVENT{3, GUI_EVENT_LEFT_CLICK, 0}));
  EXPECT_EQ(page->Desktop(), &desktop_) << "a cleared window keeps its place in the tree";
}

TEST_F(DeferredRemovalTest, OutsideAPassRemovalDeletesAtOnce) {
  TRACKED_ELEMENT* element = AddTracked(desktop_.Root(), Rect(0, 0, 5, 5), 1, 0);
  auto* window = new TRACKED_WINDOW;
  desktop_.AddWindow(window);
  EXPECT_EQ(g_alive, 2);
  // No pass is running, so nothing further up the call chain can still be using the element, and
  // it need not be kept alive.
  EXPECT_EQ(desktop_.RemoveElement(element), 1);
  EXPECT_EQ(desktop_.RemoveWindow(window), 1);
  EXPECT_EQ(g_alive, 0);
  // The window is already deleted, so the lookup may compare this pointer but must not read
  // through it.
  EXPECT_EQ(desktop_.RemoveWindow(window), 0) << "no longer ours";
}

}  // namespace
