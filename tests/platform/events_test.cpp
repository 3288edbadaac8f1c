// The message pump: which window events reach the shell, in which order, and how waits keep
// them for later.
#include <thread>
#include <vector>

#include "platform/platform_input.h"
#include "platform_fixture.h"

namespace {

using Kind = PLATFORM_EVENT_KIND;

// Pumps until NONE and returns the events in the order they came, leaving out OTHER, the kind that
// folded input gives. The bound of 1000 ends the loop if the pump never runs dry.
std::vector<PLATFORM_EVENT> PumpSignificant() {
  std::vector<PLATFORM_EVENT> events;
  for (int guard = 0; guard < 1000; ++guard) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind == Kind::NONE) break;
    if (event.kind != Kind::OTHER) events.push_back(event);
  }
  return events;
}

class EventPumpTest : public PlatformWindowTest {};

TEST_F(EventPumpTest, ClosingTheWindowQuitsWithCodeZero) {
  PushType(SDL_QUIT);
  std::vector<PLATFORM_EVENT> events = PumpSignificant();
  // An ASSERT, since events[0] must not be read from an empty list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::QUIT);
  EXPECT_TRUE(events[0].windowClosed);
  EXPECT_EQ(events[0].exitCode, 0);
}

TEST_F(EventPumpTest, PostedQuitCarriesItsExitCode) {
  PlatformPostQuit(7);
  PLATFORM_EVENT event = PlatformPumpEvent();
  EXPECT_EQ(event.kind, Kind::QUIT);
  // Tells a posted quit from one that came from closing the window.
  EXPECT_FALSE(event.windowClosed);
  EXPECT_EQ(event.exitCode, 7);
  EXPECT_EQ(PlatformPumpEvent().kind, Kind::NONE);
}

TEST_F(EventPumpTest, FocusChangesReportApplicationAndWindowActivation) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  std::vector<PLATFORM_EVENT> events = PumpSignificant();
  // One focus change gives two events. The loss reports ACTIVATE before APP_ACTIVATE and the gain
  // the other way round, so the application events sit inside.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, Kind::ACTIVATE);
  EXPECT_FALSE(events[0].active);
  EXPECT_EQ(events[1].kind, Kind::APP_ACTIVATE);
  EXPECT_FALSE(events[1].active);
  EXPECT_EQ(events[2].kind, Kind::APP_ACTIVATE);
  EXPECT_TRUE(events[2].active);
  EXPECT_EQ(events[3].kind, Kind::ACTIVATE);
  EXPECT_TRUE(events[3].active);
}

TEST_F(EventPumpTest, TrackFinishedIsReportedOnceFromAnyThread) {
  std::thread music([] { PlatformPostTrackFinished(); });
  // Joined before pumping, so the event is already posted and this thread's pump must deliver it.
  music.join();
  std::vector<PLATFORM_EVENT> events = PumpSignificant();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::TRACK_FINISHED);
}

TEST_F(EventPumpTest, InputEventsAreFoldedAndNotReported) {
  PlatformAcquire(PLATFORM_INPUT_DEVICE::KEYBOARD);
  PushKey(SDL_SCANCODE_SPACE, true);
  // The key is used up by this call, which returns OTHER and not NONE, so a loop that stops at
  // NONE goes on.
  EXPECT_EQ(PlatformPumpEvent().kind, Kind::OTHER);
  EXPECT_EQ(PlatformPumpEvent().kind, Kind::NONE);
  uint8_t keys[256];
  ASSERT_EQ(PlatformReadKeyboard(keys), PLATFORM_READ_RESULT::OK);
  EXPECT_EQ(keys[0x39], 0x80);
}

TEST_F(EventPumpTest, WaitFoldsInputAndKeepsQuitForThePump) {
  PlatformAcquire(PLATFORM_INPUT_DEVICE::KEYBOARD);
  PushKey(SDL_SCANCODE_F1, true);
  PushType(SDL_QUIT);
  // Takes both events without returning either: F1 goes into the key states, while the quit is
  // held back for the next pump, still marked as a closed window.
  PlatformServiceWait();
  uint8_t keys[256];
  ASSERT_EQ(PlatformReadKeyboard(keys), PLATFORM_READ_RESULT::OK);
  EXPECT_EQ(keys[0x3B], 0x80);  // the worker's notice sees F1 while the main thread waits
  PLATFORM_EVENT event = PlatformPumpEvent();
  EXPECT_EQ(event.kind, Kind::QUIT);
  EXPECT_TRUE(event.windowClosed);
}

TEST(EventPumpWithoutWindow, ReportsNothingButPostedEvents) {
  EXPECT_EQ(PlatformPumpEvent().kind, Kind::NONE);
  PlatformPostQuit(1);
  EXPECT_EQ(PlatformPumpEvent().exitCode, 1);
  // The posted quit was handed out once and is gone.
  EXPECT_EQ(PlatformPumpEvent().kind, Kind::NONE);
}

}  // namespace
