#pragma once
// A small stage for drawing game widgets: a 320 x 240 surface, a desktop whose root window
// sits at (20, 10) and paints a plain background, text styles with a block font, GUI sprites
// of known colours and sizes, and shade remaps whose results can be told apart, so a test can
// say which remap touched a pixel and which sprite was drawn where.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_palette.h"
#include "gfx/gfx_surface.h"
#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_style.h"
#include "gui/gui_window.h"
#include "session/session_resources.h"
#include "text/text_library.h"
#include "view/gfx_tables.h"

namespace widget_test {

constexpr int kWidth = 320, kHeight = 240;
constexpr int32_t kWindowX = 20, kWindowY = 10;
constexpr uint8_t kBackground = 100;   // the window's background colour
constexpr uint8_t kDesktopColour = 90;  // what the desktop paints under its views
constexpr uint8_t kGlyph = 7;           // the font's own glyph colour
constexpr uint8_t kTextColour = 60;     // style colour 4
constexpr uint8_t kShadowColour = 61;   // style colour 0
constexpr uint8_t kDarkTextColour = 62; // style colour 2
constexpr uint8_t kIconColour = 250;    // the test icon
constexpr uint8_t kFill = 77, kEdge = 78;  // the bar's greens in the test palette

// Sprites of one colour; the sprite numbers the widgets draw get distinct colours.
inline void PutBlock(GFX_BOB_LIST& pack, int number, int w, int h, int xOffset, int yOffset, uint8_t colour) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, colour);
  GFX_BOB bob;
  bob.Create(static_cast<uint16_t>(w), static_cast<uint16_t>(h), pixels.data());
  bob.xOffset = xOffset;
  bob.yOffset = yOffset;
  pack.Put(number, &bob);
}

// A desktop that records where it was asked to repaint its background, and paints it.
class RECORDING_DESKTOP : public GUI_DESKTOP {
 public:
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect) override {
    asked.push_back(rect);
    for (int32_t y = std::max<int32_t>(rect.top, 0); y < std::min<int32_t>(rect.bottom, surface->height); ++y)
      for (int32_t x = std::max<int32_t>(rect.left, 0); x < std::min<int32_t>(rect.right, surface->width); ++x)
        surface->Row(y)[x] = kDesktopColour;
  }
  std::vector<RECT> asked;
};

class WidgetStage : public ::testing::Test {
 protected:
  void SetUp() override {
    pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    surface.width = kWidth;
    surface.height = kHeight;
    surface.pitch = kWidth;
    surface.pixels = pixels.data();
    BuildRemaps();
    BuildSprites();
    BuildFont();
    BuildTexts();
    savedTables = g_gfxTables, savedSprites = g_guiSprites, savedText = g_gameText;
    g_gfxTables = &tables;
    g_guiSprites = &sprites;
    g_gameText = &texts;

    desktop.Init(0, 0, kWidth, kHeight);
    GUI_WINDOW_STYLE windowStyle;
    windowStyle.backgroundColour = kBackground;
    desktop.SetWindowStyle(0, windowStyle);
    for (int i = 0; i < 8; ++i) {
      GUI_TEXT_STYLE style;
      style.font = &font;
      style.fontColours = 0;
      for (int c = 0; c < 8; ++c) style.colours[c] = static_cast<uint16_t>(50 + c);
      style.colours[0] = kShadowColour;
      style.colours[2] = kDarkTextColour;
      style.colours[4] = kTextColour;
      style.texture = &texture;
      desktop.SetTextStyle(i, style);
    }
    GUI_TEXT_STYLE ownColours = *desktop.TextStyle(6);
    ownColours.fontColours = 1;
    desktop.SetTextStyle(6, ownColours);
    window = new GUI_WINDOW();
    window->Init(kWindowX, kWindowY, kWindowX + 280, kWindowY + 220, 0);
    desktop.AddWindow(window);
  }

  void TearDown() override {
    desktop.Release();
    g_gfxTables = savedTables, g_guiSprites = savedSprites, g_gameText = savedText;
    tables.Clear();  // the rows are ours, not the tables'
  }

  // Remap k adds 1 + 40 k; shade row n adds 3 + n (both modulo 256), so any chain of them
  // leaves a value that names it.
  void BuildRemaps() {
    for (int k = 0; k < GFX_TABLES::kShadeRowCount; ++k) {
      for (int p = 0; p < 256; ++p) remaps[k][p] = static_cast<uint8_t>(p + 1 + 40 * k);
      tables.shadeRows[k] = remaps[k];
    }
    for (int n = 0; n < GFX_TABLES::kShadeLevels; ++n)
      for (int p = 0; p < 256; ++p) shade[n * 256 + p] = static_cast<uint8_t>(p + 3 + n);
    tables.shadeTable = shade;
    palette.SetEntry(kFill, 50, 150, 50);
    palette.SetEntry(kEdge, 10, 95, 10);
    tables.palette = &palette;
  }

  void BuildSprites() {
    sprites.Allocate(555);
    PutBlock(sprites, 40, 3, 3, -1, -1, 240);  // the "not available" sign, centred
    PutBlock(sprites, 48, 4, 4, 0, 0, 241);    // the marker, from its top-left
    PutBlock(sprites, 131, 10, 12, -5, -6, 242);  // the slider knob, centred
    for (int k = 0; k < 6; ++k) PutBlock(sprites, 42 + k, 1, 1, 0, 0, static_cast<uint8_t>(200 + k));
    for (int kind = 0; kind < 10; ++kind) PutBlock(sprites, 490 + kind, 30, 48, 0, 0, static_cast<uint8_t>(210 + kind));
    PutBlock(sprites, 300, 5, 5, -2, -2, kIconColour);
    icon = sprites.Get(300);
    // A texture whose every pixel tells its place: value 1 + x % 16 + 16 (y % 15).
    std::vector<uint8_t> grain(256 * 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 256; ++x) grain[y * 256 + x] = static_cast<uint8_t>(1 + x % 16 + 16 * (y % 15));
    texture.Create(256, 64, grain.data());
  }

  // Block glyphs 3 x 5 for digits and letters; '-' is one row and 'O' has a hole, so a test
  // can tell them apart.
  void BuildFont() {
    font.Init(5, 1, 3);
    std::vector<uint8_t> block(15, kGlyph);
    GFX_BOB glyph;
    glyph.Create(3, 5, block.data());
    for (const char* c = "0123456789%/XAB"; *c; ++c) font.SetGlyph(static_cast<uint8_t>(*c), &glyph);
    std::vector<uint8_t> ring = block;
    ring[2 * 3 + 1] = 0;  // 'O' has a hole in its middle, which an 'X' over it fills
    GFX_BOB o;
    o.Create(3, 5, ring.data());
    font.SetGlyph('O', &o);
    GFX_BOB dash;
    dash.Create(3, 1, block.data());
    font.SetGlyph('-', &dash);
  }

  void BuildTexts() {
    texts.Init(300);
    texts.AddText(5, "AB");
    texts.AddText(41, "B");
  }

  uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
  uint8_t Remapped(int k, uint8_t p) const { return remaps[k][p]; }
  uint8_t Shaded(int n, uint8_t p) const { return shade[n * 256 + p]; }
  void Fill(uint8_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }
  // Adds the element to the window and draws it once.
  template <class T>
  T* Add(T* element) {
    window->AddElement(element);
    return element;
  }
  void Draw(GUI_ELEMENT* element) { element->Draw(&surface); }
  // Counts the pixels of a colour inside a rectangle.
  int CountColour(const RECT& r, uint8_t colour) const {
    int n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) n += At(x, y) == colour;
    return n;
  }

  std::vector<uint8_t> pixels;
  GFX_SURFACE surface;
  GFX_TABLES tables;
  GFX_PALETTE palette;
  uint8_t remaps[GFX_TABLES::kShadeRowCount][256];
  uint8_t shade[GFX_TABLES::kShadeLevels * 256];
  GFX_BOB_LIST sprites;
  GFX_BOB texture;
  const GFX_BOB* icon = nullptr;
  GFX_FONT font;
  TEXT_LIBRARY texts;
  RECORDING_DESKTOP desktop;
  GUI_WINDOW* window = nullptr;
  GFX_TABLES* savedTables = nullptr;
  GFX_BOB_LIST* savedSprites = nullptr;
  TEXT_LIBRARY* savedText = nullptr;
};

}  // namespace widget_test
