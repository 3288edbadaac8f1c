#pragma once
// The millisecond clock (unsigned 32-bit: the platform's 64-bit count truncated, wrapping
// after about 49 days) and Sleep. Tests drive time by installing their own clock function
// or by adding an offset to the clock. Any thread.
#include <cstdint>

using PLATFORM_CLOCK_FUNCTION = uint32_t (*)();

// Milliseconds: the installed clock function's value (or the platform's count) plus the
// offset.
uint32_t PlatformTicks();
void PlatformSleep(uint32_t milliseconds);

// Replaces the platform's count by `function`; null restores it.
void PlatformSetClockFunction(PLATFORM_CLOCK_FUNCTION function);
// Adds `milliseconds` to every later reading (may be called again; the offsets add up).
void PlatformAdvanceClock(uint32_t milliseconds);
// Removes the installed function and the offset.
void PlatformResetClock();
