#pragma once
// SYS_CD_PLAYER: plays one audio track of the CD in the drive. Without a drive or an
// audio disc every call fails quietly and nothing plays.
#include <cstdint>
#include <memory>

class PLATFORM_CDROM;

class SYS_CD_PLAYER {
 public:
  SYS_CD_PLAYER();
  ~SYS_CD_PLAYER();
  SYS_CD_PLAYER(const SYS_CD_PLAYER&) = delete;
  SYS_CD_PLAYER& operator=(const SYS_CD_PLAYER&) = delete;

  // Clears, keeps `notify`, plays track 1 when `playNow`.
  void Create(bool notify, bool playNow);
  // Opens the drive when it is not open; 1 on success.
  int Open();
  // Plays exactly track `track`; on failure the drive is closed. 1 on success.
  int PlayTrack(int track);
  void Stop();
  void Close();
  // The drive's volume, 0-65535; 0 without a drive.
  int SetVolume(uint32_t value);
  // The volume set last, or -1 without a drive.
  int32_t GetVolume() const;
  void Release();

  bool IsOpen() const;

 private:
  bool notify_ = false;
  std::unique_ptr<PLATFORM_CDROM> drive_;
  bool volumeSet_ = false;
  uint32_t volume_ = 0;
};
