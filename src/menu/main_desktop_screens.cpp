// The single-player screens of the menu: the main menu, the savegame list, the credits and
// the two result screens.
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "menu/main_bob_view.h"
#include "menu/main_desktop.h"
#include "menu/main_desktop_ids.h"
#include "menu/main_scroll_view.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/saved_names.h"
#include "session/game_session.h"
#include "sys/sys_keyboard_keys.h"

namespace {

// Turns a position and size into the edges a RECT holds: Box(280, 310, 240, 33) ends at right 520
// and bottom 343.
RECT Box(int32_t left, int32_t top, int32_t width, int32_t height) {
  return RECT{left, top, left + width, top + height};
}

// Holds what differs between the buttons; BuildMainMenu gives them all the same left edge, width
// and height.
struct MENU_BUTTON_ROW {
  int32_t top;
  uint16_t id;
  uint16_t text;
  uint8_t key;
};

// The main menu's column of buttons; the quit button stands apart at the bottom.
constexpr MENU_BUTTON_ROW kMainMenuButtons[] = {
    {310, MENU_ID_START_MISSION_0, 3, 0},
    {348, MENU_ID_START_CAMPAIGN, 4, 0},
    {386, MENU_ID_NETWORK, 6, 0},
    {469, MENU_ID_QUIT, 9, SCAN_Q},
};

// Text numbers, passed to MenuText or straight to a button's constructor. They are unrelated to
// the element ids, although some values coincide.
constexpr uint16_t kTextLoadTitle = 11;
constexpr uint16_t kTextEmptySlot = 10;
constexpr uint16_t kTextAutosaveSlot = 53;
constexpr uint16_t kTextBack = 18;
constexpr uint16_t kTextCredits = 200;
constexpr uint16_t kTextContinue = 14;
constexpr uint16_t kTextRetry = 13;
constexpr uint16_t kTextVictory = 54;
constexpr uint16_t kTextDefeat = 55;

}  // namespace

void Z_MAIN_DESKTOP::BuildMainMenu() {
  for (const MENU_BUTTON_ROW& row : kMainMenuButtons)
    AddElement(new Z_MAIN_TEXT_BUTTON(Box(280, row.top, 240, 33), row.id, row.text, 0, row.key));
  // Without pictures or a logo the view is still added, with zero width and height.
  const GFX_BOB* logo = pictures_ ? pictures_->Get(3) : nullptr;
  const int32_t width = logo ? logo->width : 0;
  auto* view = new Z_MAIN_BOB_VIEW();
  // Centres the logo on a screen 800 wide: a 300 wide picture starts at x 250.
  view->Init(Box((800 - width) / 2, 80, width, logo ? logo->height : 0), logo);
  AddElement(view);
}

void Z_MAIN_DESKTOP::BuildLoadScreen() {
  auto* title = new Z_MAIN_TEXT_VIEW();
  title->Init(Box(280, 135, 240, 26), MenuText(kTextLoadTitle), 0, 0, MAIN_ALIGN_CENTRE);
  AddElement(title);
  // One call fills the names of all slots, given the texts for an empty slot and for the autosave.
  MENU_SAVE_NAMES names;
  ReadSaveNames(names, MenuText(kTextEmptySlot), MenuText(kTextAutosaveSlot));
  for (int slot = 0; slot < SAVE_NAME_SLOTS; ++slot) {
    auto* button = new Z_MAIN_TEXT_BUTTON();
    // Slot 3 sits at 161 + 90 = 251 and gets id 14, which OnEvent turns back into slot 3. The
    // table reserves ids 11 to 20 for slots, and 21 is the back button, so more than ten slots
    // would collide with it.
    button->Init(Box(280, 161 + 30 * slot, 240, 26), static_cast<uint16_t>(MENU_ID_FIRST_SLOT + slot),
                 names.names[slot], 0, 0);
    AddElement(button);
  }
  AddElement(new Z_MAIN_TEXT_BUTTON(Box(280, 507, 240, 33), MENU_ID_LOAD_BACK, kTextBack, 0, SCAN_ESCAPE));
}

void Z_MAIN_DESKTOP::BuildCredits() {
  // The pointer is kept in a member as well as in the element list, unlike the other elements
  // built here.
  scrollView_ = new Z_MAIN_SCROLL_VIEW();
  scrollView_->Init(Box(250, 20, 300, 565), 0, MenuText(kTextCredits));
  AddElement(scrollView_);
  AddElement(new Z_MAIN_TEXT_BUTTON(Box(15, 546, 180, 34), MENU_ID_TO_MAIN_MENU, kTextContinue, 0, 0));
}

void Z_MAIN_DESKTOP::BuildVictoryScreen() {
  AddElement(new Z_MAIN_TEXT_BUTTON(Box(20, 546, 180, 34), MENU_ID_TO_MAIN_MENU, kTextContinue, 0, SCAN_RETURN));
  auto* headline = new Z_MAIN_TEXT_VIEW();
  headline->Init(Box(0, 70, 800, 176), MenuText(kTextVictory), 0, 0, MAIN_ALIGN_CENTRE);
  AddElement(headline);
  BuildStatisticsPanel();
}

// Return is bound to the retry button here, whereas on the victory screen it continues to the main
// menu. Retry takes its mission from g_session when clicked, so the session must still hold the
// mission just played.
void Z_MAIN_DESKTOP::BuildDefeatScreen() {
  auto* retry = new Z_MAIN_TEXT_BUTTON(Box(20, 546, 240, 34), MENU_ID_RETRY, kTextRetry, 0, SCAN_RETURN);
  // A network game cannot be played again from here.
  if (g_session.mode == GAME_SESSION::MODE_NETWORK) retry->Enable(0);
  AddElement(retry);
  AddElement(new Z_MAIN_TEXT_BUTTON(Box(540, 546, 240, 34), MENU_ID_TO_MAIN_MENU, kTextContinue, 0, 0));
  auto* headline = new Z_MAIN_TEXT_VIEW();
  headline->Init(Box(0, 70, 800, 176), MenuText(kTextDefeat), 0, 0, MAIN_ALIGN_CENTRE);
  AddElement(headline);
  BuildStatisticsPanel();
}
