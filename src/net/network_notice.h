#pragma once
// The modal network notice of a running game: a small box over the map with "Network game"
// and the reason (a player left, no answer from the others), shown by the network worker
// until the player presses Space, or gives up with F1 where that is offered.
//
// Threads: the worker only draws into the 8-bit screen buffer (the main thread, which waits
// meanwhile, shows the frames) and reads the keyboard state the main thread's event pump
// folds; it never calls the window system itself.
#include <atomic>
#include <string>

struct GFX_SURFACE;

// Shows the notice (reason 0 a player left, 1 trouble, 2 no progress) with `text` until it
// is answered; false when the player gave up (F1, reason 2 only). Returns true at once
// without a display or keyboard, and soon after `stop` is set.
bool ShowNetworkNotice(int reason, const std::string& text, const std::atomic<bool>& stop);

// Draws the notice box with the current notice text.
void NoticeRenderCallback(GFX_SURFACE* surface);
