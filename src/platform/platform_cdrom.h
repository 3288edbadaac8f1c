#pragma once
// CD audio through the CD-ROM drive's own audio playback (the drive plays to its analogue
// or digital output; nothing passes through the mixer). The drive is "/dev/cdrom", or the
// device named by OSTRA_CDROM_DEVICE. Without a drive, or with a device that is no CD-ROM,
// every call fails cleanly.
#include <cstdint>

class PLATFORM_CDROM {
 public:
  PLATFORM_CDROM() = default;
  ~PLATFORM_CDROM() { Close(); }
  PLATFORM_CDROM(const PLATFORM_CDROM&) = delete;
  PLATFORM_CDROM& operator=(const PLATFORM_CDROM&) = delete;

  // Opens the drive and reads the disc's track range; false without a drive or an audio disc.
  bool Open();
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Plays exactly track `track`; false for a track outside the disc, or for the disc's last
  // track (its end is asked for as the start of the next one, which does not exist).
  bool PlayTrack(int track);
  // Stops the playback; false when the drive refuses.
  bool Stop();
  // Both channels' volume, 0-65535 (the drive has 0-255); false when the drive refuses.
  bool SetVolume(uint32_t value);

 private:
  int fd_ = -1;
  int firstTrack_ = 0;
  int lastTrack_ = 0;
};
