// The message window on the in-game desktop: what it builds for each kind of message, the
// recipient switches of the chat page, the alliance switches and their command, the chat
// line's result (sent, cancelled with Esc, refused by the network), and the player
// messages of the session arriving in the store and on the icons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/gui_input_pass.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_button_switch.h"
#include "ingame/ggui_desktop.h"
#include "ingame/ingame_world.h"
#include "ingame/message_chat_input.h"
#include "ingame/message_store.h"
#include "ingame/message_window.h"
#include "net/lobby_table.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "text/text_library.h"

namespace ingame_test {
namespace {

// Returns the field by value. EXPECT_EQ takes its arguments by const reference, so this hands it a
// temporary instead of a reference into the struct.
template <typename T>
T Copy(T field) {
  return field;
}

// One call of the chat sender: the line and its six flags, indexed by player slot, where 1 means
// the slot was chosen.
struct SENT {
  std::string text;
  std::vector<uint8_t> recipients;
};
std::vector<SENT> g_sent;
// What RecordChat answers. While false it reports a refusal, but the call is still recorded, so a
// refused line counts in g_sent too.
bool g_sendWorks = true;
int RecordChat(const char* text, const uint8_t recipients[6]) {
  // The array parameter is really a pointer, so the six flags are copied by an explicit range. The
  // caller must pass at least six bytes.
  g_sent.push_back({text, std::vector<uint8_t>(recipients, recipients + 6)});
  return g_sendWorks ? 1 : 0;
}

// The elements of a window, by id (the first with that id).
GUI_ELEMENT* FindElement(GUI_WINDOW& window, uint16_t id) {
  // The walk uses the list's own cursor, so it moves the list's current position. Don't call this
  // from inside another walk over the same window's elements.
  PTR_LIST& elements = window.Elements();
  for (int more = elements.First(); more; more = elements.Next()) {
    auto* element = static_cast<GUI_ELEMENT*>(elements.CurrentData());
    if (element->Id() == id) return element;
  }
  return nullptr;
}

// Fixture with an 800 x 600 desktop, a fresh message store and a hand-made lobby. The code under
// test reads its texts, store, lobby and session from globals, so SetUp points them at test data
// and TearDown puts them back or clears them.
class MessageWindowTest : public IngameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(texts_.LoadFile("data\\misc\\text.lib"));
    previousTexts_ = g_gameText;
    g_gameText = &texts_;
    // A new store for each test makes the indexes predictable: the first message added gets index
    // 0, which the last test relies on.
    g_messageStore.Create(MESSAGE_STORE::CAPACITY);
    InstallMessageWindow();
    SetChatSender(RecordChat);
    g_sent.clear();
    g_sendWorks = true;
    // The whole table is saved by value before it is wiped, because the tests overwrite the slots
    // in place.
    previousLobby_ = g_lobbyTable;
    std::memset(&g_lobbyTable, 0, sizeof g_lobbyTable);
    // This machine holds slot 1; slots 0, 2 and 4 hold the others.
    for (int slot : {0, 1, 2, 4}) {
      g_lobbyTable.slots[slot].taken = 1;
      // The names carry the slot number, so a switch that shows the wrong player's name fails its
      // text check.
      std::snprintf(g_lobbyTable.slots[slot].name, LOBBY_SLOT::NAME_SIZE, "player%d", slot);
    }
    // The world's constructor has set the own player to 0. Using 1 puts the own slot between
    // others, so the tests can see it being skipped rather than merely cut off at the start.
    g_session.ownPlayer = 1;
    // The session is global and outlives a test, so alliances set by an earlier one must not leak
    // into this one.
    for (auto& player : g_session.players) std::memset(player.alliance, 0, sizeof player.alliance);
    desktop.Init(0, 0, 800, 600);
  }
  void TearDown() override {
    SetMessageWindowFactory(nullptr);
    SetChatSender(nullptr);
    g_messageStore.Free();
    g_lobbyTable = previousLobby_;
    // texts_ is destroyed with the fixture, right after TearDown, so the global must stop pointing
    // at it here.
    g_gameText = previousTexts_;
    g_session.ownPlayer = 0;
  }

  // Adds a message and opens it through its icon, as a click on the icon does.
  G_MESSAGE_WINDOW* Open(uint16_t message) {
    // A message just added is on no icon until the icons are refreshed, so the search below would
    // miss it without this call.
    desktop.RefreshMessageIcons();
    for (int icon = 0; icon < MESSAGE_ICONS; ++icon)
      if (desktop.IconMessage(icon) == message) {
        // A non-fatal check, since gtest's ASSERT macros can't be used in a function that returns
        // a value.
        EXPECT_EQ(desktop.OnEvent(static_cast<uint16_t>(GID_FIRST_MESSAGE_ICON + icon), GUI_EVENT_LEFT_CLICK, 0), 1);
        // Gives null when the desktop's window is missing or of another class, so callers assert
        // the result before using it.
        return dynamic_cast<G_MESSAGE_WINDOW*>(desktop.MessageWindow());
      }
    ADD_FAILURE() << "message " << message << " has no icon";
    return nullptr;
  }
  static std::vector<int32_t> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
  // A missing element gives an all-zero box, so the comparison fails with readable numbers instead
  // of dereferencing null.
  static std::vector<int32_t> Place(const GUI_ELEMENT* element) { return element ? Box(element->Rect()) : Box({}); }
  // A click on an element of the window, inside an input pass as the toolkit sends it.
  static int Click(G_MESSAGE_WINDOW* window, uint16_t id) {
    // The pass lives until the function returns, so whatever ending it does comes after OnEvent
    // has run and before the caller's next check.
    GUI_INPUT_PASS pass;
    return window->OnEvent(id, GUI_EVENT_LEFT_CLICK, 0);
  }

  GGUI_DESKTOP desktop;
  TEXT_LIBRARY texts_;

 private:
  TEXT_LIBRARY* previousTexts_ = nullptr;
  LOBBY_TABLE previousLobby_{};
};

TEST_F(MessageWindowTest, AReportShowsItsTextWithGoToDeleteAndClose) {
  const uint16_t report = g_messageStore.AddAt("The mill needs a miller.", MESSAGE_STORE::KIND_HOUSE, 20, 21);
  G_MESSAGE_WINDOW* window = Open(report);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ShownMessage(), report);
  // The window's rectangle is in desktop coordinates: 600 wide and 170 high, in the bottom right
  // corner of the 800 x 600 desktop.
  EXPECT_EQ(Box(window->Rect()), Box(RECT{200, 430, 800, 600}));
  EXPECT_EQ(window->WindowStyleIndex(), MESSAGE_WINDOW_STYLE);
  ASSERT_NE(window->TextView(), nullptr);
  EXPECT_STREQ(window->TextView()->Text(), "The mill needs a miller.");
  // Elements are placed relative to the window, so this text starts at (247, 476) on the desktop.
  EXPECT_EQ(Place(window->TextView()), Box(RECT{47, 46, 47 + 473, 46 + 80}));
  EXPECT_EQ(Copy(window->TextView()->TextStyleIndex()), 5);

  auto* goTo = dynamic_cast<G_TEXT_REMAP_BUTTON*>(FindElement(*window, MWID_GO_TO));
  auto* remove = dynamic_cast<G_TEXT_REMAP_BUTTON*>(FindElement(*window, MWID_DELETE));
  auto* close = dynamic_cast<G_TEXT_REMAP_BUTTON*>(FindElement(*window, MWID_CLOSE));
  ASSERT_TRUE(goTo && remove && close);
  // The three buttons are 100 x 24 and stand 30 apart, with tops at 56, 86 and 116.
  EXPECT_EQ(Place(goTo), Box(RECT{490, 56, 590, 80}));
  EXPECT_EQ(Place(remove), Box(RECT{490, 86, 590, 110}));
  EXPECT_EQ(Place(close), Box(RECT{490, 116, 590, 140}));
  EXPECT_FALSE(goTo->IsDisabled());
  EXPECT_STREQ(goTo->Text(), texts_.GetText(277));
  EXPECT_EQ(goTo->HelpId(), 278);
  EXPECT_STREQ(remove->Text(), texts_.GetText(273));
  EXPECT_EQ(remove->Hotkey(), 0xD3);
  EXPECT_EQ(close->Hotkey(), 0x01);
  EXPECT_EQ(close->HelpId(), 280);
  EXPECT_EQ(window->ChatInput(), nullptr);
  EXPECT_EQ(window->InputText(), nullptr);
  // Nothing in a report takes the keyboard, unlike the chat page, whose input line becomes the
  // modal window.
  EXPECT_EQ(desktop.ModalWindow(), nullptr);
}

TEST_F(MessageWindowTest, AChatLineHasNoPlaceAndANarrowerText) {
  const uint16_t line = g_messageStore.Add("player0: hello", MESSAGE_STORE::KIND_CHAT_LINE);
  G_MESSAGE_WINDOW* window = Open(line);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GoToButton(), nullptr);
  // The line was stored with Add, which takes no position, so there is nowhere to go. The button
  // is still built, only disabled.
  EXPECT_TRUE(window->GoToButton()->IsDisabled());
  EXPECT_EQ(window->TextView()->Width(), 473 - 20);
  // A disabled go-to gets no click; sent anyway it moves nothing and keeps the window.
  EXPECT_EQ(desktop.OnEvent(MWID_GO_TO, GUI_EVENT_LEFT_CLICK, 0), 1);
  EXPECT_EQ(desktop.MessageWindowOpen(), 1);
}

TEST_F(MessageWindowTest, TheChatPageHasTheInputLineASwitchPerOtherPlayerAndSend) {
  const uint16_t page = g_messageStore.Add("Chat", MESSAGE_STORE::KIND_CHAT_PAGE);
  G_MESSAGE_WINDOW* window = Open(page);
  ASSERT_NE(window, nullptr);
  G_CHAT_INPUT_WINDOW* input = window->ChatInput();
  ASSERT_NE(input, nullptr);
  // The input line is a window of its own, so this is in desktop coordinates: (40, 86) inside the
  // message window, whose corner is at (200, 430).
  EXPECT_EQ(Box(input->Rect()), Box(RECT{240, 516, 660, 546}));
  EXPECT_EQ(input->ResultId(), MWID_INPUT_RESULT);
  EXPECT_EQ(input->Capacity(), 200);
  EXPECT_EQ(desktop.ModalWindow(), input) << "the line takes the keyboard";
  EXPECT_STREQ(window->InputText(), "");
  // Slot 1 is this machine, slots 3 and 5 are empty: switches for 0, 2 and 4, side by side.
  EXPECT_EQ(window->RecipientSwitch(1), nullptr);
  EXPECT_EQ(window->RecipientSwitch(3), nullptr);
  ASSERT_TRUE(window->RecipientSwitch(0) && window->RecipientSwitch(2) && window->RecipientSwitch(4));
  // Switches are packed by their order among the other players, not by slot. Each is 90 wide, so
  // slot 2, the second one, starts at 40 + 90 = 130 and slot 4, the third, at 220.
  EXPECT_EQ(Place(window->RecipientSwitch(0)), Box(RECT{40, 128, 130, 144}));
  EXPECT_EQ(Place(window->RecipientSwitch(2)), Box(RECT{130, 128, 220, 144}));
  EXPECT_EQ(Place(window->RecipientSwitch(4)), Box(RECT{220, 128, 310, 144}));
  // The id does follow the slot: 30 + 2, whatever the switch's position in the row.
  EXPECT_EQ(window->RecipientSwitch(2)->Id(), 32);
  EXPECT_STREQ(window->RecipientSwitch(2)->Text(), "player2");
  EXPECT_NE(window->RecipientSwitch(2)->State(), 0) << "a new page sends to everybody";
  EXPECT_EQ(Place(FindElement(*window, MWID_SEND)), Box(RECT{490, 56, 590, 80}));
  // This page has no delete button, so close moves up from the third row to the second.
  EXPECT_EQ(Place(FindElement(*window, MWID_CLOSE)), Box(RECT{490, 86, 590, 110}));
  EXPECT_EQ(FindElement(*window, MWID_DELETE), nullptr);
  EXPECT_EQ(window->GoToButton(), nullptr);
}

TEST_F(MessageWindowTest, RecipientSwitchesFlipAndSurviveShowingAnotherMessage) {
  const uint16_t page = g_messageStore.Add("Chat", MESSAGE_STORE::KIND_CHAT_PAGE);
  const uint16_t report = g_messageStore.Add("A report", MESSAGE_STORE::KIND_HOUSE);
  G_MESSAGE_WINDOW* window = Open(page);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Click(window, 30 + 2), 1);
  // The choice is kept by the window itself, apart from the switch's own state. That is why it
  // outlives the switches when the window is rebuilt for another message.
  EXPECT_FALSE(window->RecipientOn(2));
  EXPECT_EQ(window->RecipientSwitch(2)->State(), 0);
  EXPECT_NE(window->RecipientSwitch(0)->State(), 0);

  // Another message rebuilds the same window; the line is gone with its page.
  ASSERT_EQ(Open(report), window);
  EXPECT_EQ(window->ChatInput(), nullptr);
  EXPECT_EQ(desktop.ModalWindow(), nullptr);
  EXPECT_EQ(window->RecipientSwitch(0), nullptr);
  ASSERT_EQ(Open(page), window);
  ASSERT_NE(window->RecipientSwitch(2), nullptr);
  EXPECT_EQ(window->RecipientSwitch(2)->State(), 0);
  EXPECT_NE(window->RecipientSwitch(4)->State(), 0);
  uint8_t flags[6];
  window->RecipientFlags(flags);
  // Only the clicked slot 2 is off. The own slot 1 and the empty slots 3 and 5 keep their 1
  // although they have no switch.
  EXPECT_EQ(std::vector<uint8_t>(flags, flags + 6), (std::vector<uint8_t>{1, 1, 0, 1, 1, 1}));
}

TEST_F(MessageWindowTest, TheAlliancePageQueuesTheOppositeAndFollowsOnlyWhenItRan) {
  events.playerCount = 6;
  // The own player 1 starts allied with player 4 only, which gives one switch that is on and
  // others that are off.
  g_session.players[1].alliance[4] = 1;
  const uint16_t page = g_messageStore.Add("Alliances", MESSAGE_STORE::KIND_ALLIANCE_PAGE);
  G_MESSAGE_WINDOW* window = Open(page);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->AllianceSwitch(1), nullptr);
  ASSERT_TRUE(window->AllianceSwitch(0) && window->AllianceSwitch(2) && window->AllianceSwitch(4));
  // Three rows per column: slot 4 is the second row of the second column.
  EXPECT_EQ(Place(window->AllianceSwitch(0)), Box(RECT{40, 80, 270, 96}));
  // Here the place follows the slot itself, 24 pixels per row and 230 per column: slot 2 is at 80
  // + 2 * 24 = 128, slot 4 at (40 + 230, 80 + 24). The own slot 1 leaves a gap.
  EXPECT_EQ(Place(window->AllianceSwitch(2)), Box(RECT{40, 128, 270, 144}));
  EXPECT_EQ(Place(window->AllianceSwitch(4)), Box(RECT{270, 104, 500, 120}));
  EXPECT_EQ(window->AllianceSwitch(4)->Id(), 41);
  // The label is the quoted name followed by text 283 for an ally or text 284 otherwise, so it has
  // to change together with the state.
  EXPECT_EQ(std::string(window->AllianceSwitch(4)->Text()), std::string("'player4' ") + texts_.GetText(283));
  EXPECT_EQ(std::string(window->AllianceSwitch(0)->Text()), std::string("'player0' ") + texts_.GetText(284));
  EXPECT_NE(window->AllianceSwitch(4)->State(), 0);
  EXPECT_EQ(window->AllianceSwitch(0)->State(), 0);
  EXPECT_EQ(Place(FindElement(*window, MWID_CLOSE)), Box(RECT{490, 86, 590, 110}));

  EXPECT_EQ(Click(window, 37 + 0), 1);
  EXPECT_EQ(Click(window, 37 + 4), 1);
  const std::vector<COMMAND> queued = world.Queued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(Copy(queued[0].player), 1);
  EXPECT_EQ(Copy(queued[0].code), CMD_SET_ALLIANCE);
  // p1 is the other player and p2 the wanted state, the opposite of the present one: 1 for player
  // 0, not yet an ally, and 0 for player 4, who is one.
  EXPECT_EQ(Copy(queued[0].p1), 0);
  EXPECT_EQ(Copy(queued[0].p2), 1);
  EXPECT_EQ(Copy(queued[1].p1), 4);
  EXPECT_EQ(Copy(queued[1].p2), 0);
  EXPECT_EQ(window->AllianceSwitch(0)->State(), 0) << "the switch waits for the command";

  // The command ran: the next input pass shows it.
  g_session.players[1].alliance[0] = 1;
  desktop.UpdateMessageWindow();
  EXPECT_NE(window->AllianceSwitch(0)->State(), 0);
  EXPECT_EQ(std::string(window->AllianceSwitch(0)->Text()), std::string("'player0' ") + texts_.GetText(283));
  g_session.players[1].alliance[4] = 0;
  window->Refresh();
  EXPECT_EQ(window->AllianceSwitch(4)->State(), 0);
}

TEST_F(MessageWindowTest, EnterSendsTheLineToTheChosenPlayersEscCancels) {
  const uint16_t page = g_messageStore.Add("Chat", MESSAGE_STORE::KIND_CHAT_PAGE);
  G_MESSAGE_WINDOW* window = Open(page);
  ASSERT_NE(window, nullptr);
  // Turns player 0 off, so that the check after reopening can tell a fresh choice from a
  // remembered one.
  Click(window, 30 + 0);
  window->ChatInput()->SetText("hello all");
  {
    GUI_INPUT_PASS pass;
    window->ChatInput()->OnEvent(INPUT_ID_ESCAPE, GUI_EVENT_KEY, 0);
  }
  EXPECT_TRUE(g_sent.empty()) << "Esc does not send";
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
  EXPECT_EQ(desktop.ModalWindow(), nullptr);

  // Esc closed the first window, so the old pointer must not be used any more and is replaced
  // here.
  window = Open(page);
  ASSERT_NE(window, nullptr);
  window->ChatInput()->SetText("hello");
  {
    GUI_INPUT_PASS pass;
    window->ChatInput()->OnEvent(INPUT_ID_ENTER, GUI_EVENT_KEY, 0);
  }
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0].text, "hello");
  // Closing forgets the choice, while showing another message in the open window keeps it. Player
  // 0, switched off above, is therefore on again.
  EXPECT_EQ(g_sent[0].recipients, (std::vector<uint8_t>{1, 1, 1, 1, 1, 1})) << "a new window sends to everybody";
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(MessageWindowTest, ARefusedLineStaysInTheOpenWindow) {
  const uint16_t page = g_messageStore.Add("Chat", MESSAGE_STORE::KIND_CHAT_PAGE);
  G_MESSAGE_WINDOW* window = Open(page);
  ASSERT_NE(window, nullptr);
  window->ChatInput()->SetText("are you there");
  g_sendWorks = false;
  EXPECT_EQ(Click(window, MWID_SEND), 1);
  ASSERT_EQ(desktop.MessageWindowOpen(), 1);
  EXPECT_STREQ(window->InputText(), "are you there");
  // The input line is still modal after the refusal, so the player can go on typing or send again.
  EXPECT_EQ(desktop.ModalWindow(), window->ChatInput());
  g_sendWorks = true;
  EXPECT_EQ(Click(window, MWID_SEND), 1);
  // Both attempts are recorded, the refused one and the one that worked.
  EXPECT_EQ(g_sent.size(), 2u);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
}

TEST_F(MessageWindowTest, WithoutANetworkGameTheLineIsNotSent) {
  // All six recipients are on, so the 0 can't be put down to an empty choice. The temporary vector
  // lives until the call has returned.
  EXPECT_EQ(SendChatToNetwork("hello", std::vector<uint8_t>(6, 1).data()), 0);
}

TEST_F(MessageWindowTest, DeleteRemovesTheShownMessageAndItsIcon) {
  g_messageStore.Add("first", MESSAGE_STORE::KIND_HOUSE);
  const uint16_t second = g_messageStore.Add("second", MESSAGE_STORE::KIND_UNIT);
  G_MESSAGE_WINDOW* window = Open(second);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Click(window, MWID_DELETE), 1);
  EXPECT_EQ(desktop.MessageWindowOpen(), 0);
  EXPECT_EQ(g_messageStore.Get(second), nullptr);
  EXPECT_EQ(desktop.IconMessage(1), NO_MESSAGE);
}

TEST_F(MessageWindowTest, TheBackgroundIsTheStylesPictureLinedUpWithTheWindow) {
  // A 4 x 2 picture with distinct pixels, as window style 5's background.
  GFX_BOB picture;
  ASSERT_TRUE(picture.Create(4, 2, nullptr));
  // Pixel (x, y) holds 10 + 4 * y + x. All eight values differ from each other and from 0, which
  // marks untouched screen below.
  for (int i = 0; i < 8; ++i) picture.pixels[i] = static_cast<uint8_t>(10 + i);
  GUI_WINDOW_STYLE style;
  style.picture = &picture;
  desktop.SetWindowStyle(MESSAGE_WINDOW_STYLE, style);
  G_MESSAGE_WINDOW* window = Open(g_messageStore.Add("x", MESSAGE_STORE::KIND_HOUSE));
  ASSERT_NE(window, nullptr);
  std::vector<uint8_t> screen(800 * 600, 0);
  GFX_SURFACE surface{800, 600, 800, screen.data()};
  // The rect is relative to the window and excludes its right and bottom edges, so it covers just
  // pixels (1, 1) and (2, 1). The first lands at (201, 431) with the value 10 + 4 + 1 = 15.
  window->DrawBackgroundRect(&surface, RECT{1, 1, 3, 2}, 0);
  EXPECT_EQ(screen[431 * 800 + 201], 15);  // picture pixel (1, 1)
  EXPECT_EQ(screen[431 * 800 + 202], 16);
  EXPECT_EQ(screen[431 * 800 + 203], 0) << "nothing outside the rect";
  EXPECT_EQ(screen[430 * 800 + 200], 0);
  // Drawing a part leaves the redraw flag set; only the full DrawBackground clears it.
  ASSERT_EQ(window->RedrawPending(), 1);
  window->DrawBackground(&surface);
  EXPECT_EQ(screen[430 * 800 + 200], 10);
  EXPECT_EQ(window->RedrawPending(), 0);
  // The buffer is cleared first, because a second drawing would otherwise leave the same pixels
  // and go unnoticed.
  screen.assign(screen.size(), 0);
  window->DrawBackground(&surface);
  EXPECT_EQ(screen[430 * 800 + 200], 0) << "drawn only while the redraw flag is set";
}

TEST_F(MessageWindowTest, ThePlayersMessagesArriveInTheStoreAndOnTheIcons) {
  EXPECT_EQ(g_session.ShowPlayerMessage(1, 289, MESSAGE_STORE::KIND_HOUSE, 12, 13), 1);
  // The answer is 1 although nothing is stored, so 1 means the message needs no retry, not that it
  // was kept. The count below shows the difference.
  EXPECT_EQ(g_session.ShowPlayerMessage(0, 289, MESSAGE_STORE::KIND_HOUSE, 12, 13), 1) << "another player's is dropped";
  ASSERT_EQ(g_messageStore.Count(), 1u);
  const MESSAGE_ENTRY* entry = g_messageStore.Get(0);
  EXPECT_EQ(Copy(entry->kind), MESSAGE_STORE::KIND_HOUSE);
  EXPECT_EQ(Copy(entry->x), 12);
  EXPECT_EQ(Copy(entry->y), 13);
  EXPECT_STREQ(g_messageStore.Text(0), texts_.GetText(289));
  // The desktop's next input pass puts it on the lowest icon.
  EXPECT_EQ(desktop.IconMessage(0), NO_MESSAGE);
  // No icon refresh is called by hand here, which shows that the input pass does it by itself.
  desktop.ProcessInput();
  EXPECT_EQ(desktop.IconMessage(0), 0);
  EXPECT_FALSE(desktop.MessageIcon(0)->IsDisabled());
  // A full store refuses, so a goal can try again later.
  while (g_messageStore.Add("filler", 0) != MESSAGE_STORE::NONE) {
  }
  // This one is for the own player and finds no room, so it gets 0, unlike the dropped message for
  // player 0 above.
  EXPECT_EQ(g_session.ShowPlayerMessage(1, 289, 0, 255, 255), 0);
}

}  // namespace
}  // namespace ingame_test
