// The widgets drawn into a small surface, checked pixel by pixel. The test font has 3 x 4
// glyphs ('O' a hollow box, 'X' a cross, the others solid), an extra advance of 1 and a
// space advance of 2; the window background is colour 50 and text style 0 holds the
// colours 10 to 17 (colour n = 10 + n).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_font.h"
#include "gui/gui_bob_view.h"
#include "gui/gui_desktop.h"
#include "gui/gui_frame_color_view.h"
#include "gui/gui_option_button.h"
#include "gui/gui_single_color_view.h"
#include "gui/gui_sprite_button.h"
#include "gui/gui_text_button.h"
#include "gui/gui_text_view.h"
#include "gui/gui_toggle_text_button.h"
#include "gui/gui_window.h"

namespace {

constexpr uint8_t kBackground = 50;
// This is none of the style colours 10 to 17, so finding it on the surface means a glyph was drawn
// in its own colours.
constexpr uint8_t kGlyph = 9;
uint8_t C(int n) { return static_cast<uint8_t>(10 + n); }

// The twelve characters are four rows of three. The X has its middle column set in rows 1 and 2,
// just where the O is hollow, which lets the option button tests tell on from off.
void SetGlyph(GFX_FONT& font, char code, const char* rows) {  // 12 chars, '#' = pixel
  uint8_t pixels[12];
  for (int i = 0; i < 12; ++i) pixels[i] = rows[i] == '#' ? kGlyph : 0;
  GFX_BOB glyph;
  glyph.Create(3, 4, pixels);
  font.SetGlyph(static_cast<uint8_t>(code), &glyph);
}

struct PIXEL {
  int x, y;
  uint8_t colour;
};

// Every test draws into a private 60 x 30 pixel buffer through the desktop and then reads single
// pixels back.
class WidgetTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 60, kHeight = 30;

  void SetUp() override {
    font_.Init(4, 1, 2);
    SetGlyph(font_, 'O', "####.##.####");
    SetGlyph(font_, 'X', "#.#.#..#.#.#");
    for (char c : {'A', 'B', 'C'}) SetGlyph(font_, c, "############");
    desktop_.Init(0, 0, kWidth, kHeight);
    GUI_TEXT_STYLE style;
    style.font = &font_;
    for (int i = 0; i < 8; ++i) style.colours[i] = C(i);
    desktop_.SetTextStyle(0, style);
    // Slot 1 is the same style with only fontColours switched on, so any difference between the
    // two slots comes from that field.
    style.fontColours = 1;
    desktop_.SetTextStyle(1, style);
    GUI_WINDOW_STYLE window;
    window.backgroundColour = kBackground;
    desktop_.SetWindowStyle(0, window);
    pixels_.assign(kWidth * kHeight, 0);
  }

  GFX_SURFACE Surface() { return GFX_SURFACE{kWidth, kHeight, kWidth, pixels_.data()}; }
  // Everything is invalidated first, so each call repaints the background and all widgets. Tests
  // about the dirty mark call desktop_.Draw themselves.
  void Draw() {
    GFX_SURFACE surface = Surface();
    desktop_.Invalidate();
    desktop_.Draw(&surface);
  }
  uint8_t At(int x, int y) const { return pixels_[x + y * kWidth]; }
  void ExpectPixels(std::initializer_list<PIXEL> expected, const char* what) {
    // Widening to int makes a failure print the colour as a number and not as a character.
    for (const PIXEL& p : expected) EXPECT_EQ(int{At(p.x, p.y)}, int{p.colour}) << what << " at " << p.x << "," << p.y;
  }
  bool Contains(uint8_t colour) const { return std::find(pixels_.begin(), pixels_.end(), colour) != pixels_.end(); }

  // The styles held by the desktop point to this font. It is declared before the desktop so that
  // it is destroyed after it.
  GFX_FONT font_;
  GUI_DESKTOP desktop_;
  std::vector<uint8_t> pixels_;
};

// Text "A" (4 wide) on a 20 x 10 button: drawn at (8, 3) with its shadow one to the right.
TEST_F(WidgetTest, TextButtonLooksInEachState) {
  struct CASE {
    const char* what;
    uint16_t flags;
    uint8_t light, fill, dark, text;
    int shift;
  };
  // Pressing swaps the light and dark edges and moves the text by one, and the hover text colour
  // gives way to the normal one. Disabled wins over a held button: its colours move up one step
  // and the text stays in place.
  const CASE cases[] = {
      {"normal", 0, C(0), C(1), C(2), C(4), 0},
      {"hovered", GUI_FLAG_HOVER, C(0), C(1), C(2), C(6), 0},
      {"pressed", GUI_FLAG_HOVER | GUI_FLAG_LEFT_DOWN, C(2), C(1), C(0), C(4), 1},
      {"key held", GUI_FLAG_RIGHT_DOWN | GUI_FLAG_KEY_DOWN, C(2), C(1), C(0), C(4), 1},
      {"disabled", GUI_FLAG_DISABLED | GUI_FLAG_LEFT_DOWN, C(1), C(2), C(3), C(2), 0},
  };
  auto* button = new GUI_TEXT_BUTTON;
  button->Init(RECT{0, 0, 20, 10}, "A", 1, 0, 0);
  desktop_.AddElement(button);
  for (const CASE& c : cases) {
    // The flags of the previous case must go, or its hover or pressed look would carry over into
    // this one.
    button->ClearFlags(0xFFFF);
    button->SetFlags(c.flags);
    Draw();
    // The text is 4 wide and 4 high, so on a 20 x 10 button it starts at (20 - 4) / 2 = 8 and (10
    // - 4) / 2 = 3.
    const int x = 8 + c.shift, y = 3 + c.shift;
    // The glyph covers x to x + 2, so its shadow, one pixel to the right, shows only at x + 3;
    // beyond that the fill begins again.
    ExpectPixels({{0, 0, c.light}, {1, 7, c.light}, {19, 9, c.dark}, {18, 1, c.dark}, {19, 0, c.dark},
                  {4, 4, c.fill}, {x, y, c.text}, {x + 2, y + 3, c.text}, {x + 3, y, C(2)}, {x + 4, y, c.fill},
                  {x - 1, y, c.fill}},
                 c.what);
  }
}

TEST_F(WidgetTest, TextButtonWithOwnGlyphColoursHasNoShadow) {
  auto* button = new GUI_TEXT_BUTTON;
  button->Init(RECT{0, 0, 20, 10}, "A", 1, 1, 0);
  desktop_.AddElement(button);
  Draw();
  // At 11, 3 the shadow of slot 0 would show colour 2; the plain fill there means that no shadow
  // was drawn.
  ExpectPixels({{8, 3, kGlyph}, {10, 6, kGlyph}, {11, 3, C(1)}}, "own colours");
}

TEST_F(WidgetTest, ToggleButtonSinksWhileOn) {
  struct CASE {
    const char* what;
    int state;
    uint16_t flags;
    uint8_t light, fill, dark, text;
    int shift;
  };
  // The look follows the state and not the mouse button: a press changes nothing, and hovering
  // recolours the text only while the button is off. While on, the text moves by two, to 10, 5.
  const CASE cases[] = {
      {"off", 0, 0, C(0), C(1), C(2), C(4), 0},
      {"off hovered", 0, GUI_FLAG_HOVER, C(0), C(1), C(2), C(6), 0},
      {"off pressed: no pressed look", 0, GUI_FLAG_LEFT_DOWN, C(0), C(1), C(2), C(4), 0},
      {"on", 1, 0, C(3), C(2), C(0), C(1), 2},
      {"on hovered", 1, GUI_FLAG_HOVER, C(3), C(2), C(0), C(1), 2},
  };
  auto* button = new GUI_TOGGLE_TEXT_BUTTON;
  button->Init(RECT{0, 0, 20, 10}, "A", 1, 0, 0, 0);
  desktop_.AddElement(button);
  for (const CASE& c : cases) {
    button->ClearFlags(0xFFFF);
    button->SetFlags(c.flags);
    button->SetState(c.state);
    Draw();
    const int x = 8 + c.shift, y = 3 + c.shift;
    ExpectPixels({{0, 0, c.light}, {19, 9, c.dark}, {4, 4, c.fill}, {x, y, c.text}, {x + 3, y, C(2)}}, c.what);
  }
  // The last case left the button on, so one toggle must turn it off.
  button->Toggle();
  EXPECT_EQ(button->State(), 0);
}

// "O A" at x = 2, y = 3: the O covers columns 2-4, its hollow is (3, 4) and (3, 5).
TEST_F(WidgetTest, OptionButtonShowsAnXOverTheOWhileOn) {
  auto* option = new GUI_OPTION_BUTTON;
  option->Init(RECT{0, 0, 40, 10}, "A", 3, 0, 0, 0);
  desktop_.AddElement(option);
  Draw();
  // The O starts at 2 and advances 4, the space advances 2, so the A starts at 8. The hollow at 3,
  // 4 shows colour 2 because the shadow of the O's left side falls there. No button face is drawn,
  // so 39, 0 stays background.
  ExpectPixels({{2, 3, C(4)}, {5, 3, C(2)}, {3, 4, C(2)}, {8, 3, C(4)}, {39, 0, kBackground}}, "off");
  GFX_SURFACE surface = Surface();
  // Drawn without the helper, which would invalidate everything, so that the dirty mark seen after
  // Toggle comes from Toggle alone.
  desktop_.Draw(&surface);
  EXPECT_FALSE(option->HasFlags(GUI_FLAG_DIRTY));
  option->Toggle();
  EXPECT_TRUE(option->HasFlags(GUI_FLAG_DIRTY)) << "toggling redraws it at the next frame";
  desktop_.Draw(&surface);
  ExpectPixels({{3, 4, C(4)}, {3, 5, C(4)}, {2, 4, C(4)}}, "on");

  option->SetFlags(GUI_FLAG_HOVER);
  Draw();
  ExpectPixels({{2, 3, C(6)}, {3, 4, C(6)}}, "hovered");
  // The hover flag is still set from the step before, so this also shows that disabled wins over
  // hovered.
  option->SetFlags(GUI_FLAG_DISABLED);
  Draw();
  ExpectPixels({{2, 3, C(2)}, {5, 3, C(3)}}, "disabled");
}

// Without a shadow the hollow of the O is plain background while off, and the X fills it with the
// glyph's own colour while on.
TEST_F(WidgetTest, OptionButtonWithOwnGlyphColours) {
  auto* option = new GUI_OPTION_BUTTON;
  option->Init(RECT{0, 0, 40, 10}, "A", 3, 1, 1, 0);
  desktop_.AddElement(option);
  Draw();
  ExpectPixels({{2, 3, kGlyph}, {3, 4, kGlyph}, {5, 3, kBackground}}, "on, own colours");
  option->SetState(0);
  Draw();
  ExpectPixels({{3, 4, kBackground}}, "off, own colours");
}

TEST_F(WidgetTest, OptionButtonCutsAVeryLongText) {
  // At 4 pixels a character this text would be 1200 wide on a surface of 60.
  std::string text(300, 'A');
  auto* option = new GUI_OPTION_BUTTON;
  option->Init(RECT{0, 0, 60, 10}, text.c_str(), 3, 0, 0, 0);
  desktop_.AddElement(option);
  Draw();  // must stay inside its line buffer and the surface
  EXPECT_EQ(At(2, 3), C(4));
}

struct TEXT_CASE {
  const char* what;
  RECT rect;
  const char* text;
  int32_t alignment;
  std::vector<PIXEL> pixels;
};

TEST_F(WidgetTest, TextViewLayout) {
  // Lines are 5 apart, the glyph height plus 1. "A|BB" centres widths 4 and 8 in 40, giving x 18
  // and 16; vertically it centres as if it had one line, so the rows start at 8 and 13. In the 9
  // wide rect A and B take 8, so C wraps to the row at 6. The '~' takes no room itself: B follows
  // A at 4.
  const TEXT_CASE cases[] = {
      {"left, centred vertically", {0, 0, 40, 20}, "A", 0, {{0, 8, C(4)}, {0, 7, kBackground}}},
      {"top left", {0, 0, 40, 20}, "A", 1, {{0, 1, C(4)}, {0, 0, kBackground}}},
      {"bar: two lines, each centred", {0, 0, 40, 20}, "A|BB", 2,
       {{18, 8, C(4)}, {17, 8, kBackground}, {16, 13, C(4)}, {22, 13, C(4)}, {23, 13, kBackground}, {15, 13, kBackground}}},
      {"wraps at the first overflowing character", {0, 0, 9, 20}, "ABC", 1,
       {{0, 1, C(4)}, {6, 1, C(4)}, {8, 1, kBackground}, {0, 6, C(4)}, {3, 6, kBackground}}},
      {"a character that fits exactly", {0, 0, 4, 10}, "A", 1, {{2, 1, C(4)}}},
      {"'~' draws the next glyph in colour 5", {0, 0, 40, 10}, "A~B", 1, {{0, 1, C(4)}, {4, 1, C(5)}}},
      {"a text ending in '~'", {0, 0, 40, 10}, "A~", 1, {{0, 1, C(4)}}},
      {"a wide line is not centred", {0, 0, 6, 20}, "AB", 2, {{0, 8, C(4)}}},
  };
  for (const TEXT_CASE& c : cases) {
    desktop_.Root()->DeleteElements();
    desktop_.AddElement(new GUI_TEXT_VIEW(c.rect, c.text, 0, c.alignment));
    pixels_.assign(pixels_.size(), 0);
    Draw();
    for (const PIXEL& p : c.pixels) EXPECT_EQ(int{At(p.x, p.y)}, int{p.colour}) << c.what << " at " << p.x << "," << p.y;
  }
}

// A character is 4 wide and the rect only 2, so no line can ever take one. The layout must still
// come to an end, also for texts made only of '~' or broken by '|'.
TEST_F(WidgetTest, TextViewDrawsNothingForWhatCannotFit) {
  for (const char* text : {"ABC", "~~~~", "~", "A|B|C"}) {
    desktop_.Root()->DeleteElements();
    desktop_.AddElement(new GUI_TEXT_VIEW(RECT{0, 0, 2, 20}, text, 0, 2));
    Draw();
    EXPECT_FALSE(Contains(C(4))) << text;
    EXPECT_FALSE(Contains(C(5))) << text;
  }
  desktop_.Root()->DeleteElements();
  desktop_.AddElement(new GUI_TEXT_VIEW(RECT{10, 10, 10, 10}, "AB~", 0, 2));  // no area at all
  Draw();
  EXPECT_FALSE(Contains(C(4)));
}

TEST_F(WidgetTest, TextViewTextIsCopiedAndEmptyMeansNone) {
  char buffer[] = "AB";
  auto* view = new GUI_TEXT_VIEW(RECT{0, 0, 40, 10}, buffer, 0, 1);
  desktop_.AddElement(view);
  // Changing the caller's buffer must not reach the view, which keeps its own copy of the text.
  buffer[0] = 0;
  ASSERT_NE(view->Text(), nullptr);
  EXPECT_STREQ(view->Text(), "AB");
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_PASSIVE));
  view->SetText("");
  EXPECT_EQ(view->Text(), nullptr);
  view->SetText(nullptr);
  EXPECT_EQ(view->Text(), nullptr);
  Draw();
  EXPECT_FALSE(Contains(C(4)));
}

// The picture colours 7 and 1 to 4 differ from the background and from all style colours, so each
// pixel found can be traced to its picture.
class BobViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<uint8_t> solid(16, 7);
    square_.Create(4, 4, solid.data());
    const uint8_t corners[] = {1, 2, 3, 4};
    corners_.Create(2, 2, corners);
  }
  GFX_BOB square_;
  GFX_BOB corners_;
};

TEST_F(BobViewTest, CentredModePlacesThePictureByItsOffsets) {
  square_.xOffset = -2;
  square_.yOffset = -2;
  // The centre of the rect is 20, 15. The offsets of -2 move the 4 x 4 picture to 18, 13, so its
  // last pixel is at 21, 16.
  desktop_.AddElement(new GUI_BOB_VIEW(RECT{10, 10, 30, 20}, &square_, nullptr, GUI_BOB_CENTRED));
  Draw();
  ExpectPixels({{18, 13, 7}, {21, 16, 7}, {17, 13, kBackground}, {22, 16, kBackground}, {18, 12, kBackground}},
               "centred");
}

TEST_F(BobViewTest, TopLeftModeDrawsThroughTheColourTable) {
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  // All other entries map to themselves, so 99 on the surface can only be a 7 that went through
  // the table.
  table[7] = 99;
  auto* view = new GUI_BOB_VIEW(RECT{5, 5, 20, 20}, &square_, table, GUI_BOB_TOP_LEFT);
  desktop_.AddElement(view);
  Draw();
  ExpectPixels({{5, 5, 99}, {8, 8, 99}, {9, 9, kBackground}}, "remapped");
  view->SetParam(nullptr);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_DIRTY));
  Draw();
  ExpectPixels({{5, 5, 7}}, "plain");
  view->SetVisible(0);
  Draw();
  ExpectPixels({{5, 5, kBackground}}, "hidden");
}

// Going from 2 x 2 to 4 x 4 turns every source pixel into a 2 x 2 block: 1, 1 still shows the
// first colour and 3, 0 the second.
TEST_F(BobViewTest, ScaledModeStretchesToTheRect) {
  desktop_.AddElement(new GUI_BOB_VIEW(RECT{0, 0, 4, 4}, &corners_, nullptr, GUI_BOB_SCALED));
  Draw();
  ExpectPixels({{0, 0, 1}, {1, 1, 1}, {3, 0, 2}, {0, 3, 3}, {3, 3, 4}, {4, 4, kBackground}}, "scaled");
}

TEST_F(BobViewTest, ScaledModeWithoutAreaDrawsNothing) {
  // The rects are empty, inverted, without width and absurdly wide. The last one does have an
  // area, but it is refused as a whole and not cut to the surface.
  for (RECT rect : {RECT{5, 5, 5, 5}, RECT{10, 10, 5, 5}, RECT{0, 0, 0, 20}, RECT{0, 0, 100000, 5}}) {
    desktop_.Root()->DeleteElements();
    desktop_.AddElement(new GUI_BOB_VIEW(rect, &corners_, nullptr, GUI_BOB_SCALED));
    Draw();
    for (uint8_t colour : {1, 2, 3, 4}) EXPECT_FALSE(Contains(colour)) << rect.left << "," << rect.right;
  }
}

TEST_F(BobViewTest, NoBackgroundBitLeavesTheScreenUnderIt) {
  auto* view = new GUI_BOB_VIEW(RECT{0, 0, 10, 10}, &square_, nullptr, GUI_BOB_TOP_LEFT | GUI_BOB_NO_BACKGROUND);
  desktop_.AddElement(view);
  GFX_SURFACE surface = Surface();
  desktop_.Draw(&surface);  // the window background first
  // The old pixels are replaced after the desktop has drawn, and the view is then drawn directly,
  // so 0xEE surviving at 5, 5 shows that the view painted no background of its own.
  pixels_.assign(pixels_.size(), 0xEE);
  view->Draw(&surface);
  ExpectPixels({{0, 0, 7}, {5, 5, 0xEE}}, "over the old pixels");
}

TEST_F(WidgetTest, ColourViewsFillAndOutline) {
  // The value comes to 0x10000 + 77, and only its low byte, 77, reaches the surface.
  desktop_.AddElement(new GUI_SINGLE_COLOR_VIEW(RECT{2, 2, 6, 5}, 0x10020 + 77 - 0x20));
  auto* frame = new GUI_FRAME_COLOR_VIEW(RECT{10, 10, 15, 14}, 88);
  desktop_.AddElement(frame);
  Draw();
  ExpectPixels({{2, 2, 77}, {5, 4, 77}, {6, 4, kBackground}, {5, 5, kBackground}}, "fill");
  ExpectPixels({{10, 10, 88}, {14, 13, 88}, {14, 10, 88}, {10, 13, 88}, {12, 12, kBackground}, {15, 10, kBackground}},
               "outline");
  // The right and bottom edges would be at 69 and 39, off the 60 x 30 surface. They must not be
  // moved in to the cut border, so only the top and left lines show.
  frame->SetRect(RECT{50, 20, 70, 40});  // reaches past the surface: the visible edges only
  EXPECT_TRUE(frame->HasFlags(GUI_FLAG_DIRTY));
  Draw();
  ExpectPixels({{50, 20, 88}, {59, 20, 88}, {50, 29, 88}, {51, 21, kBackground}}, "cut outline");
}

TEST_F(WidgetTest, SpriteButtonDrawsItsSpriteAsASilhouette) {
  const uint8_t pixels[] = {5, 0, 5, 0};
  GFX_BOB sprite;
  sprite.Create(2, 2, pixels);
  auto* button = new GUI_SPRITE_BUTTON;
  button->Init(RECT{0, 0, 20, 10}, &sprite, 4, 0, 0);
  desktop_.AddElement(button);
  Draw();
  // Centred on the button, the 2 x 2 sprite starts at 9, 4. Its pixels of value 5 take the text
  // colour, and those of value 0 let the fill through.
  ExpectPixels({{9, 4, C(4)}, {10, 4, C(1)}, {9, 5, C(4)}, {0, 0, C(0)}, {19, 9, C(2)}}, "normal");
  button->SetFlags(GUI_FLAG_LEFT_DOWN);
  Draw();
  ExpectPixels({{10, 5, C(4)}, {9, 4, C(1)}, {0, 0, C(2)}}, "pressed");
}

TEST_F(WidgetTest, ButtonsReachingPastTheSurfaceStayInside) {
  auto* text = new GUI_TEXT_BUTTON;
  text->Init(RECT{-5, -5, 10, 10}, "AB", 1, 0, 0);
  desktop_.AddElement(text);
  auto* toggle = new GUI_TOGGLE_TEXT_BUTTON;
  toggle->Init(RECT{50, 20, 80, 50}, "AB", 2, 0, 1, 0);
  desktop_.AddElement(toggle);
  Draw();
  // The first button starts at -5 and is 15 wide, so its text of 8 starts at -2 and the last
  // column of the A falls on x = 0. Its left and top edges are cut away, which leaves fill at 0,
  // 5.
  ExpectPixels({{0, 5, C(1)}, {0, 0, C(4)}, {9, 9, C(2)}, {50, 20, C(3)}, {55, 25, C(2)}}, "cut");
}

// Slot 30 is out of range, so the style is null. The button then draws neither its text nor its
// face, which is why the fill colour is looked for too.
TEST_F(WidgetTest, WidgetsWithoutAStyleDrawNoText) {
  auto* button = new GUI_TEXT_BUTTON;
  button->Init(RECT{0, 0, 20, 10}, "A", 1, 30, 0);
  desktop_.AddElement(button);
  desktop_.AddElement(new GUI_TEXT_VIEW(RECT{20, 0, 40, 10}, "A", 30, 0));
  Draw();
  EXPECT_FALSE(Contains(C(4)));
  EXPECT_FALSE(Contains(C(1)));
}

}  // namespace
