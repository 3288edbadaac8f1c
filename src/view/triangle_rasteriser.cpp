// The triangle filler. Edges are walked into a table of per-row boundaries (side 0 the
// right boundary of a clockwise triangle, side 1 the left), then every row's span is filled
// from right to left with texture coordinates and light stepped per pixel. All arithmetic
// is integer fixed point: x in 16.16 down the edges, u, v and light in 8.8 with 15 more
// bits of fraction down the edges and 8.16 along the spans.
#include "view/triangle_rasteriser.h"

#include <cstdint>

GFX_TRIANGLE g_triangle;

namespace {

struct EDGE_POINT {
  int32_t x;      // pixel column
  int32_t u;      // 8.8
  int32_t v;      // 8.8
  int32_t light;  // 8.8
};

// Per image row: side 0 and side 1.
EDGE_POINT g_edgeTable[RASTER_MAX_ROWS][2];

// Walks one edge from vertex a down to vertex b (b.y > a.y) into one side of the table.
// Returns false when the edge covers no row.
bool WalkEdge(int a, int b, int side, int32_t& firstRow, int32_t& endRow) {
  const GFX_TRIANGLE_VERTEX& va = g_triangle.vertices[a];
  const GFX_TRIANGLE_VERTEX& vb = g_triangle.vertices[b];
  const GFX_TRIANGLE_UV& ta = g_triangle.uv[a];
  const GFX_TRIANGLE_UV& tb = g_triangle.uv[b];
  const int32_t top = va.y >> SUBPIXEL_BITS, bottom = vb.y >> SUBPIXEL_BITS;
  const int32_t n = bottom - top;
  if (n <= 0) return false;
  // x in 16.16: the four sub-pixel bits become the top fraction bits.
  int64_t x = static_cast<int64_t>(va.x) << (16 - SUBPIXEL_BITS);
  const int64_t xStep = (static_cast<int64_t>(vb.x - va.x) << 16) / (vb.y - va.y);
  // u, v and light with 15 bits of fraction below their 8.8 values.
  int64_t u = static_cast<int64_t>(ta.u) << 15, v = static_cast<int64_t>(ta.v) << 15;
  int64_t light = static_cast<int64_t>(va.light) << 15;
  const int64_t uStep = static_cast<int64_t>(tb.u - ta.u) * 32768 / n;
  const int64_t vStep = static_cast<int64_t>(tb.v - ta.v) * 32768 / n;
  const int64_t lightStep = static_cast<int64_t>(vb.light - va.light) * 32768 / n;
  for (int32_t row = top; row < bottom; ++row) {
    EDGE_POINT& point = g_edgeTable[row][side];
    point.x = static_cast<int32_t>(x >> 16);
    point.u = static_cast<int32_t>(u >> 15);
    point.v = static_cast<int32_t>(v >> 15);
    point.light = static_cast<int32_t>(light >> 15);
    x += xStep;
    u += uStep;
    v += vStep;
    light += lightStep;
  }
  if (top < firstRow) firstRow = top;
  if (bottom > endRow) endRow = bottom;
  return true;
}

// One row: pixels left <= px < right, from right to left.
void FillSpan(uint8_t* row, const EDGE_POINT& right, const EDGE_POINT& left) {
  const int32_t len = right.x - left.x;
  if (len <= 0) return;
  const uint8_t* texture = g_triangle.texture;
  const uint8_t* shade = g_triangle.shade;
  // 8.16 along the span.
  int32_t u = right.u << 8, v = right.v << 8, light = right.light << 8;
  const int32_t uStep = ((left.u - right.u) << 8) / len;
  const int32_t vStep = ((left.v - right.v) << 8) / len;
  const int32_t lightStep = ((left.light - right.light) << 8) / len;
  for (int32_t px = right.x - 1; px >= left.x; --px) {
    const uint8_t texel = texture[(((v >> 16) & 255) << 8) | ((u >> 16) & 255)];
    row[px] = shade[((light >> 16) << 8) + texel];
    u += uStep;
    v += vStep;
    light += lightStep;
  }
}

// Every vertex inside the target and the edge table, every light a shade level: the
// filler itself does not clip, so a triangle that breaks this is not drawn at all.
bool InsideTarget() {
  const int32_t rows = g_triangle.height < RASTER_MAX_ROWS ? g_triangle.height : RASTER_MAX_ROWS;
  for (const GFX_TRIANGLE_VERTEX& vertex : g_triangle.vertices) {
    if (vertex.x < 0 || vertex.x > (g_triangle.pitch << SUBPIXEL_BITS)) return false;
    if (vertex.y < 0 || vertex.y > (rows << SUBPIXEL_BITS)) return false;
    if (vertex.light < 0 || vertex.light > 32 * 256) return false;
  }
  return g_triangle.target && g_triangle.texture && g_triangle.shade;
}

}  // namespace

void RasteriseTriangle() {
  if (!InsideTarget()) return;
  int32_t firstRow = RASTER_MAX_ROWS, endRow = 0;
  constexpr int kEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (const auto& edge : kEdges) {
    const int a = edge[0], b = edge[1];
    const int32_t ay = g_triangle.vertices[a].y, by = g_triangle.vertices[b].y;
    if (by == ay) continue;
    if (by > ay)
      WalkEdge(a, b, 0, firstRow, endRow);
    else
      WalkEdge(b, a, 1, firstRow, endRow);
  }
  for (int32_t row = firstRow; row < endRow; ++row)
    FillSpan(g_triangle.target + row * g_triangle.pitch, g_edgeTable[row][0], g_edgeTable[row][1]);
}
