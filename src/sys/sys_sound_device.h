#pragma once
// SYS_SOUND_DEVICE: the game's audio output as the shell sees it. Create opens the
// platform's audio device (platform_audio.h); without one the device stays unusable and the
// game plays no sound. The volume is that of the whole output, 0-65535.
#include <cstdint>

class SYS_SOUND_DEVICE {
 public:
  SYS_SOUND_DEVICE() = default;
  ~SYS_SOUND_DEVICE() { Release(); }
  SYS_SOUND_DEVICE(const SYS_SOUND_DEVICE&) = delete;
  SYS_SOUND_DEVICE& operator=(const SYS_SOUND_DEVICE&) = delete;

  // Opens the output for the main window (the window itself is not needed on this
  // platform); usable := 1 when it opened.
  void Create(void* window);
  // Sets the output volume; false when the device is not usable.
  bool SetVolume(uint32_t value);
  // The output volume, or -1 when the device is not usable.
  int32_t GetVolume() const;
  void Release();

  int32_t Usable() const { return usable_; }

 private:
  int32_t usable_ = 0;
};
