// The mouse: speed scaling with its carried remainder, the clip rectangle, frozen mode,
// acquisition, and the software cursor's save-under block.
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "platform/platform_input.h"
#include "platform_fixture.h"
#include "sys/sys_mouse.h"

namespace {

// Pushes motion and buttons through SDL's queue and checks the mouse's position, its scaled
// movement and the cursor it draws. MoveAndPoll is the usual path: push, pump, then poll, which
// scales by the speed in percent, carries the remainder and keeps the position inside the clip
// rectangle. The cursor tests draw into a TestScreen in memory and compare its bytes, pitch
// padding included. Tests that set a picture call Release while it is alive, and TearDown then
// releases a second time.
constexpr RECT kScreen{0, 0, 800, 600};

class MouseTest : public PlatformWindowTest {
 protected:
  void SetUp() override {
    PlatformWindowTest::SetUp();
    mouse_.Init(nullptr, kScreen);
    ASSERT_TRUE(mouse_.IsAcquired());
  }
  void TearDown() override {
    mouse_.Release();
    PlatformWindowTest::TearDown();
  }
  void MoveAndPoll(int dx, int dy) {
    PushMotion(dx, dy);
    PumpAll();
    mouse_.Poll();
  }

  SYS_MOUSE mouse_;
};

TEST_F(MouseTest, StartsInsideTheBoundsAtFullSpeed) {
  EXPECT_EQ(mouse_.X(), 1);
  EXPECT_EQ(mouse_.Y(), 1);
  EXPECT_EQ(mouse_.Speed(), 100);
}

struct SpeedCase {
  uint16_t speed;
  int counts;
  int pixels;
};

TEST_F(MouseTest, SpeedScalesEachMovementTowardZero) {
  // Fractions are cut toward zero on both sides: 250% of -3 is -7.5 and gives -7. The y axis gets
  // the negated count, so each row tests both signs.
  const SpeedCase cases[] = {{95, 10, 9}, {95, -10, -9}, {100, 7, 7}, {50, 3, 1},
                             {50, -3, -1}, {250, -3, -7}, {105, 100, 105}, {15, 6, 0}};
  for (const SpeedCase& c : cases) {
    mouse_.SetSpeed(c.speed);  // starts without a remainder
    mouse_.SetPosition(400, 300);
    MoveAndPoll(c.counts, -c.counts);
    EXPECT_EQ(mouse_.Dx(), c.pixels) << c.speed << " x " << c.counts;
    EXPECT_EQ(mouse_.Dy(), -c.pixels) << c.speed << " x " << c.counts;
    EXPECT_EQ(mouse_.X(), 400 + c.pixels);
    EXPECT_EQ(mouse_.Y(), 300 - c.pixels);
  }
}

TEST_F(MouseTest, RemainderIsCarriedSoSlowMovementArrives) {
  mouse_.SetSpeed(50);
  mouse_.SetPosition(400, 300);
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) {
    MoveAndPoll(1, 0);
    steps.push_back(mouse_.Dx());
  }
  // In hundredths the sum runs 50, 100, 50, 100; a pixel is paid out at 100 and the remainder is 0
  // again.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(mouse_.X(), 402);

  mouse_.SetSpeed(95);
  mouse_.SetPosition(400, 300);
  // Each movement adds 950 hundredths, so the steps go 9, 10, 9, 10 and sum to 95; without the
  // carry they would give 90.
  for (int i = 0; i < 10; ++i) MoveAndPoll(10, -10);
  EXPECT_EQ(mouse_.X(), 495);  // ten movements of 9.5 pixels
  EXPECT_EQ(mouse_.Y(), 205);
}

TEST_F(MouseTest, ClipRectangleComesFromTheCursorPicture) {
  GFX_BOB cursor;
  ASSERT_EQ(cursor.Create(30, 24, nullptr), 1);
  cursor.xOffset = -2;
  cursor.yOffset = -3;
  mouse_.SetCursor(&cursor);
  const RECT& clip = mouse_.ClipRect();
  EXPECT_EQ(clip.left, 2);
  EXPECT_EQ(clip.top, 3);
  // 10 and 8 are a third of the 30 x 24 picture, and the negated offsets add 2 and 3, which puts
  // the far edges at 792 and 595.
  EXPECT_EQ(clip.right, 800 - 10 + 2);
  EXPECT_EQ(clip.bottom, 600 - 8 + 3);
  // Both far edges are reachable exactly, by motion and by position.
  MoveAndPoll(5000, 5000);
  EXPECT_EQ(mouse_.X(), clip.right);
  EXPECT_EQ(mouse_.Y(), clip.bottom);
  MoveAndPoll(-5000, -5000);
  EXPECT_EQ(mouse_.X(), clip.left);
  EXPECT_EQ(mouse_.Y(), clip.top);
  mouse_.SetPosition(clip.right, clip.bottom);
  EXPECT_EQ(mouse_.X(), clip.right);
  EXPECT_EQ(mouse_.Y(), clip.bottom);
  mouse_.Release();  // before the picture goes
}

TEST_F(MouseTest, WithoutAPictureTheClipIsTheBounds) {
  RECT bounds{10, 20, 110, 220};
  mouse_.SetBounds(bounds);
  EXPECT_EQ(mouse_.ClipRect().left, 10);
  EXPECT_EQ(mouse_.ClipRect().bottom, 220);
  EXPECT_EQ(mouse_.X(), 10);  // clamped into the new bounds
  EXPECT_EQ(mouse_.Y(), 20);
}

TEST_F(MouseTest, FrozenMouseReportsMotionButStaysAndReadsButtons) {
  mouse_.SetPosition(100, 100);
  mouse_.Freeze();
  PushButton(SDL_BUTTON_LEFT, true);
  MoveAndPoll(20, -5);
  EXPECT_EQ(mouse_.Dx(), 20);
  EXPECT_EQ(mouse_.Dy(), -5);
  EXPECT_EQ(mouse_.X(), 100);
  EXPECT_EQ(mouse_.Y(), 100);
  EXPECT_EQ(mouse_.Left(), 0x80);
  EXPECT_EQ(mouse_.Right(), 0);
  mouse_.Unfreeze();
  PushButton(SDL_BUTTON_LEFT, false);
  PushButton(SDL_BUTTON_RIGHT, true);
  MoveAndPoll(20, 0);
  // 120 and not 140: motion made while frozen is not stored up.
  EXPECT_EQ(mouse_.X(), 120);
  EXPECT_EQ(mouse_.Left(), 0);
  EXPECT_EQ(mouse_.Right(), 0x80);
}

TEST_F(MouseTest, EveryPollMarksAChangeOnce) {
  // Clears a mark the setup may have left, so the next check starts from a known state.
  mouse_.TakeChanged();
  EXPECT_EQ(mouse_.TakeChanged(), 0);
  // No motion was pushed: the poll alone sets the mark.
  mouse_.Poll();
  EXPECT_EQ(mouse_.TakeChanged(), 1);
  EXPECT_EQ(mouse_.TakeChanged(), 0);
}

TEST_F(MouseTest, LostMouseStaysUntilActivatedAndDropsMotionMeanwhile) {
  mouse_.SetPosition(100, 100);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  MoveAndPoll(30, 0);
  EXPECT_FALSE(mouse_.IsAcquired());
  EXPECT_EQ(mouse_.X(), 100);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  MoveAndPoll(30, 0);
  EXPECT_EQ(mouse_.X(), 100);  // a poll does not acquire it again
  // Of the three pushes of 30, only the one made after this call moves the mouse, from 100 to 130.
  mouse_.Activate(1);
  EXPECT_TRUE(mouse_.IsAcquired());
  mouse_.Poll();
  EXPECT_EQ(mouse_.X(), 100);  // motion from before the acquisition is dropped
  MoveAndPoll(30, 0);
  EXPECT_EQ(mouse_.X(), 130);
}

// A small screen with a pitch wider than its width, filled with a pattern that includes
// colour 0 (which a transparent draw would not put back).
class TestScreen {
 public:
  TestScreen(uint16_t width, uint16_t height, uint16_t pitch) : bytes_(size_t(pitch) * height) {
    // The values are 0 or 1 to 251, never 255, so a solid cursor pixel always changes the byte
    // under it.
    for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = (i % 4 == 0) ? 0 : uint8_t(1 + i * 13 % 251);
    surface_.width = width;
    surface_.height = height;
    surface_.pitch = pitch;
    surface_.pixels = bytes_.data();
  }
  const GFX_SURFACE* Surface() const { return &surface_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  GFX_SURFACE surface_;
};

// A cursor picture with transparent and solid pixels.
void MakeCursor(GFX_BOB& cursor, uint16_t w, uint16_t h, int32_t ox, int32_t oy) {
  std::vector<uint8_t> pixels(size_t(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 3 == 0) ? 0 : 255;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(cursor.Create(w, h, pixels.data()), 1);
  cursor.xOffset = ox;
  cursor.yOffset = oy;
}

class CursorTest : public MouseTest {
 protected:
  // One frame as the draw callbacks do it (nothing else is drawn).
  void Frame(const TestScreen& screen) {
    // The order matters: the old place is put back, then the new one saved, then drawn over.
    // Saving before restoring could store cursor pixels as background and leave a trail.
    mouse_.RestoreUnderCursor(screen.Surface());
    mouse_.SaveUnderCursor(screen.Surface());
    mouse_.DrawCursor(screen.Surface());
  }
};

TEST_F(CursorTest, RestoreLeavesTheScreenAsItWasEverywhere) {
  GFX_BOB cursor;
  MakeCursor(cursor, 8, 9, -1, -2);
  RECT bounds{0, 0, 64, 48};
  mouse_.Init(&cursor, bounds);
  // At (63, 47) the 8 x 9 picture with offset (-1, -2) starts at (62, 45) and would reach to (70,
  // 54), so only 2 x 3 pixels of it lie on the 64 x 48 screen.
  const std::pair<int, int> positions[] = {{10, 10}, {63, 47}, {0, 0}, {40, 3}};
  for (auto [x, y] : positions) {
    TestScreen screen(64, 48, 80);
    const std::vector<uint8_t> original = screen.Bytes();
    mouse_.SetPosition(x, y);
    Frame(screen);
    // Without this check a cursor that draws nothing would pass too.
    EXPECT_NE(screen.Bytes(), original) << "the cursor is drawn at " << x << "," << y;
    mouse_.RestoreUnderCursor(screen.Surface());
    EXPECT_EQ(screen.Bytes(), original) << "restored at " << x << "," << y;
  }
  mouse_.Release();
}

TEST_F(CursorTest, FirstRestoreWithNothingSavedChangesNothing) {
  GFX_BOB cursor;
  MakeCursor(cursor, 8, 8, 0, 0);
  mouse_.Init(&cursor, RECT{0, 0, 64, 48});
  TestScreen screen(64, 48, 64);
  const std::vector<uint8_t> original = screen.Bytes();
  // No frame has saved a block since Init, so nothing may be copied back.
  mouse_.RestoreUnderCursor(screen.Surface());
  EXPECT_EQ(screen.Bytes(), original);
  mouse_.Release();
}

TEST_F(CursorTest, NewPictureWhileShownRestoresTheOldBlockThenUsesTheNewSize) {
  GFX_BOB small, large;
  MakeCursor(small, 4, 4, 0, 0);
  MakeCursor(large, 12, 10, -3, -3);
  mouse_.Init(&small, RECT{0, 0, 64, 48});
  mouse_.SetPosition(20, 20);
  TestScreen screen(64, 48, 72);
  const std::vector<uint8_t> original = screen.Bytes();
  Frame(screen);
  // The 4 x 4 block is still to be put back, and at its own size, although the picture is now 12 x
  // 10.
  mouse_.SetCursor(&large);
  Frame(screen);  // puts the small block back, re-makes it at the large size
  mouse_.RestoreUnderCursor(screen.Surface());
  EXPECT_EQ(screen.Bytes(), original);
  mouse_.Release();
}

TEST_F(CursorTest, HiddenCursorIsNotDrawn) {
  GFX_BOB cursor;
  MakeCursor(cursor, 8, 8, 0, 0);
  mouse_.Init(&cursor, RECT{0, 0, 64, 48});
  mouse_.SetHidden(1);
  TestScreen screen(64, 48, 64);
  const std::vector<uint8_t> original = screen.Bytes();
  // The restore and save steps are called as usual and must not change the screen either.
  Frame(screen);
  EXPECT_EQ(screen.Bytes(), original);
  mouse_.Release();
}

}  // namespace
