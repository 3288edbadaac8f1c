/*
 * Builds a 32-bit millisecond count from a replaceable base and an added offset, both atomics so
 * that any thread may read or change them.
 */
#include "platform/platform_clock.h"

#include <SDL.h>

#include <atomic>

namespace {

std::atomic<PLATFORM_CLOCK_FUNCTION> g_clockFunction{nullptr};
std::atomic<uint32_t> g_clockOffset{0};

}  // namespace

uint32_t PlatformTicks() {
  PLATFORM_CLOCK_FUNCTION function = g_clockFunction.load();
  // An installed function replaces only the base; the offset still applies.
  uint32_t base = function ? function() : static_cast<uint32_t>(SDL_GetTicks64());
  return base + g_clockOffset.load();  // wraps like the 32-bit count it stands for
}

void PlatformSleep(uint32_t milliseconds) { SDL_Delay(milliseconds); }

void PlatformSetClockFunction(PLATFORM_CLOCK_FUNCTION function) { g_clockFunction = function; }

void PlatformAdvanceClock(uint32_t milliseconds) { g_clockOffset += milliseconds; }

void PlatformResetClock() {
  g_clockFunction = nullptr;
  g_clockOffset = 0;
}
