#pragma once
// One main-menu turn: the menu desktop is created with the entry code, runs until it
// reports its end, and leaves a result kind and parameter.
#include <cstdint>

#include "shell/shell.h"

// Runs a menu turn. True when a quit message ended the program meanwhile (exit code in
// `exitCode`); otherwise `result` holds the menu's choice.
bool RunMenuTurn(uint8_t entryCode, MENU_RESULT& result, int& exitCode);
