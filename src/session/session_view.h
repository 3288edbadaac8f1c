#pragma once
// The main view's place on the map as the session's rules see it: its top-left tile (kept
// in the session record, where SaveGame stores it) and its size of 15 x 15 tiles. Mission
// scripts centre it, alerts measure from its centre, the Space key jumps it to the last
// alert. The minimap takes the position over once it exists.
#include <cstdint>

constexpr int SESSION_VIEW_TILES = 15;

// Top-left tile := (x, y), kept on the map (0 while there is none).
void SetSessionViewPosition(int32_t x, int32_t y);
// Top-left tile so that (x, y) lies in the middle of the view.
void CentreSessionView(int32_t x, int32_t y);
int32_t SessionViewCentreX();
int32_t SessionViewCentreY();
