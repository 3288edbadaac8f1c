/*
 * Drives one CD drive object through open, play, stop and close, and keeps the last volume beside
 * it. PlayTrack opens the drive itself and closes it again if the track fails. Release clears the
 * notify and volume state, so Create starts afresh.
 */
#include "sys/sys_cd_player.h"

#include "platform/platform_cdrom.h"

SYS_CD_PLAYER::SYS_CD_PLAYER() : drive_(std::make_unique<PLATFORM_CDROM>()) {}
// Defined here because unique_ptr needs the complete PLATFORM_CDROM type to delete the drive.
SYS_CD_PLAYER::~SYS_CD_PLAYER() { Release(); }

void SYS_CD_PLAYER::Create(bool notify, bool playNow) {
  Release();
  notify_ = notify;
  if (playNow) PlayTrack(1);
}

int SYS_CD_PLAYER::Open() { return drive_->Open() ? 1 : 0; }

int SYS_CD_PLAYER::PlayTrack(int track) {
  if (!Open()) return 0;
  if (drive_->PlayTrack(track)) return 1;
  Close();
  return 0;
}

void SYS_CD_PLAYER::Stop() {
  if (drive_->IsOpen()) drive_->Stop();
}

void SYS_CD_PLAYER::Close() {
  Stop();
  drive_->Close();
}

int SYS_CD_PLAYER::SetVolume(uint32_t value) {
  volume_ = value > 65535 ? 65535 : value;
  // The drive's volume control is reached through the drive itself.
  const bool wasOpen = drive_->IsOpen();
  if (!Open()) return 0;
  volumeSet_ = drive_->SetVolume(volume_);
  // Closes only a drive this call opened, so changing the volume does not end a playing track.
  if (!wasOpen) drive_->Close();
  return volumeSet_ ? 1 : 0;
}

int32_t SYS_CD_PLAYER::GetVolume() const { return volumeSet_ ? static_cast<int32_t>(volume_) : -1; }

void SYS_CD_PLAYER::Release() {
  Close();
  notify_ = false;
  volumeSet_ = false;
}

bool SYS_CD_PLAYER::IsOpen() const { return drive_->IsOpen(); }
