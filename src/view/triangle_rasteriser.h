#pragma once
// The terrain's triangle filler: one textured, Gouraud-lit triangle into an 8-bit target.
// Its parameters live in one global block, g_triangle; RasteriseTriangle draws the triangle
// it describes. Vertices are in 1/16 pixel, light and texture coordinates in 8.8 fixed
// point. The triangle must be given clockwise on screen (a counter-clockwise one draws
// nothing) and must lie inside the target: nothing is clipped. Pixels are half-open: a
// triangle covers the rows from its top vertex up to, not including, its bottom vertex,
// and in each row the pixels from its left edge up to, not including, its right edge, so
// triangles that share an edge neither overlap nor leave a gap.
//
// Main thread only: the parameter block and the edge table are global scratch.
#include <cstdint>

constexpr int RASTER_MAX_ROWS = 1600;  // rows of the edge table: the tallest target
constexpr int SUBPIXEL_BITS = 4;       // vertex coordinates in 1/16 pixel

struct GFX_TRIANGLE_VERTEX {
  int32_t x;      // 1/16 pixel
  int32_t y;      // 1/16 pixel
  int32_t light;  // shade level in 8.8 (0 .. 32 x 256)
};

struct GFX_TRIANGLE_UV {
  int32_t u;  // texels in 8.8; wraps at 256 texels
  int32_t v;
};

struct GFX_TRIANGLE {
  uint8_t* target = nullptr;   // pixel (x, y) at target[x + y * pitch]
  int32_t pitch = 0;
  int32_t height = 0;          // rows of the target (at most RASTER_MAX_ROWS)
  GFX_TRIANGLE_VERTEX vertices[3] = {};
  GFX_TRIANGLE_UV uv[3] = {};
  int32_t vertexCount = 3;
  const uint8_t* texture = nullptr;  // a 256 x 256 page, row v at v * 256
  const uint8_t* shade = nullptr;    // 33 rows of 256: shade[level * 256 + texel]
};

extern GFX_TRIANGLE g_triangle;

// Draws the triangle of g_triangle.
void RasteriseTriangle();
