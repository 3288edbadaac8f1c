#pragma once
// SYS_KEYBOARD: the keyboard as a foreground input device. Once per frame Poll copies the
// 256 key states (indexed by scan code, see sys_keyboard_keys.h; bit 7 = down), works out
// the Alt / Shift / Ctrl state and runs the typed-key detector: one key of the typed-key
// list is tracked at a time, and it is reported once, when it is released; the report waits
// until TakeTypedKey (a newer release replaces it). The GUI reads IsDown and the modifiers
// for its bound keys; the game frame, the in-game desktop and the menu take typed keys.
#include <cstdint>

class SYS_KEYBOARD {
 public:
  static constexpr uint16_t kModAlt = 1;
  static constexpr uint16_t kModShift = 2;
  static constexpr uint16_t kModCtrl = 4;

  SYS_KEYBOARD() { ClearState(); }
  ~SYS_KEYBOARD() { Release(); }
  SYS_KEYBOARD(const SYS_KEYBOARD&) = delete;
  SYS_KEYBOARD& operator=(const SYS_KEYBOARD&) = delete;

  // Acquires the keyboard (it reads nothing when that fails) and polls once.
  void Create();
  // Reads the keys (only while acquired). A keyboard lost to another window is acquired
  // again once; until then it reads nothing.
  void Poll();

  // 0x80 when the key is down, else 0 (always 0 while not acquired).
  uint8_t IsDown(uint8_t scanCode) const;
  int AltDown() const { return acquired_ ? modifiers_ & kModAlt : 0; }
  int ShiftDown() const { return acquired_ ? modifiers_ & kModShift : 0; }
  int CtrlDown() const { return acquired_ ? modifiers_ & kModCtrl : 0; }
  // The modifiers as they were when the tracked key went down.
  int AltAtPress() const { return modifiersAtPress_ & kModAlt; }
  int ShiftAtPress() const { return modifiersAtPress_ & kModShift; }
  int CtrlAtPress() const { return modifiersAtPress_ & kModCtrl; }
  // The last released tracked key, cleared by the call; 0 when none (or not acquired).
  uint8_t TakeTypedKey();

  // On: acquire again and forget every key (states, tracked and typed key). Off: give the
  // keyboard up. The window procedure calls it on (de)activation.
  void Activate(int on);
  // Gives the keyboard up and clears all state.
  void Release();
  void ClearState();

  bool IsAcquired() const { return acquired_ != 0; }

  // The typed-key list: the keys the detector tracks, in the order it looks for them,
  // closed by a 0. Shift, Alt and a few others are not in it.
  static const uint8_t kTypedKeys[];

 private:
  void UpdateModifiers();
  void TrackTypedKey();

  int32_t acquired_ = 0;
  uint8_t states_[256];
  uint8_t heldKey_ = 0;
  uint8_t typedKey_ = 0;
  uint16_t modifiers_ = 0;
  uint16_t modifiersAtPress_ = 0;
};
