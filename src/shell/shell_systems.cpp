// Start-up and shutdown of the platform devices.
#include "platform/platform_window.h"
#include "shell/shell.h"
#include "sys/settings.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/music.h"
#include "sys/sys_input.h"
#include "sys/sound_manager.h"
#include "sys/sys_sound_device.h"

int CreateMainWindow(bool fullScreen) { return PlatformCreateWindow(fullScreen) ? 1 : 0; }

int StartSystems() {
  g_settings.Load();
  const RECT screen{0, 0, 800, 600};

  g_display = new SYS_DISPLAY();
  bool displayReady = g_display->Init(screen, 0) != 0;

  g_input = new SYS_INPUT();
  bool inputReady = g_input->Create(screen, nullptr) != 0;
  // The mouse is touched only after Create succeeded. The setting is spread into steps of ten with
  // an offset of five: 0 gives 5, 3 gives 35.
  if (inputReady) g_input->Mouse()->SetSpeed(static_cast<uint16_t>(g_settings.mouseSpeed * 10 + 5));

  // The sound device and the sound-effect manager; without a device, or without
  // "data\sfx\sounds.dat", the game stays silent.
  g_soundDevice = new SYS_SOUND_DEVICE();
  g_soundDevice->Create(nullptr);
  g_soundManager = new SOUND_MANAGER();
  g_soundManager->Create("data\\sfx\\sounds.dat", g_soundDevice);
  g_soundManager->hearingRange = SOUND_MANAGER::DEFAULT_HEARING_RANGE;
  MUSIC::Start();
  // Sound and music have no say in the result, so a machine without a sound device still starts.
  return displayReady && inputReady;
}

void StopSystems() {
  MUSIC::Stop();
  // The manager was given the device's pointer in StartSystems, so it goes before the device.
  delete g_soundManager;
  delete g_soundDevice;
  if (g_display) {
    g_display->Release();
    delete g_display;
  }
  if (g_input) {
    g_input->Release();
    delete g_input;
  }
  // The cleared pointers let a second call skip the releases, and deleting a null pointer does
  // nothing.
  g_display = nullptr;
  g_input = nullptr;
  g_soundManager = nullptr;
  g_soundDevice = nullptr;
}
