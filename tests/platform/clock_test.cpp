// The millisecond clock and the way tests drive it.
#include <gtest/gtest.h>

#include "platform/platform_clock.h"

namespace {

// Checks the clock against real sleeping and with FakeClock installed. With the fake, a tick count
// is g_fakeNow plus the sum of the advances. g_fakeNow outlives a test, so each test that installs
// FakeClock sets it first.
uint32_t g_fakeNow = 0;
uint32_t FakeClock() { return g_fakeNow; }

class ClockTest : public ::testing::Test {
 protected:
  // Runs after a failed test too, so no fake function or offset reaches the next one.
  void TearDown() override { PlatformResetClock(); }
};

TEST_F(ClockTest, RealClockAdvancesWithSleep) {
  uint32_t before = PlatformTicks();
  PlatformSleep(20);
  uint32_t elapsed = PlatformTicks() - before;
  EXPECT_GE(elapsed, 19u);
  EXPECT_LT(elapsed, 5000u);
}

TEST_F(ClockTest, InstalledFunctionAndOffsetDriveTime) {
  g_fakeNow = 1000;
  PlatformSetClockFunction(&FakeClock);
  EXPECT_EQ(PlatformTicks(), 1000u);
  g_fakeNow = 1100;
  EXPECT_EQ(PlatformTicks(), 1100u);
  PlatformAdvanceClock(50);
  PlatformAdvanceClock(25);
  EXPECT_EQ(PlatformTicks(), 1175u);
}

TEST_F(ClockTest, CountWrapsAt32Bits) {
  g_fakeNow = 0xFFFFFFF0u;
  PlatformSetClockFunction(&FakeClock);
  // 0xFFFFFFF0 + 0x20 is 0x100000010, whose low 32 bits are 0x10.
  PlatformAdvanceClock(0x20);
  EXPECT_EQ(PlatformTicks(), 0x10u);
}

TEST_F(ClockTest, ResetReturnsToTheRealClock) {
  g_fakeNow = 5;
  PlatformSetClockFunction(&FakeClock);
  PlatformAdvanceClock(1u << 31);
  PlatformResetClock();
  uint32_t a = PlatformTicks();
  PlatformSleep(2);
  uint32_t b = PlatformTicks();
  EXPECT_GE(b - a, 1u);
  EXPECT_LT(b - a, 5000u);  // neither frozen at the fake value nor offset
}

}  // namespace
