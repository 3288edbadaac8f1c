// The in-game desktop without a window: its message icons, the message window's buttons and
// the chat line, and where map clicks go when a message icon lies over the map.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_element.h"
#include "ingame/ggui_desktop.h"
#include "ingame/message_store.h"
#include "ingame/map_view_element.h"
#include "ingame/message_window_slot.h"
#include "view/minimap.h"
#include "ingame_world.h"

namespace ingame_test {
namespace {

// A message window that shows what the desktop asked of it.
class FAKE_MESSAGE_WINDOW : public G_MESSAGE_WINDOW_SLOT {
 public:
  void SetMessage(uint16_t index) override { shown = index; }
  uint16_t ShownMessage() const override { return shown; }
  // Null means the page has no chat input, while an empty line is a non-null empty string. The
  // pointer leads into text and holds only until that string changes or the window goes.
  const char* InputText() const override { return chat ? text.c_str() : nullptr; }
  // Player 2 alone is chosen; the chat test relies on this.
  void RecipientFlags(uint8_t flags[6]) const override {
    for (int i = 0; i < 6; ++i) flags[i] = static_cast<uint8_t>(i == 2);
  }
  // Reading clears the flag, so one cancel is reported once.
  bool TakeInputCancelled() override {
    const bool was = cancelled;
    cancelled = false;
    return was;
  }
  uint16_t shown = NO_MESSAGE;
  bool chat = false;
  bool cancelled = false;
  std::string text;
};

// Set by each factory call and not reset when a window closes, so read it only while the window is
// open.
FAKE_MESSAGE_WINDOW* g_lastWindow = nullptr;
G_MESSAGE_WINDOW_SLOT* MakeWindow() { return g_lastWindow = new FAKE_MESSAGE_WINDOW(); }

struct SENT {
  std::string text;
  uint8_t recipients[6];
};
std::vector<SENT> g_sent;
bool g_sendWorks = true;
// The line is recorded even when the send is set to fail, so g_sent counts attempts. The text and
// the flags are copied, because the entry is checked after the window has closed.
int SendChatLine(const char* text, const uint8_t recipients[6]) {
  SENT sent{text, {}};
  for (int i = 0; i < 6; ++i) sent.recipients[i] = recipients[i];
  g_sent.push_back(sent);
  return g_sendWorks ? 1 : 0;
}

class DesktopTest : public IngameTest {
 protected:
  void SetUp() override {
    g_messageStore.Create(MESSAGE_STORE::CAPACITY);
    SetMessageWindowFactory(MakeWindow);
    SetChatSender(SendChatLine);
    // These two are globals; without the reset one test's lines or failure setting would reach the
    // next.
    g_sent.clear();
    g_sendWorks = true;
    desktop.Init(0, 0, 800, 600);
  }
  // The desktop is a member of the fixture and is destroyed after this, when the store is already
  // freed.
  void TearDown() override {
    SetMessageWindowFactory(nullptr);
    SetChatSender(nullptr);
    g_messageStore.Free();
  }
  // Returns the store index of the first new message, or NO_MESSAGE for a count of 0. The icons
  // are refreshed by hand because no input pass runs here.
  uint16_t AddMessages(int count) {
    uint16_t first = NO_MESSAGE;
    for (int i = 0; i < count; ++i) {
      const uint16_t index = g_messageStore.Add(("message " + std::to_string(i)).c_str(), MESSAGE_STORE::KIND_HOUSE);
      if (i == 0) first = index;
    }
    desktop.RefreshMessageIcons();
    return first;
  }
  // Sends the event straight to the desktop by element id, with no mouse position involved. The
  // result is 1 when the desktop took the click and 0 when it did not.
  int Click(uint16_t id) { return desktop.OnEvent(id, GUI_EVENT_LEFT_CLICK, 0); }
  // Opens the chat page with a typed line.
  void OpenChat(const char* line) {
    AddMessages(1);
    ASSERT_EQ(Click(GID_FIRST_MESSAGE_ICON), 1);
    ASSERT_NE(desktop.MessageWindow(), nullptr);
    // The message is an ordinary one; this flag alone turns the fake into a chat page, and it can
    // only be set once the click has made the window.
    g_lastWindow->chat = true;
    g_lastWindow->text = line;
  }

  GGUI_DESKTOP desktop;
};

TEST_F(DesktopTest, TheTwelveOldestMessagesHaveIcons) {
  AddMessages(14);
  for (int i = 0; i < MESSAGE_ICONS; ++i) {
    const MESSAGE_ENTRY* entry = g_messageStore.Get(desktop.IconMessage(i));
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(Copy(entry->number), static_cast<uint32_t>(i)) << i;  // the oldest at the bottom
    EXPECT_FALSE(desktop.MessageIcon(i)->IsDisabled());
  }
  // Deleting the oldest through its window brings the 13th in.
  ASSERT_EQ(Click(GID_FIRST_MESSAGE_ICON), 1);
  ASSERT_EQ(desktop.MessageWindowOpen(), 1);
  EXPECT_EQ(Click(GID_MESSAGE_DELETE), 1);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
  EXPECT_EQ(desktop.MessageWindow(), nullptr);
  EXPECT_EQ(g_messageStore.Count(), 13u);
  EXPECT_EQ(Copy(g_messageStore.Get(desktop.IconMessage(0))->number), 1u);
  // The numbers start at 0, so the 13th message carries 12. With number 0 deleted, the twelve
  // icons show 1 to 12.
  EXPECT_EQ(Copy(g_messageStore.Get(desktop.IconMessage(11))->number), 12u);
  // With few messages the upper icons are empty and disabled.
  g_messageStore.Create(MESSAGE_STORE::CAPACITY);
  // Creating the store again emptied it, so two messages fill icons 0 and 1, and icon 2 is the
  // first empty one.
  AddMessages(2);
  EXPECT_EQ(desktop.IconMessage(2), NO_MESSAGE);
  EXPECT_TRUE(desktop.MessageIcon(2)->IsDisabled());
  // The click on an empty icon is still taken, but opens nothing.
  EXPECT_EQ(Click(GID_FIRST_MESSAGE_ICON + 2), 1);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(DesktopTest, OpeningAMessageCutsTheMapViewAndClosingRestoresIt) {
  G_MAP map;
  map.Init(GID_MAP);
  desktop.SetMapElement(&map);
  AddMessages(2);
  Click(GID_FIRST_MESSAGE_ICON + 1);
  ASSERT_NE(g_lastWindow, nullptr);
  EXPECT_EQ(g_lastWindow->shown, desktop.IconMessage(1));
  EXPECT_EQ(map.IsReduced(), 1);
  // The cut is measured from the top of the full map rectangle, by the same offset at which the
  // window begins.
  EXPECT_EQ(Copy(map.Rect().bottom), Copy(map.FullRect().top) + MESSAGE_WINDOW_TOP);
  EXPECT_EQ(Copy(g_lastWindow->Rect().top), MESSAGE_WINDOW_TOP);
  // A second message rebuilds the same window.
  FAKE_MESSAGE_WINDOW* window = g_lastWindow;
  Click(GID_FIRST_MESSAGE_ICON);
  // A second call of the factory would have replaced g_lastWindow.
  EXPECT_EQ(g_lastWindow, window);
  EXPECT_EQ(window->shown, desktop.IconMessage(0));
  Click(GID_MESSAGE_CLOSE);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
  EXPECT_EQ(map.IsReduced(), 0);
  EXPECT_EQ(Copy(map.Rect().bottom), Copy(map.FullRect().bottom));
  EXPECT_EQ(desktop.FullRedrawPending(), 1);
  // The map element is a local object, and the desktop outlives it.
  desktop.SetMapElement(nullptr);
}

TEST_F(DesktopTest, ChatSendsToTheChosenPlayersAndCloses) {
  OpenChat("hello");
  EXPECT_EQ(Click(GID_CHAT_SEND), 1);
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0].text, "hello");
  EXPECT_EQ(g_sent[0].recipients[2], 1);
  EXPECT_EQ(g_sent[0].recipients[0], 0);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(DesktopTest, AnEmptyChatLineClosesWithoutSending) {
  OpenChat("");
  // The input line reports through its own id, and the desktop treats it like the send button.
  Click(GID_CHAT_INPUT_RESULT);
  EXPECT_TRUE(g_sent.empty());
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(DesktopTest, EscInTheChatInputCancels) {
  OpenChat("not for anyone");
  // The line has text, so only the cancel can keep it from being sent.
  g_lastWindow->cancelled = true;
  Click(GID_CHAT_INPUT_RESULT);
  EXPECT_TRUE(g_sent.empty());
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(DesktopTest, AFailedSendKeepsTheWindowAndItsText) {
  OpenChat("try again");
  g_sendWorks = false;
  Click(GID_CHAT_INPUT_RESULT);
  // One attempt was made, and it failed; the retry below makes it two.
  EXPECT_EQ(g_sent.size(), 1u);
  ASSERT_EQ(desktop.MessageWindowOpen(), 1);
  EXPECT_EQ(g_lastWindow->text, "try again");
  g_sendWorks = true;
  Click(GID_CHAT_SEND);
  EXPECT_EQ(g_sent.size(), 2u);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(DesktopTest, AMapClickUnderAVisibleMessageIconGoesToTheIcon) {
  AddMessages(1);
  world.cursor.BeginBuildMode(PK_ROAD, 0);
  world.Hover(10, 10);
  // Set by hand, since no mouse pass runs that would mark the icon as hovered.
  desktop.MessageIcon(0)->SetFlags(GUI_FLAG_HOVER);
  EXPECT_EQ(Click(GID_MAP), 0);
  EXPECT_TRUE(world.Queued().empty());
  // An empty icon under the mouse does not take the click.
  desktop.MessageIcon(0)->ClearFlags(GUI_FLAG_HOVER);
  // Only one message exists, so icon 1 is empty. The same map click now reaches the build tool and
  // queues its plan.
  desktop.MessageIcon(1)->SetFlags(GUI_FLAG_HOVER);
  EXPECT_EQ(Click(GID_MAP), 1);
  EXPECT_EQ(world.Queued().size(), 1u);
}

TEST_F(DesktopTest, GoToMovesTheViewOnlyToAMessageWithAPlace) {
  GFX_MINIMAP minimap;
  // The global points at a local object and must be null again before the test ends.
  g_minimap = &minimap;
  minimap.Rebuild();
  minimap.SetViewSize(15, 15);
  minimap.SetViewPosition(0, 0);
  g_messageStore.Add("nowhere", MESSAGE_STORE::KIND_UNIT);
  g_messageStore.AddAt("there", MESSAGE_STORE::KIND_UNIT, 25, 20);
  desktop.RefreshMessageIcons();
  Click(GID_FIRST_MESSAGE_ICON);
  Click(GID_MESSAGE_GO_TO);
  // The message has no place, so the view stays where it was set.
  EXPECT_EQ(minimap.ViewX(), 0);
  Click(GID_FIRST_MESSAGE_ICON + 1);
  Click(GID_MESSAGE_GO_TO);
  // The place lands in the middle of the 15 x 15 view: 15 / 2 is 7, so tile (25, 20) puts the
  // view's corner at (18, 13).
  EXPECT_EQ(minimap.ViewX(), 25 - 7);
  EXPECT_EQ(minimap.ViewY(), 20 - 7);
  Click(GID_MESSAGE_CLOSE);
  g_minimap = nullptr;
}

TEST_F(DesktopTest, TheIconsFollowTheStoreAtTheNextInputPass) {
  desktop.ProcessInput();
  EXPECT_EQ(desktop.IconMessage(0), NO_MESSAGE);
  const uint16_t added = g_messageStore.Add("a report", MESSAGE_STORE::KIND_HOUSE);
  // The input pass refreshes the icons itself; unlike AddMessages, this test never calls
  // RefreshMessageIcons.
  desktop.ProcessInput();
  EXPECT_EQ(desktop.IconMessage(0), added);
  g_messageStore.Remove(added);
  desktop.ProcessInput();
  EXPECT_EQ(desktop.IconMessage(0), NO_MESSAGE);
}

TEST_F(DesktopTest, TheQuitElementEndsTheGame) {
  EXPECT_EQ(desktop.QuitRequested(), 0);
  EXPECT_EQ(Click(GID_QUIT), 1);
  EXPECT_EQ(desktop.QuitRequested(), 1);
  // After the quit request the input pass returns 0.
  EXPECT_EQ(desktop.ProcessInput(), 0);
  // An id the desktop does not know is left untaken.
  EXPECT_EQ(Click(999), 0);
}

}  // namespace
}  // namespace ingame_test
