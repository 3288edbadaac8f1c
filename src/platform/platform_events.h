#pragma once
// The window's message pump. Every pending platform event is taken one at a time; keyboard
// and mouse events are folded into the input state on the way (platform_input.h), window
// events are mapped to the few kinds the shell acts on. Main thread only, except the two
// Post functions, which any thread may call.
#include <cstdint>

enum class PLATFORM_EVENT_KIND : uint8_t {
  NONE,            // the queue is empty
  QUIT,            // end the program with `exitCode` (see `windowClosed`)
  ACTIVATE,        // the window was activated (`active` true) or deactivated
  APP_ACTIVATE,    // the application became active (`active` true) or inactive
  TRACK_FINISHED,  // the music player reached the natural end of its track
  OTHER,           // anything else (input already folded, exposures, ...)
};

struct PLATFORM_EVENT {
  PLATFORM_EVENT_KIND kind = PLATFORM_EVENT_KIND::NONE;
  int exitCode = 0;           // QUIT only
  bool windowClosed = false;  // QUIT only: the user closed the window (the window-destroy path)
                              // rather than a PlatformPostQuit
  bool active = false;        // ACTIVATE and APP_ACTIVATE only
};

// Takes one pending event, or returns kind NONE when none is waiting. Gaining the focus
// reports APP_ACTIVATE (true) and then ACTIVATE (true); losing it ACTIVATE (false) and then
// APP_ACTIVATE (false). A frame presented from another thread is shown on the way.
PLATFORM_EVENT PlatformPumpEvent();

// Queues a QUIT event with an exit code (the quit message of a finished shutdown).
void PlatformPostQuit(int exitCode);
// Queues a TRACK_FINISHED event; the music layer calls it when a track ends by itself.
void PlatformPostTrackFinished();

// For every wait on the main thread (lockstep waits, blocking handshakes): processes
// pending window events, folding input and keeping QUIT, activation and track events for
// the next PlatformPumpEvent, and shows a frame another thread has presented meanwhile.
void PlatformServiceWait();
