#include "sys/sys_clock.h"

#include <chrono>
#include <thread>

namespace {

uint32_t RealTickCount() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  // Offset so the count never starts at 0, like a system that has been up for a while.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1000u;
}

TickSource g_tickSource = nullptr;

}  // namespace

uint32_t GetTickCount() { return g_tickSource ? g_tickSource() : RealTickCount(); }

void Sleep(uint32_t milliseconds) {
  if (g_tickSource) return;  // an injected clock moves only when the test moves it
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetTickSource(TickSource source) { g_tickSource = source; }
