/*
 * Defines the four shared device pointers, all null at program start.
 */
#include "sys/sys_devices.h"

SYS_DISPLAY* g_display = nullptr;
SYS_INPUT* g_input = nullptr;
SYS_SOUND_DEVICE* g_soundDevice = nullptr;
SOUND_MANAGER* g_soundManager = nullptr;
