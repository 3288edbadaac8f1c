#pragma once
// Game time: one simulation tick is 100 ms, so an hour holds 36000 ticks and a minute 600.
// Shared by everything that shows a play time as hours and minutes.
#include <cstdint>

constexpr uint32_t TICKS_PER_HOUR = 36000;
constexpr uint32_t TICKS_PER_MINUTE = 600;
