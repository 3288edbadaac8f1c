#pragma once
// The keyboard layout of the text-entry window: the 48 character keys it binds, each with
// its scan code and the character it types plain, with Shift and with Alt.
#include <cstdint>

struct INPUT_KEY_ROW {
  uint8_t scanCode;
  char plain;
  char shift;
  char alt;
};

constexpr int INPUT_KEY_COUNT = 48;
extern const INPUT_KEY_ROW kInputKeyLayout[INPUT_KEY_COUNT];
