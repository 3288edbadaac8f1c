// The menu's command handler: every handled element id, looked up in one table.
#include "menu/main_desktop_ids.h"

#include "menu/lobby_screens.h"
#include "menu/main_desktop.h"
#include "session/game_session.h"
#include "session/savegame.h"
#include "session/savegame.h"
#include "sys/settings.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"
#include "sys/sys_file.h"
#include "sys/sys_input.h"

namespace {

// NextMission compares with >=, so mission 19 still leads on to 20, while 20 itself leads to the
// credits.
constexpr int32_t kLastCampaignMission = 20;
constexpr int32_t kSavegameSlots = 10;

// Both ends of a range are inclusive and the first matching row wins, so ranges must not overlap.
// Ids in the gaps, such as 5, 43 or 69, find no row. For LOAD_SLOT and MISSION_FROM_ID the value
// has to repeat firstId, because OnEvent subtracts the value: ids 11 to 20 become slots 0 to 9,
// and 22 to 42 become missions 0 to 20.
constexpr MENU_ID_ENTRY kMenuIds[] = {
    {0, 0, MENU_ACTION::START_MISSION, 0},
    {1, 1, MENU_ACTION::START_MISSION, 0},
    {2, 2, MENU_ACTION::START_MISSION, 99},
    {3, 3, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_LOAD},
    {4, 4, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_PLAYER_NAME},
    {6, 6, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_CREDITS},
    {7, 7, MENU_ACTION::SAVE_SETTINGS, MENU_SCREEN_QUIT},
    {8, 8, MENU_ACTION::START_MISSION, 1},
    {9, 9, MENU_ACTION::QUIT, 0},
    {10, 10, MENU_ACTION::SKIP_SPLASH, 0},
    {11, 20, MENU_ACTION::LOAD_SLOT, 11},
    {21, 21, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_MAIN},
    {22, 42, MENU_ACTION::MISSION_FROM_ID, 22},
    {44, 44, MENU_ACTION::NEXT_MISSION, 0},
    {45, 45, MENU_ACTION::LEAVE_BRIEFING, 0},
    {46, 46, MENU_ACTION::RETRY_MISSION, 0},
    {47, 47, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_MAIN},
    {48, 53, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0},
    {54, 54, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_MAIN},
    {56, 56, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_PLAYER_NAME},
    {58, 59, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0},
    {60, 60, MENU_ACTION::REQUEST_SCREEN, MENU_SCREEN_CONNECTION},
    {61, 68, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0},
    {70, 70, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0},
    {71, 71, MENU_ACTION::CLOSE_SESSION, MENU_SCREEN_CONNECTION},
    {72, 76, MENU_ACTION::NETWORK_NOT_AVAILABLE, 0},
    {77, 77, MENU_ACTION::CLOSE_SESSION, MENU_SCREEN_CONNECTION},
};

// The single-player savegame of the slot (0-9) exists and holds something.
bool SlotHasSavegame(int32_t slot) {
  // The range is checked before the cast below, which would otherwise turn slot 256 into slot 0.
  if (slot < 0 || slot >= kSavegameSlots) return false;
  SYS_FILE file;
  return file.OpenExisting(SavegameName(static_cast<uint8_t>(slot), false).c_str()) && file.Size() > 0;
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const MENU_ID_ENTRY* FindMenuIdEntry(uint16_t id) {
  for (const MENU_ID_ENTRY& entry : kMenuIds)
    if (id >= entry.firstId && id <= entry.lastId) return &entry;
  return nullptr;
}

// Returns 1 for every id in the table, even when the action then changes nothing, as with a click
// on an empty slot; 0 means the event was not taken.
int Z_MAIN_DESKTOP::OnEvent(uint16_t id, uint16_t event, uint32_t) {
  if (event != GUI_EVENT_LEFT_CLICK && event != GUI_EVENT_KEY) return 0;
  const MENU_ID_ENTRY* entry = FindMenuIdEntry(id);
  if (!entry) return 0;
  switch (entry->action) {
    case MENU_ACTION::START_MISSION: StartMission(entry->value); break;
    case MENU_ACTION::REQUEST_SCREEN: RequestScreen(static_cast<uint8_t>(entry->value)); break;
    case MENU_ACTION::SAVE_SETTINGS:
      g_settings.Save();
      RequestScreen(static_cast<uint8_t>(entry->value));
      break;
    case MENU_ACTION::QUIT:
      resultKind_ = MENU_RESULT_QUIT;
      EndMenu();
      break;
    case MENU_ACTION::SKIP_SPLASH: SkipSplash(); break;
    case MENU_ACTION::LOAD_SLOT: LoadSlot(id - entry->value); break;
    case MENU_ACTION::MISSION_FROM_ID: MissionFromId(static_cast<uint16_t>(id - entry->value)); break;
    case MENU_ACTION::NEXT_MISSION: NextMission(); break;
    case MENU_ACTION::LEAVE_BRIEFING:
      // No result is stored here: the mission set by MissionFromId or NextMission before the
      // briefing is what the ended menu reports.
      if (g_soundManager) g_soundManager->StopAll();
      EndMenu();
      break;
    case MENU_ACTION::RETRY_MISSION: StartMission(g_session.mission); break;
    case MENU_ACTION::CLOSE_SESSION:
      CloseSession();
      RequestScreen(static_cast<uint8_t>(entry->value));
      break;
    case MENU_ACTION::NETWORK_NOT_AVAILABLE:
      // An open lobby gets the id first; the status text appears when there is no lobby or it
      // returns 0 for the id.
      if (!lobby_ || !lobby_->OnEvent(id)) ShowStatus(MENU_NETWORK_MISSING_TEXT);
      break;
  }
  return 1;
}

void Z_MAIN_DESKTOP::StartMission(int32_t mission) {
  resultKind_ = MENU_RESULT_MISSION;
  resultParameter_ = mission;
  EndMenu();
}

void Z_MAIN_DESKTOP::LoadSlot(int32_t slot) {
  if (!SlotHasSavegame(slot)) return;  // a missing or empty savegame ignores the click
  resultKind_ = MENU_RESULT_LOAD;
  resultParameter_ = slot;
  EndMenu();
}

// The result is stored before the briefing is requested, since LEAVE_BRIEFING later just ends the
// menu and relies on it.
void Z_MAIN_DESKTOP::MissionFromId(uint16_t mission) {
  resultKind_ = MENU_RESULT_MISSION;
  resultParameter_ = mission;
  if (mission == 0)
    EndMenu();
  else
    RequestScreen(MENU_SCREEN_BRIEFING);
}

void Z_MAIN_DESKTOP::NextMission() {
  // This path leaves the result fields as they were, because no mission follows the credits.
  if (g_session.mission >= kLastCampaignMission) {
    RequestScreen(MENU_SCREEN_CREDITS);
    return;
  }
  resultKind_ = MENU_RESULT_MISSION;
  resultParameter_ = g_session.mission + 1;
  RequestScreen(MENU_SCREEN_BRIEFING);
}

// On any screen other than the two splashes this does nothing. The mouse is unhidden on the step
// to the main menu, not between the splashes.
void Z_MAIN_DESKTOP::SkipSplash() {
  if (currentScreen_ == MENU_SCREEN_PUBLISHER_SPLASH) {
    RequestScreen(MENU_SCREEN_STUDIO_SPLASH);
  } else if (currentScreen_ == MENU_SCREEN_STUDIO_SPLASH) {
    RequestScreen(MENU_SCREEN_MAIN);
    if (g_input && g_input->Mouse()) g_input->Mouse()->SetHidden(0);
  }
}
