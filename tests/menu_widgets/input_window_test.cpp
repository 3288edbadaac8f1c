// The text-entry window: its key bindings, typing in the three columns, refused characters
// (no glyph, too wide, the buffer's last byte), the edit keys, Enter and Esc, SetText; and
// typing with the real keyboard through the desktop's input pass.
#include <SDL.h>

#include <cstring>
#include <string>

#include "gui/gui_virtual_button.h"
#include "menu/main_input_layout.h"
#include "menu/main_input_window.h"
#include "menu/main_listbox_window.h"
#include "menu/main_text_view.h"
#include "menu_widget_fixture.h"
#include "platform/platform_fixture.h"
#include "sys/sys_keyboard.h"
#include "sys/sys_keyboard_keys.h"
#include "sys/sys_mouse.h"

namespace menu_test {
namespace {

// Id handed to Create, which the window sends to its parent on Enter and Esc.
constexpr uint16_t kResult = 36;
// Rows of the layout table.
constexpr int kRowI = 21;
constexpr int kRowW = 15;
constexpr int kRowSpace = 47;
constexpr int kRowDigit1 = 0;

using EVENTS = std::vector<MENU_TEST_DESKTOP::EVENT>;

// The helpers pass key events straight to the window's OnEvent, so these tests cover the editing
// without a keyboard or the scan code bindings. The desktop records what the window sends on to
// its parent.
class InputWindowTest : public MenuWidgetTest {
 protected:
  // 100 x 20 at (20, 60), text style 2.
  Z_MAIN_INPUT_WINDOW* AddInput(uint16_t capacity) {
    auto* input = new Z_MAIN_INPUT_WINDOW;
    // The rectangle is left, top, right, bottom with the last two exclusive, and the width of 100
    // is what limits the text. tables_[0] darkens the background and tables_[4] draws the caret.
    input->Create(20, 60, 120, 80, 2, capacity, kResult, tables_[0], tables_[4]);
    desktop_.AddWindow(input);
    return input;
  }
  static int Type(Z_MAIN_INPUT_WINDOW* input, int row, uint32_t modifiers = 0) {
    // The character is named by its row in the layout table, and the modifiers pick the column.
    // The result is the window's own answer, 1 for a handled key.
    return input->OnEvent(static_cast<uint16_t>(INPUT_ID_FIRST_CHARACTER + row), GUI_EVENT_KEY, modifiers);
  }
  static int Edit(Z_MAIN_INPUT_WINDOW* input, uint16_t id) { return input->OnEvent(id, GUI_EVENT_KEY, 0); }
  static void TypeI(Z_MAIN_INPUT_WINDOW* input, int times) {
    // Shift is needed because the test font has a glyph for 'I' but none for 'i'.
    for (int i = 0; i < times; ++i) Type(input, kRowI, GUI_MOD_SHIFT);
  }
};

TEST_F(InputWindowTest, CreateBindsTheCharacterAndEditKeysOffTheScreen) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  std::vector<std::pair<uint16_t, uint8_t>> bindings;
  PTR_LIST& elements = input->Elements();
  for (int more = elements.First(); more; more = elements.Next()) {
    auto* element = static_cast<GUI_ELEMENT*>(elements.CurrentData());
    // The view is the one visible child. What remains are the buttons that exist just to bind
    // keys, placed at x 2000 so that the mouse cannot reach them.
    if (element == input->View()) continue;
    EXPECT_EQ(static_cast<int32_t>(element->Rect().left), 2000);
    EXPECT_EQ(element->Width(), 10);
    bindings.push_back({element->Id(), element->Hotkey()});
  }
  // 57 is 48 character keys plus 9 edit keys. The assert has to come before the loop, which would
  // otherwise read past the end of a shorter list.
  ASSERT_EQ(bindings.size(), 57u);
  for (int row = 0; row < INPUT_KEY_COUNT; ++row) {
    EXPECT_EQ(bindings[row].first, INPUT_ID_FIRST_CHARACTER + row);
    EXPECT_EQ(bindings[row].second, kInputKeyLayout[row].scanCode);
  }
  // The lists are compared in order, so 50106 before 50105 is part of what is checked.
  const std::vector<std::pair<uint16_t, uint8_t>> editKeys = {
      {50100, 0x1C}, {50101, 0x0E}, {50102, 0x01}, {50103, 0xD2}, {50104, 0xD3},
      {50106, 0xCD}, {50105, 0xCB}, {50107, 0xC7}, {50108, 0xCF}};
  EXPECT_EQ(std::vector(bindings.begin() + INPUT_KEY_COUNT, bindings.end()), editKeys);
  ASSERT_NE(input->View(), nullptr);
  EXPECT_EQ(input->View()->Width(), 100);
  EXPECT_EQ(input->View()->Background(), 1);
  EXPECT_EQ(input->View()->BackgroundRemap(), tables_[0]);
  EXPECT_EQ(input->View()->CaretRemap(), tables_[4]);
  EXPECT_STREQ(input->Text(), "");
  EXPECT_EQ(input->Capacity(), 25);
}

TEST_F(InputWindowTest, TheLayoutTableHasOneRowPerKeyWithoutDuplicates) {
  // Each pair of rows is compared once. A scan code found in two rows would make one key stand for
  // two characters.
  for (int a = 0; a < INPUT_KEY_COUNT; ++a)
    for (int b = a + 1; b < INPUT_KEY_COUNT; ++b)
      EXPECT_NE(kInputKeyLayout[a].scanCode, kInputKeyLayout[b].scanCode) << a << " " << b;
  EXPECT_EQ(kInputKeyLayout[kRowI].scanCode, SCAN_I);
  EXPECT_EQ(kInputKeyLayout[kRowW].shift, 'W');
  EXPECT_EQ(kInputKeyLayout[1].shift, '@');
  EXPECT_EQ(kInputKeyLayout[kRowSpace].plain, ' ');
}

TEST_F(InputWindowTest, ModifiersChooseTheColumnAndCharactersWithoutAGlyphAreRefused) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  // A refused character still counts as handled, so the key is not offered to the parent as well.
  EXPECT_EQ(Type(input, kRowI), 1) << "handled even when refused";
  EXPECT_STREQ(input->Text(), "") << "the font has no 'i'";
  Type(input, kRowI, GUI_MOD_ALT);
  EXPECT_STREQ(input->Text(), "") << "Alt gives the plain letter";
  Type(input, kRowI, GUI_MOD_SHIFT);
  // Had Alt won, this would have asked for the plain letter instead of 'W'.
  Type(input, kRowW, GUI_MOD_SHIFT | GUI_MOD_ALT);  // Shift wins
  Type(input, kRowSpace);                            // a blank needs no glyph
  Type(input, kRowDigit1, GUI_MOD_SHIFT);            // '!' has no glyph
  EXPECT_STREQ(input->Text(), "IW ");
  EXPECT_EQ(input->Cursor(), 3);
  EXPECT_STREQ(input->View()->Text(), "IW ");
  EXPECT_EQ(input->View()->CaretIndex(), 3);
  // Characters stay inside the window, whether accepted or refused; the parent hears nothing of
  // them.
  EXPECT_TRUE(desktop_.events.empty());
}

TEST_F(InputWindowTest, ACapacityOf25HoldsAtMost24CharactersAndAFullBufferDropsItsLast) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  // One of the 25 bytes is kept for the terminator. From the 24th 'I' on, the cursor stays at 23,
  // and each new one is inserted there and pushes the old last character out. 24 letters of 3
  // pixels take 72 of 100, so the width plays no part.
  TypeI(input, 30);
  EXPECT_EQ(std::strlen(input->Text()), 24u);
  EXPECT_EQ(input->Cursor(), 23) << "the cursor stops before the last character";
  Type(input, kRowW, GUI_MOD_SHIFT);
  EXPECT_EQ(std::string(input->Text()), std::string(23, 'I') + "W") << "the last character fell off";
}

TEST_F(InputWindowTest, ACharacterForTheBuffersLastByteIsDropped) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  TypeI(input, 24);
  // Typing leaves the cursor at 23, but End moves it to 24, the index of the terminator in the
  // 25-byte buffer. A character written there would leave the text without an end, so it is
  // dropped.
  Edit(input, INPUT_ID_END);
  ASSERT_EQ(input->Cursor(), 24);
  Type(input, kRowW, GUI_MOD_SHIFT);
  EXPECT_EQ(std::string(input->Text()), std::string(24, 'I')) << "the terminator keeps its byte";
  EXPECT_EQ(input->Cursor(), 24);
}

TEST_F(InputWindowTest, ACharacterThatMakesTheTextTooWideIsRefused) {
  // With 60 bytes the buffer is far from full, so the width alone can refuse: 33 letters of 3
  // pixels make 99, and one more would make 102.
  Z_MAIN_INPUT_WINDOW* input = AddInput(60);
  TypeI(input, 33);  // 99 of 100 pixels
  ASSERT_EQ(std::strlen(input->Text()), 33u);
  // The cursor is moved into the middle so that the refused letter would land between others. The
  // window then has to leave the letters behind it and the cursor just as they were.
  Edit(input, INPUT_ID_HOME);
  Edit(input, INPUT_ID_RIGHT);
  Type(input, kRowI, GUI_MOD_SHIFT);
  EXPECT_EQ(std::strlen(input->Text()), 33u);
  EXPECT_EQ(input->Cursor(), 1) << "text and cursor as they were";
}

TEST_F(InputWindowTest, EditKeys) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  Edit(input, INPUT_ID_BACKSPACE);
  EXPECT_STREQ(input->Text(), "") << "Backspace at the start changes nothing";
  Type(input, kRowI, GUI_MOD_SHIFT);
  Type(input, kRowW, GUI_MOD_SHIFT);
  Type(input, kRowI, GUI_MOD_SHIFT);  // "IWI", cursor 3
  Edit(input, INPUT_ID_LEFT);
  Edit(input, INPUT_ID_BACKSPACE);
  EXPECT_STREQ(input->Text(), "II");
  EXPECT_EQ(input->Cursor(), 1);
  Edit(input, INPUT_ID_DELETE);
  EXPECT_STREQ(input->Text(), "I");
  Edit(input, INPUT_ID_DELETE);
  EXPECT_STREQ(input->Text(), "I") << "nothing at the end";
  Edit(input, INPUT_ID_HOME);
  EXPECT_EQ(input->Cursor(), 0);
  Edit(input, INPUT_ID_LEFT);
  EXPECT_EQ(input->Cursor(), 0);
  Edit(input, INPUT_ID_END);
  EXPECT_EQ(input->Cursor(), 1);
  Edit(input, INPUT_ID_RIGHT);
  EXPECT_EQ(input->Cursor(), 1) << "not past the end";
  // Insert has a key binding but changes neither text nor cursor; there is no overwrite mode to
  // switch to.
  Edit(input, INPUT_ID_INSERT);
  EXPECT_STREQ(input->Text(), "I");
  EXPECT_EQ(input->View()->CaretIndex(), 1);
  EXPECT_TRUE(desktop_.events.empty());
}

TEST_F(InputWindowTest, EnterAndEscReportTheResultId) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  Type(input, kRowI, GUI_MOD_SHIFT);
  EXPECT_EQ(Edit(input, INPUT_ID_ENTER), 1);
  input->OnEvent(INPUT_ID_ESCAPE, GUI_EVENT_KEY, GUI_MOD_CTRL);
  // Enter and Esc arrive with the same id, so the parent cannot tell them apart from this event.
  // The modifiers are passed on unchanged.
  EXPECT_EQ(desktop_.events, (EVENTS{{kResult, GUI_EVENT_KEY, 0}, {kResult, GUI_EVENT_KEY, GUI_MOD_CTRL}}));
  EXPECT_STREQ(input->Text(), "I") << "the text stays for the owner to read";
  // The recording desktop returns this value from its handler, and the window hands it back as its
  // own result.
  desktop_.handled = 0;
  EXPECT_EQ(Edit(input, INPUT_ID_ENTER), 0) << "the parent's answer";
}

TEST_F(InputWindowTest, OtherEventsAndIdsGoToTheParent) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  // The id is that of a character, but a click is not typing, so the event goes on to the parent
  // with its id unchanged.
  input->OnEvent(INPUT_ID_FIRST_CHARACTER + kRowI, GUI_EVENT_LEFT_CLICK, 0);
  input->OnEvent(777, GUI_EVENT_KEY, 0);
  EXPECT_EQ(desktop_.events,
            (EVENTS{{INPUT_ID_FIRST_CHARACTER + kRowI, GUI_EVENT_LEFT_CLICK, 0}, {777, GUI_EVENT_KEY, 0}}));
  EXPECT_STREQ(input->Text(), "");
}

TEST_F(InputWindowTest, SetTextGrowsTheCapacityAndPutsTheCursorAtTheStart) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(4);
  // Six characters and a terminator need 7 bytes, more than the 4 given to Create, so the buffer
  // must grow before the copy.
  input->SetText("IWIWIW");
  EXPECT_STREQ(input->Text(), "IWIWIW");
  EXPECT_EQ(input->Capacity(), 7);
  EXPECT_EQ(input->Cursor(), 0);
  EXPECT_STREQ(input->View()->Text(), "IWIWIW");
  EXPECT_EQ(input->View()->CaretIndex(), 0);
  input->SetText("I");
  EXPECT_EQ(input->Capacity(), 7) << "never shrinks";
  // Null is accepted and clears the text in both the window and its view.
  input->SetText(nullptr);
  EXPECT_STREQ(input->Text(), "");
  EXPECT_STREQ(input->View()->Text(), "");
}

TEST_F(InputWindowTest, TinyCapacitiesStayTerminated) {
  // Capacities 0 and 1 leave no room for a character beside the terminator, and 2 leaves room for
  // one. Text() must return a terminated string even for 0.
  for (uint16_t capacity : {0, 1, 2}) {
    Z_MAIN_INPUT_WINDOW* input = AddInput(capacity);
    TypeI(input, 3);
    EXPECT_EQ(std::strlen(input->Text()), capacity == 2 ? 1u : 0u) << capacity;
    // The window is taken out before the next one is added at the same place.
    desktop_.RemoveWindow(input);
  }
}

TEST_F(InputWindowTest, DrawsTheTextOnADarkenedBackgroundWithTheCaret) {
  Z_MAIN_INPUT_WINDOW* input = AddInput(25);
  // The W takes 5 pixels, so the caret covers x 25 to 28 and the plain background is back at 29.
  // It reaches from the top row 60 to the bottom row 79, and its remap is applied on top of the
  // darkened background, not instead of it.
  Type(input, kRowW, GUI_MOD_SHIFT);  // caret after "W": at 5, a blank's 4 pixels wide
  Fill(0);
  desktop_.Draw(&surface_);
  EXPECT_EQ(At(20, 60), Darken(kBackground));
  EXPECT_EQ(At(20, 67), kText) << "left aligned, centred vertically";
  EXPECT_EQ(At(25, 60), Caret(Darken(kBackground)));
  EXPECT_EQ(At(28, 79), Caret(Darken(kBackground)));
  EXPECT_EQ(At(29, 60), Darken(kBackground));
}

// With the game window open: the real keyboard through the desktop's input pass.
class InputWithKeyboardTest : public MenuWidgetFixture<PlatformWindowTest> {
 protected:
  void SetUp() override {
    // The base class must come first, since it opens the window the devices work with. TearDown
    // goes the other way and releases the devices before the window closes.
    MenuWidgetFixture<PlatformWindowTest>::SetUp();
    mouse_.Init(nullptr, RECT{0, 0, 800, 600});
    keyboard_.Create();
    ASSERT_TRUE(keyboard_.IsAcquired());
  }
  void TearDown() override {
    keyboard_.Release();
    mouse_.Release();
    MenuWidgetFixture<PlatformWindowTest>::TearDown();
  }
  // One turn of the input pass: queued events are pumped, then the devices are polled, then the
  // desktop hands out what they read. Dispatching before the polls would work with the state of
  // the turn before.
  void Pass() {
    PumpAll();
    // The mouse is parked well away from the widgets, which lie within the top left 120 x 80
    // pixels, so no hover or click mixes with the key events the tests compare.
    mouse_.SetPosition(700, 500);
    mouse_.Poll();
    keyboard_.Poll();
    desktop_.DispatchInput(&mouse_, &keyboard_);
  }
  // Press and release get a pass of their own, so that a poll sees the key down and a later one
  // sees it up.
  void Stroke(SDL_Scancode key) {
    PushKey(key, true);
    Pass();
    PushKey(key, false);
    Pass();
  }
  SYS_MOUSE mouse_;
  SYS_KEYBOARD keyboard_;
};

TEST_F(InputWithKeyboardTest, TypingAShiftedNameAndEnterAsTheModalWindow) {
  auto* input = new Z_MAIN_INPUT_WINDOW;
  input->Create(20, 60, 120, 80, 2, 25, kResult, tables_[0], tables_[4]);
  desktop_.AddWindow(input);
  desktop_.SetModalWindow(input);
  // Shift stays down over both letters, as a typist holds it, so the keyboard's modifier state has
  // to last through several passes.
  PushKey(SDL_SCANCODE_LSHIFT, true);
  Pass();
  Stroke(SDL_SCANCODE_W);
  Stroke(SDL_SCANCODE_I);
  // Shift has to be up again before Enter, because the result event is expected with modifiers 0.
  PushKey(SDL_SCANCODE_LSHIFT, false);
  Pass();
  Stroke(SDL_SCANCODE_SPACE);
  // Backspace takes away the blank typed just before, so "WI " becomes "WI" again. Both keys thus
  // prove that they reach the modal window.
  Stroke(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(input->Text(), "WI");
  Stroke(SDL_SCANCODE_RETURN);
  EXPECT_EQ(desktop_.events, (EVENTS{{kResult, GUI_EVENT_KEY, 0}}));
}

TEST_F(InputWithKeyboardTest, TheListBoxFollowsTheArrowKeys) {
  auto* list = new Z_MAIN_LISTBOX_WINDOW;
  list->Create(20, 20, 120, 52, 14, 2, nullptr);
  desktop_.AddWindow(list);
  for (uint16_t i = 0; i < 6; ++i) list->AddItem(i, "I");
  Pass();  // builds the rows
  ASSERT_TRUE(list->RowsBuilt());
  // The final selection of 1 fits a list that starts on item 0: the strokes lead to 1, then 2,
  // then back to 1.
  Stroke(SDL_SCANCODE_DOWN);
  Stroke(SDL_SCANCODE_DOWN);
  Stroke(SDL_SCANCODE_UP);
  EXPECT_EQ(list->Selected(), 1);
  // The parentheses choose the vector's count constructor: three equal events, one for each
  // stroke, with the id 14 given to Create.
  EXPECT_EQ(desktop_.events, (EVENTS(3, {14, GUI_EVENT_KEY, 0})));
}

}  // namespace
}  // namespace menu_test
