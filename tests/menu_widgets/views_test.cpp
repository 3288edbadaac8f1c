// The menu's passive views: the text view (alignments, background, caret), the chat view
// (its newest lines), the picture view and the credits scroll view (its timing, its
// rising lines and its end).
#include "gfx/gfx_bob.h"
#include "menu/main_bob_view.h"
#include "menu/main_chat_view.h"
#include "menu/main_scroll_view.h"
#include "menu/main_text_view.h"
#include "menu_widget_fixture.h"
#include "sys/sys_clock.h"

namespace menu_test {
namespace {

// Puts passive menu views on the fixture's desktop, draws them and compares single pixels, either
// relative to the view or in surface coordinates. Every view is created and initialised first and
// added to the desktop before it is drawn. The text and chat tests then change text or caret and
// check which pixels or flags follow. The scroll tests replace the tick source with a hand-set
// clock: time decides when Tick asks for a redraw, while the text moves with the number of draws.
class TextViewTest : public MenuWidgetTest {
 protected:
  // A 40 x 20 view at (10, 10).
  Z_MAIN_TEXT_VIEW* AddView(const char* text, uint8_t style, uint8_t alignment, int32_t background = 0) {
    auto* view = new Z_MAIN_TEXT_VIEW;
    // Right and bottom are exclusive: 50 - 10 gives 40 columns and 30 - 10 gives 20 rows, so (39,
    // 19) is the last pixel inside.
    view->Init(RECT{10, 10, 50, 30}, text, style, background, alignment);
    desktop_.AddElement(view);
    return view;
  }
};

TEST_F(TextViewTest, InitMakesAPassiveViewWithoutIdOrHelp) {
  Z_MAIN_TEXT_VIEW* view = AddView("I", 2, MAIN_ALIGN_CENTRE);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_PASSIVE));
  EXPECT_EQ(view->Id(), 0);
  EXPECT_EQ(view->HelpId(), GUI_NO_HELP);
  EXPECT_STREQ(view->Text(), "I");
  EXPECT_EQ(view->CaretOn(), 0);
}

TEST_F(TextViewTest, AlignmentPlacesTheText) {
  // "I" is 3 pixels wide, the font 6 high; style 2 draws in colour 4 without offset.
  struct CASE {
    uint8_t alignment;
    const char* text;
    int x, y;
  };
  // Centring rounds down: (40 - 3) / 2 = 18 across and (20 - 6) / 2 = 7 down. Nine 'W's advance 45
  // pixels, more than the 40 available, so the start is held at 0 instead of going negative.
  const CASE cases[] = {
      {MAIN_ALIGN_LEFT, "I", 0, 7},
      {MAIN_ALIGN_TOP_LEFT, "I", 0, 0},
      {MAIN_ALIGN_CENTRE, "I", 18, 7},
      {7, "I", 18, 7},                     // any other value centres too
      {MAIN_ALIGN_CENTRE, "WWWWWWWWW", 0, 7},  // wider than the view: from the left edge
  };
  for (const CASE& c : cases) {
    Z_MAIN_TEXT_VIEW* view = AddView(c.text, 2, c.alignment);
    Draw(*view);
    EXPECT_EQ(At(*view, c.x, c.y), kText) << int(c.alignment) << " " << c.text;
    // The neighbour is read only where it still lies inside the view; at x 0 there is no pixel to
    // the left to compare.
    if (c.x > 0) {
      EXPECT_EQ(At(*view, c.x - 1, c.y), kBackground) << "no shadow";
    }
    if (c.y > 0) {
      EXPECT_EQ(At(*view, c.x, c.y - 1), kBackground);
    }
    // The next case places its view on the same rectangle, so this one leaves the desktop first.
    desktop_.RemoveElement(view);
  }
}

TEST_F(TextViewTest, StyleOneMovesTheTextByTwo) {
  Z_MAIN_TEXT_VIEW* view = AddView("I", 1, MAIN_ALIGN_TOP_LEFT);
  Draw(*view);
  // The text moves both right and down, from (0, 0) to (2, 2), and nothing of it may remain on the
  // diagonal between.
  EXPECT_EQ(At(*view, 1, 1), kBackground);
  EXPECT_EQ(At(*view, 2, 2), kText);
}

TEST_F(TextViewTest, FontColoursAndNewLines) {
  // Style 0 keeps the glyphs' own colours, so 'W' and 'I' can be told apart by colour as well as
  // by place.
  Z_MAIN_TEXT_VIEW* view = AddView("W|I", 0, MAIN_ALIGN_TOP_LEFT);
  Draw(*view);
  EXPECT_EQ(At(*view, 0, 0), kGlyphW);
  EXPECT_EQ(At(*view, 0, 8), kGlyphI) << "'|' starts the next line a line height lower";
  EXPECT_EQ(At(*view, 2, 8), kBackground);
}

TEST_F(TextViewTest, BackgroundFlagDarkensTheDesktopBackground) {
  // With a null text the remapped background is all that can appear, so the corner pixels show the
  // darkening alone.
  Z_MAIN_TEXT_VIEW* view = AddView(nullptr, 2, MAIN_ALIGN_LEFT, 1);
  view->SetBackgroundRemap(tables_[0]);
  Draw(*view);
  EXPECT_EQ(desktop_.backgroundRequests, 1);
  EXPECT_EQ(At(*view, 0, 0), Darken(kBackground));
  EXPECT_EQ(At(*view, 39, 19), Darken(kBackground));
  // These are surface coordinates: one pixel left of the view and the first one past its bottom
  // right corner. Both must keep 0, which shows that the darkening ends at the view's edges.
  EXPECT_EQ(At(9, 10), 0);
  EXPECT_EQ(At(50, 30), 0);
}

TEST_F(TextViewTest, CaretInvertsTheCellUnderIt) {
  // "WI": W at 0-3 (advance 5), I at 5-6 (advance 3); a blank advances 4. A caret index
  // beyond the end is not moved along the text.
  struct CASE {
    uint16_t index;
    int left, width;
  };
  // Index 1 starts after the advance of 'W' at 5, and index 2 stands behind the text at 5 + 3 = 8
  // with the width of a blank. Index 9 is past the end and is expected at 0, not at 8.
  const CASE cases[] = {{0, 0, 4}, {1, 5, 2}, {2, 8, 4}, {9, 0, 4}};
  for (const CASE& c : cases) {
    Z_MAIN_TEXT_VIEW* view = AddView("WI", 2, MAIN_ALIGN_LEFT);
    view->SetCaretRemap(tables_[4]);
    view->SetCaret(c.index);
    Draw(*view);
    // Row 0 lies above the glyphs, which start at row 7, so across the whole width only plain or
    // inverted background can occur here.
    for (int x = 0; x < 40; ++x) {
      const bool inCaret = x >= c.left && x < c.left + c.width;
      EXPECT_EQ(At(*view, x, 0), inCaret ? Caret(kBackground) : kBackground) << c.index << " x " << x;
    }
    // The whole height: the text's own pixels inside the caret are inverted too.
    EXPECT_EQ(At(*view, c.left, 19), Caret(kBackground)) << c.index;
    if (c.index == 0) {
      // Row 7 is the top row of the text. The inverted text colour shows that the caret is applied
      // after the glyphs are drawn.
      EXPECT_EQ(At(*view, 0, 7), Caret(kText));
    }
    desktop_.RemoveElement(view);
  }
}

TEST_F(TextViewTest, SetCaretInvalidatesOnlyOnAChange) {
  Z_MAIN_TEXT_VIEW* view = AddView("WI", 2, MAIN_ALIGN_LEFT);
  // Drawing the desktop clears the dirty flag, so each later check sees only what the SetCaret
  // call before it caused.
  desktop_.Draw(&surface_);
  ASSERT_FALSE(view->HasFlags(GUI_FLAG_DIRTY));
  view->SetCaret(0);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_DIRTY)) << "turning the caret on";
  desktop_.Draw(&surface_);
  // The caret is already on at this index, so a repeated call must not ask for another redraw.
  view->SetCaret(0);
  EXPECT_FALSE(view->HasFlags(GUI_FLAG_DIRTY));
  view->SetCaret(1);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_DIRTY));
  EXPECT_EQ(view->CaretIndex(), 1);
}

TEST_F(TextViewTest, NullTextDrawsOnlyTheBackgroundAndNoCaret) {
  Z_MAIN_TEXT_VIEW* view = AddView("WI", 2, MAIN_ALIGN_LEFT);
  view->SetCaretRemap(tables_[4]);
  view->SetCaret(0);
  // The caret stays switched on here; a null text alone suppresses it, which is how null differs
  // from an empty string.
  view->SetText(nullptr);
  EXPECT_EQ(view->Text(), nullptr);
  Draw(*view);
  EXPECT_EQ(At(*view, 0, 0), kBackground);
  view->SetText("");
  Draw(*view);
  EXPECT_EQ(At(*view, 0, 0), Caret(kBackground)) << "an empty text still shows its caret";
}

class ChatViewTest : public MenuWidgetTest {
 protected:
  Z_MAIN_CHAT_VIEW* AddView(uint16_t maxLines) {
    auto* view = new Z_MAIN_CHAT_VIEW;
    view->Init(RECT{10, 10, 90, 60}, 2, maxLines);
    desktop_.AddElement(view);
    return view;
  }
};

TEST_F(ChatViewTest, KeepsTheNewestLinesUpToItsMaximum) {
  Z_MAIN_CHAT_VIEW* view = AddView(16);
  std::string want;
  for (int i = 1; i <= 17; ++i) {
    view->AppendLine(("line " + std::to_string(i)).c_str());
    if (i >= 2) want += (want.empty() ? "" : "|") + ("line " + std::to_string(i));
  }
  EXPECT_STREQ(view->Text(), want.c_str());
  view->AppendLine("");
  view->AppendLine(nullptr);
  EXPECT_STREQ(view->Text(), want.c_str()) << "empty lines are not added";
}

TEST_F(ChatViewTest, OneLineViewsAndClearing) {
  Z_MAIN_CHAT_VIEW* view = AddView(0);
  EXPECT_EQ(view->MaxLines(), 1) << "a view keeps at least one line";
  view->AppendLine("a");
  view->AppendLine("b");
  EXPECT_STREQ(view->Text(), "b");
  // Clearing leaves a null text, not an empty one, and the next line must then start without a '|'
  // in front.
  view->ClearText();
  EXPECT_EQ(view->Text(), nullptr);
  view->AppendLine("c");
  EXPECT_STREQ(view->Text(), "c");
}

TEST_F(ChatViewTest, DrawsItsLinesOnADarkenedPanel) {
  Z_MAIN_CHAT_VIEW* view = AddView(4);
  view->AppendLine("W");
  view->AppendLine("I");
  Draw(*view);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_PASSIVE));
  EXPECT_EQ(At(*view, 0, 0), Darken(kBackground));
  EXPECT_EQ(At(*view, 2, 3), kText);
  EXPECT_EQ(At(*view, 1, 3), Darken(kBackground));
  // One line height below the first line: 3 + 8 = 11.
  EXPECT_EQ(At(*view, 2, 11), kText) << "the second line";
  // A 'W' starting at x 2 would cover 2 to 5, an 'I' only 2 and 3. Both lines share one colour, so
  // this pixel tells them apart.
  EXPECT_EQ(At(*view, 4, 11), Darken(kBackground)) << "'I' is narrower than 'W'";
}

class BobViewTest : public MenuWidgetTest {};

TEST_F(BobViewTest, DrawsThePictureWithItsOffsetsUnlessHidden) {
  GFX_BOB picture;
  // Two rows of two pixels: 5 and 0, then 6 and 7. With the offsets the first lands at (10 + 3, 10
  // + 1) = (13, 11) and the 7 at (14, 12); value 0 is left undrawn.
  const uint8_t pixels[] = {5, 0, 6, 7};
  picture.Create(2, 2, pixels);
  picture.xOffset = 3;
  picture.yOffset = 1;
  auto* view = new Z_MAIN_BOB_VIEW;
  view->Init(RECT{10, 10, 30, 30}, &picture);
  desktop_.AddElement(view);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_PASSIVE));
  Draw(*view);
  EXPECT_EQ(At(13, 11), 5);
  EXPECT_EQ(At(14, 11), kBackground) << "transparent";
  EXPECT_EQ(At(14, 12), 7);
  EXPECT_EQ(At(10, 10), kBackground);
  view->Show(0);
  EXPECT_FALSE(view->IsShown());
  Draw(*view);
  EXPECT_EQ(At(13, 11), kBackground);
  view->Show(1);
  // The view is shown again before its picture is taken away, so the missing pixel comes from the
  // null picture and not from hiding.
  view->SetPicture(nullptr);
  Draw(*view);
  EXPECT_EQ(At(13, 11), kBackground);
}

uint32_t g_now = 0;
// The tick source is a plain function without arguments, so the time it returns lives in a
// variable that the tests can move.
uint32_t TestClock() { return g_now; }

class ScrollViewTest : public MenuWidgetTest {
 protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    g_now = 1000;
    SetTickSource(TestClock);
  }
  void TearDown() override {
    // Takes the hand-set clock out again, so that it does not stay installed after this test.
    SetTickSource(nullptr);
    MenuWidgetTest::TearDown();
  }
  // A 40 x 30 view at (10, 10), drawn with style 0 (the glyphs' own colours).
  Z_MAIN_SCROLL_VIEW* AddView(const char* text) {
    auto* view = new Z_MAIN_SCROLL_VIEW;
    view->Init(RECT{10, 10, 50, 40}, 3, text);
    desktop_.AddElement(view);
    return view;
  }
};

TEST_F(ScrollViewTest, AsksForARedrawEverySeventyMilliseconds) {
  Z_MAIN_SCROLL_VIEW* view = AddView("I");
  view->ClearFlags(GUI_FLAG_DIRTY);
  EXPECT_EQ(view->Tick(), 1);
  EXPECT_FALSE(view->HasFlags(GUI_FLAG_DIRTY)) << "the first step is due now, not yet past";
  g_now = 1001;
  EXPECT_EQ(view->Tick(), 1);
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_DIRTY));
  view->ClearFlags(GUI_FLAG_DIRTY);
  // The next step counts from the redraw at 1001, not from 1000: it is due at 1071 and, like the
  // first, acts only once that time is past, at 1072.
  g_now = 1071;
  view->Tick();
  EXPECT_FALSE(view->HasFlags(GUI_FLAG_DIRTY));
  g_now = 1072;
  view->Tick();
  EXPECT_TRUE(view->HasFlags(GUI_FLAG_DIRTY));
}

TEST_F(ScrollViewTest, LinesRiseFromTheBottomEdgeOnePixelPerDraw) {
  Z_MAIN_SCROLL_VIEW* view = AddView("I|W");
  EXPECT_EQ(view->Offset(), 1);
  Draw(*view);
  // Offset 1: the first line's top row is the view's last row, centred: (40 - 3) / 2 = 18.
  EXPECT_EQ(At(*view, 18, 29), kGlyphI);
  EXPECT_EQ(At(*view, 18, 28), kBackground);
  // A draw uses the current offset and then raises it by one, so draw n shows offset n.
  EXPECT_EQ(view->Offset(), 2);
  for (int i = 0; i < 9; ++i) Draw(*view);
  // Offset 10: the first line at y 20, the second (line height 8) at 28, centred at 17.
  EXPECT_EQ(At(*view, 18, 20), kGlyphI);
  // 'W' is centred by its advance of 5, not its 4 visible pixels: (40 - 5) / 2 = 17.
  EXPECT_EQ(At(*view, 17, 28), kGlyphW);
  EXPECT_EQ(At(*view, 17, 27), kBackground);
}

TEST_F(ScrollViewTest, FinishesOnlyAfterItsLastLineHasMovedAboveTheLimit) {
  // Lines at y = 30 - offset + 8 k; the last (k = 2, behind an empty line) is drawn while
  // 46 - offset >= -19, so through offset 65.
  Z_MAIN_SCROLL_VIEW* view = AddView("I||W");
  for (int draw = 1; draw <= 65; ++draw) {
    Draw(*view);
    ASSERT_FALSE(view->IsFinished()) << draw;
  }
  EXPECT_EQ(view->Tick(), 1);
  // Draw 66 puts the last line at 46 - 66 = -20, past the limit of -19. Nothing is drawn any more,
  // which ends the scroll, and Tick turns to 0.
  Draw(*view);
  EXPECT_TRUE(view->IsFinished());
  EXPECT_EQ(view->Tick(), 0);
}

TEST_F(ScrollViewTest, LeadingEmptyLinesDoNotEndTheCreditsAtOnce) {
  Z_MAIN_SCROLL_VIEW* view = AddView("|||I");
  // At offset 1 the only visible line would be at 30 - 1 + 24 = 53, still below the view. A draw
  // that shows nothing must not count as the end here.
  Draw(*view);
  EXPECT_FALSE(view->IsFinished());
  for (int i = 0; i < 30; ++i) Draw(*view);
  EXPECT_FALSE(view->IsFinished());
  Fill(0);
  view->Draw(&surface_);
  // Offset 32: line 3 at 30 - 32 + 24 = 22.
  EXPECT_EQ(At(*view, 18, 22), kGlyphI);
}

TEST_F(ScrollViewTest, EmptyOrMissingTextFinishesAtTheFirstDraw) {
  // The cast gives both list elements the type const char*; a bare nullptr would have a type of
  // its own and the list could not be deduced.
  for (const char* text : {"", static_cast<const char*>(nullptr)}) {
    Z_MAIN_SCROLL_VIEW* view = AddView(text);
    Draw(*view);
    EXPECT_TRUE(view->IsFinished());
    desktop_.RemoveElement(view);
  }
}

}  // namespace
}  // namespace menu_test
