/*
 * Keeps one snapshot of keyboard and mouse under a single mutex; SDL events fill it and the read
 * functions copy it out. Keys and buttons hold their latest state, while motion adds up between
 * mouse reads. A device gives data only while acquired: losing the focus drops it, the next read
 * reports LOST once, and later reads give NOT_ACQUIRED until PlatformAcquire succeeds again.
 */
#include "platform/platform_input.h"

#include <cstring>
#include <limits>
#include <mutex>

#include "platform/platform_internal.h"
#include "platform/platform_window.h"
#include "platform/scancodes.h"

namespace {

struct DEVICE_STATE {
  bool acquired = false;
  bool lost = false;  // lost since acquired; the next read reports it once
};

struct INPUT_STATE {
  std::mutex lock;
  uint8_t keys[256] = {};
  int64_t mouseDx = 0;
  int64_t mouseDy = 0;
  uint8_t left = 0;
  uint8_t right = 0;
  bool focused = true;
  DEVICE_STATE keyboard;
  DEVICE_STATE mouse;
};

INPUT_STATE g_input;

// Returns a reference into the shared state, so the caller must hold the lock.
DEVICE_STATE& Device(PLATFORM_INPUT_DEVICE device) {
  return device == PLATFORM_INPUT_DEVICE::KEYBOARD ? g_input.keyboard : g_input.mouse;
}

// Takes a device's read result; a lost device reports LOST once and is unacquired.
PLATFORM_READ_RESULT ReadResult(DEVICE_STATE& device) {
  // Tested before `acquired`, because losing the focus sets `lost` and clears `acquired` together;
  // the other order would hide the loss.
  if (device.lost) {
    device.lost = false;
    return PLATFORM_READ_RESULT::LOST;
  }
  return device.acquired ? PLATFORM_READ_RESULT::OK : PLATFORM_READ_RESULT::NOT_ACQUIRED;
}

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

void FoldKey(const SDL_KeyboardEvent& key) {
  uint8_t code = PlatformScanCode(key.keysym.scancode);
  // 0 marks a key without a scan code; storing it would set entry 0 of the table.
  if (code == 0) return;
  g_input.keys[code] = key.state == SDL_PRESSED ? 0x80 : 0;
}

void FoldButton(const SDL_MouseButtonEvent& button) {
  uint8_t state = button.state == SDL_PRESSED ? 0x80 : 0;
  if (button.button == SDL_BUTTON_LEFT) g_input.left = state;
  if (button.button == SDL_BUTTON_RIGHT) g_input.right = state;
}

// Expects the lock to be held already; std::mutex can't be locked twice by the same thread.
void ClearHeldInput() {
  std::memset(g_input.keys, 0, sizeof(g_input.keys));
  g_input.left = g_input.right = 0;
  g_input.mouseDx = g_input.mouseDy = 0;
}

}  // namespace

bool PlatformFoldInputEvent(const SDL_Event& event) {
  std::lock_guard<std::mutex> guard(g_input.lock);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      FoldKey(event.key);
      return true;
    case SDL_MOUSEMOTION:
      // Summed wide, so no flood of motion can overflow; the reading is clamped.
      g_input.mouseDx += event.motion.xrel;
      g_input.mouseDy += event.motion.yrel;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      FoldButton(event.button);
      return true;
    // Input events with no state to keep: reporting them as folded stops Translate from looking
    // further.
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_KEYMAPCHANGED:
      return true;
    default:
      return false;
  }
}

void PlatformInputFocusChanged(bool focused) {
  std::lock_guard<std::mutex> guard(g_input.lock);
  g_input.focused = focused;
  if (focused) return;
  // Leaving the foreground loses every acquired device and lets go of every key.
  for (DEVICE_STATE* device : {&g_input.keyboard, &g_input.mouse}) {
    // Only a device held at this moment becomes lost; one that was not acquired keeps an earlier
    // unreported loss, if it has one.
    if (device->acquired) device->lost = true;
    device->acquired = false;
  }
  // Key and button releases made in another window may not arrive here, and without this they
  // would seem held on return.
  ClearHeldInput();
}

bool PlatformAcquire(PLATFORM_INPUT_DEVICE which) {
  bool acquired;
  {
    std::lock_guard<std::mutex> guard(g_input.lock);
    DEVICE_STATE& device = Device(which);
    // Fails without a window or the focus. Either way a loss not yet reported is forgotten.
    device.acquired = PlatformWindowExists() && g_input.focused;
    device.lost = false;
    // Motion summed before the acquisition is dropped, so the first reading doesn't jump. Key
    // states are kept.
    if (which == PLATFORM_INPUT_DEVICE::MOUSE) g_input.mouseDx = g_input.mouseDy = 0;
    acquired = device.acquired;
  }
  // A captured mouse reports relative motion and keeps the pointer in the window. Drivers
  // without relative mode (the dummy driver) still deliver the motion of their events.
  if (acquired && which == PLATFORM_INPUT_DEVICE::MOUSE) SDL_SetRelativeMouseMode(SDL_TRUE);
  return acquired;
}

void PlatformUnacquire(PLATFORM_INPUT_DEVICE which) {
  bool wasMouse = false;
  {
    std::lock_guard<std::mutex> guard(g_input.lock);
    DEVICE_STATE& device = Device(which);
    // Noted before the flag is cleared: relative mode ends only when an acquired mouse is
    // released, not for the keyboard.
    wasMouse = which == PLATFORM_INPUT_DEVICE::MOUSE && device.acquired;
    device.acquired = false;
    device.lost = false;
  }
  if (wasMouse && PlatformWindowExists()) SDL_SetRelativeMouseMode(SDL_FALSE);
}

PLATFORM_READ_RESULT PlatformReadKeyboard(uint8_t* states256) {
  std::lock_guard<std::mutex> guard(g_input.lock);
  PLATFORM_READ_RESULT result = ReadResult(g_input.keyboard);
  // The caller's 256 bytes are written only on OK and stay as they were otherwise.
  if (result == PLATFORM_READ_RESULT::OK) std::memcpy(states256, g_input.keys, sizeof(g_input.keys));
  return result;
}

PLATFORM_READ_RESULT PlatformReadMouse(PLATFORM_MOUSE_READING& reading) {
  std::lock_guard<std::mutex> guard(g_input.lock);
  PLATFORM_READ_RESULT result = ReadResult(g_input.mouse);
  if (result != PLATFORM_READ_RESULT::OK) return result;
  // A sum of 3,000,000,000 reads as 2,147,483,647; the excess is not carried over, since the sums
  // restart at 0 below.
  reading.dx = ClampToInt32(g_input.mouseDx);
  reading.dy = ClampToInt32(g_input.mouseDy);
  reading.left = g_input.left;
  reading.right = g_input.right;
  g_input.mouseDx = g_input.mouseDy = 0;
  return result;
}

bool PlatformHasFocus() {
  std::lock_guard<std::mutex> guard(g_input.lock);
  return g_input.focused;
}

void PlatformResetInput() {
  std::lock_guard<std::mutex> guard(g_input.lock);
  ClearHeldInput();
  g_input.focused = true;  // a newly shown window is in the foreground
  // Clears acquisition and any unreported loss, so both devices must be acquired again.
  g_input.keyboard = {};
  g_input.mouse = {};
}
