// Test tool: waits for a top-level X window with the given name, checks its size, and
// asks it to close the way a window manager does (WM_DELETE_WINDOW).
// Usage: x_close_window <window name> <width> <height> <timeout seconds>
// Exit codes: 0 closed as asked, 2 no such window in time, 3 wrong size.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

Window FindByName(Display* display, Window window, const char* name) {
  char* windowName = nullptr;
  if (XFetchName(display, window, &windowName) && windowName) {
    bool match = std::strcmp(windowName, name) == 0;
    XFree(windowName);
    if (match) return window;
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) found = FindByName(display, children[i], name);
  if (children) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: x_close_window <name> <width> <height> <timeout>\n");
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_close_window: no X display\n");
    return 1;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[4]));
  Window window = 0;
  while (!(window = FindByName(display, DefaultRootWindow(display), argv[1]))) {
    if (std::chrono::steady_clock::now() > deadline) return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Let the program run its game for a moment before closing. The window may have been made
  // anew meanwhile (a renderer can need a window of another kind), so look it up again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  window = FindByName(display, DefaultRootWindow(display), argv[1]);
  if (!window) return 2;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  std::printf("window %s: %dx%d\n", argv[1], attributes.width, attributes.height);
  if (attributes.width != std::atoi(argv[2]) || attributes.height != std::atoi(argv[3])) return 3;

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
