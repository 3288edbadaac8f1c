#pragma once
// The DirectInput scan code of every platform (SDL, USB usage) scancode: the codes of the
// standard keyboard, extended keys (cursor block, right-hand modifiers, keypad Enter and
// slash, ...) at 0x80 + code. The game identifies keys by these codes everywhere.
#include <cstdint>

// The scan code for an SDL scancode, 0 for keys that have none.
uint8_t PlatformScanCode(int sdlScancode);
