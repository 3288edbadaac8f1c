#pragma once
// The figures of the result screens' statistics panel: the eight counters of the game
// that just ended, in their stored order, and its play time as hours and minutes.
#include <cstddef>
#include <cstdint>

// Game ticks are 100 ms: 36000 to the hour, 600 to the minute.
constexpr uint32_t TICKS_PER_HOUR = 36000;
constexpr uint32_t TICKS_PER_MINUTE = 600;
constexpr int STATISTICS_ROWS = 9;

// "HH:MM" (at least two digits each) of a tick count.
void FormatPlayTime(uint32_t ticks, char* text, size_t capacity);

struct STATISTICS_ROW {
  int32_t top;
  uint16_t label;  // text number in the menu text library
};
extern const STATISTICS_ROW STATISTICS_LAYOUT[STATISTICS_ROWS];
