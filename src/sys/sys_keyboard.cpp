/*
 * Turns the platform's 256 key states into held keys, a modifier mask and a single slot for the
 * last typed key. A good read in Poll refreshes states_, then the modifiers, then the typed-key
 * detector, which stores the modifiers of that same poll with a new press. Acquisition gates the
 * reads, so losing the device stops updates until Poll or Activate gets it back.
 */
#include "sys/sys_keyboard.h"

#include <cstring>

#include "platform/platform_input.h"
#include "sys/sys_keyboard_keys.h"

// 97 keys and the closing 0. Page Down and Page Up stand twice; the second entries are never
// reached first, which is harmless.
const uint8_t SYS_KEYBOARD::kTypedKeys[] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
    0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C,
    0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
    0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35,
    0x37,
    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46,
    0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53,
    0x57, 0x58,
    0x9C, 0xB5, 0xB7, 0xC7, 0xC9, 0xCF, 0xD1, 0xD2, 0xD1, 0xC9, 0xD3, 0xCB, 0xCD, 0xC8, 0xD0,
    0x00,
};
static_assert(sizeof(SYS_KEYBOARD::kTypedKeys) == 98, "97 keys and the closing 0");

void SYS_KEYBOARD::ClearState() {
  acquired_ = 0;
  std::memset(states_, 0, sizeof(states_));
  heldKey_ = typedKey_ = 0;
  modifiers_ = modifiersAtPress_ = 0;
}

void SYS_KEYBOARD::Create() {
  ClearState();
  acquired_ = PlatformAcquire(PLATFORM_INPUT_DEVICE::KEYBOARD) ? 1 : 0;
  Poll();
}

void SYS_KEYBOARD::Poll() {
  if (!acquired_) return;
  PLATFORM_READ_RESULT result = PlatformReadKeyboard(states_);
  if (result == PLATFORM_READ_RESULT::LOST) {
    // This poll reads nothing even when the device comes back. If it does not, acquired_ is 0 and
    // later polls return at once, so Activate or Create must acquire it.
    acquired_ = PlatformAcquire(PLATFORM_INPUT_DEVICE::KEYBOARD) ? 1 : 0;
    return;
  }
  if (result != PLATFORM_READ_RESULT::OK) return;
  UpdateModifiers();
  TrackTypedKey();
}

void SYS_KEYBOARD::UpdateModifiers() {
  modifiers_ = 0;
  if ((states_[SCAN_LEFT_SHIFT] | states_[SCAN_RIGHT_SHIFT]) & 0x80) modifiers_ |= kModShift;
  if ((states_[SCAN_LEFT_ALT] | states_[SCAN_RIGHT_ALT]) & 0x80) modifiers_ |= kModAlt;
  if ((states_[SCAN_LEFT_CTRL] | states_[SCAN_RIGHT_CTRL]) & 0x80) modifiers_ |= kModCtrl;
}

void SYS_KEYBOARD::TrackTypedKey() {
  // The release is handled before the search, so a second key already down is picked up in the
  // same poll. For example, 0x1E down sets heldKey_, and the first poll that finds it up moves it
  // to typedKey_.
  if (heldKey_ != 0 && !(states_[heldKey_] & 0x80)) {
    typedKey_ = heldKey_;
    heldKey_ = 0;
  }
  if (heldKey_ != 0) return;
  // With several keys down, the first in list order wins. The closing 0 is also the "no key" value
  // of heldKey_.
  for (const uint8_t* key = kTypedKeys; *key != 0; ++key) {
    if (states_[*key] & 0x80) {
      heldKey_ = *key;
      modifiersAtPress_ = modifiers_;
      return;
    }
  }
}

uint8_t SYS_KEYBOARD::IsDown(uint8_t scanCode) const { return acquired_ ? (states_[scanCode] & 0x80) : 0; }

uint8_t SYS_KEYBOARD::TakeTypedKey() {
  if (!acquired_) return 0;
  uint8_t key = typedKey_;
  typedKey_ = 0;
  return key;
}

void SYS_KEYBOARD::Activate(int on) {
  if (on) {
    acquired_ = PlatformAcquire(PLATFORM_INPUT_DEVICE::KEYBOARD) ? 1 : 0;
    // Without this, a key let go while the window was inactive would count as typed at the next
    // poll.
    heldKey_ = typedKey_ = 0;
    std::memset(states_, 0, sizeof(states_));
    return;
  }
  PlatformUnacquire(PLATFORM_INPUT_DEVICE::KEYBOARD);
  acquired_ = 0;
}

void SYS_KEYBOARD::Release() {
  if (acquired_) PlatformUnacquire(PLATFORM_INPUT_DEVICE::KEYBOARD);
  ClearState();
}
