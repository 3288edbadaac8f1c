/*
 * Turns relative mouse counts into a clamped position and keeps the frame's pixels intact under a
 * software cursor. Poll scales the counts, moves the position and clamps it to clip_, which
 * SetBounds derives from the bounds and the picture. The save-under block is filled at the current
 * position, which is remembered because Poll may move the mouse before the next restore. A change
 * of picture waits for that restore, as the old block must go back at its old size.
 */
#include "sys/sys_mouse.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_surface.h"
#include "platform/platform_input.h"

void SYS_MOUSE::Init(const GFX_BOB* cursor, const RECT& bounds) {
  left_ = right_ = 0;
  acquired_ = hidden_ = frozen_ = 0;
  speed_ = 100;
  remainderX_ = remainderY_ = 0;
  // The block of an earlier Init goes first, since MakeSaveUnder overwrites the pointer without
  // deleting.
  DeleteSaveUnder();
  cursor_ = cursor;
  if (cursor_) MakeSaveUnder();
  x_ = previousX_ = bounds.left + 1;
  y_ = previousY_ = bounds.top + 1;
  SetBounds(bounds);
  acquired_ = PlatformAcquire(PLATFORM_INPUT_DEVICE::MOUSE) ? 1 : 0;
  cursorChanged_ = 0;
}

void SYS_MOUSE::MakeSaveUnder() {
  // Needs a cursor_ that is not null, as the size and offsets come from it.
  saveUnder_ = new GFX_BOB;
  saveUnder_->Create(cursor_->width, cursor_->height, nullptr);
  saveUnder_->xOffset = cursor_->xOffset;
  saveUnder_->yOffset = cursor_->yOffset;
  saveUnderHeld_ = false;
}

void SYS_MOUSE::DeleteSaveUnder() {
  delete saveUnder_;
  saveUnder_ = nullptr;
  saveUnderHeld_ = false;
}

void SYS_MOUSE::SetCursor(const GFX_BOB* cursor) {
  if (!cursor) return;
  if (cursor_) {
    cursorChanged_ = 1;  // the old block is put back first, then re-made
  } else if (!saveUnder_) {
    cursor_ = cursor;
    MakeSaveUnder();
  }
  cursor_ = cursor;
  SetBounds(bounds_);
}

void SYS_MOUSE::SetBounds(const RECT& bounds) {
  bounds_ = bounds;
  clip_ = bounds;
  if (cursor_) {
    // With bounds 0 to 800, a picture 30 wide and xOffset 0, x may run from 0 to 790. An xOffset
    // of -5 shifts that range to 5 to 795.
    clip_.left = bounds.left - cursor_->xOffset;
    clip_.top = bounds.top - cursor_->yOffset;
    clip_.right = bounds.right - cursor_->width / 3 - cursor_->xOffset;
    clip_.bottom = bounds.bottom - cursor_->height / 3 - cursor_->yOffset;
  }
  Clamp();
}

void SYS_MOUSE::Clamp() {
  if (PtInRect(clip_, x_, y_)) return;
  if (x_ < clip_.left) x_ = clip_.left;
  if (x_ > clip_.right) x_ = clip_.right;
  if (y_ < clip_.top) y_ = clip_.top;
  if (y_ > clip_.bottom) y_ = clip_.bottom;
}

int32_t SYS_MOUSE::Scale(int32_t counts, int32_t& remainder) const {
  // Hundredths of a pixel, truncated toward zero; what is cut off waits for the next poll.
  int64_t hundredths = int64_t(speed_) * counts + remainder;
  remainder = static_cast<int32_t>(hundredths % 100);
  return static_cast<int32_t>(hundredths / 100);
}

void SYS_MOUSE::Poll() {
  if (acquired_) {
    PLATFORM_MOUSE_READING reading;
    PLATFORM_READ_RESULT result = PlatformReadMouse(reading);
    if (result == PLATFORM_READ_RESULT::OK) {
      dx_ = Scale(reading.dx, remainderX_);
      dy_ = Scale(reading.dy, remainderY_);
      if (!frozen_) {
        x_ += dx_;
        y_ += dy_;
      }
      left_ = reading.left & 0x80;
      right_ = reading.right & 0x80;
    } else {
      acquired_ = 0;  // lost to another window: only Activate acquires it again
    }
  }
  Clamp();
  // Set even when nothing moved or the device is lost, so TakeChanged reports each poll.
  changed_ = 1;
}

void SYS_MOUSE::SetPosition(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  Clamp();
}

void SYS_MOUSE::SetSpeed(uint16_t percent) {
  speed_ = percent;
  remainderX_ = remainderY_ = 0;
}

void SYS_MOUSE::Activate(int on) {
  // Fractions left from before the switch must not leak into later movement.
  remainderX_ = remainderY_ = 0;
  if (on) {
    acquired_ = PlatformAcquire(PLATFORM_INPUT_DEVICE::MOUSE) ? 1 : 0;
    return;
  }
  PlatformUnacquire(PLATFORM_INPUT_DEVICE::MOUSE);
  acquired_ = 0;
}

int SYS_MOUSE::TakeChanged() {
  if (!changed_) return 0;
  changed_ = 0;
  return 1;
}

void SYS_MOUSE::SaveUnderCursor(const GFX_SURFACE* surface) {
  if (saveUnder_) {
    // The offsets are added by hand here, while RestoreUnderCursor passes the bare position; the
    // block carries the same offsets as the picture.
    saveUnder_->GrabFromSurface(surface, x_ + saveUnder_->xOffset, y_ + saveUnder_->yOffset);
    saveUnderHeld_ = true;
  }
  previousX_ = x_;
  previousY_ = y_;
}

void SYS_MOUSE::DrawCursor(const GFX_SURFACE* surface) const {
  if (cursor_ && !hidden_) cursor_->Draw(surface, x_, y_);
}

void SYS_MOUSE::RestoreUnderCursor(const GFX_SURFACE* surface) {
  if (!saveUnder_) return;
  // A block that never took pixels from a frame has nothing to put back.
  if (saveUnderHeld_) saveUnder_->DrawOpaque(surface, previousX_, previousY_);
  if (cursorChanged_) {
    DeleteSaveUnder();
    MakeSaveUnder();
    cursorChanged_ = 0;
  }
}

void SYS_MOUSE::Release() {
  DeleteSaveUnder();
  if (acquired_) PlatformUnacquire(PLATFORM_INPUT_DEVICE::MOUSE);
  acquired_ = 0;
}
