#pragma once
// SYS_INPUT: the input system, owner of the mouse and the keyboard. The shell creates it
// after the display (the window must exist) with the screen bounds and no cursor picture,
// sets the mouse speed, and polls it once per frame; the window procedure re-acquires both
// devices on activation.
#include "sys/rect.h"
#include "sys/sys_keyboard.h"
#include "sys/sys_mouse.h"

class GFX_BOB;

class SYS_INPUT {
 public:
  SYS_INPUT() = default;
  ~SYS_INPUT() { Release(); }
  SYS_INPUT(const SYS_INPUT&) = delete;
  SYS_INPUT& operator=(const SYS_INPUT&) = delete;

  // Creates both devices; without a window there is no input and nothing is created.
  // 1 when the devices exist.
  int Create(const RECT& bounds, const GFX_BOB* cursor);
  // The mouse's poll, then the keyboard's.
  void Poll();
  // Deletes both devices (each released first).
  void Release();

  // Null while the input system has no devices.
  SYS_MOUSE* Mouse() const { return mouse_; }
  SYS_KEYBOARD* Keyboard() const { return keyboard_; }

 private:
  SYS_MOUSE* mouse_ = nullptr;
  SYS_KEYBOARD* keyboard_ = nullptr;
};
