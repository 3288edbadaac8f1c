#pragma once
// The twenty reserved colours of an 8-bit desktop: entries 0-9 and 246-255 of a palette
// that shares the screen with the system. The menu copies them into its palette on the
// screens that use the system's colours (the lobby's colour squares rely on them), and the
// sample data's remap tables are computed against them.
#include <cstdint>

struct SYSTEM_COLOUR {
  uint8_t r, g, b;
};

constexpr int SYSTEM_COLOURS_LOW = 10;        // entries 0-9
constexpr int SYSTEM_COLOURS_HIGH_FIRST = 246;  // entries 246-255

constexpr SYSTEM_COLOUR SYSTEM_PALETTE_LOW[SYSTEM_COLOURS_LOW] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
};
constexpr SYSTEM_COLOUR SYSTEM_PALETTE_HIGH[256 - SYSTEM_COLOURS_HIGH_FIRST] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
};

// True for the entries the system owns.
constexpr bool IsSystemColour(int index) { return index < SYSTEM_COLOURS_LOW || index >= SYSTEM_COLOURS_HIGH_FIRST; }

// The six player colours the menu puts into entries 220-225.
constexpr int MENU_PLAYER_COLOUR_FIRST = 220;
constexpr SYSTEM_COLOUR MENU_PLAYER_COLOURS[6] = {
    {250, 47, 47}, {32, 32, 250}, {35, 250, 35}, {250, 22, 250}, {250, 250, 22}, {0, 0, 0},
};
