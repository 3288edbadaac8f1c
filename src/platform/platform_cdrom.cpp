// CD audio over the Linux CD-ROM ioctls.
#include "platform/platform_cdrom.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

const char* DevicePath() {
  const char* chosen = std::getenv("OSTRA_CDROM_DEVICE");
  return chosen && *chosen ? chosen : "/dev/cdrom";
}

}  // namespace

bool PLATFORM_CDROM::Open() {
  if (fd_ >= 0) return true;
  // O_NONBLOCK: opening must not wait for a disc to spin up or a tray to close.
  const int fd = ::open(DevicePath(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  cdrom_tochdr header{};
  if (::ioctl(fd, CDROMREADTOCHDR, &header) != 0 || header.cdth_trk0 == 0 || header.cdth_trk1 < header.cdth_trk0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  firstTrack_ = header.cdth_trk0;
  lastTrack_ = header.cdth_trk1;
  return true;
}

void PLATFORM_CDROM::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  firstTrack_ = lastTrack_ = 0;
}

bool PLATFORM_CDROM::PlayTrack(int track) {
  if (fd_ < 0 || track < firstTrack_ || track + 1 > lastTrack_) return false;
  cdrom_ti range{};
  range.cdti_trk0 = static_cast<uint8_t>(track);
  range.cdti_ind0 = 1;
  range.cdti_trk1 = static_cast<uint8_t>(track);
  range.cdti_ind1 = 99;  // to the track's last index: exactly this track
  return ::ioctl(fd_, CDROMPLAYTRKIND, &range) == 0;
}

bool PLATFORM_CDROM::Stop() { return fd_ >= 0 && ::ioctl(fd_, CDROMSTOP) == 0; }

bool PLATFORM_CDROM::SetVolume(uint32_t value) {
  if (fd_ < 0) return false;
  const uint8_t level = static_cast<uint8_t>((value > 65535 ? 65535 : value) >> 8);
  cdrom_volctrl volume{};
  volume.channel0 = volume.channel1 = level;
  return ::ioctl(fd_, CDROMVOLCTRL, &volume) == 0;
}
