#pragma once
// GFX_MAP_RENDERER: draws everything that stands on the terrain of the main view, over the
// terrain image the terrain renderer has just put on the screen: plan markings and field
// fences, map elements (trees, stones, crops and vines), houses (sites with their delivered
// wares, finished houses with ware pictures, breeding piles, guests, animations and
// damage), units stepping between tiles with their carried wares and banners,
// projectiles, and the placement preview of the build tools.
//
// Objects are drawn row by row from the top of the view down, so nearer objects cover
// farther ones. Only tiles the local player has explored show their objects; projectiles
// and the preview show everywhere. The only world byte it writes is UNIT::lastSprite (the
// body picture last drawn, which the world checksum leaves out). Main thread only.
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "sys/rect.h"

class GFX_BOB;
class GFX_BOB_LIST;
struct ANIMATION;
struct HOUSE;
struct UNIT;

// Sprite packs of the map objects.
constexpr const char* TREE_PACK_FILE = "data\\gfx\\res\\trees.rx";
constexpr const char* UNIT_PACK_FILE = "data\\gfx\\res\\units.rx";
constexpr const char* HOUSE_PACK_FILE = "data\\gfx\\res\\houses.rx";

constexpr int VIEW_TILE_PIXELS = 40;
constexpr int PLAYER_REMAPS = 8;

// GUI sprites of the object layer.
constexpr uint16_t GUI_PLAN_EDGE_ACROSS = 103;   // + plan kind: sheared along a tile edge
constexpr uint16_t GUI_PLAN_EDGE_DOWN = 115;     // + plan kind: down a tile edge
constexpr uint16_t GUI_PLAN_MARKER = 250;        // + plan marker (house type of a site)
constexpr uint16_t GUI_FENCE_ACROSS = 459;       // + field kind
constexpr uint16_t GUI_FENCE_DOWN = 463;         // + field kind
constexpr uint16_t GUI_OUTLINE_ACROSS = 476;
constexpr uint16_t GUI_OUTLINE_DOWN = 477;
constexpr uint16_t GUI_VERDICT_BLOCKED = 478;    // 478-481: the four verdict markers
// Units pack: the timed-action icons above a unit, 8 frames per action code.
constexpr uint16_t UNIT_ACTION_ICONS = 6250;
// Houses pack: piles of delivered construction wares, six sizes each.
constexpr uint16_t HOUSE_PILE_SPRITES[2] = {259, 266};
constexpr int HOUSE_PILE_SIZES = 6;

// What the build tools of the mouse command mode want previewed at the hovered tile.
struct PLACEMENT_PREVIEW {
  uint8_t mode = 0;        // 1: build mode; anything else shows nothing
  uint8_t buildKind = 0;   // plan kind of the tool; 2 a house
  uint8_t houseType = 0;   // for build kind 2
  int32_t tileX = -1;      // the hovered tile, -1 none
  int32_t tileY = -1;
};

class GFX_MAP_RENDERER {
 public:
  GFX_MAP_RENDERER() = default;
  ~GFX_MAP_RENDERER() { Free(); }
  GFX_MAP_RENDERER(const GFX_MAP_RENDERER&) = delete;
  GFX_MAP_RENDERER& operator=(const GFX_MAP_RENDERER&) = delete;

  // Clear, then the rectangle (left, top in pixels; right - left, bottom - top in tiles)
  // and the three packs (unless told not to, for a caller that hands its own to UsePacks).
  // A pack that is missing or malformed stays empty: its objects are then not drawn. 1
  // when all three loaded.
  int Create(const RECT& view, bool loadPacks = true);
  // Uses the given packs instead of loading them (tests, benchmarks); the renderer does not
  // own them.
  void UsePacks(const GFX_BOB_LIST* trees, const GFX_BOB_LIST* units, const GFX_BOB_LIST* houses);
  void Free();
  void Clear();
  // While the message window is open the view is cut to `height` rows of pixels.
  void SetFixedHeight(bool on, int32_t height);

  // The whole object layer for the view whose top-left tile is (col, row).
  void Draw(GFX_SURFACE* screen, int32_t col, int32_t row);

  // The steps of Draw, public for the tests; they draw into the clip surface of the
  // current Draw (or of BeginFrame).
  void DrawUnit(int32_t x, int32_t y, uint16_t unit);
  void DrawHouse(int32_t x, int32_t y, int16_t house);
  void DrawMissiles(int32_t col, int32_t row);
  void DrawHouseGhost(uint8_t type, int32_t col, int32_t row);
  void DrawPlacementMarker(int32_t col, int32_t row, bool ok);
  void DrawElementUpperPair(int32_t tileX, int32_t tileY, int32_t x, int32_t y);
  void DrawElementLowerPair(int32_t tileX, int32_t tileY, int32_t x, int32_t y);

  // Builds the clip surface of a frame from the screen and copies the session values
  // (local player, selected group, tick); Draw calls it first.
  void BeginFrame(GFX_SURFACE* screen);

  // Set by the session after Create: the eight player remaps and their two shifted
  // variants (null entries draw without remap).
  const uint8_t* playerRemaps[PLAYER_REMAPS] = {};
  const uint8_t* shiftedRemaps[PLAYER_REMAPS][2] = {};
  // Copied at every Draw: the group of the soldier shown on a unit page (-1 none).
  int16_t selectedGroup = -1;
  PLACEMENT_PREVIEW preview;
  // Called for every unit drawn (tests count them); null normally.
  void (*unitDrawnHook)(uint16_t unit) = nullptr;

  const RECT& View() const { return view_; }
  const GFX_BOB_LIST* HousePack() const { return houses_; }
  const GFX_BOB_LIST* UnitPack() const { return units_; }
  int32_t ViewColumns() const { return viewColumns_; }
  int32_t ViewRows() const { return viewRows_; }
  uint8_t LocalPlayer() const { return localPlayer_; }
  uint32_t Tick() const { return tick_; }
  // Session values for a frame drawn without a session (tests, benchmarks).
  void SetFrameValues(uint8_t localPlayer, uint32_t tick) {
    fixedFrameValues_ = true;
    localPlayer_ = localPlayer;
    tick_ = tick;
  }

 private:
  // Margins and the drawn block of one frame.
  struct BLOCK {
    int32_t firstCol, firstRow;  // map tile of the block's top-left
    int32_t cols, rows;
    int32_t x0, y0;              // its pixel position in the clip surface
  };
  BLOCK FrameBlock(int32_t col, int32_t row) const;
  void DrawPlanPass(const BLOCK& block);
  void DrawPlanTile(int32_t tx, int32_t ty, int32_t x, int32_t y);
  void DrawFenceTile(int32_t tx, int32_t ty, int32_t x, int32_t y);
  void DrawObjectRow(const BLOCK& block, int32_t r);
  void DrawElement(int32_t tx, int32_t ty, int32_t x, int32_t y);
  void DrawUnitsOfRow(const BLOCK& block, int32_t r, int pass);
  void DrawPreview(int32_t col, int32_t row);
  void DrawTileOutline(int32_t tx, int32_t ty, int32_t x, int32_t y);

  // Unit drawing steps (object_renderer_units.cpp).
  void DrawBanner(const UNIT& u, int32_t x, int32_t y);
  void DrawWalkingBody(UNIT& u, int32_t x, int32_t y, bool moving);
  void DrawWorkingBody(UNIT& u, int32_t x, int32_t y);
  // House drawing steps (object_renderer_houses.cpp).
  void DrawConstruction(const HOUSE& h, int32_t x, int32_t y);
  void DrawWarePictures(const HOUSE& h, int32_t x, int32_t y);
  void DrawHouseExtras(const HOUSE& h, int32_t x, int32_t y);
  void DrawGuests(const HOUSE& h, int32_t x, int32_t y);

  // One frame of an animation from a pack at (x + offsets, y + offsets); nothing for a
  // frame count of 0 or NO_SPRITE. Returns the sprite id drawn, or NO_SPRITE.
  uint16_t DrawFrame(const GFX_BOB_LIST* pack, const ANIMATION& animation, uint32_t counter, int32_t x, int32_t y,
                     const uint8_t* remap) const;
  const uint8_t* OwnerRemap(uint8_t owner) const;
  const GFX_BOB* Gui(uint16_t id) const;

  alignas(4) RECT view_{};  // a packed record, aligned so its fields can be read by reference
  int32_t fixedHeightOn_ = 0;
  int32_t fixedHeight_ = 0;
  int32_t viewColumns_ = 15;
  int32_t viewRows_ = 15;
  GFX_BOB_LIST* ownedPacks_[3] = {};
  const GFX_BOB_LIST* trees_ = nullptr;
  const GFX_BOB_LIST* units_ = nullptr;
  const GFX_BOB_LIST* houses_ = nullptr;
  uint8_t localPlayer_ = 0;
  uint32_t tick_ = 0;
  bool fixedFrameValues_ = false;
  GFX_SURFACE clip_{};  // the view's part of the screen for the current frame
};

// The session's renderer while a game runs, null otherwise.
extern GFX_MAP_RENDERER* g_mapRenderer;
