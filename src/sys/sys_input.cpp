/*
 * Owns the mouse and keyboard as a pair. Create releases any earlier pair first; without a window
 * it fails and leaves both null, and Poll then does nothing.
 */
#include "sys/sys_input.h"

#include "platform/platform_window.h"

int SYS_INPUT::Create(const RECT& bounds, const GFX_BOB* cursor) {
  Release();
  if (!PlatformWindowExists()) return 0;
  mouse_ = new SYS_MOUSE;
  mouse_->Init(cursor, bounds);
  keyboard_ = new SYS_KEYBOARD;
  keyboard_->Create();
  return 1;
}

void SYS_INPUT::Poll() {
  if (mouse_) mouse_->Poll();
  if (keyboard_) keyboard_->Poll();
}

void SYS_INPUT::Release() {
  delete mouse_;  // each device releases itself first
  mouse_ = nullptr;
  delete keyboard_;
  keyboard_ = nullptr;
}
