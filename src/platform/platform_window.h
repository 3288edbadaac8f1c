#pragma once
// The game's one window: "Ostravelinquadorame", either the desktop's full screen, showing the
// 800 x 600 picture scaled to fit with its aspect kept (black bars fill the rest) and mouse
// motion scaled back to the picture's pixels, or a plain 800 x 600 window at the origin.
// Creating it starts the platform's video and event services; destroying it ends them. The
// system's own mouse pointer is hidden over the window: the game draws its own. Main thread
// only; the thread that creates the window is the main thread from then on.
#include <cstdint>

// Creates and shows the window; true on success. A second call while the window exists
// does nothing and returns true.
bool PlatformCreateWindow(bool fullScreen);
// Destroys the window and everything made for it (screen buffer, renderer); safe to call
// when there is none.
void PlatformDestroyWindow();
bool PlatformWindowExists();
bool PlatformWindowIsFullScreen();
// The platform's id of the window (0 while there is none): events aimed at the window carry
// it, as the tests' injected ones do.
uint32_t PlatformWindowId();
// True on the thread that created the window (or on any thread while there is none).
bool PlatformOnMainThread();
