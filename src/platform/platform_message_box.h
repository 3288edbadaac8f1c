#pragma once
// A modal message box with one OK button, owned by the game's window when it exists. Under
// the dummy video driver (tests) and wherever no box can be shown, the caption and text go
// to the standard error stream instead, so nothing blocks. Main thread only.

void PlatformShowMessageBox(const char* caption, const char* text);
