#pragma once
// The groups of pictures of the GUI sprite pack "data\gfx\res\gui.rx" beyond the first
// cursors, each painted in its own file in the one style of the in-game interface: shapes
// in the sample palette's ranges with a dark outline, icons anchored at their centre (the
// widgets draw them at a button's middle), cursors anchored at their hot spot, backgrounds
// anchored at their top-left corner. Each function puts its pictures into the pack and
// returns false, with a message, when one fails.
#include <cstdint>

class GFX_BOB_LIST;

// The pack holds every number up to the last unit portrait.
constexpr int GUI_PACK_SLOTS = 555;

// Army, house-page and tool icons, the disabled sign, the marker, the slider knob, the
// formation figures, the unit-state marks, the tab icons and the message icons.
bool AddGuiButtonIcons(GFX_BOB_LIST& pack);
// Unit icons (140 + type), house icons (300 + type), ware icons (350 + ware) and the large
// unit portraits (520 + type).
bool AddGuiTypeIcons(GFX_BOB_LIST& pack);
// The button texture (401), the side panel (402), the screen (403), the message window (404)
// and its top edge (405).
bool AddGuiBackgrounds(GFX_BOB_LIST& pack);
// The command cursors over the map (449-459) and the direction cursors (510-518).
bool AddGuiCommandCursors(GFX_BOB_LIST& pack);
