// Pixel tables of the game buttons: which remap touched which pixel, which sprite was drawn
// where, and how the state flags change the look.
#include <gtest/gtest.h>

#include "ingame/game_button_icon_group.h"
#include "ingame/game_button_icon_shadow.h"
#include "ingame/game_button_paint.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_button_switch.h"
#include "widget_fixture.h"

namespace {
using namespace widget_test;

// A 32 x 32 shadow button at (10, 10) in the window: absolute 30,20 to 62,52, centre 46,36.
class ShadowButton : public WidgetStage {
 protected:
  void SetUp() override {
    WidgetStage::SetUp();
    button = Add(new G_ICON_SHADOW_BUTTON());
    button->Init(RECT{10, 10, 42, 42}, 106, icon, 14, nullptr, 0);
  }
  uint8_t Inner() const { return Remapped(2, kBackground); }
  G_ICON_SHADOW_BUTTON* button = nullptr;
};

TEST_F(ShadowButton, SunkenFrameDarkensTopLeftAndLightensBottomRight) {
  Draw(button);
  EXPECT_EQ(At(30, 20), Remapped(0, Remapped(0, kBackground)));  // both dark edges meet
  EXPECT_EQ(At(40, 20), Remapped(0, kBackground));
  EXPECT_EQ(At(30, 40), Remapped(0, kBackground));
  EXPECT_EQ(At(61, 20), kBackground);  // the top edge stops short of the right column
  EXPECT_EQ(At(40, 51), Remapped(1, kBackground));
  EXPECT_EQ(At(61, 40), Remapped(1, kBackground));
  EXPECT_EQ(At(40, 30), Inner());
  EXPECT_EQ(At(62, 40), 0);  // nothing outside the button
}

TEST_F(ShadowButton, NumberMovesTheIconUpAndZeroShowsADash) {
  struct Case {
    int32_t number;
    int32_t iconY;       // centre row of the icon
    uint8_t textRow0;    // pixel at the text's first row
    uint8_t textRow1;    // and at its second
  };
  const Case cases[] = {
      {G_ICON_SHADOW_BUTTON::NO_NUMBER, 36, 0, 0},
      {7, 29, kTextColour, kTextColour},
      {0, 29, kTextColour, 0},  // "-" is one row high
  };
  for (const Case& c : cases) {
    Fill(0);
    button->SetNumber(c.number);
    Draw(button);
    SCOPED_TRACE(c.number);
    EXPECT_EQ(At(46, c.iconY), kIconColour);
    EXPECT_EQ(At(46, c.iconY - 2), kIconColour);
    EXPECT_NE(At(46, c.iconY - 3), kIconColour);
    // The text is centred: a 3-pixel glyph at x 44, its top 13 rows above the bottom.
    EXPECT_EQ(At(44, 39), c.textRow0 ? c.textRow0 : Inner());
    EXPECT_EQ(At(44, 40), c.textRow1 ? c.textRow1 : Inner());
  }
}

TEST_F(ShadowButton, DisabledShowsTheSignInsteadOfIconAndSelection) {
  button->SetSelected(1);
  Draw(button);
  EXPECT_EQ(At(31, 21), GAME_HIGHLIGHT_COLOUR);
  Fill(0);
  button->Enable(0);
  Draw(button);
  EXPECT_EQ(At(46, 36), 240);   // sprite 40, centred
  EXPECT_EQ(At(44, 34), Inner());  // where the icon's corner was
  EXPECT_EQ(At(31, 21), Inner());  // no selection frame
}

TEST_F(ShadowButton, MarkerHoverAndRemapTable) {
  uint8_t toRed[256];
  for (int p = 0; p < 256; ++p) toRed[p] = static_cast<uint8_t>(p == kIconColour ? 33 : p);
  button->SetIconRemap(toRed);
  button->SetMarker(1);
  button->SetFlags(GUI_FLAG_HOVER);
  Draw(button);
  EXPECT_EQ(At(50, 20), 241);  // sprite 48 at (r - 12, t), drawn before the hover light
  EXPECT_EQ(At(53, 23), Remapped(3, 241));
  EXPECT_EQ(At(46, 36), Remapped(3, 33));  // the icon through its remap, then lit
  EXPECT_EQ(At(40, 30), Remapped(3, Inner()));
  EXPECT_EQ(At(30, 25), Remapped(0, kBackground));  // the edge is not lit
}

TEST_F(ShadowButton, SettersInvalidateOnlyOnChange) {
  window->Draw(&surface);  // clears the dirty marks
  ASSERT_FALSE(button->HasFlags(GUI_FLAG_DIRTY));
  button->SetNumber(G_ICON_SHADOW_BUTTON::NO_NUMBER);
  button->SetSelected(0);
  EXPECT_FALSE(button->HasFlags(GUI_FLAG_DIRTY));
  EXPECT_EQ(button->ToggleSelected(), 1);
  EXPECT_TRUE(button->HasFlags(GUI_FLAG_DIRTY));
  button->SetCaption("AB");
  EXPECT_STREQ(button->Caption(), "AB");
  button->SetAux(9);
  EXPECT_TRUE(button->HasAux());
  button->Release();
  EXPECT_EQ(button->Caption(), nullptr);
  EXPECT_EQ(button->Number(), G_ICON_SHADOW_BUTTON::NO_NUMBER);
  EXPECT_FALSE(button->HasAux());
}

// Texture pixel (x, y) of the stage's texture.
uint8_t Grain(int x, int y) { return static_cast<uint8_t>(1 + x % 16 + 16 * (y % 15)); }

class RemapButton : public WidgetStage {
 protected:
  G_ICON_REMAP_BUTTON* Make(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* b = Add(new G_ICON_REMAP_BUTTON());
    b->Init(RECT{x, y, x + w, y + h}, 60, icon, 0, 160, 2);
    return b;
  }
};

TEST_F(RemapButton, TexturePartDependsOnPlaceAndStaysWhenRedrawn) {
  G_ICON_REMAP_BUTTON* left = Make(10, 10, 30, 30);
  G_ICON_REMAP_BUTTON* right = Make(250, 10, 30, 30);
  Draw(left);
  Draw(right);
  // Offsets: place modulo (texture size - button size - 1): 10 % 225, 10 % 33, 250 % 225.
  EXPECT_EQ(left->TextureX(), 10);
  EXPECT_EQ(left->TextureY(), 10);
  EXPECT_EQ(right->TextureX(), 25);
  EXPECT_EQ(At(30 + 5, 20 + 20), Grain(15, 30));
  EXPECT_EQ(At(270 + 5, 20 + 20), Grain(30, 30));
  EXPECT_NE(At(30 + 5, 20 + 20), At(270 + 5, 20 + 20));
  left->SetRect(RECT{40, 50, 70, 80});
  Draw(left);
  EXPECT_EQ(left->TextureX(), 10);
  EXPECT_EQ(At(60 + 5, 60 + 20), Grain(15, 30));
}

TEST_F(RemapButton, BevelIsLightOutsideTopLeftAndDarkOutsideBottomRight) {
  Draw(Make(10, 10, 30, 30));  // absolute 30,20 to 60,50; texture offset 10, 10
  EXPECT_EQ(At(30, 30), Shaded(20, Grain(10, 20)));  // outermost light column
  EXPECT_EQ(At(32, 30), Shaded(18, Grain(12, 20)));  // third one in
  EXPECT_EQ(At(33, 30), Grain(13, 20));              // the face
  EXPECT_EQ(At(59, 30), Shaded(4, Grain(39, 20)));
  EXPECT_EQ(At(45, 49), Shaded(4, Grain(25, 39)));
  EXPECT_EQ(At(45, 35), kIconColour);
}

TEST_F(RemapButton, PressedSinksTheContentIntoAShadow) {
  G_ICON_REMAP_BUTTON* b = Make(10, 10, 30, 30);
  b->SetFlags(GUI_FLAG_LEFT_DOWN);
  Draw(b);
  // The top three rows and left three columns are the darkened window background.
  EXPECT_EQ(At(40, 20), Remapped(0, kBackground));
  EXPECT_EQ(At(40, 22), Remapped(0, kBackground));
  EXPECT_EQ(At(31, 35), Remapped(0, kBackground));
  // The light bevel starts three pixels in and the texture moved with it.
  EXPECT_EQ(At(33, 30), Shaded(20, Grain(10, 17)));
  EXPECT_EQ(At(33, 23), Shaded(20, Shaded(20, Grain(10, 10))));
  // The icon moved two pixels right and down; the lit inside starts six pixels in.
  EXPECT_EQ(At(47, 37), Remapped(3, kIconColour));
  EXPECT_EQ(At(49, 39), Remapped(3, kIconColour));
  EXPECT_EQ(At(44, 34), Remapped(3, Grain(21, 21)));  // beside the icon: the sunk texture, lit
  EXPECT_EQ(At(38, 38), Remapped(3, Grain(15, 25)));
}

TEST_F(RemapButton, DisabledDarkensTheWholeButton) {
  G_ICON_REMAP_BUTTON* b = Make(10, 10, 30, 30);
  b->SetFlags(GUI_FLAG_HOVER);
  b->Enable(0);
  Draw(b);
  EXPECT_EQ(At(35, 40), Remapped(0, Grain(15, 30)));  // no hover light, only the darkening
  EXPECT_EQ(At(45, 35), Remapped(0, kIconColour));
}

TEST_F(RemapButton, TextureNoLargerThanTheButtonUsesItsCorner) {
  G_ICON_REMAP_BUTTON* b = Make(100, 40, 255, 100);  // wider than the texture allows room for
  Draw(b);
  EXPECT_EQ(b->TextureX(), 0);
  EXPECT_EQ(b->TextureY(), 0);
}

TEST_F(RemapButton, ButtonReachingOffTheSurfaceKeepsItsWritesInside) {
  window->SetRect(RECT{-15, -15, 265, 205});
  G_ICON_REMAP_BUTTON* b = Make(0, 0, 30, 30);
  b->SetFlags(GUI_FLAG_LEFT_DOWN | GUI_FLAG_HOVER);
  Draw(b);  // would write before the buffer without clipping (the sanitizer run checks it)
  EXPECT_EQ(At(2, 2), Remapped(3, kIconColour));  // the icon, centred two pixels down and right
  EXPECT_EQ(At(8, 8), Remapped(3, Grain(8 + 15 - 3, 8 + 15 - 3)));
}

TEST_F(RemapButton, TextButtonCentresItsTextOverAShadow) {
  auto* b = Add(new G_TEXT_REMAP_BUTTON());
  b->Init(RECT{10, 60, 50, 80}, 70, "AB", 0, 174, 0);
  Draw(b);
  const int32_t x = 30 + (40 - font.TextWidth("AB")) / 2, y = 70 + (20 - 5) / 2;
  EXPECT_EQ(At(x, y), kTextColour);
  EXPECT_EQ(At(x + 3, y + 1), kShadowColour);  // between the glyphs only the shadow shows
  b->SetText("B");
  EXPECT_STREQ(b->Text(), "B");
}

TEST_F(WidgetStage, SwitchButtonOnShowsAnXOverTheO) {
  auto* sw = Add(new G_SWITCH_BUTTON());
  sw->Init(RECT{10, 10, 100, 26}, 30, "A", 0, 0);
  Draw(sw);
  EXPECT_EQ(At(31, 22), kBackground);  // the hole of the "O"
  EXPECT_EQ(At(30, 20), kTextColour);
  EXPECT_EQ(sw->Toggle(), 1);
  Draw(sw);
  EXPECT_EQ(At(31, 22), kTextColour);
  sw->SetFlags(GUI_FLAG_HOVER);
  Draw(sw);
  EXPECT_EQ(At(60, 25), Remapped(1, kBackground));
  sw->Release();
  Fill(0);
  Draw(sw);  // without a label nothing is drawn
  EXPECT_EQ(At(30, 20), 0);
}

TEST_F(WidgetStage, GroupPreviewDrawsOneFigurePerMemberInRows) {
  auto* group = Add(new G_ICON_GROUP_BUTTON());
  group->Init(RECT{10, 10, 70, 70}, 42);
  group->SetCount(7);
  group->SetPerRow(3);
  EXPECT_EQ(group->FigureSprite(), 43);
  Draw(group);
  const RECT all{30, 20, 90, 80};
  EXPECT_EQ(CountColour(all, 201), 7);
  for (auto [x, y] : {std::pair{42, 32}, {62, 32}, {82, 32}, {42, 52}, {62, 52}, {82, 52}, {42, 72}})
    EXPECT_EQ(At(x, y), 201) << x << "," << y;
  struct Size {
    uint16_t count, perRow, sprite;
  };
  for (const Size& s : {Size{2, 2, 42}, Size{4, 2, 42}, Size{9, 3, 43}, Size{12, 4, 44}, Size{30, 6, 46}, Size{40, 20, 47},
                        Size{0, 3, 0}, Size{5, 0, 0}}) {
    group->SetCount(s.count);
    group->SetPerRow(s.perRow);
    EXPECT_EQ(group->FigureSprite(), s.sprite) << s.count << " in rows of " << s.perRow;
  }
  Draw(group);  // no figures per row: nothing drawn and no division by zero
}

}  // namespace
