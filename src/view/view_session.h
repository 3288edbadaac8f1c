#pragma once
// The main view's part of a running session: the map object renderer and the minimap are
// made with the session's resources, placed once the mission has filled the world, drawn
// by the game's draw callback in its order (the minimap row, then, after the desktop's
// panels, the terrain with the map objects over it) and released with the session.
struct GFX_SURFACE;

// The object renderer (with its sprite packs; the house pack is installed for the world's
// build-up pictures) and the minimap. Called by the session start after the world exists.
void CreateViewResources();
// After the world was filled (mission script or savegame): the minimap fits the map, its
// picture is drawn whole, and the 15 x 15 view goes to the session's view position (a
// loaded game's), or is centred on the local player's first store when asked and there
// is one.
void PlaceMainView(bool onFirstStore);
// Deletes both and uninstalls the house pack.
void ReleaseViewResources();
// One row of the minimap when the frame marked it (the mark is cleared). True when drawn.
bool DrawMinimapRow(GFX_SURFACE* surface);
// The terrain, and the map objects over it when the terrain was put on the screen. The
// desktop redraw mark is the terrain's redraw counter: it forces one blit. True when the
// map was drawn.
bool DrawMapView(GFX_SURFACE* surface);
