#pragma once
// The main view's part of a running session: the map object renderer and the minimap are
// made with the session's resources, placed once the mission has filled the world, drawn
// by the game's draw callback and released with the session. Until the in-game desktop
// exists, the frame draws the map view at its desktop place (200, 0) with the minimap in
// its corner.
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
// The minimap when the frame marks it, the terrain, and the map objects over the terrain
// when it was drawn. True when anything was drawn.
bool DrawMainView(GFX_SURFACE* surface);
