#pragma once
// The system tick count in milliseconds (unsigned 32-bit, wraps after about 49 days) and
// Sleep. Everything that times the game reads this clock, so tests can replace its source
// and drive time by hand.
#include <cstdint>

using TickSource = uint32_t (*)();

uint32_t GetTickCount();
void Sleep(uint32_t milliseconds);
// Replaces the clock's source; null restores the real clock.
void SetTickSource(TickSource source);

// Wrap-safe comparison of two tick counts: true when `a` is at or after `b`, assuming the
// two lie less than half the counter's range apart.
inline bool TickAtOrAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }
inline bool TickAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }
