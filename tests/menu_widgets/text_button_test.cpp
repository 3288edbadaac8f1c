// The textured menu button and the paper button: pixel tables of the face, the bevels, the
// pressed, hovered and disabled looks, the label's colours and position, and the texture
// patch (also with a missing or too small texture).
#include <set>

#include "menu/main_paper_button.h"
#include "menu/main_text_button.h"
#include "menu_widget_fixture.h"

namespace menu_test {
namespace {

// Draws textured and paper buttons of 40 x 20 pixels at (10, 10) and compares single pixels or
// whole snapshots with values computed from the texture formula and the remap tables. AddButton
// attaches a button, Draw clears the surface and draws that one element, and At or Snapshot read
// the result relative to the button. The textured button picks its texture patch on its first draw
// and keeps it, so expectations built with Face need a draw before them, and looks drawn one after
// the other can be compared pixel by pixel.
class TextButtonTest : public MenuWidgetTest {
 protected:
  // A 40 x 20 button at (10, 10) of the root window.
  Z_MAIN_TEXT_BUTTON* AddButton(const char* text, uint8_t style = 1) {
    auto* button = new Z_MAIN_TEXT_BUTTON;
    button->Init(RECT{10, 10, 50, 30}, 42, text, style, 0);
    desktop_.AddElement(button);
    return button;
  }
  // The texture pixel under the button's pixel (x, y) of its unpressed face.
  uint8_t Face(const Z_MAIN_TEXT_BUTTON& button, int x, int y) const {
    // Valid once the button has been drawn: until then the patch position is -1.
    return TexturePixel(button.PatchX() + x, button.PatchY() + y);
  }
};

TEST_F(TextButtonTest, UnpressedFaceIsTheTexturePatchInAThreePixelBevel) {
  Z_MAIN_TEXT_BUTTON* button = AddButton(nullptr);
  Draw(*button);
  ASSERT_GE(button->PatchX(), 0);
  const auto& b = *button;
  struct CASE {
    int x, y;
    uint8_t want;
  };
  // Bevel lines step inwards at the corners. Column 1 starts at y = 1, so (1, 0) is lit by row 0
  // alone and (1, 1) by both row 1 and column 1. At the right, (38, 0) is still purely light while
  // (38, 1) is darkened as well. Light is applied before dark, and the order matters: 20 gives (20
  // + 120) / 2 = 70, the other way round 10 + 120 = 130.
  const CASE cases[] = {
      {0, 0, LightBevel(LightBevel(Face(b, 0, 0)))},   // the corner lies on a light row and column
      {1, 0, LightBevel(Face(b, 1, 0))},
      {1, 1, LightBevel(LightBevel(Face(b, 1, 1)))},
      {2, 5, LightBevel(Face(b, 2, 5))},
      {3, 3, Face(b, 3, 3)},                           // inside the bevels: the texture itself
      {20, 10, Face(b, 20, 10)},
      {38, 0, LightBevel(Face(b, 38, 0))},
      {39, 0, DarkBevel(LightBevel(Face(b, 39, 0)))},  // dark over light at the top right
      {38, 1, DarkBevel(LightBevel(Face(b, 38, 1)))},
      {0, 19, DarkBevel(LightBevel(Face(b, 0, 19)))},
      {20, 19, DarkBevel(Face(b, 20, 19))},
      {20, 17, DarkBevel(Face(b, 20, 17))},
      {20, 16, Face(b, 20, 16)},
      {37, 10, DarkBevel(Face(b, 37, 10))},
      {36, 10, Face(b, 36, 10)},
      {39, 19, DarkBevel(DarkBevel(Face(b, 39, 19)))},
  };
  for (const CASE& c : cases) EXPECT_EQ(At(b, c.x, c.y), c.want) << c.x << "," << c.y;
  // These two take surface coordinates, not button ones: Draw filled the surface with 0, so a 0
  // just left of the button and one past its corner shows that nothing was painted there.
  EXPECT_EQ(At(9, 10), 0) << "nothing outside the button";
  EXPECT_EQ(At(50, 30), 0);
}

TEST_F(TextButtonTest, PressedFaceMovesDownRightUnderADarkBandAndLosesTheDarkBevel) {
  Z_MAIN_TEXT_BUTTON* button = AddButton(nullptr);
  Draw(*button);  // chooses the patch
  button->SetFlags(GUI_FLAG_LEFT_DOWN);
  Draw(*button);
  const auto& b = *button;
  struct CASE {
    int x, y;
    uint8_t want;
  };
  // Each pixel shows the face 3 further up and left, so (6, 6) is the first one inside the light
  // bevel. Face columns 37 to 39, dark when unpressed, would land on 40 to 42, outside the button.
  // The band is the window background halved: 55 / 2 = 27.
  const CASE cases[] = {
      {0, 0, DarkBevel(kWindowBackground)},  // the band over the window background
      {39, 2, DarkBevel(kWindowBackground)},
      {1, 19, DarkBevel(kWindowBackground)},
      {3, 3, LightBevel(LightBevel(Face(b, 0, 0)))},  // the texture's corner, moved by 3
      {4, 3, LightBevel(Face(b, 1, 0))},
      {39, 3, LightBevel(Face(b, 36, 0))},
      {5, 6, LightBevel(Face(b, 2, 3))},
      {6, 6, Hover(Face(b, 3, 3))},     // pressed is highlighted too
      {20, 10, Hover(Face(b, 17, 7))},
      {39, 19, Hover(Face(b, 36, 16))},  // no dark bevel at the bottom right
  };
  for (const CASE& c : cases) EXPECT_EQ(At(b, c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(TextButtonTest, HoverLightsOnlyTheInnerRect) {
  Z_MAIN_TEXT_BUTTON* button = AddButton(nullptr);
  Draw(*button);
  const std::vector<uint8_t> normal = Snapshot(*button);
  button->SetFlags(GUI_FLAG_HOVER);
  Draw(*button);
  const std::vector<uint8_t> hovered = Snapshot(*button);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      // The rect inside the 3 pixel bevels: columns 3 to 36 and rows 3 to 16.
      const bool inner = x >= 3 && x < 37 && y >= 3 && y < 17;
      const uint8_t before = normal[x + y * 40];
      ASSERT_EQ(hovered[x + y * 40], inner ? Hover(before) : before) << x << "," << y;
    }
}

TEST_F(TextButtonTest, DisabledDarkensEverythingAndIsNeverLit) {
  // With a label, so that the text is seen to darken with the face: 202 becomes 101.
  Z_MAIN_TEXT_BUTTON* button = AddButton("I");
  Draw(*button);
  const std::vector<uint8_t> normal = Snapshot(*button);
  button->SetFlags(GUI_FLAG_DISABLED);
  Draw(*button);
  const std::vector<uint8_t> disabled = Snapshot(*button);
  for (size_t i = 0; i < normal.size(); ++i) ASSERT_EQ(disabled[i], DarkBevel(normal[i])) << i;
  // SetFlags adds to the flags already set. The button is now disabled and hovered, and disabled
  // wins.
  button->SetFlags(GUI_FLAG_HOVER);
  Draw(*button);
  EXPECT_EQ(Snapshot(*button), disabled);
}

TEST_F(TextButtonTest, LabelIsCentredWithItsShadowOnePixelLeft) {
  // "I" is 3 pixels wide with its extra advance: x = (40 - 3) / 2 = 18, y = (20 - 6) / 2 = 7.
  Z_MAIN_TEXT_BUTTON* button = AddButton("I");
  Draw(*button);
  // The shadow pass covers columns 17 and 18 and the text pass then 18 and 19, which leaves the
  // shadow visible in 17 alone. Were the order reversed, 18 would show the shadow colour.
  EXPECT_EQ(At(*button, 17, 7), kShadow);
  EXPECT_EQ(At(*button, 18, 7), kText);
  EXPECT_EQ(At(*button, 19, 12), kText);
  // Column 20 is the glyph's extra advance, which counts for centring but is not painted. The
  // glyph's rows are 7 to 12, so 6 and 13 show the face.
  EXPECT_EQ(At(*button, 20, 7), Face(*button, 20, 7));
  EXPECT_EQ(At(*button, 17, 13), Face(*button, 17, 13));
  EXPECT_EQ(At(*button, 17, 6), Face(*button, 17, 6));
  button->SetFlags(GUI_FLAG_LEFT_DOWN);
  Draw(*button);
  // Both passes move by the face's 3 pixels: 17 + 3 = 20, 18 + 3 = 21 and 7 + 3 = 10.
  EXPECT_EQ(At(*button, 20, 10), kShadow) << "pressed, the label moves with the face";
  EXPECT_EQ(At(*button, 21, 10), kText);
}

TEST_F(TextButtonTest, FontColoursDrawTheLabelOnceInTheGlyphsOwnColours) {
  // Style 0 has fontColours set, which leaves the glyph pixels as they are and skips the shadow
  // pass.
  Z_MAIN_TEXT_BUTTON* button = AddButton("I", 0);
  Draw(*button);
  EXPECT_EQ(At(*button, 18, 7), kGlyphI);
  EXPECT_EQ(At(*button, 17, 7), Face(*button, 17, 7)) << "no shadow";
}

TEST_F(TextButtonTest, LabelWiderThanTheButtonStartsAtItsLeftEdgeAndStaysInside) {
  Z_MAIN_TEXT_BUTTON* button = AddButton("WWWWWWWWW");  // 45 pixels
  Draw(*button);
  // Centring 45 pixels in 40 would start at a negative x, so the label starts at 0. Its shadow
  // would then fall on surface column 9, one left of the button, and has to be clipped.
  EXPECT_EQ(At(*button, 0, 7), kText);
  EXPECT_EQ(At(9, 17), 0) << "the shadow pass is cut at the button's left edge";
  EXPECT_EQ(At(50, 17), 0) << "and the label at its right edge";
}

TEST_F(TextButtonTest, EachButtonKeepsOneRandomPatchInsideTheTexture) {
  std::set<std::pair<int, int>> patches;
  for (int i = 0; i < 40; ++i) {
    Z_MAIN_TEXT_BUTTON* button = AddButton(nullptr);
    // -1 marks a patch not chosen yet; 0 would not do, as it is a valid position.
    EXPECT_EQ(button->PatchX(), -1) << "chosen on the first draw";
    Draw(*button);
    const int x = button->PatchX(), y = button->PatchY();
    // 64 x 40 texture, 40 x 20 button: x < 64 - 40 - 1, y < 40 - 20 - 1.
    EXPECT_TRUE(x >= 0 && x < 23 && y >= 0 && y < 19) << x << "," << y;
    // A second draw must not choose again, or the button's face would change with each repaint.
    Draw(*button);
    EXPECT_EQ(button->PatchX(), x);
    EXPECT_EQ(button->PatchY(), y);
    patches.insert({x, y});
    desktop_.RemoveElement(button);
  }
  // There are 23 * 19 = 437 positions, so 40 random picks that all agree are practically ruled
  // out.
  EXPECT_GT(patches.size(), 1u) << "buttons show different cuts of the texture";
}

TEST_F(TextButtonTest, MissingTextureLeavesTheWindowBackgroundUnderTheBevels) {
  // Works on a copy of the style and sets it back, before the button is drawn for the first time.
  GUI_TEXT_STYLE style = *desktop_.TextStyle(1);
  style.texture = nullptr;
  desktop_.SetTextStyle(1, style);
  Z_MAIN_TEXT_BUTTON* button = AddButton(nullptr);
  Draw(*button);
  EXPECT_EQ(At(*button, 3, 3), kWindowBackground);
  // The bevels remap whatever lies on the surface, texture or not. Light twice is capped: 55 + 120
  // + 120 gives 255. Dark twice gives 55 / 2 = 27, then 13.
  EXPECT_EQ(At(*button, 0, 0), LightBevel(LightBevel(kWindowBackground)));
  EXPECT_EQ(At(*button, 39, 19), DarkBevel(DarkBevel(kWindowBackground)));
}

TEST_F(TextButtonTest, TextureSmallerThanTheButtonIsDrawnFromItsCorner) {
  // For 41 x 21 the ranges are 41 - 40 - 1 = 0 and 21 - 20 - 1 = 0, so there is nothing to pick
  // from and the patch is (0, 0). A width of 10 makes the range negative, with the same result.
  for (int size : {10, 41}) {  // narrower than the button, and without the one pixel of margin
    GFX_BOB small;
    small.Create(static_cast<uint16_t>(size), 21, nullptr);
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < size; ++x) small.pixels[x + y * size] = TexturePixel(x, y);
    GUI_TEXT_STYLE style = *desktop_.TextStyle(1);
    style.texture = &small;
    desktop_.SetTextStyle(1, style);
    Z_MAIN_TEXT_BUTTON* button = AddButton(nullptr);
    Draw(*button);
    EXPECT_EQ(button->PatchX(), 0) << size;
    EXPECT_EQ(button->PatchY(), 0) << size;
    EXPECT_EQ(At(*button, 5, 5), TexturePixel(5, 5)) << size;
    if (size == 10) {
      // The texture is drawn once and not repeated, so from column 10 on the window background
      // shows.
      EXPECT_EQ(At(*button, 20, 5), kWindowBackground) << "beyond the texture";
    }
    desktop_.RemoveElement(button);
  }
}

TEST_F(TextButtonTest, ConstructorTakesItsTextFromTheMenuLibrary) {
  Z_MAIN_TEXT_BUTTON button(RECT{0, 0, 40, 20}, 9, 3, 1, 0x1C);
  EXPECT_STREQ(button.Text(), "WI");
  EXPECT_EQ(button.Id(), 9);
  EXPECT_EQ(button.HelpId(), 0);
  EXPECT_EQ(button.Hotkey(), 0x1C);
  EXPECT_FALSE(button.HasFlags(GUI_FLAG_PASSIVE));
  // Text 3 is the one entry the fixture adds, so 7 finds none and the button has a null text, as
  // it does without any menu resources.
  Z_MAIN_TEXT_BUTTON missing(RECT{0, 0, 40, 20}, 9, 7, 1, 0);
  EXPECT_EQ(missing.Text(), nullptr);
  SetMenuResources(nullptr);
  Z_MAIN_TEXT_BUTTON noMenu(RECT{0, 0, 40, 20}, 9, 3, 1, 0);
  EXPECT_EQ(noMenu.Text(), nullptr);
}

TEST_F(TextButtonTest, WithoutRemapTablesTheButtonDrawsItsPlainFace) {
  SetMenuResources(nullptr);
  Z_MAIN_TEXT_BUTTON* button = AddButton("I");
  // Style and texture come from the desktop, so they survive the missing resources. Bevels, hover
  // and darkening all need a table and are left out: even the corner (0, 0) shows the plain
  // texture.
  button->SetFlags(GUI_FLAG_HOVER | GUI_FLAG_DISABLED);
  Draw(*button);
  EXPECT_EQ(At(*button, 0, 0), Face(*button, 0, 0));
  EXPECT_EQ(At(*button, 18, 7), kText);
}

// Uses the same rect as the textured buttons, so an "I" again has its text at column 18 and row 7
// and its shadow at column 17.
class PaperButtonTest : public MenuWidgetTest {
 protected:
  Z_MAIN_TEXT_PAPER_BUTTON* AddButton(const char* text, uint8_t style) {
    auto* button = new Z_MAIN_TEXT_PAPER_BUTTON;
    button->Init(RECT{10, 10, 50, 30}, 43, text, style, 0);
    desktop_.AddElement(button);
    return button;
  }
};

TEST_F(PaperButtonTest, DrawsItsTextOnTheDesktopBackground) {
  Z_MAIN_TEXT_PAPER_BUTTON* button = AddButton("I", 0);
  Draw(*button);
  // One request for the button's absolute rect. The paper button stands on the desktop's colour
  // 77, where the textured one shows the root window's 55.
  EXPECT_EQ(desktop_.backgroundRequests, 1);
  EXPECT_EQ(static_cast<int32_t>(desktop_.lastBackground.left), 10);
  EXPECT_EQ(static_cast<int32_t>(desktop_.lastBackground.bottom), 30);
  EXPECT_EQ(At(*button, 0, 0), kBackground);
  EXPECT_EQ(At(*button, 18, 7), kGlyphI);
  EXPECT_EQ(At(*button, 17, 7), kBackground);
}

TEST_F(PaperButtonTest, HoveredOrWithoutFontColoursItDrawsTheShadowPasses) {
  struct CASE {
    uint8_t style;
    uint16_t flags;
  };
  // Style 0 draws the shadow once the button is hovered or pressed; style 1 has no font colours
  // and draws it with no flag at all.
  for (const CASE c : {CASE{0, GUI_FLAG_HOVER}, CASE{0, GUI_FLAG_LEFT_DOWN}, CASE{1, 0}}) {
    Z_MAIN_TEXT_PAPER_BUTTON* button = AddButton("I", c.style);
    button->SetFlags(c.flags);
    Draw(*button);
    // For the pressed case too the label stays at columns 17 and 18, where the textured button
    // would move it to 20 and 21.
    EXPECT_EQ(At(*button, 17, 7), kShadow) << int(c.style) << " " << c.flags;
    EXPECT_EQ(At(*button, 18, 7), kText) << int(c.style) << " " << c.flags;
    EXPECT_EQ(At(*button, 20, 7), kBackground) << "no pressed offset";
    desktop_.RemoveElement(button);
  }
}

TEST_F(PaperButtonTest, HoverWithEqualShadowAndTextColoursShowsASolidSilhouette) {
  GUI_TEXT_STYLE style = *desktop_.TextStyle(0);
  style.colours[0] = style.colours[4] = 223;
  desktop_.SetTextStyle(0, style);
  // "II" is 6 pixels wide at x = 17: the glyphs' gap at 19 is filled by the shadow of the
  // second glyph, so columns 16 to 21 are one solid block.
  Z_MAIN_TEXT_PAPER_BUTTON* button = AddButton("II", 0);
  button->SetFlags(GUI_FLAG_HOVER);
  Draw(*button);
  // The text pass covers 17, 18, 20 and 21; the shadow pass, one to the left, adds 16 and 19.
  for (int x = 16; x <= 21; ++x) EXPECT_EQ(At(*button, x, 9), 223) << x;
  EXPECT_EQ(At(*button, 15, 9), kBackground);
  EXPECT_EQ(At(*button, 22, 9), kBackground);
}

}  // namespace
}  // namespace menu_test
