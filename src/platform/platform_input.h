#pragma once
// Keyboard and mouse state folded from the window's events by the event pump: 256 key
// states indexed by DirectInput scan code (bit 7 = down; extended keys at 0x80 + code, see
// scancodes.h), the relative mouse motion summed since the last read and the two buttons.
// Each device is acquired like a foreground input device: acquiring works while the
// window exists and has the focus; when the focus goes, an acquired device is lost and its
// next read reports LOST. The state is guarded by a lock: another thread (the network
// notice) may read it while the main thread pumps events.
#include <cstdint>

enum class PLATFORM_INPUT_DEVICE : uint8_t { KEYBOARD, MOUSE };

enum class PLATFORM_READ_RESULT : uint8_t {
  OK,
  LOST,          // the device was lost (focus gone) since it was acquired; it is unacquired now
  NOT_ACQUIRED,  // the device is not acquired
};

struct PLATFORM_MOUSE_READING {
  int32_t dx = 0;  // motion since the last read (or the acquisition), in pointer counts
  int32_t dy = 0;
  uint8_t left = 0;  // 0x80 while held
  uint8_t right = 0;
};

// True when the device is acquired afterwards. Acquiring the mouse captures it (relative
// motion, pointer kept in the window) and drops motion gathered while it was not acquired;
// the mouse is acquired and given up on the main thread only, the keyboard on any thread
// (a lost keyboard is acquired again by the poll that finds it lost).
bool PlatformAcquire(PLATFORM_INPUT_DEVICE device);
void PlatformUnacquire(PLATFORM_INPUT_DEVICE device);

// Copies the 256 key states. Any thread.
PLATFORM_READ_RESULT PlatformReadKeyboard(uint8_t* states256);
// Takes the summed motion (clearing it) and the button states. Any thread.
PLATFORM_READ_RESULT PlatformReadMouse(PLATFORM_MOUSE_READING& reading);

// Whether the window has the focus (as last reported by its events; true when it was made).
bool PlatformHasFocus();
// Forgets every key and button and the summed motion (window creation and destruction).
void PlatformResetInput();
