/*
 * Generates numbers by XORing two 16-bit words and rotating through a carry bit; saving the whole
 * object lets a loaded game continue the sequence.
 */
#include "world/game_random.h"

#include "sys/sys_file.h"

GAME_RANDOM::GAME_RANDOM(uint16_t s)
    : lastResult(0), seed(s), state(0), secondState(s), temp(0), carryWord(0xFEDC) {}

uint16_t GAME_RANDOM::Step() {
  uint16_t out = state;
  temp = out;
  uint16_t t = static_cast<uint16_t>(state ^ secondState);
  // Rotate (carry, t) right by one through the carry bit.
  uint16_t oldCarry = carryWord & 0x8000u;
  // Seed 666: the first call returns 0 and leaves 333 | 0x8000 = 33101, the second result.
  state = static_cast<uint16_t>((t >> 1) | oldCarry);
  carryWord = static_cast<uint16_t>((carryWord & 0x7FFFu) | ((t & 1u) << 15));
  secondState = out;
  return out;
}

uint16_t GAME_RANDOM::Next(uint16_t n) {
  uint16_t r = Step();
  // Zero n yields 0, yet the state has advanced.
  lastResult = static_cast<uint16_t>(n ? r % n : 0);
  return lastResult;
}

int GAME_RANDOM::Save(SYS_FILE& file) const { return file.Write(this, sizeof(GAME_RANDOM)); }

int GAME_RANDOM::Load(SYS_FILE& file) {
  GAME_RANDOM loaded;
  if (!file.Read(&loaded, sizeof loaded)) return 0;
  *this = loaded;
  return 1;
}
