#pragma once
// GFX_TERRAIN_RENDERER: draws the map's terrain for the main view. Every tile is a quad of
// two textured, lit triangles whose corners are the heights and light values of the map's
// vertices. The terrain is drawn into a cached image larger than the view and kept between
// frames: a view move of less than a screen copies the still-valid part and draws only the
// uncovered strips, tiles the simulation marked for redraw are drawn again, and the
// visible part is copied to the screen. Main thread only.
//
// Geometry (the main view: 15 x 15 tiles at screen (200, 0)): a tile is 40 x 40 pixels,
// vertex coordinates are in 1/16 pixel (640 per tile). The image is cols x 40 pixels wide
// and (rows + 10) x 40 tall: a 200-row margin for raised terrain of the top rows, the
// visible rows, and a 200-row margin below. The band of tiles kept in the image is cols
// columns by rows + 5 tile rows from the view's top-left tile; the 5 rows below the view
// supply terrain raised into it. View tile row r has its top vertices at image row
// 200 + 40 r - height.
#include <cstdint>
#include <vector>

#include "sys/rect.h"

struct GFX_SURFACE;
struct MAP_TILE;

constexpr int TERRAIN_TILE_PIXELS = 40;
constexpr int TERRAIN_TILE_UNITS = TERRAIN_TILE_PIXELS << 4;  // 640: a tile in 1/16 pixel
constexpr int TERRAIN_TOP_MARGIN = 200;                       // image rows above the view
constexpr int TERRAIN_EXTRA_ROWS = 5;                         // band rows below the view
constexpr int TERRAIN_OVERLAY_CELL = 54;                      // page 3's scratch cell
constexpr int TERRAIN_OVERLAY_PAGE = 3;
// The main view.
constexpr int MAIN_VIEW_LEFT = 200;
constexpr int MAIN_VIEW_TOP = 0;
constexpr int MAIN_VIEW_TILES = 15;

class GFX_TERRAIN_RENDERER {
 public:
  GFX_TERRAIN_RENDERER() { Clear(); }
  ~GFX_TERRAIN_RENDERER() { Free(); }
  GFX_TERRAIN_RENDERER(const GFX_TERRAIN_RENDERER&) = delete;
  GFX_TERRAIN_RENDERER& operator=(const GFX_TERRAIN_RENDERER&) = delete;

  // The view rectangle: left, top = screen position in pixels; right - left and
  // bottom - top = the view's size in tiles. The pages (four 256 x 256 texel pages, page 3
  // written at run time by the overlay composition) and the shade table stay the caller's.
  void Create(const RECT& view, uint8_t* const pages[4], const uint8_t* shadeTable);
  void Free();
  void Clear();
  // On: the blit is cut to `height` rows (the message window covers the rest); off: the
  // full view height.
  void SetFixedHeight(bool on, int32_t height);

  // Brings the image up to date for the view whose top-left tile is (col, row) and copies
  // it to the screen. `counter` is the full-redraw mark: non-zero forces a blit; it is set
  // to 1 when the image was redrawn or scrolled and lowered by 1 at every blit. 1 when the
  // screen was updated, 0 when nothing changed.
  int Render(GFX_SURFACE* surface, int32_t col, int32_t row, uint8_t* counter);

  // The next Render draws the whole band again (a new map, a loaded game).
  void RequestFullRedraw() { firstFrame_ = current_ ? 1 : 0; }

  // One tile of the map at (x, y) of the image band, in 1/16 pixel (y = 0 is band row 0
  // minus the top margin: band row r lies at y = r x 640 + 3200).
  void DrawTile(int32_t mapCol, int32_t mapRow, int32_t x, int32_t y);
  // A block of tiles from map tile (mapCol, mapRow) at view tile (viewCol, viewRow).
  void DrawTiles(int32_t mapCol, int32_t mapRow, int32_t viewCol, int32_t viewRow, int32_t cols, int32_t rows);
  // Only the tiles of the block marked for redraw for the local player; true when any was.
  bool DrawChangedTiles(int32_t mapCol, int32_t mapRow, int32_t viewCol, int32_t viewRow, int32_t cols, int32_t rows);
  // Cuts `rows` so that the last tile row drawn from `row` is at most map height - 2.
  static void ClampRows(int32_t row, int32_t& rows);
  // Copies a rectangle (pixels) of the current image into the other image with its top-left
  // corner at (colOffset x 40, rowOffset x 40).
  void CopyScrolled(const RECT& source, int32_t colOffset, int32_t rowOffset);
  // Blit-height rows of the current image from image row 200 to the view's screen place.
  void Blit(GFX_SURFACE* surface) const;
  // Composes the tile's base texture and its overlay piece into page 3's scratch cell.
  void ComposeOverlay(const MAP_TILE& tile);

  const RECT& View() const { return view_; }
  int32_t ScreenLeft() const { return view_.left; }
  int32_t ScreenTop() const { return view_.top; }
  int32_t Columns() const { return cols_; }
  int32_t Rows() const { return rows_; }
  // The view position last drawn (valid after the first Render).
  int32_t LastColumn() const { return last_.left; }
  int32_t LastRow() const { return last_.top; }
  int32_t BlitHeight() const { return blitHeight_; }
  int32_t ImageWidth() const { return imageWidth_; }
  int32_t ImageHeight() const { return imageHeight_; }
  // The image shown; pixel (x, y) at x + y x ImageWidth().
  uint8_t* CurrentImage() const { return current_; }

 private:
  bool MapUsable() const;
  void RedrawBand(int32_t col, int32_t row);
  void Scroll(int32_t col, int32_t row, int32_t dx, int32_t dy);
  void ClearImageColumns(uint8_t* image, int32_t x0, int32_t x1, int32_t y0, int32_t y1) const;
  bool BandFoldsAt(int32_t col, int32_t row) const;

  uint8_t* pages_[4];
  const uint8_t* shade_;
  RECT view_;
  RECT last_;
  std::vector<uint8_t> block_;
  uint8_t* current_;
  uint8_t* other_;
  int32_t imageWidth_;
  int32_t imageHeight_;
  int32_t blitHeight_;
  int32_t fullViewHeight_;
  uint16_t cols_;
  uint16_t rows_;
  int32_t firstFrame_;
  int32_t fixedHeight_;
  int32_t imageBytes_;
};

// The session's renderer while a game runs, null otherwise.
extern GFX_TERRAIN_RENDERER* g_terrainRenderer;
