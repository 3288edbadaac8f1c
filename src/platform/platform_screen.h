#pragma once
// The screen: one persistent 8-bit buffer (kept between frames) and a 256-colour palette,
// converted to true colour and shown in the window on every frame. The buffer's pitch
// exceeds its width, as a video surface's may, so drawing code must honour it.
//
// Threads: drawing happens under the screen's lock. A frame drawn on the main thread is
// shown at once; a frame drawn on another thread (the network notice) is left pending and
// shown by the main thread at its next event pump or wait (platform_events.h). The lock
// may be taken again inside a draw (a draw routine may set the palette).
#include <cstdint>

// The locked buffer as handed to a draw routine; valid only during the draw.
struct PLATFORM_SCREEN_PIXELS {
  uint8_t* pixels;
  uint16_t width;
  uint16_t height;
  uint16_t pitch;  // bytes per row, larger than the width
};

using PLATFORM_DRAW_FUNCTION = void (*)(void* context, const PLATFORM_SCREEN_PIXELS& screen);

// (Re)creates the buffer, the palette (entry i grey i) and the window's texture for a
// screen of width x height; the window shows it scaled to fit. False when the window does
// not exist or the texture cannot be made (the screen then does not exist). Main thread.
bool PlatformScreenCreate(uint16_t width, uint16_t height);
void PlatformScreenDestroy();
bool PlatformScreenExists();

// One frame: takes the lock, lets `draw` fill the buffer, releases it and shows the frame
// (at once on the main thread, else pending). Nothing is drawn or shown while the screen is
// lost or does not exist; the result tells whether `draw` ran.
bool PlatformScreenPresent(PLATFORM_DRAW_FUNCTION draw, void* context);
// Replaces the 256 palette entries (768 bytes: red, green, blue). The new colours show with
// the next frame shown (a palette set from another thread makes the frame pending).
void PlatformScreenSetPalette(const uint8_t* rgb);
// Shows a pending frame; main thread (the event pump calls it).
void PlatformScreenShowPending();

// Lost state: the window's texture was lost (the renderer reset it) or a full-screen window
// lost the focus. While lost, frames are not drawn. Restore re-creates what was lost and
// clears the state; false when that fails (the screen stays lost).
bool PlatformScreenIsLost();
void PlatformScreenMarkLost();
bool PlatformScreenRestore();

// The colour last shown at (x, y) as 0xRRGGBB (0 outside the screen): what the window got
// from the last frame shown, for checks and diagnostics.
uint32_t PlatformScreenShownPixel(int x, int y);
