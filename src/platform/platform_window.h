#pragma once
// The game's one window: "Ostravelinquadorame", 800 x 600 at the screen's origin, a normal
// window by default or the desktop's full screen with the picture scaled from a logical
// 800 x 600. Creating it starts the platform's video and event services; destroying it ends
// them. The system's own mouse pointer is hidden over the window: the game draws its own.
// Main thread only; the thread that creates the window is the main thread from then on.

// Creates and shows the window; true on success. A second call while the window exists
// does nothing and returns true.
bool PlatformCreateWindow(bool fullScreen);
// Destroys the window and everything made for it (screen buffer, renderer); safe to call
// when there is none.
void PlatformDestroyWindow();
bool PlatformWindowExists();
bool PlatformWindowIsFullScreen();
// True on the thread that created the window (or on any thread while there is none).
bool PlatformOnMainThread();
