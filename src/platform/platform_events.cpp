/*
 * Turns SDL events into the shell's own through one mutex-guarded queue. PlatformPumpEvent and
 * PlatformServiceWait both pass SDL events to Translate, which folds input, updates the screen
 * state or enqueues; the Post functions add to the same queue. The pump empties that queue before
 * it polls SDL again, so what a wait collected is delivered first and in order.
 */
#include "platform/platform_events.h"

#include <deque>
#include <mutex>

#include "platform/platform_input.h"
#include "platform/platform_internal.h"
#include "platform/platform_screen.h"
#include "platform/platform_window.h"

namespace {

// Events for the shell, in order: those posted by any thread and those kept from window
// events while a wait pumped them.
std::mutex g_queueLock;
std::deque<PLATFORM_EVENT> g_queue;

void Enqueue(const PLATFORM_EVENT& event) {
  std::lock_guard<std::mutex> guard(g_queueLock);
  g_queue.push_back(event);
}

bool Dequeue(PLATFORM_EVENT& event) {
  std::lock_guard<std::mutex> guard(g_queueLock);
  if (g_queue.empty()) return false;
  event = g_queue.front();
  g_queue.pop_front();
  return true;
}

PLATFORM_EVENT Activation(PLATFORM_EVENT_KIND kind, bool active) {
  PLATFORM_EVENT event;
  event.kind = kind;
  event.active = active;
  return event;
}

void OnFocus(bool focused) {
  // Done before anything is queued, so the input state already reflects the change when the shell
  // handles the activation.
  PlatformInputFocusChanged(focused);
  if (focused) {
    Enqueue(Activation(PLATFORM_EVENT_KIND::APP_ACTIVATE, true));
    Enqueue(Activation(PLATFORM_EVENT_KIND::ACTIVATE, true));
    return;
  }
  // A full-screen display loses its picture to whatever takes the screen over.
  if (PlatformWindowIsFullScreen()) PlatformScreenMarkLost();
  Enqueue(Activation(PLATFORM_EVENT_KIND::ACTIVATE, false));
  Enqueue(Activation(PLATFORM_EVENT_KIND::APP_ACTIVATE, false));
}

void OnWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      OnFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      OnFocus(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      PlatformScreenRepaint();
      break;
    default:
      break;
  }
}

// Acts on one platform event; what the shell must see goes to the queue.
void Translate(const SDL_Event& event) {
  if (PlatformFoldInputEvent(event)) return;
  switch (event.type) {
    case SDL_QUIT: {
      PLATFORM_EVENT quit;
      quit.kind = PLATFORM_EVENT_KIND::QUIT;
      quit.windowClosed = true;
      Enqueue(quit);
      break;
    }
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      PlatformScreenMarkLost();
      break;
    default:
      break;
  }
}

}  // namespace

PLATFORM_EVENT PlatformPumpEvent() {
  PLATFORM_EVENT event;
  // Runs ahead of the early returns, so a pending frame is shown even while queued events are
  // being handed out.
  PlatformScreenShowPending();
  if (Dequeue(event)) return event;
  if (!PlatformWindowExists()) return event;  // NONE
  SDL_Event sdlEvent;
  if (!SDL_PollEvent(&sdlEvent)) return event;  // NONE
  Translate(sdlEvent);
  // A focus change queues two events: the first leaves here, the second through the Dequeue at the
  // top of the next call.
  if (Dequeue(event)) return event;
  // An SDL event was consumed but left nothing for the shell. NONE would wrongly say that nothing
  // is waiting.
  event.kind = PLATFORM_EVENT_KIND::OTHER;
  return event;
}

void PlatformPostQuit(int exitCode) {
  PLATFORM_EVENT quit;
  quit.kind = PLATFORM_EVENT_KIND::QUIT;
  quit.exitCode = exitCode;
  Enqueue(quit);
}

void PlatformPostTrackFinished() {
  PLATFORM_EVENT finished;
  finished.kind = PLATFORM_EVENT_KIND::TRACK_FINISHED;
  Enqueue(finished);
}

void PlatformServiceWait() {
  if (PlatformWindowExists()) {
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent)) Translate(sdlEvent);
  }
  PlatformScreenShowPending();
}
