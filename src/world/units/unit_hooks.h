#pragma once
// UNIT_HOOKS: the few places where a caller may put its own answer in place of the unit
// code's: the statistics counted from outside the unit pool and the free-tile search of
// evicted units. Houses, delivery jobs, stores, military groups, fighting, projectiles, the
// terrain editor, the map searches and the statistics are called directly (g_houses,
// g_jobs, g_stocks, g_groups, g_missiles, g_terrainEditor, g_stats), and what leaves the
// world (session, sounds, messages) goes through WORLD_EVENTS.
//
// The default bodies (unit_hooks.cpp) do the ordinary work. g_unitHooks is never null: it
// points at the defaults unless a test installs its own subclass.
#include <cstdint>

class UNIT_HOOKS {
 public:
  virtual ~UNIT_HOOKS() = default;

  // --- Player statistics, for callers outside the unit pool that still count through
  // here; the defaults count in g_stats, as the unit pool itself does directly.
  virtual void OnUnitCreated(uint8_t owner, uint8_t type);
  virtual void OnUnitLost(uint8_t owner, uint8_t type);

  // --- Map searches: the first tile of search `kind` around (x, y) for `player`. The
  // default runs the resource-tile search.
  virtual bool FindFreeTile(uint8_t kind, uint8_t x, uint8_t y, uint8_t player, uint8_t& foundX,
                            uint8_t& foundY);
};

extern UNIT_HOOKS* g_unitHooks;
// The default hooks, for restoring them after a replacement.
UNIT_HOOKS* DefaultUnitHooks();
