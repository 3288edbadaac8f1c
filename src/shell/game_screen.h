#pragma once
// The game screen of a running session: the in-game desktop with the mouse command mode,
// the minimap and map view elements, the Space key and the scroll zones of the screen
// edges. Built when a game is entered, torn down before the session ends.
#include <cstdint>

class G_MAP;
class G_MAPOVERVIEW;

// The in-game desktop and the command mode, before the world is filled.
void CreateGameDesktop();
// The root elements of the game screen. Between the Space key and the edge zones the map's
// light is computed and the minimap and terrain view start over.
void BuildGameScreen();
// After the world was filled: the minimap element fits the map, the icons show the stored
// messages, the command mode starts with no mode.
void PlaceGameScreen();
// Deletes the desktop (with everything on it) and the command mode.
void DestroyGameScreen();

extern G_MAP* g_mapElement;
extern G_MAPOVERVIEW* g_minimapElement;
