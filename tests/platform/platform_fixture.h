#pragma once
// A test fixture with the game window open (SDL's dummy video driver under CTest), and the
// helpers that feed it input the way the system does: events pushed into the window's
// event queue and pumped by the platform's message pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform_clock.h"
#include "platform/platform_events.h"
#include "platform/platform_window.h"

class PlatformWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlatformCreateWindow(fullScreen_));
    PumpAll();
  }
  void TearDown() override {
    PumpAll();
    PlatformDestroyWindow();
    PlatformResetClock();
  }

  // Pumps until the queue is empty; returns the last event that was not OTHER.
  static PLATFORM_EVENT PumpAll() {
    PLATFORM_EVENT last;
    for (int guard = 0; guard < 10000; ++guard) {
      PLATFORM_EVENT event = PlatformPumpEvent();
      if (event.kind == PLATFORM_EVENT_KIND::NONE) break;
      if (event.kind != PLATFORM_EVENT_KIND::OTHER) last = event;
    }
    return last;
  }

  static void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static void PushKey(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    Push(event);
  }
  static void PushMotion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
  }
  static void PushButton(uint8_t button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
  }
  static void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    Push(event);
  }
  static void PushType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    Push(event);
  }

  bool fullScreen_ = false;
};
