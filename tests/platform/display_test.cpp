// The display: frames drawn through the surface and shown through the palette, modes, the
// lost state, frames from another thread, and the error texts.
#include <string>
#include <thread>

#include "gfx/gfx_palette.h"
#include "platform/platform_screen.h"
#include "platform_fixture.h"
#include "sys/sys_display.h"

namespace {

// Draws frames into the 8-bit surface that Present hands to a callback, then compares the colours
// shown with those the palette gives for the indices written. The fixture sets up the window
// before the display and takes them down in reverse. Present runs the callback once on a usable
// display and skips it on one that is lost, released or never initialised, which CountingPresent
// measures. Tests of the lost state push an event, pump it and only then look.
constexpr RECT kScreen{0, 0, 800, 600};

uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }

// A palette with a distinct colour per entry.
void FillTestPalette(GFX_PALETTE& palette) {
  // The casts keep the low 8 bits: entry 100 gets blue 700 - 512 = 188. TestColour repeats these
  // formulas, so change both together.
  for (int i = 0; i < 256; ++i) palette.SetEntry(i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
}
uint32_t TestColour(int i) { return Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)); }

// Each pixel's index from its position, so a wrong pitch shows as wrong colours.
uint8_t Pattern(int x, int y) { return uint8_t((x / 8 + y * 3) & 0xFF); }

// Fills the padding with 0xFF, so a display that took it for picture would show entry 255 where
// another colour is due.
void DrawPattern(GFX_SURFACE* surface) {
  for (int y = 0; y < surface->height; ++y) {
    uint8_t* row = surface->Row(y);
    for (int x = 0; x < surface->width; ++x) row[x] = Pattern(x, y);
    // The padding beyond the width is not part of the picture.
    for (int x = surface->width; x < surface->pitch; ++x) row[x] = 0xFF;
  }
}

class DisplayTest : public PlatformWindowTest {
 protected:
  void SetUp() override {
    PlatformWindowTest::SetUp();
    // Without a window Init returns 0. A fatal failure in SetUp keeps the test body from running
    // on such a display.
    ASSERT_EQ(display_.Init(kScreen, 0), 1);
  }
  void TearDown() override {
    display_.Release();
    PlatformWindowTest::TearDown();
  }

  int CountingPresent() {
    int calls = 0;
    display_.Present([&](GFX_SURFACE*) { ++calls; });
    return calls;
  }

  SYS_DISPLAY display_;
};

TEST_F(DisplayTest, FrameIsDrawnThroughAWiderPitchAndShownThroughThePalette) {
  GFX_PALETTE palette;
  FillTestPalette(palette);
  display_.SetPalette(palette);
  GFX_SURFACE seen;
  display_.Present([&](GFX_SURFACE* surface) {
    seen = *surface;
    DrawPattern(surface);
  });
  EXPECT_EQ(seen.width, 800);
  EXPECT_EQ(seen.height, 600);
  // Strictly wider, because with equal values a mix-up of pitch and width would go unseen.
  EXPECT_GT(seen.pitch, seen.width);
  // The four corners and two inner points. At (401, 333) the index is 50 + 999 = 1049, cut to 25,
  // and entry 25 shows as red 25, green 230, blue 175.
  for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {401, 333}, {8, 1}}) {
    EXPECT_EQ(PlatformScreenShownPixel(x, y), TestColour(Pattern(x, y))) << x << "," << y;
  }
}

TEST_F(DisplayTest, BufferKeepsItsContentsBetweenFrames) {
  display_.Present([](GFX_SURFACE* surface) { surface->Row(10)[20] = 42; });
  uint8_t kept = 0;
  display_.Present([&](GFX_SURFACE* surface) { kept = surface->Row(10)[20]; });
  EXPECT_EQ(kept, 42);
}

TEST_F(DisplayTest, NewPaletteShowsWithTheNextFrame) {
  display_.Present([](GFX_SURFACE* surface) { surface->Row(0)[0] = 9; });
  EXPECT_EQ(PlatformScreenShownPixel(0, 0), Rgb(9, 9, 9));  // grey until a palette is set
  GFX_PALETTE palette;
  FillTestPalette(palette);
  display_.SetPalette(palette);
  // Draws nothing: index 9 is still in the buffer, and the palette alone turns it into red 9,
  // green 246, blue 63.
  display_.Present([](GFX_SURFACE*) {});
  EXPECT_EQ(PlatformScreenShownPixel(0, 0), TestColour(9));
}

TEST_F(DisplayTest, SetModeMakesANewGreyScreenOfTheNewSize) {
  GFX_PALETTE palette;
  FillTestPalette(palette);
  display_.SetPalette(palette);
  // The palette set above must not outlive the mode change: 77 has to show as grey, not as
  // TestColour(77). The second round goes back to the size Init used.
  for (auto [w, h] : {std::pair<uint16_t, uint16_t>{640, 480}, {800, 600}}) {
    ASSERT_EQ(display_.SetMode(w, h, 8), 1);
    EXPECT_EQ(display_.ScreenRect().right, w);
    EXPECT_EQ(display_.ScreenRect().bottom, h);
    EXPECT_EQ(display_.ScreenRect().left, 0);
    GFX_SURFACE seen;
    display_.Present([&](GFX_SURFACE* surface) {
      seen = *surface;
      EXPECT_EQ(surface->Row(h - 1)[w - 1], 0);  // a new screen starts black
      surface->Row(h - 1)[w - 1] = 77;
    });
    EXPECT_EQ(seen.width, w);
    EXPECT_EQ(seen.height, h);
    EXPECT_GE(seen.pitch, w);
    EXPECT_EQ(PlatformScreenShownPixel(w - 1, h - 1), Rgb(77, 77, 77));
  }
}

TEST_F(DisplayTest, OtherDepthIsReportedAndEightBitsUsed) {
  testing::internal::CaptureStderr();
  // The request for 16 bits is logged as an error, yet the result is still 1 and the new width
  // holds, so the result alone does not tell a caller.
  int usable = display_.SetMode(640, 480, 16);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(usable, 1);
  EXPECT_NE(log.find("ERROR: DD:DirectDraw does not support the requested mode"), std::string::npos) << log;
  EXPECT_EQ(display_.Width(), 640);
}

TEST_F(DisplayTest, LostScreenDrawsNothingUntilRestored) {
  // SDL sends this when render targets have lost their contents. The display counts as lost once
  // it is pumped, until RestoreSurface.
  PushType(SDL_RENDER_TARGETS_RESET);
  PumpAll();
  EXPECT_TRUE(display_.IsSurfaceLost());
  EXPECT_EQ(CountingPresent(), 0);
  display_.RestoreSurface();
  EXPECT_FALSE(display_.IsSurfaceLost());
  display_.Present([](GFX_SURFACE* surface) { surface->Row(5)[5] = 200; });
  EXPECT_EQ(PlatformScreenShownPixel(5, 5), Rgb(200, 200, 200));
}

TEST_F(DisplayTest, WindowedScreenSurvivesFocusLoss) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAll();
  EXPECT_FALSE(display_.IsSurfaceLost());
  EXPECT_EQ(CountingPresent(), 1);
}

class FullScreenDisplayTest : public DisplayTest {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp, where the display is
  // initialised.
  FullScreenDisplayTest() { fullScreen_ = true; }
};

TEST_F(FullScreenDisplayTest, FocusLossLosesTheScreen) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpAll();
  EXPECT_TRUE(display_.IsSurfaceLost());
  EXPECT_EQ(CountingPresent(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpAll();
  display_.RestoreSurface();
  EXPECT_EQ(CountingPresent(), 1);
}

TEST_F(DisplayTest, FrameFromAnotherThreadIsShownWhenTheMainThreadPumps) {
  display_.Present([](GFX_SURFACE* surface) { surface->Row(1)[1] = 10; });
  GFX_PALETTE palette;
  FillTestPalette(palette);
  std::thread worker([&] {
    display_.SetPalette(palette);
    display_.Present([](GFX_SURFACE* surface) { surface->Row(1)[1] = 20; });
  });
  // Present has to return on the worker without waiting for the main thread, or this join would
  // never end. Both worker calls are done after it, so the old pixel below proves that showing was
  // put off.
  worker.join();
  EXPECT_EQ(PlatformScreenShownPixel(1, 1), Rgb(10, 10, 10));  // nothing shown off the main thread
  PlatformServiceWait();
  EXPECT_EQ(PlatformScreenShownPixel(1, 1), TestColour(20));
}

TEST_F(DisplayTest, ReleasedDisplayDrawsNothing) {
  // TearDown releases again, so a second Release must do no harm.
  display_.Release();
  EXPECT_FALSE(display_.IsUsable());
  EXPECT_EQ(CountingPresent(), 0);
}

TEST(DisplayWithoutWindow, InitFailsWithTheErrorBox) {
  SYS_DISPLAY display;
  testing::internal::CaptureStderr();
  EXPECT_EQ(display.Init(kScreen, 0), 0);
  std::string log = testing::internal::GetCapturedStderr();
  // rfind with start 0 can match only at index 0, so this asks whether the log begins with the
  // prefix.
  EXPECT_EQ(log.rfind("ERROR: DD:", 0), 0u) << log;
  int calls = 0;
  display.Present([&](GFX_SURFACE*) { ++calls; });
  EXPECT_EQ(calls, 0);
}

struct ErrorCase {
  uint32_t code;
  const char* text;
};

TEST(DisplayErrorText, TableRowsAndTheClosingRow) {
  // Two codes share the out-of-memory text. The last three rows fall to the closing row;
  // 0x8876024F is one above a known code, so a near match is not enough.
  const ErrorCase cases[] = {
      {0x887601C2, "DD:Access to this surface is being refused because the surface is gone"},
      {0x88760078, "DD:DirectDraw does not support the requested mode"},
      {0x887600E1,
       "DD:Operation requires the application to have exclusive mode but the application does not have exclusive "
       "mode."},
      {0x8876021C,
       "DD:Informs DirectDraw that the previous Blt which is transfering information to or from this Surface is "
       "incomplete"},
      {0x8007000E, "DD:DirectDraw does not have enough memory to perform the operation"},
      {0x8876017C, "DD:DirectDraw does not have enough memory to perform the operation"},
      {0x88760005, "DD:This object is already initialized"},
      {0x8876024E, "DD:The display is currently in an unsupported mode"},
      {0, "DD:END"},
      {0x12345678, "DD:END"},
      {0x8876024F, "DD:END"},
  };
  for (const ErrorCase& c : cases) EXPECT_STREQ(SYS_DISPLAY::FindErrorText(c.code), c.text) << std::hex << c.code;
}

TEST(DisplayErrorText, ShowErrorUsesTheErrorCaption) {
  SYS_DISPLAY display;
  testing::internal::CaptureStderr();
  // Comparing the whole output pins caption, text and line end; no Init is needed.
  display.ShowError(0xDEADBEEF);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: DD:END\n");
}

}  // namespace
