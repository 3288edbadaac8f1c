#pragma once
// The menu's element ids and what each asks of the menu desktop, as one table: a range of
// ids, the action, and the action's value (a mission, a screen, or the first id of a range
// whose offset is the slot or mission). Ids the table does not hold are not handled.
#include <cstdint>

enum class MENU_ACTION : uint8_t {
  START_MISSION,         // result kind 0 with the value as mission; the menu ends
  REQUEST_SCREEN,        // the value is the screen to build next
  SAVE_SETTINGS,         // "setup.cfg" is written, then the value's screen is requested
  QUIT,                  // result kind 3; the menu ends
  SKIP_SPLASH,           // the splash screen moves on at once
  LOAD_SLOT,             // slot id - value, when its savegame exists and is not empty
  MISSION_FROM_ID,       // mission id - value: 0 starts at once, others get their briefing
  NEXT_MISSION,          // the mission after the one just played (the credits after 20)
  LEAVE_BRIEFING,        // the sounds stop, the menu ends with the mission chosen before
  RETRY_MISSION,         // the mission just played again
  CLOSE_SESSION,         // the network session is left, then the value's screen
  NETWORK_NOT_AVAILABLE, // a lobby control: the status line says the lobby is missing
};

struct MENU_ID_ENTRY {
  uint16_t firstId;
  uint16_t lastId;
  MENU_ACTION action;
  int32_t value;
};

// The entry that holds the id, or null when the id is not handled.
const MENU_ID_ENTRY* FindMenuIdEntry(uint16_t id);

// Element ids the screens use.
enum : uint16_t {
  MENU_ID_START_MISSION_0 = 0,
  MENU_ID_NETWORK = 4,
  MENU_ID_QUIT = 7,
  MENU_ID_START_CAMPAIGN = 8,
  MENU_ID_QUIT_SCREEN_KEY = 9,
  MENU_ID_SPLASH_KEY = 10,
  MENU_ID_FIRST_SLOT = 11,
  MENU_ID_LOAD_BACK = 21,
  MENU_ID_LEAVE_BRIEFING = 45,
  MENU_ID_RETRY = 46,
  MENU_ID_TO_MAIN_MENU = 47,
  MENU_ID_PLAYER_NAME_BACK = 54,
};
