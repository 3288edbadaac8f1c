// The menu widgets with the generated sample data: the button texture of the menu's
// picture pack, its fonts and the remap tables of "data\gfx\remap.dat".
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gui/gui_desktop.h"
#include "menu/main_listbox_window.h"
#include "menu/main_text_button.h"
#include "menu/menu_resources.h"
#include "sys/sys_file.h"

namespace {

// Runs a button and a list box on pictures, a font and remap tables loaded from disk in place of
// hand-made ones. SetUp loads the files, installs them as the menu resources and builds text style
// 1 from them; the tests then compare drawn pixels and row counts with values read from that same
// data, so they hold no fixed pixel values of their own.
constexpr uint8_t kTextColour = 250;

class MenuSampleDataTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so missing data shows up as a failed
  // load and not as wrong pixels.
  void SetUp() override {
    ASSERT_TRUE(pictures_.LoadFile("data\\gfx\\res\\guimain.rx"));
    ASSERT_TRUE(font_.LoadFile("data\\gfx\\fonts\\mainb.fnt"));
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting("data\\gfx\\remap.dat"));
    // The bytes are read straight into the array, so the size must be exactly
    // MENU_REMAP_TABLE_COUNT tables of 256 bytes.
    ASSERT_EQ(file.Size(), sizeof tables_);
    ASSERT_TRUE(file.Read(tables_, sizeof tables_));
    for (int i = 0; i < MENU_REMAP_TABLE_COUNT; ++i) resources_.remapTables[i] = tables_[i];
    resources_.pictures = &pictures_;
    resources_.fonts[MENU_FONT_MAIN_B] = &font_;
    resources_.desktop = &desktop_;
    SetMenuResources(&resources_);
    desktop_.Init(0, 0, 800, 600);
    GUI_TEXT_STYLE style;
    // MenuFont and MenuPicture look into the installed resources, so SetMenuResources has to come
    // before the style is filled.
    style.font = MenuFont(MENU_FONT_MAIN_B);
    style.colours[0] = 1;
    style.colours[4] = kTextColour;
    style.texture = MenuPicture(2);
    desktop_.SetTextStyle(1, style);
    pixels_.assign(800 * 600, 0);
    surface_ = GFX_SURFACE{800, 600, 800, pixels_.data()};
  }
  void TearDown() override {
    desktop_.Release();
    // The resources point to members of this fixture, which end with the test.
    SetMenuResources(nullptr);
  }
  uint8_t At(int x, int y) const { return pixels_[x + y * 800]; }

  GFX_BOB_LIST pictures_;
  GFX_FONT font_;
  uint8_t tables_[MENU_REMAP_TABLE_COUNT][256] = {};
  MENU_RESOURCES resources_;
  GUI_DESKTOP desktop_;
  std::vector<uint8_t> pixels_;
  GFX_SURFACE surface_;
};

TEST_F(MenuSampleDataTest, AMenuButtonCutsItsFaceFromTheTextureAndShowsItsLabel) {
  const GFX_BOB* texture = MenuPicture(2);
  ASSERT_NE(texture, nullptr);
  auto* button = new Z_MAIN_TEXT_BUTTON;
  button->Init(RECT{300, 200, 500, 236}, 1, "Start", 1, 0);
  desktop_.AddElement(button);
  button->Draw(&surface_);
  ASSERT_GE(button->PatchX(), 0);
  EXPECT_LT(button->PatchX() + 200, texture->width);
  EXPECT_LT(button->PatchY() + 36, texture->height);
  // Known after Draw, which picks the patch. Column 10 is clear of the side bevels, so rows 0 and
  // 35 are remapped once each and row 5 not at all.
  const int px = button->PatchX(), py = button->PatchY();
  EXPECT_EQ(At(310, 205), texture->GetPixel(px + 10, py + 5)) << "the face";
  EXPECT_EQ(At(310, 200), tables_[MENU_REMAP_LIGHT_BEVEL][texture->GetPixel(px + 10, py)]) << "the light bevel";
  EXPECT_EQ(At(310, 235), tables_[MENU_REMAP_DARK_BEVEL][texture->GetPixel(px + 10, py + 35)]) << "the dark bevel";
  int textPixels = 0;
  for (int y = 200; y < 236; ++y)
    for (int x = 300; x < 500; ++x) textPixels += At(x, y) == kTextColour;
  EXPECT_GT(textPixels, 20) << "the label";
}

TEST_F(MenuSampleDataTest, AListBoxMeasuresItsRowsWithTheMenuFont) {
  auto* list = new Z_MAIN_LISTBOX_WINDOW;
  list->Create(100, 100, 400, 300, 14, 1, nullptr);
  EXPECT_EQ(list->RowHeight(), font_.LineHeight());
  // Whole rows count: the 200 pixels of height are divided without remainder. The list is measured
  // before AddWindow, through the desktop in the menu resources.
  EXPECT_EQ(list->VisibleRows(), 200 / font_.LineHeight());
  desktop_.AddWindow(list);
}

}  // namespace
