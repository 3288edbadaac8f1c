// The ten bitmap fonts of the data set, rasterised from the DejaVu TrueType fonts with
// FreeType at generation time: six game fonts and four menu fonts in "data\gfx\fonts\".
//
// Fonts the interface draws as one-colour silhouettes (game, mini, mainb, and antiqua in
// the side panel) are plain ink, so a silhouette keeps the letter shapes. Fonts drawn in
// their own colours carry a shadow, an outline or a gradient that reads on their panels.
// Colours are the nearest entries of the palette each font is shown with.
//
// Glyphs are the hinted one-bit renderings, which keep strokes crisp at these sizes. Every
// letter must keep its marks (the dots of i and j, diaereses, accents, rings) as specks of
// their own: each glyph's ink regions are counted against those of its outline drawn large
// and unhinted, and a font that loses or merges a mark fails the generation. (The condensed
// face at 9 px did both, so the mini font uses the normal width, whose hinting keeps them.)
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generator.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "palette_choice.h"
#include "sys/sys_file.h"

namespace {

const char* const kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

struct RGB {
  int r, g, b;
};

enum class Edge { None, Shadow, Outline };

struct FontLook {
  const char* name;     // file name below data/gfx/fonts, without ".fnt"
  const char* face;     // DejaVu file
  int pixelSize;        // em size in pixels
  const char* palette;  // palette the font is shown with
  Edge edge;
  std::vector<RGB> body;  // ink colours from the top of the capitals to the baseline
  RGB edgeColour;
};

// The game palettes share one layout at six brightness levels; colours are picked from
// the setting's default level.
const char* const kGamePalette = "data\\gfx\\pal1.bbm";

const FontLook kFonts[] = {
    // In-game texts drawn in the style colours (side panel, buttons, lists).
    {"game", "DejaVuSans.ttf", 11, kGamePalette, Edge::None, {{220, 220, 220}}, {}},
    {"mini", "DejaVuSans.ttf", 9, kGamePalette, Edge::None, {{230, 230, 230}}, {}},
    // Titles and the message window (own colours there), the pause notice on a darkened map.
    {"antiqua", "DejaVuSerif.ttf", 14, kGamePalette, Edge::Shadow, {{240, 215, 140}, {205, 165, 80}}, {45, 25, 5}},
    {"outline", "DejaVuSans-Bold.ttf", 12, kGamePalette, Edge::Outline, {{250, 250, 250}}, {10, 10, 10}},
    {"grey", "DejaVuSans.ttf", 11, kGamePalette, Edge::Shadow, {{200, 200, 200}}, {30, 30, 30}},
    {"metal", "DejaVuSans-Bold.ttf", 13, kGamePalette, Edge::Outline,
     {{235, 240, 250}, {170, 180, 195}, {110, 120, 135}}, {15, 15, 20}},
    // Menu: button captions in own colours, texts in style colours, result screens, briefing paper.
    {"maina", "DejaVuSerif-Bold.ttf", 16, "data\\gfx\\setup.bbm", Edge::Outline,
     {{255, 235, 150}, {225, 175, 60}, {170, 115, 20}}, {25, 15, 0}},
    {"mainb", "DejaVuSans.ttf", 12, "data\\gfx\\setup.bbm", Edge::None, {{220, 220, 220}}, {}},
    {"won", "DejaVuSerif-Bold.ttf", 15, "data\\gfx\\setup2.bbm", Edge::Outline,
     {{255, 240, 160}, {235, 180, 50}, {190, 90, 20}}, {30, 10, 0}},
    {"briefing", "DejaVuSerif.ttf", 14, "data\\gfx\\map.bbm", Edge::None, {{60, 35, 10}}, {}},
};

// One glyph as an ink mask in its final cell, before colouring.
struct GlyphCell {
  int width = 0, height = 0;
  std::vector<uint8_t> ink;  // 1 = ink
  bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

// Number of 8-connected regions of ink in a width x height mask.
int CountInkRegions(const std::vector<uint8_t>& ink, int width, int height) {
  std::vector<uint8_t> seen(ink.size(), 0);
  std::vector<int> open;
  int regions = 0;
  for (int start = 0; start < width * height; ++start) {
    if (!ink[start] || seen[start]) continue;
    ++regions;
    seen[start] = 1;
    open.push_back(start);
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      const int x = at % width, y = at / width;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy, next = ny * width + nx;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height || !ink[next] || seen[next]) continue;
          seen[next] = 1;
          open.push_back(next);
        }
    }
  }
  return regions;
}

// The glyphs whose marks are checked: all letters, and the signs made of separate parts.
bool HasMarksToKeep(unsigned code) {
  if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) return true;
  if (code == '!' || code == '"' || code == ':' || code == ';' || code == '=' || code == '?') return true;
  return code >= 0xC0 && code != 0xD7 && code != 0xF7;  // Latin-1 letters, not the multiplication and division signs
}

// The same face at a large size, unhinted: the reference the small glyphs are checked against.
class OutlineReference {
 public:
  static constexpr int kPixelSize = 96;
  OutlineReference(FT_Library library, const std::string& path) {
    if (FT_New_Face(library, path.c_str(), 0, &face_) != 0 || FT_Set_Pixel_Sizes(face_, 0, kPixelSize) != 0) face_ = nullptr;
  }
  ~OutlineReference() {
    if (face_) FT_Done_Face(face_);
  }
  OutlineReference(const OutlineReference&) = delete;
  OutlineReference& operator=(const OutlineReference&) = delete;
  bool Ready() const { return face_ != nullptr; }
  // Ink regions of the outline (coverage of half or more counts as ink); -1 when not drawn.
  int Regions(unsigned code) const {
    if (FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return -1;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    std::vector<uint8_t> ink(static_cast<size_t>(bitmap.width) * bitmap.rows, 0);
    for (unsigned y = 0; y < bitmap.rows; ++y)
      for (unsigned x = 0; x < bitmap.width; ++x) ink[y * bitmap.width + x] = bitmap.buffer[y * bitmap.pitch + x] >= 128;
    return CountInkRegions(ink, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  }

 private:
  FT_Face face_ = nullptr;
};

// False (with a message) when the glyph has a different number of ink regions than its outline.
bool KeepsItsMarks(const GlyphCell& cell, const OutlineReference& reference, const FontLook& look, unsigned code) {
  if (!HasMarksToKeep(code)) return true;
  const int want = reference.Regions(code), got = CountInkRegions(cell.ink, cell.width, cell.height);
  if (want < 0 || got == want) return true;
  std::fprintf(stderr, "mkdata: font %s, glyph 0x%02X: %d ink regions where its outline has %d (a mark is lost or merged)\n",
               look.name, code, got, want);
  return false;
}

// The codes that get glyphs: printable ASCII and Latin-1 letters and signs, never the two
// control characters of the text drawing.
bool WantsGlyph(unsigned code) {
  if (code == static_cast<unsigned char>(GFX_FONT::kNewLine) || code == static_cast<unsigned char>(GFX_FONT::kAlternate))
    return false;
  return (code >= 33 && code < 127) || (code >= 161 && code <= 255);
}

// Cell geometry shared by all glyphs of one font.
struct CellMetrics {
  int pad;       // empty columns/rows kept around the ink for the outline
  int shadow;    // extra column and row on the right and bottom for the shadow
  int ascent;    // rows above the baseline
  int height;    // cell height = font height
};

// Rows above and below the baseline: the face's own, or more where a glyph reaches beyond
// them (capitals with accents at small sizes), so no ink is cut off.
CellMetrics MetricsFor(const FT_Face face, Edge edge) {
  CellMetrics m{};
  m.pad = edge == Edge::Outline ? 1 : 0;
  m.shadow = edge == Edge::Shadow ? 1 : 0;
  m.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  for (unsigned code = 0; code < 256; ++code) {
    if (!WantsGlyph(code) || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    m.ascent = std::max(m.ascent, static_cast<int>(slot->bitmap_top));
    descent = std::max(descent, static_cast<int>(slot->bitmap.rows) - static_cast<int>(slot->bitmap_top));
  }
  m.height = m.ascent + descent + 2 * m.pad + m.shadow;
  return m;
}

bool BitmapInk(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
  const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] >> (7 - (x & 7))) & 1;
  return row[x] >= 128;
}

// Rasterises one character into a cell as wide as its advance (less the font's extra advance).
bool RasteriseGlyph(FT_Face face, unsigned code, const CellMetrics& m, int extraAdvance, GlyphCell* cell) {
  if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const int left = std::max(0, static_cast<int>(slot->bitmap_left));
  const int inkRight = m.pad + left + static_cast<int>(bitmap.width) + m.pad + m.shadow;
  cell->width = std::max({1, advance + 2 * m.pad + m.shadow - extraAdvance, inkRight});
  cell->height = m.height;
  cell->ink.assign(static_cast<size_t>(cell->width) * cell->height, 0);
  const int top = m.pad + m.ascent - slot->bitmap_top;
  for (unsigned y = 0; y < bitmap.rows; ++y)
    for (unsigned x = 0; x < bitmap.width; ++x) {
      const int cx = m.pad + left + static_cast<int>(x), cy = top + static_cast<int>(y);
      if (cy >= 0 && cy < cell->height - m.pad - m.shadow && BitmapInk(bitmap, x, y))
        cell->ink[cy * cell->width + cx] = 1;
    }
  return true;
}

// The menu's fonts are shown with the menu palettes, which replace some entries.
bool IsMenuPalette(const char* palette) { return std::strcmp(palette, kGamePalette) != 0; }

// Palette indices of a look: the body ramp and the edge colour.
struct LookColours {
  std::vector<uint8_t> body;
  uint8_t edge = 0;
};

bool ChooseColours(const FontLook& look, LookColours* colours) {
  const PALETTE_CHOICE palette(look.palette, IsMenuPalette(look.palette));
  if (!palette.Loaded()) return false;
  for (const RGB& c : look.body) colours->body.push_back(palette.Nearest(c.r, c.g, c.b));
  colours->edge = palette.Nearest(look.edgeColour.r, look.edgeColour.g, look.edgeColour.b);
  return true;
}

// Turns an ink mask into glyph pixels: the body colour by row (a gradient from the top of
// the capitals to the baseline), then the shadow or outline around the ink.
std::vector<uint8_t> ColourGlyph(const GlyphCell& cell, const CellMetrics& m, Edge edge, const LookColours& colours) {
  std::vector<uint8_t> pixels(cell.ink.size(), 0);
  const int steps = static_cast<int>(colours.body.size());
  for (int y = 0; y < cell.height; ++y) {
    const int band = std::clamp((y - m.pad) * steps / std::max(1, m.ascent), 0, steps - 1);
    for (int x = 0; x < cell.width; ++x) {
      if (cell.Ink(x, y)) {
        pixels[y * cell.width + x] = colours.body[band];
      } else if (edge == Edge::Shadow && cell.Ink(x - 1, y - 1)) {
        pixels[y * cell.width + x] = colours.edge;
      } else if (edge == Edge::Outline) {
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (cell.Ink(x + dx, y + dy)) pixels[y * cell.width + x] = colours.edge;
      }
    }
  }
  return pixels;
}

bool BuildFont(FT_Library library, const FontLook& look, GFX_FONT* font) {
  FT_Face face = nullptr;
  const std::string path = std::string(kFontDirectory) + look.face;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "mkdata: cannot open %s\n", path.c_str());
    return false;
  }
  LookColours colours;
  const OutlineReference reference(library, path);
  bool ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(look.pixelSize)) == 0 && ChooseColours(look, &colours) &&
            reference.Ready();
  const CellMetrics metrics = MetricsFor(face, look.edge);
  const int extraAdvance = 1;
  uint16_t space = 0;
  if (ok && FT_Load_Char(face, ' ', FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0)
    space = static_cast<uint16_t>(((face->glyph->advance.x + 32) >> 6) + metrics.pad);
  font->Init(static_cast<uint16_t>(metrics.height), extraAdvance, std::max<uint16_t>(space, 2));
  for (unsigned code = 0; ok && code < 256; ++code) {
    if (!WantsGlyph(code)) continue;
    GlyphCell cell;
    if (!RasteriseGlyph(face, code, metrics, extraAdvance, &cell)) continue;  // not in the face
    ok = KeepsItsMarks(cell, reference, look, code);
    if (!ok) break;
    const std::vector<uint8_t> pixels = ColourGlyph(cell, metrics, look.edge, colours);
    GFX_BOB glyph;
    ok = glyph.Create(static_cast<uint16_t>(cell.width), static_cast<uint16_t>(cell.height), pixels.data()) &&
         font->SetGlyph(static_cast<uint8_t>(code), &glyph);
  }
  FT_Done_Face(face);
  return ok;
}

bool WriteFontFile(const GFX_FONT& font, const std::string& name) {
  SYS_FILE file;
  return file.Open(name.c_str()) && file.Rewrite() && font.Write(&file);
}

bool GenerateFonts() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  bool ok = true;
  for (const FontLook& look : kFonts) {
    GFX_FONT font;
    ok = BuildFont(library, look, &font) &&
         WriteFontFile(font, std::string("data\\gfx\\fonts\\") + look.name + ".fnt");
    if (!ok) {
      std::fprintf(stderr, "mkdata: font %s failed\n", look.name);
      break;
    }
  }
  FT_Done_FreeType(library);
  return ok;
}

}  // namespace

// After the palettes, whose colours the fonts are drawn in.
MKDATA_GENERATOR("fonts", 60, GenerateFonts);
