// The network notice as the worker shows it: it draws into the screen buffer and reads the
// keys from its own thread, while the main thread, which alone talks to the window, pumps
// the events and shows the worker's frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "net/network_notice.h"
#include "platform/platform_clock.h"
#include "platform/platform_events.h"
#include "platform/platform_screen.h"
#include "platform/platform_window.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"

namespace {

using namespace std::chrono_literals;

class NetworkNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlatformCreateWindow(false));
    Service();
    display_ = new SYS_DISPLAY();
    ASSERT_EQ(display_->Init(RECT{0, 0, 800, 600}, 0), 1);
    input_ = new SYS_INPUT();
    ASSERT_EQ(input_->Create(RECT{0, 0, 800, 600}, nullptr), 1);
    g_display = display_;
    g_input = input_;
  }
  void TearDown() override {
    stop_ = true;  // a notice still shown ends
    for (std::thread& worker : workers_) {
      while (worker.joinable()) {
        Service();
        worker.join();
      }
    }
    g_display = nullptr;
    g_input = nullptr;
    delete input_;
    delete display_;
    Service();
    PlatformDestroyWindow();
    PlatformResetClock();
  }

  // What the main thread does while the worker shows the notice.
  static void Service() {
    PlatformServiceWait();
    while (PlatformPumpEvent().kind != PLATFORM_EVENT_KIND::NONE) {
    }
  }
  static void Key(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  // Services the window until the notice's answer is there (or a generous limit passes).
  static bool ServiceUntil(std::future<bool>& answer, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (answer.wait_for(1ms) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() > end) return false;
      Service();
    }
    return true;
  }
  // The box's colour (palette entry 1 of the start palette, grey 1) reached the window.
  static bool BoxShown() { return PlatformScreenShownPixel(300, 300) == 0x010101; }

  // Shows the notice on a worker thread of the test; its answer comes through the future.
  std::future<bool> StartNotice(int reason, const char* text) {
    std::packaged_task<bool()> task([this, reason, text] { return ShowNetworkNotice(reason, text, stop_); });
    std::future<bool> answer = task.get_future();
    workers_.emplace_back(std::move(task));
    return answer;
  }
  // A key goes down, then, once the worker has read it, up again.
  static void Press(SDL_Scancode scancode) {
    Key(scancode, true);
    ServiceFor(100ms);
    Key(scancode, false);
  }
  static void ServiceFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      Service();
      std::this_thread::sleep_for(1ms);
    }
  }

  SYS_DISPLAY* display_ = nullptr;
  SYS_INPUT* input_ = nullptr;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};

TEST_F(NetworkNoticeTest, SpaceWaitsOnAndTheMainThreadShowsTheWorkersFrames) {
  ASSERT_NE(PlatformScreenShownPixel(300, 300), 0x010101u);
  std::future<bool> answer = StartNotice(2, "No answer");
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (!BoxShown() && std::chrono::steady_clock::now() < end) Service();
  EXPECT_TRUE(BoxShown()) << "the worker's frame is shown by the main thread";
  Press(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(ServiceUntil(answer));
  EXPECT_TRUE(answer.get());
}

TEST_F(NetworkNoticeTest, F1GivesUpOnlyInTheNoProgressNotice) {
  std::future<bool> left = StartNotice(0, "Bert has left.");
  Key(SDL_SCANCODE_F1, true);
  EXPECT_FALSE(ServiceUntil(left, 300ms)) << "a player-left notice ends with Space only";
  Key(SDL_SCANCODE_F1, false);
  stop_ = true;  // the worker is told to stop: the notice ends
  ASSERT_TRUE(ServiceUntil(left));
  EXPECT_TRUE(left.get());

  stop_ = false;
  std::future<bool> lag = StartNotice(2, "No answer");
  Key(SDL_SCANCODE_F1, true);
  ASSERT_TRUE(ServiceUntil(lag));
  EXPECT_FALSE(lag.get()) << "F1 gives up";
  Key(SDL_SCANCODE_F1, false);
}

TEST(NetworkNoticeHeadless, WithoutDisplayOrKeyboardItReturnsAtOnce) {
  std::atomic<bool> stop{false};
  EXPECT_TRUE(ShowNetworkNotice(2, "No answer", stop));
}

}  // namespace
