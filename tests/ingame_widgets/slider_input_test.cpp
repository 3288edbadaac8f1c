// The slider in the toolkit's input pass, with the real mouse of the game window: only the
// knob grabs the mouse, the drag moves the position wherever the mouse goes, and the owner
// hears the click at the release.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gui/gui_fixture.h"
#include "ingame/game_slide_control.h"
#include "session/session_resources.h"

namespace {

class SliderInput : public GuiInputTest {
 protected:
  void SetUp() override {
    GuiInputTest::SetUp();
    saved = g_guiSprites;
    knobs.Allocate(132);
    std::vector<uint8_t> pixels(10 * 12, 5);
    GFX_BOB knob;
    knob.Create(10, 12, pixels.data());
    knob.xOffset = -5;
    knob.yOffset = -6;
    knobs.Put(131, &knob);
    g_guiSprites = &knobs;
    slider = new G_SLIDE_CONTROL();
    slider->Init(RECT{100, 100, 280, 140}, 208, nullptr, nullptr, nullptr, 6);
    slider->SetRange(5);
    desktop_.AddElement(slider);
  }
  void TearDown() override {
    GuiInputTest::TearDown();
    g_guiSprites = saved;
  }
  GFX_BOB_LIST knobs;
  GFX_BOB_LIST* saved = nullptr;
  G_SLIDE_CONTROL* slider = nullptr;
};

TEST_F(SliderInput, KnobIsGrabbedDraggedAndReportedAtTheRelease) {
  const int32_t knobX = 100 + 43, knobY = 130;
  EXPECT_EQ(Pass(knobX, knobY, true), 1);  // grabbed: no event yet
  EXPECT_TRUE(desktop_.events.empty());
  EXPECT_EQ(desktop_.CapturedElement(), slider);
  Pass(100 + 32 + 100, 20, true);  // far above the slider: still dragged by x
  EXPECT_EQ(slider->Position(), 4);
  EXPECT_TRUE(desktop_.events.empty());
  Pass(600, 500, true);  // past the track's end
  EXPECT_EQ(slider->Position(), 5);
  Pass(600, 500, false);
  ASSERT_EQ(desktop_.events.size(), 1u);
  EXPECT_EQ(desktop_.events[0], (GUI_TEST_EVENT{208, GUI_EVENT_LEFT_CLICK, 0}));
  EXPECT_EQ(desktop_.CapturedElement(), nullptr);
}

TEST_F(SliderInput, PressOnTheTrackBesideTheKnobDoesNothing) {
  Pass(220, 130, true);
  Pass(220, 130, false);
  EXPECT_TRUE(desktop_.events.empty());
  EXPECT_EQ(slider->Position(), 0);
}

}  // namespace
