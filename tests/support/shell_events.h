#pragma once
// Input for tests that run the game's own loop under SDL's dummy drivers: SDL events put
// into the window's queue and handed, one by one, to the shell's window procedure, as the
// program's message pump does. Queue* only queues (the next pump hands the event on);
// Push, Key, MouseButton and MoveMouseTo queue and pump at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/platform_events.h"
#include "shell/shell.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"
#include "sys/sys_mouse.h"

namespace shell_test {

// Hands every waiting window event to the window procedure.
inline void PumpAll() {
  int exitCode = 0;
  for (int guard = 0; guard < 10000; ++guard) {
    PLATFORM_EVENT event = PlatformPumpEvent();
    if (event.kind == PLATFORM_EVENT_KIND::NONE) break;
    MainWindowProc(event, exitCode);
  }
}

inline void Queue(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void Push(SDL_Event event) {
  Queue(event);
  PumpAll();
}

inline SDL_Event KeyEvent(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  return event;
}

// The key goes down or up at the next pump (safe where pumping now would re-enter the loop).
inline void QueueKey(SDL_Scancode key, bool down) { Queue(KeyEvent(key, down)); }

inline void Key(SDL_Scancode key, bool down) { Push(KeyEvent(key, down)); }

inline void MouseButton(uint8_t button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  Push(event);
}

// The game's mouse; it exists while the systems run.
inline SYS_MOUSE& Mouse() { return *g_input->Mouse(); }

// Moves the game's pointer to (x, y) by relative motion, as the mouse reports it.
inline void MoveMouseTo(int32_t x, int32_t y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = x - Mouse().X();
  event.motion.yrel = y - Mouse().Y();
  Push(event);
}

}  // namespace shell_test
