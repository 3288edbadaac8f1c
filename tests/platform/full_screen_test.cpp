// Full screen: the 800 x 600 picture scaled to the desktop with its aspect kept, black bars
// where it does not reach, and mouse motion over the desktop scaled back to the picture's
// pixels. The dummy driver's desktop is 1024 x 768; the bars are shown on a window made
// wider than the picture's aspect, which the renderer fits the same way.
#include <cstring>

#include "gfx/gfx_palette.h"
#include "platform_fixture.h"
#include "sys/sys_display.h"
#include "sys/sys_mouse.h"

namespace {

constexpr RECT kScreen{0, 0, 800, 600};
constexpr uint8_t kLeft = 1, kRight = 2;
constexpr uint32_t kLeftColour = 0xDC1E28, kRightColour = 0x1EC83C;

SDL_Window* GameWindow() { return SDL_GetWindowFromID(PlatformWindowId()); }

// The colour the window shows at (x, y) in its own pixels, read from what was presented.
uint32_t WindowPixel(int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(GameWindow());
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xFFFFFFFFu;
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
  uint32_t value = 0;
  std::memcpy(&value, row + size_t(x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  uint8_t r, g, b;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

class ScaledPictureTest : public PlatformWindowTest {
 protected:
  void SetUp() override {
    PlatformWindowTest::SetUp();
    ASSERT_EQ(display_.Init(kScreen, 0), 1);
    GFX_PALETTE palette;
    palette.SetEntry(kLeft, 0xDC, 0x1E, 0x28);
    palette.SetEntry(kRight, 0x1E, 0xC8, 0x3C);
    display_.SetPalette(palette);
  }
  void TearDown() override {
    display_.Release();
    PlatformWindowTest::TearDown();
  }
  // The left half of the picture in one colour, the right half in the other.
  void PresentHalves() {
    display_.Present([](GFX_SURFACE* surface) {
      for (int y = 0; y < surface->height; ++y)
        for (int x = 0; x < surface->width; ++x) surface->Row(y)[x] = x < 400 ? kLeft : kRight;
    });
  }
  // Motion as the system reports it: aimed at the game's window, in desktop pixels.
  static void PushWindowMotion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = PlatformWindowId();
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
  }

  SYS_DISPLAY display_;
};

class FullScreenTest : public ScaledPictureTest {
 protected:
  FullScreenTest() { fullScreen_ = true; }
};

// A window of another shape than the picture's, as a wide desktop is.
class WideWindowTest : public ScaledPictureTest {};

TEST_F(FullScreenTest, WindowCoversTheDesktopAndThePictureFillsIt) {
  ASSERT_TRUE(PlatformWindowIsFullScreen());
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  int width = 0, height = 0;
  SDL_GetWindowSize(GameWindow(), &width, &height);
  EXPECT_EQ(width, desktop.w);
  EXPECT_EQ(height, desktop.h);
  EXPECT_EQ(display_.Width(), 800);  // the game's screen stays 800 x 600
  EXPECT_EQ(display_.Height(), 600);

  PresentHalves();
  // 4:3 on 4:3: scaled over the whole desktop, the halves meeting at its middle.
  EXPECT_EQ(WindowPixel(0, 0), kLeftColour);
  EXPECT_EQ(WindowPixel(width / 2 - 2, height / 2), kLeftColour);
  EXPECT_EQ(WindowPixel(width / 2 + 1, height / 2), kRightColour);
  EXPECT_EQ(WindowPixel(width - 1, height - 1), kRightColour);
}

TEST_F(WideWindowTest, PictureKeepsItsAspectWithBlackBarsBesideIt) {
  // 1600 x 900: scaled by 1.5 to 1200 x 900, centred with 200 pixels of black each side.
  SDL_SetWindowSize(GameWindow(), 1600, 900);
  PumpAll();
  PresentHalves();
  EXPECT_EQ(WindowPixel(10, 450), 0u);
  EXPECT_EQ(WindowPixel(198, 450), 0u);
  EXPECT_EQ(WindowPixel(202, 0), kLeftColour);
  EXPECT_EQ(WindowPixel(798, 899), kLeftColour);
  EXPECT_EQ(WindowPixel(802, 450), kRightColour);
  EXPECT_EQ(WindowPixel(1397, 450), kRightColour);
  EXPECT_EQ(WindowPixel(1402, 450), 0u);
  EXPECT_EQ(WindowPixel(1599, 899), 0u);
}

TEST_F(FullScreenTest, MouseMotionIsScaledBackToThePicture) {
  int width = 0;
  SDL_GetWindowSize(GameWindow(), &width, nullptr);
  ASSERT_EQ(width, 1024) << "the dummy driver's desktop";
  SYS_MOUSE mouse;
  mouse.Init(nullptr, kScreen);
  ASSERT_TRUE(mouse.IsAcquired());
  mouse.SetPosition(100, 100);
  // 1024 / 800 = 1.28 desktop pixels per screen pixel.
  PushWindowMotion(128, -64);
  PumpAll();
  mouse.Poll();
  EXPECT_EQ(mouse.X(), 200);
  EXPECT_EQ(mouse.Y(), 50);
  // Small movements add up instead of being lost: ten of one pixel make 7.8 screen pixels.
  for (int i = 0; i < 10; ++i) PushWindowMotion(1, 0);
  PumpAll();
  mouse.Poll();
  EXPECT_EQ(mouse.X(), 207);
  // A sweep across the whole desktop crosses the whole screen.
  mouse.SetPosition(0, 0);
  PushWindowMotion(1024, 768);
  PumpAll();
  mouse.Poll();
  EXPECT_EQ(mouse.X(), 800);
  EXPECT_EQ(mouse.Y(), 600);
  mouse.Release();
}

}  // namespace
