// The real window under an X server: the test starts itself again under xvfb-run with the
// X11 video driver; that child opens the window (or full screen), presents a frame with a
// known palette and pattern and the software cursor moved by a motion event, takes a
// screenshot of the X screen and checks the colours there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_palette.h"
#include "platform/platform_screen.h"
#include "platform_fixture.h"
#include "sys/sys_display.h"
#include "sys/sys_mouse.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "OSTRA_XVFB_CHILD";

bool ToolOnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

fs::path UniqueTempDir() {
  std::random_device seed;
  fs::path dir = fs::temp_directory_path() / ("ostra-xvfb-" + std::to_string(seed()) + std::to_string(seed()));
  fs::create_directories(dir);
  return dir;
}

struct RGB {
  int r, g, b;
};

// A binary PPM (P6) as the screenshot tool writes it, 8 or 16 bits per sample.
class PPM {
 public:
  bool Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    in >> magic >> width_ >> height_ >> max_;
    in.get();
    if (!in || magic != "P6" || width_ <= 0 || height_ <= 0 || max_ <= 0 || max_ > 65535) return false;
    bytesPerSample_ = max_ > 255 ? 2 : 1;
    data_.resize(size_t(width_) * height_ * 3 * bytesPerSample_);
    in.read(reinterpret_cast<char*>(data_.data()), std::streamsize(data_.size()));
    return bool(in);
  }
  RGB At(int x, int y) const {
    size_t base = (size_t(y) * width_ + x) * 3 * bytesPerSample_;
    auto sample = [&](int i) {
      size_t at = base + size_t(i) * bytesPerSample_;
      int value = bytesPerSample_ == 2 ? (data_[at] << 8 | data_[at + 1]) : data_[at];
      return value * 255 / max_;
    };
    return {sample(0), sample(1), sample(2)};
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0, height_ = 0, max_ = 0, bytesPerSample_ = 1;
  std::vector<uint8_t> data_;
};

::testing::AssertionResult Near(const RGB& seen, const RGB& want) {
  if (std::abs(seen.r - want.r) <= 8 && std::abs(seen.g - want.g) <= 8 && std::abs(seen.b - want.b) <= 8)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "seen (" << seen.r << "," << seen.g << "," << seen.b << ") want ("
                                       << want.r << "," << want.g << "," << want.b << ")";
}

// Palette entries of the picture: four quadrant colours and the cursor's.
constexpr RGB kColours[] = {{0, 0, 0}, {220, 30, 40}, {30, 200, 60}, {40, 50, 210}, {230, 220, 20}, {250, 0, 250}};
constexpr int kCursorColour = 5;
constexpr int kCursorSize = 16;

uint8_t Quadrant(int x, int y) { return uint8_t(1 + (x >= 400 ? 1 : 0) + (y >= 300 ? 2 : 0)); }

// Runs the child below under xvfb-run on a screen of `screen` (e.g. "1024x768"); true when
// it passed. `fullScreen` starts it full screen instead of in the 800 x 600 window.
void RunChild(const std::string& screen, bool fullScreen) {
  fs::path self = fs::read_symlink("/proc/self/exe");
  fs::path dir = UniqueTempDir();
  // The X11 and GL system libraries keep allocations past exit, so a sanitizer build looks
  // for leaks only in the dummy-driver tests; every other check stays on in the child.
  std::string command = "cd '" + dir.string() + "' && xvfb-run -a -s '-screen 0 " + screen + "x24' env SDL_VIDEODRIVER=x11 " +
                        "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + kChildVariable + "=" +
                        (fullScreen ? "full" : "window") + " '" + self.string() +
                        "' --gtest_filter=XvfbChild.* > child.log 2>&1";
  int status = std::system(command.c_str());
  std::ifstream log(dir / "child.log");
  std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST(XvfbWindow, ShowsTheFrameAndTheCursorOnAnXScreen) {
  if (!ToolOnPath("xvfb-run") || !ToolOnPath("import")) GTEST_SKIP() << "xvfb-run or import not installed";
  RunChild("1024x768", false);
}

TEST(XvfbWindow, FullScreenScalesThePictureWithBarsOnAScreenOfAnotherShape) {
  if (!ToolOnPath("xvfb-run") || !ToolOnPath("import")) GTEST_SKIP() << "xvfb-run or import not installed";
  RunChild("1280x1024", true);  // 5:4: the picture 1280 x 960 with 32 black rows above and below
}

// Where a pixel of the 800 x 600 picture shows on the X screen: in the window at the
// origin, or full screen scaled to fit the screen with its aspect kept, centred.
struct PICTURE_ON_SCREEN {
  double scale = 1, left = 0, top = 0;
  PICTURE_ON_SCREEN(bool fullScreen, int screenWidth, int screenHeight) {
    if (!fullScreen) return;
    scale = std::min(screenWidth / 800.0, screenHeight / 600.0);
    left = (screenWidth - 800 * scale) / 2;
    top = (screenHeight - 600 * scale) / 2;
  }
  // The screen pixel in the middle of picture pixel (x, y).
  int X(int x) const { return int(left + (x + 0.5) * scale); }
  int Y(int y) const { return int(top + (y + 0.5) * scale); }
};

// Runs only as the child started above.
TEST(XvfbChild, PresentFrameAndScreenshot) {
  const char* mode = std::getenv(kChildVariable);
  if (!mode) GTEST_SKIP() << "runs only under xvfb-run, started by XvfbWindow";
  const bool fullScreen = std::string(mode) == "full";
  ASSERT_TRUE(PlatformCreateWindow(fullScreen));
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  const PICTURE_ON_SCREEN place(fullScreen, desktop.w, desktop.h);
  SYS_DISPLAY display;
  ASSERT_EQ(display.Init(RECT{0, 0, 800, 600}, 0), 1);
  GFX_PALETTE palette;
  for (int i = 0; i < 6; ++i) palette.SetEntry(i, uint8_t(kColours[i].r), uint8_t(kColours[i].g), uint8_t(kColours[i].b));
  display.SetPalette(palette);

  std::vector<uint8_t> cursorPixels(kCursorSize * kCursorSize, kCursorColour);
  GFX_BOB cursor;
  ASSERT_EQ(cursor.Create(kCursorSize, kCursorSize, cursorPixels.data()), 1);
  SYS_MOUSE mouse;
  mouse.Init(&cursor, RECT{0, 0, 800, 600});
  mouse.Activate(1);
  auto frame = [&](GFX_SURFACE* surface) {
    mouse.RestoreUnderCursor(surface);
    for (int y = 0; y < surface->height; ++y)
      for (int x = 0; x < surface->width; ++x) surface->Row(y)[x] = Quadrant(x, y);
    mouse.SaveUnderCursor(surface);
    mouse.DrawCursor(surface);
  };
  // Let the window appear and settle, dropping whatever motion the server produced.
  for (int i = 0; i < 20; ++i) {
    PlatformServiceWait();
    while (PlatformPumpEvent().kind != PLATFORM_EVENT_KIND::NONE) {
    }
    mouse.Poll();
    display.Present(frame);
    PlatformSleep(10);
  }
  // Motion over the window in screen pixels: (290, 190) picture pixels' worth.
  mouse.SetPosition(10, 10);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = PlatformWindowId();
  motion.motion.xrel = int(290 * place.scale + 0.5);
  motion.motion.yrel = int(190 * place.scale + 0.5);
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  while (PlatformPumpEvent().kind != PLATFORM_EVENT_KIND::NONE) {
  }
  mouse.Poll();
  EXPECT_EQ(mouse.X(), 300);
  EXPECT_EQ(mouse.Y(), 200);
  for (int i = 0; i < 3; ++i) {
    display.Present(frame);
    PlatformSleep(20);
  }
  ASSERT_EQ(std::system("import -window root -depth 8 shot.ppm"), 0);
  PPM shot;
  ASSERT_TRUE(shot.Load("shot.ppm"));
  ASSERT_EQ(shot.Width(), desktop.w);
  ASSERT_EQ(shot.Height(), desktop.h);
  auto at = [&](int x, int y) { return shot.At(place.X(x), place.Y(y)); };
  EXPECT_TRUE(Near(at(100, 100), kColours[1]));
  EXPECT_TRUE(Near(at(700, 100), kColours[2]));
  EXPECT_TRUE(Near(at(100, 500), kColours[3]));
  EXPECT_TRUE(Near(at(700, 500), kColours[4]));
  EXPECT_TRUE(Near(at(0, 0), kColours[1]));
  EXPECT_TRUE(Near(at(799, 599), kColours[4]));
  EXPECT_TRUE(Near(at(mouse.X() + 2, mouse.Y() + 2), kColours[kCursorColour]));
  EXPECT_TRUE(Near(at(mouse.X() + kCursorSize - 1, mouse.Y() + kCursorSize - 1), kColours[kCursorColour]));
  EXPECT_TRUE(Near(at(mouse.X() + kCursorSize + 2, mouse.Y() + kCursorSize + 2), kColours[1]));
  EXPECT_TRUE(Near(at(12, 12), kColours[1]));  // where the cursor was before: restored
  if (fullScreen && place.top >= 2) {
    // The rows above and below the picture are black.
    EXPECT_TRUE(Near(shot.At(desktop.w / 2, 0), kColours[0]));
    EXPECT_TRUE(Near(shot.At(desktop.w / 2, int(place.top) - 1), kColours[0]));
    EXPECT_TRUE(Near(shot.At(desktop.w / 2, desktop.h - 1), kColours[0]));
  }
  mouse.Release();
  display.Release();
  PlatformDestroyWindow();
}

}  // namespace
