/*
 * XORs the buffer in place; a second call restores it.
 */
#include "session/mission_scramble.h"

void ScrambleMission(uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes[i] ^= MISSION_SCRAMBLE_KEY;
}
