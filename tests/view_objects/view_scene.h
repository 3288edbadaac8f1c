#pragma once
// VIEW_SCENE: the test town of the sample data drawn as the game draws its main view: the
// graphics tables, the terrain renderer and the map object renderer over an 800 x 600
// screen buffer. The house pack is installed before the town is built, so the houses
// under construction get their real build-up pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_surface.h"
#include "sim_world.h"
#include "view/gfx_tables.h"
#include "view/object_renderer.h"
#include "view/terrain_renderer.h"

constexpr int SCENE_WIDTH = 800;
constexpr int SCENE_HEIGHT = 600;
constexpr uint8_t SCENE_BACKGROUND = 3;

class VIEW_SCENE {
 public:
  VIEW_SCENE();
  ~VIEW_SCENE();

  // The test town (or the planned town, whose builders raise a house); false with a reason.
  bool StartTown(bool planned, std::string& error);
  void RunTicks(int ticks);
  // The view's top-left tile centred on the own player's first storehouse.
  void CentreOnStore(int32_t& col, int32_t& row) const;
  // Clears the screen to the background, then draws the terrain (when asked) and the
  // objects of the view at (col, row) at the session's tick.
  void Draw(int32_t col, int32_t row, bool withTerrain);
  // The screen as a PCX file with the game palette.
  void WritePcx(const std::string& path) const;
  // The screen's PCX encoding (what WritePcx writes).
  std::vector<uint8_t> EncodePcx() const;

  GFX_SURFACE& Screen() { return surface_; }
  GFX_MAP_RENDERER& Objects() { return objects_; }
  SIM_WORLD& Sim() { return sim_; }

 private:
  SIM_WORLD sim_;
  GFX_BOB_LIST housePack_;
  GFX_TABLES tables_;
  GFX_TERRAIN_RENDERER terrain_;
  GFX_MAP_RENDERER objects_;
  std::vector<uint8_t> pixels_;
  GFX_SURFACE surface_;
};
