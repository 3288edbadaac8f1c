// The unit icon view, the image element and the state image button.
#include <gtest/gtest.h>

#include <cstring>

#include "ingame/game_button_paint.h"
#include "ingame/game_view_small.h"
#include "widget_fixture.h"
#include "world/units/unit.h"

namespace {
using namespace widget_test;

// Draws one widget at a time onto the stage's surface and reads single pixels back; each sprite is
// a block of one colour, so a pixel's value tells which sprite reached it and which remap ran over
// it. The unit icon view is given the fixture's unit by address, so a test changes the unit
// between draws and expects the next picture to follow.
class SmallViews : public WidgetStage {
 protected:
  void SetUp() override {
    WidgetStage::SetUp();
    PutBlock(sprites, 140 + 3, 5, 5, -2, -2, 230);  // unit icon of type 3
    PutBlock(sprites, 176, 2, 2, 0, 0, 231);
    PutBlock(sprites, 179, 2, 2, 0, 0, 232);
    std::memset(&unit, 0, sizeof unit);
    unit.type = 3;
  }
  UNIT unit;
};

TEST_F(SmallViews, UnitIconShowsTypeSubStateMarkAndFrame) {
  auto* view = Add(new GUI_UNIT_ICON_VIEW());
  view->Init(RECT{10, 10, 40, 40}, 1, &unit, 70);  // absolute 30,20 to 60,50
  struct Case {
    uint8_t subState;
    uint8_t corner;  // pixel at (l + 2, t + 2)
  };
  // Sub-state 3 comes after 2, so it also proves that the mark of the draw before does not linger.
  for (const Case& c : {Case{0, Remapped(2, kBackground)}, Case{1, 231}, Case{2, 232}, Case{3, Remapped(2, kBackground)}}) {
    unit.subState = c.subState;
    Draw(view);
    EXPECT_EQ(At(32, 22), c.corner) << int(c.subState);
    EXPECT_EQ(At(45, 35), 230);
  }
  view->SetFramed(1);
  Draw(view);
  EXPECT_EQ(At(31, 30), GAME_HIGHLIGHT_COLOUR);
  // The frame flag is still set here, so its missing colour comes from the disabling alone.
  view->Enable(0);
  Draw(view);
  EXPECT_EQ(At(45, 35), Remapped(0, 230));  // darkened, and no frame
  EXPECT_EQ(At(31, 30), Remapped(0, Remapped(2, kBackground)));
  unit.type = UNIT_SLOT_FREE;
  view->Enable(1);
  Draw(view);
  EXPECT_EQ(At(45, 35), Remapped(2, kBackground));  // a freed unit shows the empty box
}

TEST_F(SmallViews, ImageElementKeepsItsOwnCopyCentred) {
  auto* image = Add(new GUI_IMAGE_ELEMENT());
  {
    GFX_BOB picture;
    std::vector<uint8_t> px(4 * 2, 233);
    picture.Create(4, 2, px.data());
    picture.xOffset = 7;  // offsets are left out of the centring
    image->Init(RECT{10, 10, 30, 20}, 2, &picture, 0);
  }  // the original is gone: the element drew from its copy
  Draw(image);
  // The element is 20 x 10 and the picture 4 x 2, so it starts at (20 - 4) / 2 = 8 and (10 - 2) /
  // 2 = 4 and covers columns 38 to 41.
  EXPECT_EQ(At(30 + 8, 20 + 4), 233);
  EXPECT_EQ(At(30 + 11, 20 + 5), 233);
  EXPECT_EQ(At(30 + 12, 20 + 5), kBackground);
  image->SetFlags(GUI_FLAG_HOVER);
  Draw(image);
  EXPECT_EQ(At(30 + 8, 20 + 4), Remapped(3, 233));
  // The hover flag stays set, yet without an image the background is not lit.
  image->SetImage(nullptr);
  Draw(image);
  EXPECT_EQ(At(30 + 8, 20 + 4), kBackground);
}

TEST_F(SmallViews, StateImageButtonShowsPressedWhileHoveredOrLatched) {
  PutBlock(sprites, 500, 6, 6, 0, 0, 234);
  PutBlock(sprites, 501, 4, 4, 0, 0, 235);
  PutBlock(sprites, 502, 4, 4, 0, 0, 236);
  auto* button = Add(new GUI_STATE_IMAGE_BUTTON());
  // The 4 x 4 state images cover only part of the 6 x 6 base, so (30, 20) shows the state and (35,
  // 25) the base.
  button->Init(RECT{10, 10, 16, 16}, 3, sprites.Get(500), sprites.Get(501), sprites.Get(502), 0);
  Draw(button);
  EXPECT_EQ(At(30, 20), 235);
  EXPECT_EQ(At(35, 25), 234);
  button->SetLatched(1);
  Draw(button);
  EXPECT_EQ(At(30, 20), 236);
  // Unlatched first, so that only the hover can bring up the pressed image.
  button->SetLatched(0);
  button->SetFlags(GUI_FLAG_HOVER);
  Draw(button);
  EXPECT_EQ(At(30, 20), 236);
}

}  // namespace
