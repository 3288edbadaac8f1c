/*
 * Gates the platform's audio output behind usable_: volume calls and closing reach the platform
 * only after a successful open.
 */
#include "sys/sys_sound_device.h"

#include <algorithm>

#include "platform/platform_audio.h"

void SYS_SOUND_DEVICE::Create(void*) {
  // Closes an output opened earlier, so opens and closes stay paired.
  Release();
  usable_ = PlatformAudioOpen() ? 1 : 0;
}

bool SYS_SOUND_DEVICE::SetVolume(uint32_t value) {
  if (!usable_) return false;
  PlatformAudioSetMasterVolume(static_cast<uint16_t>(std::min<uint32_t>(value, 65535)));
  return true;
}

int32_t SYS_SOUND_DEVICE::GetVolume() const { return usable_ ? PlatformAudioMasterVolume() : -1; }

void SYS_SOUND_DEVICE::Release() {
  if (usable_) PlatformAudioClose();
  usable_ = 0;
}
