#pragma once
// The platform devices, owned by the shell: created by StartSystems, deleted and cleared by
// StopSystems. Null while a device does not exist (sound may be missing: the game stays
// silent).
class SYS_DISPLAY;
class SYS_INPUT;
class SYS_SOUND_DEVICE;
class SOUND_MANAGER;

extern SYS_DISPLAY* g_display;
extern SYS_INPUT* g_input;
extern SYS_SOUND_DEVICE* g_soundDevice;
extern SOUND_MANAGER* g_soundManager;
