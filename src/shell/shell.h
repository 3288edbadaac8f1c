#pragma once
// The program's entry and outermost loop: window, devices, menu and game turns.

// Runs the whole program; returns the exit code.
int RunGame();
