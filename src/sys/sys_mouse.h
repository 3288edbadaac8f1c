#pragma once
// SYS_MOUSE: the mouse as a foreground input device, turned into an absolute position
// clamped to a clip rectangle, with a speed in percent, two buttons and a software cursor.
//
// Poll scales each movement by the speed (the part of a pixel a movement leaves over is
// kept for the next one, so slow movement is not lost), moves the position unless the mouse
// is frozen (the movement is still reported), reads the buttons and clamps. The clip
// rectangle follows the bounds and the cursor picture: the hot spot may go as far as the
// picture's offsets allow on the left and top, and until a third of the picture is left on
// the screen on the right and bottom.
//
// The cursor is drawn into the frame. Within a draw callback: RestoreUnderCursor first
// (puts back what the cursor covered in the last frame), then the frame's drawing, then
// SaveUnderCursor and DrawCursor.
#include <cstdint>

#include "sys/rect.h"

class GFX_BOB;
struct GFX_SURFACE;

class SYS_MOUSE {
 public:
  SYS_MOUSE() = default;
  ~SYS_MOUSE() { Release(); }
  SYS_MOUSE(const SYS_MOUSE&) = delete;
  SYS_MOUSE& operator=(const SYS_MOUSE&) = delete;

  // Position (bounds.left + 1, bounds.top + 1), speed 100, the cursor picture (may be null;
  // not owned) with its save-under block; acquires the mouse.
  void Init(const GFX_BOB* cursor, const RECT& bounds);
  // Replaces the cursor picture (null is ignored). While a block of the old picture is
  // saved, the block is re-made at the next restore, after the old one has been put back.
  void SetCursor(const GFX_BOB* cursor);
  void SetBounds(const RECT& bounds);
  void Clamp();
  void Poll();
  void SetPosition(int32_t x, int32_t y);
  // Speed in percent: a movement of n counts moves speed x n / 100 pixels.
  void SetSpeed(uint16_t percent);
  // On: acquire again (the window procedure calls it on activation). Off: give it up.
  void Activate(int on);
  void SetHidden(int on) { hidden_ = on ? 1 : 0; }
  void Freeze() { frozen_ = 1; }
  void Unfreeze() { frozen_ = 0; }
  // 1 once after every poll (and after MarkChanged), else 0.
  int TakeChanged();
  void MarkChanged() { changed_ = 1; }
  // The GUI takes a left press for one element: the left button reads as up for the rest of
  // this poll, and the change is marked.
  void ConsumeLeft() {
    left_ = 0;
    changed_ = 1;
  }

  void RestoreUnderCursor(const GFX_SURFACE* surface);
  void SaveUnderCursor(const GFX_SURFACE* surface);
  void DrawCursor(const GFX_SURFACE* surface) const;

  void Release();

  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  int32_t Dx() const { return dx_; }
  int32_t Dy() const { return dy_; }
  // 0x80 while held, else 0, as read by the last poll.
  int32_t Left() const { return left_; }
  int32_t Right() const { return right_; }
  int IsHidden() const { return hidden_; }
  int IsFrozen() const { return frozen_; }
  bool IsAcquired() const { return acquired_ != 0; }
  uint16_t Speed() const { return speed_; }
  const GFX_BOB* Cursor() const { return cursor_; }
  const RECT& ClipRect() const { return clip_; }
  const RECT& Bounds() const { return bounds_; }

 private:
  void MakeSaveUnder();
  void DeleteSaveUnder();
  int32_t Scale(int32_t counts, int32_t& remainder) const;

  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t previousX_ = 0;  // where the saved block was taken
  int32_t previousY_ = 0;
  alignas(4) RECT clip_{0, 0, 0, 0};  // RECT is packed; keep its fields aligned here
  alignas(4) RECT bounds_{0, 0, 0, 0};
  int32_t dx_ = 0;
  int32_t dy_ = 0;
  int32_t remainderX_ = 0;  // hundredths of a pixel left over by the last scaled movement
  int32_t remainderY_ = 0;
  const GFX_BOB* cursor_ = nullptr;
  GFX_BOB* saveUnder_ = nullptr;  // owned; the cursor picture's size and offsets
  bool saveUnderHeld_ = false;    // the block holds pixels taken from a frame
  int32_t left_ = 0;
  int32_t right_ = 0;
  int32_t changed_ = 0;
  int32_t hidden_ = 0;
  int32_t frozen_ = 0;
  int32_t cursorChanged_ = 0;
  int32_t acquired_ = 0;
  uint16_t speed_ = 100;
};
