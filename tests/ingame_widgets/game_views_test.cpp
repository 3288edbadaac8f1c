// Pixel tables of the game views, the bar and the slider: layouts, fills, the knob's cells
// and hit area, and the desktop-level views that repaint the screen's background.
#include <gtest/gtest.h>

#include "ingame/game_button_paint.h"
#include "ingame/game_percent_bar.h"
#include "ingame/game_slide_control.h"
#include "ingame/game_view_desktop.h"
#include "ingame/game_view_icon_ware.h"
#include "ingame/message_store.h"
#include "widget_fixture.h"

namespace {
using namespace widget_test;

class WareView : public WidgetStage {
 protected:
  G_ICON_WARE_VIEW* Make(const RECT& rect, int32_t count, uint16_t textId, uint8_t layout) {
    auto* view = Add(new G_ICON_WARE_VIEW());
    view->Init(rect, icon, count, textId, layout, 0);
    return view;
  }
};

TEST_F(WareView, StackedLayoutDrawsOneIconPerPieceFromTheRightEdge) {
  G_ICON_WARE_VIEW* view = Make(RECT{10, 100, 110, 120}, 3, 5, 1);  // absolute 30,110 to 130,130
  EXPECT_EQ(view->TextStyleIndex(), 3);
  EXPECT_EQ(view->HelpId(), 5);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_PASSIVE));
  Draw(view);
  for (int32_t x : {92, 106, 120}) EXPECT_EQ(At(x, 120), kIconColour) << x;  // r - 38, r - 24, r - 10
  EXPECT_NE(At(78, 120), kIconColour);
  EXPECT_EQ(At(33, 118), kTextColour);  // the text of id 5 on the left
}

TEST_F(WareView, HugeCountDrawsOnlyWhatFitsInside) {
  Fill(0);
  G_ICON_WARE_VIEW* view = Make(RECT{10, 100, 110, 120}, 2000000000, 5, 1);
  Draw(view);
  EXPECT_EQ(At(120, 120), kIconColour);
  EXPECT_EQ(At(27, 120), 0);  // nothing left of the view
}

TEST_F(WareView, IconAboveShowsADashForNone) {
  G_ICON_WARE_VIEW* view = Make(RECT{10, 130, 38, 168}, 0, 41, 0);  // absolute 30,140 to 58,178
  EXPECT_EQ(view->TextStyleIndex(), 6);
  Draw(view);
  EXPECT_EQ(At(44, 152), kIconColour);  // (l + w / 2, t + 12)
  EXPECT_EQ(At(42, 165), kGlyph);       // "-" centred, 13 rows above the bottom, own colours
  EXPECT_EQ(At(42, 166), Remapped(2, kBackground));
}

TEST_F(WareView, IconLeftRightAlignsTheCountAndHighlightFrames) {
  G_ICON_WARE_VIEW* view = Make(RECT{150, 100, 192, 130}, 12, 0, 2);  // absolute 170,110 to 212,140
  view->SetHighlight(1);
  Draw(view);
  EXPECT_EQ(At(174, 125), kIconColour);  // (l + icon width / 2 + 2, t + h / 2)
  const int32_t x = 212 - 3 - font.TextWidth("12");
  EXPECT_EQ(At(x, 127), kGlyph);
  EXPECT_EQ(At(x - 1, 127), Remapped(2, kBackground));
  EXPECT_EQ(At(170, 110), GAME_HIGHLIGHT_COLOUR);
  EXPECT_EQ(At(211, 139), GAME_HIGHLIGHT_COLOUR);
}

TEST_F(WareView, DisabledOrWithoutIconShowsLittle) {
  G_ICON_WARE_VIEW* view = Make(RECT{10, 10, 40, 40}, 4, 0, 0);
  view->SetIcon(nullptr);
  Draw(view);
  EXPECT_EQ(At(35, 25), Remapped(2, kBackground));  // the frame only
  view->Enable(0);
  Draw(view);
  EXPECT_EQ(At(35, 25), kBackground);
}

class PercentBar : public WidgetStage {
 protected:
  G_REMAP_PERCENT_BAR* Make(int32_t maximum, int32_t value, uint8_t mode) {
    auto* bar = Add(new G_REMAP_PERCENT_BAR());
    bar->Init(RECT{10, 10, 112, 22}, maximum, value, mode, 1);  // absolute 30,20 to 132,32
    return bar;
  }
};

TEST_F(PercentBar, FillsItsShareOfTheInnerWidthWithAnEdge) {
  G_REMAP_PERCENT_BAR* bar = Make(250, 125, G_REMAP_PERCENT_BAR::TEXT_NONE);
  EXPECT_EQ(bar->FillColour(), kFill);
  EXPECT_EQ(bar->EdgeColour(), kEdge);
  Draw(bar);
  EXPECT_EQ(At(40, 25), kFill);
  EXPECT_EQ(At(80, 25), kFill);  // the last of 50 filled columns (31-80)
  EXPECT_EQ(At(81, 25), Remapped(0, kBackground));
  EXPECT_EQ(At(40, 21), kEdge);
  EXPECT_EQ(At(40, 22), kEdge);
  EXPECT_EQ(At(32, 28), kEdge);
  EXPECT_EQ(At(33, 28), kFill);
  EXPECT_EQ(At(30, 20), Remapped(0, kBackground));
}

TEST_F(PercentBar, TextByModeAndTheValueStaysWithinTheMaximum) {
  struct Case {
    uint8_t mode;
    const char* text;
  };
  G_REMAP_PERCENT_BAR* bar = Make(250, 125, 0);
  for (const Case& c : {Case{0, "50%"}, Case{1, "125/250"}, Case{2, "125"}, Case{3, ""}}) {
    bar->SetMode(c.mode);
    char text[32];
    bar->Text(text);
    EXPECT_STREQ(text, c.text);
  }
  bar->SetValue(300);
  EXPECT_EQ(bar->Value(), 250);
  bar->SetMaximum(100);
  EXPECT_EQ(bar->Value(), 100);
  bar->SetMode(0);
  Draw(bar);
  // The text is centred, shadow one pixel right in colour 2: "100%" is four glyphs.
  const int32_t x = 30 + (102 - font.TextWidth("100%")) / 2, y = 20 + (12 - 5) / 2 - 1;
  EXPECT_EQ(At(x, y), kTextColour);
  EXPECT_EQ(At(x + 3, y), kDarkTextColour);
}

TEST_F(PercentBar, NoPositiveMaximumShowsAnEmptyBar) {
  G_REMAP_PERCENT_BAR* bar = Make(0, 5, 0);
  EXPECT_EQ(bar->Percent(), 0);
  Draw(bar);
  EXPECT_EQ(At(40, 25), Remapped(0, kBackground));
  bar->Init(RECT{10, 10, 112, 22}, 10, 40, 3, 1);  // a value above the maximum from Init
  Draw(bar);
  EXPECT_EQ(At(130, 25), kFill);  // filled to the inner edge and not beyond
  EXPECT_EQ(At(131, 25), Remapped(0, kBackground));
}

class Slider : public WidgetStage {
 protected:
  void SetUp() override {
    WidgetStage::SetUp();
    slider = Add(new G_SLIDE_CONTROL());
    slider->Init(RECT{0, 0, 180, 40}, 208, icon, nullptr, "AB", 6);  // absolute 20,10 to 200,50
    slider->SetRange(5);
  }
  G_SLIDE_CONTROL* slider = nullptr;
};

TEST_F(Slider, PositionsSitInEqualCellsOfTheTrack) {
  EXPECT_EQ(slider->TrackWidth(), 138);
  EXPECT_TRUE(slider->HasFlags(GUI_FLAG_CAPTURE | GUI_FLAG_LEFT_ON_PRESS));
  const int32_t left = 20 + 32;
  struct Case {
    int32_t x, position;
  };
  for (const Case& c : {Case{left - 30, 0}, Case{left - 1, 0}, Case{left, 0}, Case{left + 22, 0}, Case{left + 23, 1},
                        Case{left + 137, 5}, Case{left + 138, 5}, Case{left + 500, 5}})
    EXPECT_EQ(slider->PositionFromX(c.x), c.position) << c.x - left;
  EXPECT_EQ(slider->KnobX(), 43);
  slider->SetPosition(5);
  EXPECT_EQ(slider->KnobX(), 138 * 5 / 6 + 11 + 32);
}

TEST_F(Slider, OnlyTheKnobIsHitAndDraggingMovesIt) {
  // Knob 10 x 12 centred at (20 + 43, 30 + 10).
  EXPECT_TRUE(slider->HitTest(63, 40));
  EXPECT_TRUE(slider->HitTest(58, 34));
  EXPECT_FALSE(slider->HitTest(68, 40));
  EXPECT_FALSE(slider->HitTest(63, 29));  // upper half
  EXPECT_FALSE(slider->HitTest(90, 40));  // the track beside the knob
  EXPECT_EQ(slider->Drag(52 + 100, 0), 1);
  EXPECT_EQ(slider->Position(), 4);
  EXPECT_TRUE(slider->HitTest(20 + slider->KnobX(), 40));
}

TEST_F(Slider, DrawsIconCaptionTrackAndLitKnob) {
  slider->SetFlags(GUI_FLAG_HOVER);
  Draw(slider);
  EXPECT_EQ(At(35, 30), kIconColour);   // (l + 15, t + h / 2)
  EXPECT_EQ(At(56, 10), kGlyph);        // caption at (l + 36, t), own colours
  EXPECT_EQ(At(100, 32), Remapped(0, kBackground));  // the track's dark top edge
  EXPECT_EQ(At(100, 46), Remapped(1, kBackground));  // its light bottom edge
  EXPECT_EQ(At(100, 40), Remapped(2, kBackground));  // its inside
  EXPECT_EQ(At(58, 34), Remapped(3, 242));           // the knob, lit while hovered
  slider->SetRange(0);
  Fill(0);
  Draw(slider);
  EXPECT_NE(At(58, 34), Remapped(3, 242));  // range 0: no knob
}

TEST_F(Slider, NegativeRangeNeitherDividesByZeroNorHits) {
  slider->SetRange(-1);
  slider->KnobX();
  slider->PositionFromX(100);
  Draw(slider);
  G_SLIDE_CONTROL narrow;
  narrow.Init(RECT{0, 0, 30, 40}, 1, nullptr, nullptr, nullptr, 0);  // no track at all
  EXPECT_EQ(narrow.PositionFromX(5), 0);
  narrow.KnobX();
}

TEST_F(WidgetStage, HelpLineRepaintsTheDesktopAndShowsTheText) {
  auto* help = new G_DESKTOP_HELP_VIEW();
  help->Init(RECT{10, 200, 200, 220}, 6);
  desktop.AddElement(help);
  EXPECT_TRUE(help->HasFlags(GUI_FLAG_PASSIVE));
  help->SetTextId(5);
  Draw(help);
  ASSERT_EQ(desktop.asked.size(), 1u);
  EXPECT_EQ(desktop.asked[0].left, 10);
  EXPECT_EQ(desktop.asked[0].bottom, 220);
  EXPECT_EQ(At(10, 200), kGlyph);
  EXPECT_EQ(At(30, 210), kDesktopColour);
  help->SetTextId(0);
  Draw(help);
  EXPECT_EQ(At(10, 200), kDesktopColour);
}

TEST_F(WidgetStage, MessageIconShowsItsKindAndIsDisabledWithoutAMessage) {
  auto* icon = new G_MESSAGE_ELEMENT();
  icon->Init(RECT{200, 100, 230, 148}, 47, 0);
  desktop.AddElement(icon);
  EXPECT_TRUE(icon->IsDisabled());
  const uint16_t index = g_messageStore.Add("x", 2);
  ASSERT_NE(index, 0xFFFF);
  icon->SetMessage(index);
  EXPECT_FALSE(icon->IsDisabled());
  Draw(icon);
  EXPECT_EQ(At(200, 100), 212);  // sprite 490 + kind 2
  EXPECT_EQ(At(229, 147), 212);
  icon->SetFlags(GUI_FLAG_HOVER);
  Draw(icon);
  EXPECT_EQ(At(210, 120), Remapped(3, 212));
  g_messageStore.Remove(index);
  Draw(icon);  // the record went away: only the background
  EXPECT_EQ(At(210, 120), kDesktopColour);
  icon->SetMessage(G_MESSAGE_ELEMENT::NO_MESSAGE);
  EXPECT_TRUE(icon->IsDisabled());
}

}  // namespace
