#pragma once
// A modal message box with one OK button, owned by the game's window when it exists. The
// caption and text always go to the standard error stream as "caption: text"; under the
// dummy video driver (tests) no box is shown, so nothing blocks. Main thread only.

void PlatformShowMessageBox(const char* caption, const char* text);
