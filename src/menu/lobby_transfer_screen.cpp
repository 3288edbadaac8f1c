// The savegame transfer screen (18): the host sends its saved network game to every client
// before the game resumes; both sides show the progress and may cancel.
#include "gui/gui_window.h"
#include "menu/lobby_screens.h"
#include "menu/main_desktop.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/menu_resources.h"
#include "net/net_session_link.h"
#include "net/savegame_transfer.h"
#include "net/sys_net_dplay.h"
#include "sys/sys_clock.h"
#include "text/text_format.h"

// Builds the screen and starts the transfer in one go; UpdateTransfer carries it on each frame.
void Z_MAIN_LOBBY::BeginTransfer() {
  const char* title = MenuText(48);
  AddView(270, 235, 260, 24, title ? title : "", 0, false, MAIN_ALIGN_CENTRE);
  progressLine_ = AddView(270, 283, 260, 24, "", 0, false, MAIN_ALIGN_CENTRE);
  transferStatus_ = AddView(270, 331, 260, 24, "", 0, false, MAIN_ALIGN_CENTRE);
  AddButton(270, 375, 260, 34, LOBBY_ID_CANCEL_TRANSFER, 49, 0);
  // The old transfer goes before transferLink_ is replaced below, because it was set up with a
  // pointer to the old link.
  transfer_.reset();
  transferFailed_ = false;
  if (!net_) {
    // Without a session the flag keeps UpdateTransfer idle until the player cancels.
    transferFailed_ = true;
    return;
  }
  transferLink_ = std::make_unique<NET_SESSION_LINK>(net_.get());
  SAVEGAME_TRANSFER::SETUP setup;
  setup.link = transferLink_.get();
  setup.lobby = &g_lobbyTable;
  setup.sleep = [](uint32_t milliseconds) { Sleep(milliseconds); };
  transfer_ = std::make_unique<SAVEGAME_TRANSFER>(setup);
  SAVEGAME_TRANSFER::RESULT result;
  if (net_->IsHost()) {
    const uint32_t map = g_lobbyTable.chosenMap;
    // The saved slot is the map's distance from FIRST_SAVED_GAME_MAP. A plain mission has no
    // savegame to send, so it counts as a failure.
    result = map >= LOBBY_TABLE::FIRST_SAVED_GAME_MAP
                 ? transfer_->BeginHost(static_cast<uint8_t>(map - LOBBY_TABLE::FIRST_SAVED_GAME_MAP))
                 : SAVEGAME_TRANSFER::RESULT::FAILED;
  } else {
    result = transfer_->BeginClient();
  }
  // The transfer can be over as soon as it begins; the game then starts without waiting for an
  // update.
  if (result == SAVEGAME_TRANSFER::RESULT::FINISHED) {
    EndWithGame();
    return;
  }
  if (result == SAVEGAME_TRANSFER::RESULT::FAILED) {
    transferFailed_ = true;
    if (transferStatus_) transferStatus_->SetText(transfer_->ErrorText().c_str());
    return;
  }
  if (transferStatus_) transferStatus_->SetText(" ");
}

void Z_MAIN_LOBBY::UpdateTransfer() {
  // After a failure the transfer object is kept but no longer updated, so its error is shown once.
  if (!transfer_ || transferFailed_) {
    // Nothing runs: the screen waits for the cancel button; the session still hears its notices.
    if (net_) net_->PumpMessages({});
    return;
  }
  if (progressLine_) {
    const char* pattern = MenuText(50);
    // Read before Update() below, so the line shows the progress reached by the previous step, and
    // no view is touched after EndWithGame.
    const int32_t percent = transfer_->ProgressPercent();
    progressLine_->SetText(FormatText(pattern ? pattern : "%d%%", {percent}).c_str());
  }
  switch (transfer_->Update()) {
    case SAVEGAME_TRANSFER::RESULT::FINISHED: EndWithGame(); break;
    case SAVEGAME_TRANSFER::RESULT::FAILED:
      transferFailed_ = true;
      ShowStatus(transfer_->ErrorText().c_str());
      break;
    case SAVEGAME_TRANSFER::RESULT::RUNNING: break;
  }
}
