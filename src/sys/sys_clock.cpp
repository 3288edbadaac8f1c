/*
 * Forwards time, sleep and source changes to the platform clock; no state lives here.
 */
#include "sys/sys_clock.h"

#include "platform/platform_clock.h"

uint32_t GetTickCount() { return PlatformTicks(); }

void Sleep(uint32_t milliseconds) { PlatformSleep(milliseconds); }

void SetTickSource(TickSource source) { PlatformSetClockFunction(source); }
