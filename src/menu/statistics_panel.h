#pragma once
// The figures of the result screens' statistics panel: the eight counters of the game
// that just ended, in their stored order, and its play time as hours and minutes.
#include <cstddef>
#include <cstdint>

#include "session/game_time.h"

constexpr int STATISTICS_ROWS = 9;

// "HH:MM" (at least two digits each) of a tick count.
void FormatPlayTime(uint32_t ticks, char* text, size_t capacity);

struct STATISTICS_ROW {
  int32_t top;
  uint16_t label;  // text number in the menu text library
};
extern const STATISTICS_ROW STATISTICS_LAYOUT[STATISTICS_ROWS];
