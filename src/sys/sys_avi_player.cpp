#include "sys/sys_avi_player.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <new>

#include "gfx/gfx_surface.h"
#include "platform/platform_audio.h"
#include "platform/platform_clock.h"
#include "platform/platform_events.h"
#include "platform/platform_input.h"
#include "sys/file_path.h"
#include "sys/sys_display.h"
#include "sys/sys_file.h"
#include "sys/sys_keyboard_keys.h"

namespace {

constexpr uint32_t kPaletteSettleMs = 500;

bool KeyboardEscapeHeld() {
  PlatformServiceWait();  // folds the window's pending key events into the key states
  uint8_t keys[256];
  return PlatformReadKeyboard(keys) == PLATFORM_READ_RESULT::OK && (keys[SCAN_ESCAPE] & 0x80) != 0;
}

SYS_AVI_PLAYER::ESCAPE_CHECK g_escapeCheck = &KeyboardEscapeHeld;

struct CODEC_RESULT_NAME {
  int result;
  const char* name;
};

constexpr CODEC_RESULT_NAME kCodecResultNames[] = {
    {1, "ICERR_DONTDRAW"},     {2, "ICERR_NEWPALETTE"},   {3, "ICERR_GOTOKEYFRAME"}, {4, "ICERR_STOPDRAWING"},
    {-1, "ICERR_UNSUPPORTED"}, {-2, "ICERR_BADFORMAT"},   {-3, "ICERR_MEMORY"},      {-4, "ICERR_INTERNAL"},
    {-5, "ICERR_BADFLAGS"},    {-6, "ICERR_BADPARAM"},    {-7, "ICERR_BADSIZE"},     {-8, "ICERR_BADHANDLE"},
    {-9, "ICERR_CANTUPDATE"},  {-10, "ICERR_ABORT"},      {-100, "ICERR_ERROR"},     {-200, "ICERR_BADBITDEPTH"},
    {-201, "ICERR_BADIMAGESIZE"},
};

}  // namespace

void SYS_AVI_PLAYER::SetEscapeCheck(ESCAPE_CHECK check) { g_escapeCheck = check ? check : &KeyboardEscapeHeld; }

const char* SYS_AVI_PLAYER::CodecResultName(int result) {
  for (const CODEC_RESULT_NAME& entry : kCodecResultNames)
    if (entry.result == result) return entry.name;
  return "UNKOWN";
}

void SYS_AVI_PLAYER::Reset() {
  errorText_.clear();
  usable_ = 1;
  audioOn_ = 0;
  audioPlaying_ = 0;
}

void SYS_AVI_PLAYER::SetError(const char* text) {
  errorText_ = text ? text : "";
  usable_ = 0;
}

void SYS_AVI_PLAYER::SetCodecError(const char* prefix, int result) {
  SetError((std::string(prefix) + ": " + CodecResultName(result)).c_str());
}

void SYS_AVI_PLAYER::Open(const char* path, int32_t x, int32_t y, bool withSound) {
  Reset();
  framesShown_.clear();
  {
    SYS_FILE file;
    if (!path || !file.OpenExisting(path) || file.Size() == 0) {
      SetError("Cannot open avi file");
      return;
    }
  }
  x_ = x;
  y_ = y;
  switch (reader_.Open(ResolveGamePath(path).c_str())) {
    case PLATFORM_AVI_OPEN::OK: break;
    case PLATFORM_AVI_OPEN::CANNOT_OPEN: SetError("Cannot open avi file"); return;
    case PLATFORM_AVI_OPEN::NO_VIDEO_STREAM: SetError("Cannot get avi stream"); return;
  }
  const PLATFORM_AVI_INFO& info = reader_.Info();
  audioOn_ = withSound && info.hasAudio ? 1 : 0;
  frameCount_ = info.frameCount;
  width_ = info.width;
  height_ = info.height;
  // The reader refuses a rate or scale of 0, so the frame rate is always defined.
  frameRate_ = static_cast<float>(info.rate) / static_cast<float>(info.scale);
  try {
    decoded_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  } catch (const std::bad_alloc&) {
    SetError("Not enough memory to allocate dest.buffer.");
    return;
  }
  if (audioOn_) OpenSound();
}

void SYS_AVI_PLAYER::OpenSound() {
  const PLATFORM_AVI_INFO& info = reader_.Info();
  blockAlign_ = info.blockAlign;
  samplesLeft_ = info.audioFrames > 0 ? info.audioFrames : INT64_MAX;
  // Two seconds of the stream's own format, kept about one second ahead.
  const size_t ringBytes = static_cast<size_t>(info.audioFormat.rate) * static_cast<size_t>(blockAlign_) * 2;
  soundSamplesAhead_ = info.audioFormat.rate;
  if (blockAlign_ <= 0 || !PlatformAudioStreamStart(info.audioFormat, ringBytes, 0)) {
    // Only the sound is lost: the text is kept for inspection and the video plays silently.
    errorText_ = "Cannot create soundbuffer!";
    audioOn_ = 0;
    return;
  }
  audioPlaying_ = 0;
}

void SYS_AVI_PLAYER::Close() {
  if (audioOn_) PlatformAudioStreamStop();
  reader_.Close();
  decoded_.clear();
  decoded_.shrink_to_fit();
  soundScratch_.clear();
  Reset();
}

void SYS_AVI_PLAYER::TakePalette(const uint8_t* rgb, bool fromStream) {
  std::memcpy(palette_.colours, rgb, sizeof(palette_.colours));
  if (fromStream) {
    // The two fixed entries of an 8-bit screen: 0 black, 255 white, as in every palette of
    // the game (the lines between the video's rows keep the clear's colour 0).
    std::memset(palette_.colours, 0, 3);
    std::memset(palette_.colours + 255 * 3, 255, 3);
  }
}

int SYS_AVI_PLAYER::Play(SYS_DISPLAY& display) {
  if (!usable_) return 0;
  if (!reader_.HasDecoder()) {
    SetError("ICLocate() No Decompressor found!");
    return 0;
  }
  const int begun = reader_.BeginDecoding(audioOn_ != 0);
  if (begun != PLATFORM_AVI_OK) {
    SetCodecError("ICDecompressExBegin()", begun);
    return 0;
  }
  // Frame 0 is decoded first (it is the key frame every later frame builds on); its palette
  // is the stream's. It is never shown: the first frame shown is frame 1.
  if (frameCount_ > 0) {
    bool fromStream = false;
    const int first = reader_.DecodeFrame(decoded_.data(), frameColours_, fromStream);
    if (first < 0) {
      SetCodecError("ICDecompressEx()", first);
      return 0;
    }
    TakePalette(frameColours_, fromStream);
    display.SetPalette(palette_);
    PlatformSleep(kPaletteSettleMs);
  }
  currentFrame_ = 0;
  startTick_ = PlatformTicks();
  while (!g_escapeCheck() && FrameStep(display) == 1) {
  }
  return 1;
}

void SYS_AVI_PLAYER::FeedSound() {
  const int64_t queued = static_cast<int64_t>(PlatformAudioStreamQueued() / static_cast<size_t>(blockAlign_));
  const int64_t wanted = std::min<int64_t>(soundSamplesAhead_ - queued, samplesLeft_);
  if (wanted <= 0) return;
  soundScratch_.resize(static_cast<size_t>(wanted) * static_cast<size_t>(blockAlign_));
  const size_t read = reader_.ReadAudio(soundScratch_.data(), static_cast<size_t>(wanted));
  // At the end of the sound nothing more comes; the rest of the video plays silently.
  samplesLeft_ = read < static_cast<size_t>(wanted) ? 0 : samplesLeft_ - wanted;
  if (read > 0) PlatformAudioStreamWrite(soundScratch_.data(), read * static_cast<size_t>(blockAlign_));
  audioPlaying_ = 1;
}

bool SYS_AVI_PLAYER::DecodeUpTo(int32_t frame) {
  bool fromStream = false;
  while (reader_.FramesDecoded() <= frame) {
    const int result = reader_.DecodeFrame(decoded_.data(), frameColours_, fromStream);
    if (result == 0) return false;  // the stream holds fewer frames than its header says
    if (result < 0) {
      SetCodecError("ICDecompressEx()", result);
      return false;
    }
  }
  return true;
}

int SYS_AVI_PLAYER::FrameStep(SYS_DISPLAY& display) {
  if (audioOn_) FeedSound();
  if (frameCount_ <= 0) return 0;  // no frame ever becomes due
  // Wait for the next frame's time; frames whose time has passed meanwhile are decoded
  // but not shown. Esc is watched while waiting, so even a very slow video can be left.
  int32_t due = 0;
  for (;;) {
    // Clamped to the frame count: a damaged header's huge rate must not overflow the count.
    const double elapsedFrames = static_cast<double>(PlatformTicks() - startTick_) * frameRate_ / 1000.0;
    due = static_cast<int32_t>(std::min(elapsedFrames, static_cast<double>(frameCount_)));
    if (due > currentFrame_) break;
    if (g_escapeCheck()) return 0;
    PlatformSleep(1);
  }
  currentFrame_ = due;
  if (currentFrame_ >= frameCount_) return 0;
  if (!DecodeUpTo(currentFrame_)) return 0;
  display.Present([this](GFX_SURFACE* surface) { DrawFrame(*surface); });
  framesShown_.push_back(currentFrame_);
  return 1;
}

void SYS_AVI_PLAYER::DrawFrame(GFX_SURFACE& surface) const {
  // Rows go onto every second line; each row copies the width rounded down to a multiple
  // of 8, cut to the surface on every side.
  const int32_t rowWidth = width_ & ~7;
  const int32_t left = std::max<int32_t>(x_, 0);
  const int32_t right = std::min<int32_t>(x_ + rowWidth, surface.width);
  if (right <= left) return;
  for (int32_t row = 0; row < height_; ++row) {
    const int32_t line = y_ + 2 * row;
    if (line < 0) continue;
    if (line >= surface.height) break;
    const uint8_t* source = decoded_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_) + (left - x_);
    std::memcpy(surface.Row(line) + left, source, static_cast<size_t>(right - left));
  }
}
