#include "sys/video.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/gfx_surface.h"
#include "platform/platform_clock.h"
#include "sys/music.h"
#include "sys/settings.h"
#include "sys/sound_manager.h"
#include "sys/sys_avi_player.h"
#include "sys/sys_cd_player.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_file.h"
#include "sys/sys_sound_device.h"

namespace {

// The root of the game's disc is the working directory.
constexpr const char* kDiscRoot = "";
constexpr int32_t kVideoX = 0;
constexpr int32_t kVideoY = 80;
constexpr size_t kPrereadBytes = 9999;
constexpr const char* kStartupVideos[] = {"publish", "tervadun", "QV", "vudlogo"};

std::string g_lastVideoError;

std::string VideoPath(const char* name) { return std::string(kDiscRoot) + "Video\\" + name + ".avi"; }

void ClearScreen() {
  if (!g_display) return;
  g_display->Present([](GFX_SURFACE* surface) {
    for (int y = 0; y < surface->height; ++y) std::fill_n(surface->Row(y), surface->width, uint8_t{0});
  });
}

void StopEffects() {
  if (g_soundManager) g_soundManager->StopAll();
}

bool SoundDeviceUsable() { return g_soundDevice && g_soundDevice->Usable(); }

// One video at (0, 80) with a fresh palette; the player's error text is kept.
void PlayOne(const std::string& path) {
  if (!g_display) {
    g_lastVideoError = "no display";
    return;
  }
  SYS_AVI_PLAYER player;
  player.Open(path.c_str(), kVideoX, kVideoY, SoundDeviceUsable());
  if (player.Usable()) player.Play(*g_display);
  g_lastVideoError = player.ErrorText();
  player.Close();
}

// Reads the file's first bytes once, so the disc has them ready when the video starts.
void Preread(const std::string& path) {
  SYS_FILE file;
  if (!file.OpenExisting(path.c_str())) return;
  std::vector<uint8_t> scratch(kPrereadBytes);
  file.Read(scratch.data(), scratch.size());
}

}  // namespace

void VideoModeOn() {
  if (g_display) g_display->SetMode(640, 480, 8);
}

void VideoModeOff() {
  if (g_display) g_display->SetMode(800, 600, 8);
}

const char* LastVideoError() { return g_lastVideoError.c_str(); }

int PlayVideo(const char* name) {
  const std::string path = VideoPath(name ? name : "");
  StopEffects();
  VideoModeOn();
  ClearScreen();
  if (SYS_CD_PLAYER* cd = MUSIC::CdPlayer()) {
    cd->Stop();
    PlatformSleep(1000);
  }
  Preread(path);
  PlatformSleep(500);
  PlayOne(path);
  // Whatever happened, the game's mode and the music come back.
  VideoModeOff();
  MUSIC::NextTrack();
  PlatformSleep(100);
  return 1;
}

void PlayStartupVideos() {
  StopEffects();
  VideoModeOn();
  ClearScreen();
  for (const char* name : kStartupVideos) {
    PlayOne(VideoPath(name));
    ClearScreen();
  }
  VideoModeOff();
  // The music may run already; it starts afresh.
  MUSIC::Stop();
  MUSIC::Start();
}
