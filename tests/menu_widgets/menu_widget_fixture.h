#pragma once
// Fixtures of the menu widget tests: a desktop that paints a known background colour and
// records where it was asked to, a small font, a button texture and five remap tables
// whose results can be told apart, installed as the menu resources; and a surface to draw
// into with pixel look-ups relative to an element.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_desktop.h"
#include "gui/gui_element.h"
#include "gui/gui_style.h"
#include "gui/gui_window.h"
#include "menu/menu_resources.h"
#include "text/text_library.h"

namespace menu_test {

constexpr uint8_t kBackground = 77;  // what the desktop paints under an element
constexpr uint8_t kWindowBackground = 55;  // what the root window paints under an element
constexpr uint8_t kShadow = 201;     // style colour 0
constexpr uint8_t kText = 202;       // style colour 4
constexpr uint8_t kSecond = 203;     // style colour 5
constexpr uint8_t kFrame = 204;      // style colour 6
constexpr uint8_t kGlyphI = 7;       // own colour of the glyph 'I'
constexpr uint8_t kGlyphW = 8;       // own colour of the glyph 'W'

// The remap tables: each result can be traced back.
inline uint8_t Darken(uint8_t p) { return static_cast<uint8_t>(p / 3); }
inline uint8_t DarkBevel(uint8_t p) { return static_cast<uint8_t>(p / 2); }
inline uint8_t LightBevel(uint8_t p) { return static_cast<uint8_t>(std::min(p + 120, 255)); }
inline uint8_t Hover(uint8_t p) { return static_cast<uint8_t>(std::min(p + 1, 255)); }
inline uint8_t Caret(uint8_t p) { return static_cast<uint8_t>(255 - p); }

// Texture pixels: never 0 (transparent) and below the light bevel's range.
inline uint8_t TexturePixel(int x, int y) { return static_cast<uint8_t>(20 + (x * 3 + y * 5) % 100); }

// Paints kBackground under every rect it is asked for, and counts the requests.
class MENU_TEST_DESKTOP : public GUI_DESKTOP {
 public:
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect) override {
    ++backgroundRequests;
    lastBackground = rect;
    RECT r = rect;
    r.left = std::max<int32_t>(r.left, 0);
    r.top = std::max<int32_t>(r.top, 0);
    if (r.left < surface->width && r.top < surface->height) surface->FillRect(r, kBackground);
  }
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override {
    events.push_back({id, event, modifiers});
    return handled;
  }
  struct EVENT {
    uint16_t id, event;
    uint32_t modifiers;
    bool operator==(const EVENT&) const = default;
  };
  std::vector<EVENT> events;
  int handled = 1;
  int backgroundRequests = 0;
  RECT lastBackground{0, 0, 0, 0};
};

inline std::ostream& operator<<(std::ostream& out, const MENU_TEST_DESKTOP::EVENT& e) {
  return out << "{" << e.id << ", " << e.event << ", 0x" << std::hex << e.modifiers << std::dec << "}";
}

// The fixture over any test base: plain tests, or tests with the game window open.
template <typename BASE>
class MenuWidgetFixture : public BASE {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 150;
  static constexpr int kFontHeight = 6;  // line height 8

  void SetUp() override {
    BASE::SetUp();
    BuildFont();
    texture_.Create(64, 40, nullptr);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 64; ++x) texture_.pixels[x + y * 64] = TexturePixel(x, y);
    for (int p = 0; p < 256; ++p) {
      const auto v = static_cast<uint8_t>(p);
      tables_[0][p] = Darken(v);
      tables_[1][p] = DarkBevel(v);
      tables_[2][p] = LightBevel(v);
      tables_[3][p] = Hover(v);
      tables_[4][p] = Caret(v);
    }
    texts_.Init(10);
    texts_.AddText(3, "WI");
    for (int i = 0; i < MENU_REMAP_TABLE_COUNT; ++i) resources_.remapTables[i] = tables_[i];
    resources_.texts = &texts_;
    resources_.desktop = &desktop_;
    SetMenuResources(&resources_);

    desktop_.Init(0, 0, kWidth, kHeight);
    // Style 0: glyphs in their own colours; style 1: drawn in the style's colours (and
    // moved by 2 in text views); style 2 like 1.
    for (int i = 0; i < 3; ++i) {
      GUI_TEXT_STYLE style;
      style.font = &font_;
      style.fontColours = i == 0 ? 1 : 0;
      style.colours[0] = kShadow;
      style.colours[4] = kText;
      style.colours[5] = kSecond;
      style.colours[6] = kFrame;
      style.texture = &texture_;
      desktop_.SetTextStyle(i, style);
    }
    GUI_WINDOW_STYLE windowStyle;
    windowStyle.backgroundColour = kWindowBackground;
    desktop_.SetWindowStyle(0, windowStyle);
    pixels_.assign(kWidth * kHeight, 0);
    surface_.width = kWidth;
    surface_.height = kHeight;
    surface_.pitch = kWidth;
    surface_.pixels = pixels_.data();
  }
  void TearDown() override {
    desktop_.Release();
    SetMenuResources(nullptr);
    BASE::TearDown();
  }

  // 'I' is 2 x 6 pixels, 'W' 4 x 6; one pixel of extra advance; a blank advances 4.
  void BuildFont() {
    font_.Init(kFontHeight, 1, 4);
    GFX_BOB glyph;
    glyph.Create(2, kFontHeight, nullptr);
    std::fill(glyph.pixels, glyph.pixels + 2 * kFontHeight, kGlyphI);
    font_.SetGlyph('I', &glyph);
    glyph.Create(4, kFontHeight, nullptr);
    std::fill(glyph.pixels, glyph.pixels + 4 * kFontHeight, kGlyphW);
    font_.SetGlyph('W', &glyph);
  }

  void Fill(uint8_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }
  uint8_t At(int x, int y) const { return pixels_[x + y * kWidth]; }
  // A pixel relative to the element's absolute top-left.
  uint8_t At(const GUI_ELEMENT& element, int x, int y) const {
    const RECT r = element.AbsoluteRect();
    return At(r.left + x, r.top + y);
  }
  // The element as a grid of its pixels.
  std::vector<uint8_t> Snapshot(const GUI_ELEMENT& element) const {
    std::vector<uint8_t> out;
    for (int y = 0; y < element.Height(); ++y)
      for (int x = 0; x < element.Width(); ++x) out.push_back(At(element, x, y));
    return out;
  }
  void Draw(GUI_ELEMENT& element) {
    Fill(0);
    element.Draw(&surface_);
  }

  MENU_TEST_DESKTOP desktop_;
  GFX_FONT font_;
  GFX_BOB texture_;
  uint8_t tables_[MENU_REMAP_TABLE_COUNT][256] = {};
  TEXT_LIBRARY texts_;
  MENU_RESOURCES resources_;
  std::vector<uint8_t> pixels_;
  GFX_SURFACE surface_;
};

using MenuWidgetTest = MenuWidgetFixture<::testing::Test>;

}  // namespace menu_test
