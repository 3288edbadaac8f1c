// The keyboard: key states by scan code, modifiers, the typed-key detector, losing the
// focus; and the scan-code table behind them.
#include <vector>

#include "platform/platform_input.h"
#include "platform/scancodes.h"
#include "platform_fixture.h"
#include "sys/sys_input.h"
#include "sys/sys_keyboard.h"
#include "sys/sys_keyboard_keys.h"

namespace {

// Feeds key events through SDL's queue and checks what a poll makes of them. A change needs two
// steps: PumpAll folds the events into the platform's key states, then Poll reads those states for
// IsDown, the modifiers and TakeTypedKey. Key does one change with both steps, so a press and its
// release are seen by separate polls. Losing the focus loses the device. The closing tests check
// the table from SDL scancodes to scan codes and need no window.
class KeyboardTest : public PlatformWindowTest {
 protected:
  void SetUp() override {
    PlatformWindowTest::SetUp();
    keyboard_.Create();
    ASSERT_TRUE(keyboard_.IsAcquired());
  }
  void TearDown() override {
    keyboard_.Release();
    PlatformWindowTest::TearDown();
  }
  void Key(SDL_Scancode scancode, bool down) {
    PushKey(scancode, down);
    PumpAll();
    keyboard_.Poll();
  }

  SYS_KEYBOARD keyboard_;
};

TEST_F(KeyboardTest, KeysAreReadByScanCode) {
  Key(SDL_SCANCODE_UP, true);
  Key(SDL_SCANCODE_A, true);
  EXPECT_EQ(keyboard_.IsDown(SCAN_UP), 0x80);
  EXPECT_EQ(keyboard_.IsDown(SCAN_A), 0x80);
  // Up is 0xC8 and keypad 8 is 0x48: they differ only in bit 0x80, which must be kept.
  EXPECT_EQ(keyboard_.IsDown(SCAN_KEYPAD_8), 0);  // the extended key is not the keypad's
  Key(SDL_SCANCODE_UP, false);
  EXPECT_EQ(keyboard_.IsDown(SCAN_UP), 0);
}

TEST_F(KeyboardTest, HeldKeyIsReportedOnReleaseAndTheNextOneAfterIt) {
  Key(SDL_SCANCODE_A, true);
  // A is the key being followed, so B is passed over for now although it is down.
  Key(SDL_SCANCODE_B, true);
  EXPECT_EQ(keyboard_.TakeTypedKey(), 0);
  Key(SDL_SCANCODE_A, false);
  EXPECT_EQ(keyboard_.TakeTypedKey(), SCAN_A);
  EXPECT_EQ(keyboard_.TakeTypedKey(), 0);
  Key(SDL_SCANCODE_B, false);  // B was taken up once A was gone
  EXPECT_EQ(keyboard_.TakeTypedKey(), SCAN_B);
}

TEST_F(KeyboardTest, TypedKeyWaitsUntilTakenAndANewerOneReplacesIt) {
  Key(SDL_SCANCODE_X, true);
  Key(SDL_SCANCODE_X, false);
  keyboard_.Poll();
  keyboard_.Poll();
  EXPECT_EQ(keyboard_.TakeTypedKey(), SCAN_X);
  Key(SDL_SCANCODE_F11, true);
  Key(SDL_SCANCODE_F11, false);
  Key(SDL_SCANCODE_F12, true);
  Key(SDL_SCANCODE_F12, false);
  // There is one slot: F11 was never taken and F12 has overwritten it.
  EXPECT_EQ(keyboard_.TakeTypedKey(), SCAN_F12);
}

TEST_F(KeyboardTest, ModifiersAreNeverTypedButRememberedAtPress) {
  // Left Ctrl is not in this list because it is reported as a typed key, as a later test shows.
  for (SDL_Scancode modifier : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT,
                                SDL_SCANCODE_RCTRL}) {
    Key(modifier, true);
    Key(modifier, false);
    EXPECT_EQ(keyboard_.TakeTypedKey(), 0) << modifier;
  }
  Key(SDL_SCANCODE_LSHIFT, true);
  EXPECT_NE(keyboard_.ShiftDown(), 0);
  Key(SDL_SCANCODE_S, true);
  // Shift goes up before S does, so ShiftDown is 0 by the time S is typed; the state stored at the
  // press of S still has it.
  Key(SDL_SCANCODE_LSHIFT, false);
  EXPECT_EQ(keyboard_.ShiftDown(), 0);
  Key(SDL_SCANCODE_S, false);
  EXPECT_EQ(keyboard_.TakeTypedKey(), SCAN_S);
  EXPECT_NE(keyboard_.ShiftAtPress(), 0);
  EXPECT_EQ(keyboard_.CtrlAtPress(), 0);
}

TEST_F(KeyboardTest, EachModifierKeySetsItsBit) {
  struct Case {
    SDL_Scancode key;
    int alt, shift, ctrl;
  };
  // The readers return their own bit in place, 1, 2 or 4, so callers should test for non-zero and
  // not for 1.
  const Case cases[] = {{SDL_SCANCODE_LALT, 1, 0, 0}, {SDL_SCANCODE_RALT, 1, 0, 0}, {SDL_SCANCODE_LSHIFT, 0, 2, 0},
                        {SDL_SCANCODE_RSHIFT, 0, 2, 0}, {SDL_SCANCODE_LCTRL, 0, 0, 4}, {SDL_SCANCODE_RCTRL, 0, 0, 4}};
  for (const Case& c : cases) {
    Key(c.key, true);
    EXPECT_EQ(keyboard_.AltDown(), c.alt) << c.key;
    EXPECT_EQ(keyboard_.ShiftDown(), c.shift) << c.key;
    EXPECT_EQ(keyboard_.CtrlDown(), c.ctrl) << c.key;
    Key(c.key, false);
  }
}

TEST_F(KeyboardTest, LeftCtrlIsTrackedAndHidesAKeyPressedWithIt) {
  Key(SDL_SCANCODE_LCTRL, true);
  // Left Ctrl went down first and is the key being followed, so Q comes and goes unseen. The
  // release of Ctrl then gives a typed key, and that is Ctrl itself.
  Key(SDL_SCANCODE_Q, true);
  Key(SDL_SCANCODE_Q, false);
  EXPECT_EQ(keyboard_.TakeTypedKey(), 0);
  Key(SDL_SCANCODE_LCTRL, false);
  EXPECT_EQ(keyboard_.TakeTypedKey(), SCAN_LEFT_CTRL);
}

TEST_F(KeyboardTest, LostKeyboardReadsNothingUntilActivated) {
  Key(SDL_SCANCODE_A, true);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAll();
  keyboard_.Poll();  // lost: one try to acquire again fails without the focus
  EXPECT_FALSE(keyboard_.IsAcquired());
  EXPECT_EQ(keyboard_.IsDown(SCAN_A), 0);
  // A went from down to up through the loss, and that must not count as typing it.
  EXPECT_EQ(keyboard_.TakeTypedKey(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpAll();
  keyboard_.Activate(1);
  ASSERT_TRUE(keyboard_.IsAcquired());
  Key(SDL_SCANCODE_D, true);
  EXPECT_EQ(keyboard_.IsDown(SCAN_D), 0x80);
  EXPECT_EQ(keyboard_.IsDown(SCAN_A), 0);  // let go of with the focus
}

TEST_F(KeyboardTest, LostKeyboardIsAcquiredAgainWhenTheFocusIsBack) {
  // Loss and return are both pumped before the poll, whose try to acquire again then succeeds
  // without Activate.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpAll();
  keyboard_.Poll();
  EXPECT_TRUE(keyboard_.IsAcquired());
}

TEST_F(KeyboardTest, InputSystemPollsBothDevices) {
  SYS_INPUT input;
  ASSERT_EQ(input.Create(RECT{0, 0, 800, 600}, nullptr), 1);
  ASSERT_NE(input.Mouse(), nullptr);
  ASSERT_NE(input.Keyboard(), nullptr);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushMotion(5, 6);
  PumpAll();
  input.Poll();
  EXPECT_EQ(input.Keyboard()->IsDown(SCAN_ESCAPE), 0x80);
  // The mouse starts at (1, 1), so motion (5, 6) ends at (6, 7).
  EXPECT_EQ(input.Mouse()->X(), 6);
  EXPECT_EQ(input.Mouse()->Y(), 7);
  input.Release();
  EXPECT_EQ(input.Mouse(), nullptr);
}

TEST(InputWithoutWindow, HasNoDevices) {
  SYS_INPUT input;
  EXPECT_EQ(input.Create(RECT{0, 0, 800, 600}, nullptr), 0);
  EXPECT_EQ(input.Mouse(), nullptr);
  EXPECT_EQ(input.Keyboard(), nullptr);
  // There are no devices to poll, and the call must simply return.
  input.Poll();
}

TEST(ScanCodeTable, KeysMapToTheirScanCodes) {
  // Keys with a twin differ in bit 0x80: Return is 0x1C and keypad Enter 0x9C. F20 has no code and
  // gives 0.
  const std::pair<SDL_Scancode, uint8_t> cases[] = {
      {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Q, 0x10},         {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_M, 0x32},      {SDL_SCANCODE_1, 0x02},         {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_F11, 0x57},
      {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_SPACE, 0x39},     {SDL_SCANCODE_ESCAPE, 0x01},
      {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_UP, 0xC8},        {SDL_SCANCODE_DOWN, 0xD0},
      {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_RIGHT, 0xCD},     {SDL_SCANCODE_KP_8, 0x48},
      {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},   {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36},    {SDL_SCANCODE_DELETE, 0xD3},
      {SDL_SCANCODE_F20, 0},
  };
  for (auto [sdl, code] : cases) EXPECT_EQ(PlatformScanCode(sdl), code) << SDL_GetScancodeName(sdl);
  // Values just outside SDL's range give 0 as well.
  EXPECT_EQ(PlatformScanCode(-1), 0);
  EXPECT_EQ(PlatformScanCode(SDL_NUM_SCANCODES), 0);
}

TEST(ScanCodeTable, EveryTypedKeyHasAKey) {
  // The list ends with 0. PlatformScanCode maps only from SDL to scan code, so the inner loop
  // tries SDL keys until one gives the code.
  for (const uint8_t* code = SYS_KEYBOARD::kTypedKeys; *code != 0; ++code) {
    bool found = false;
    for (int sdl = 0; sdl < SDL_NUM_SCANCODES && !found; ++sdl) found = PlatformScanCode(sdl) == *code;
    EXPECT_TRUE(found) << "no key gives scan code " << std::hex << int(*code);
  }
}

TEST(ScanCodeTable, NoTwoKeysOfTheMainKeyboardShareACode) {
  // owner[code] is the SDL key that claimed the code, or -1. A second claimant fails the check,
  // and the message, built only on failure, names both.
  std::vector<int> owner(256, -1);
  for (int sdl = SDL_SCANCODE_A; sdl <= SDL_SCANCODE_KP_PERIOD; ++sdl) {
    uint8_t code = PlatformScanCode(sdl);
    if (code == 0 || sdl == SDL_SCANCODE_NONUSHASH) continue;  // the ISO key beside Return is Backslash
    EXPECT_EQ(owner[code], -1) << SDL_GetScancodeName(SDL_Scancode(sdl)) << " and "
                               << SDL_GetScancodeName(SDL_Scancode(owner[code]));
    owner[code] = sdl;
  }
}

}  // namespace
