#pragma once
// A checksum of the world's simulation state: the map tiles and resource areas, the unit and
// path pools and the random generator, the houses and the player statistics, the military
// groups with their counts and cursors, and the projectiles in flight, as their stored
// images. The bytes that only the presentation writes (the tiles' redraw marks, the unit's
// last drawn sprite) are left out, so two machines, two runs or a run and its reloaded
// copy agree on it exactly when their worlds agree.
#include <cstdint>

// 0 while no world exists.
uint64_t WorldChecksum();
