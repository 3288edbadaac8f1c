// The setup room (screen 17): the player list, the chat, the six slot buttons, the two game
// options and the map choice, and the host's start button.
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "gfx/gfx_font.h"
#include "gui/gui_single_color_view.h"
#include "gui/gui_style.h"
#include "menu/lobby_screens.h"
#include "menu/main_chat_view.h"
#include "menu/main_desktop.h"
#include "menu/main_input_window.h"
#include "menu/main_listbox_window.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/menu_resources.h"
#include "net/net_text.h"
#include "net/sys_net_dplay.h"
#include "session/mission_reader.h"
#include "session/mission_start.h"
#include "session/savegame.h"
#include "sys/sys_clock.h"
#include "sys/sys_file.h"
#include "sys/sys_keyboard_keys.h"
#include "text/text_format.h"

namespace {

constexpr uint16_t kChatLines = 16;
constexpr uint16_t kChatCapacity = 55;
// Slot k's colour swatch uses 220 + k, so the six slots take 220 to 225.
constexpr uint32_t kFirstPlayerColour = 220;

}  // namespace

namespace {

// The first `size` bytes of an existing, non-empty file.
bool ReadFileStart(const std::string& name, std::vector<uint8_t>& bytes, uint32_t size) {
  // A file shorter than `size` fails without being read, but by then `bytes` is already resized
  // and zeroed. Callers have to go by the result, not by the vector.
  SYS_FILE file;
  if (!file.OpenExisting(name.c_str()) || file.Size() == 0) return false;
  bytes.assign(size, 0);
  const bool ok = file.Size() >= size && file.Read(bytes.data(), size);
  file.Close();
  return ok;
}

}  // namespace

// Creates the widgets first and fills them at the end, because the fill methods skip any view
// pointer that is still null. The room may be missing, in which case the screen appears with its
// options disabled and no map list.
void Z_MAIN_LOBBY::BuildSetupRoom() {
  const int32_t line = ListLineHeight();
  AddView(60, 45, 170, 30, Text(27), 0, false, MAIN_ALIGN_CENTRE);
  mainList_ = AddList(60, 75, 170, 8 * line, LOBBY_ID_PLAYER_LIST);
  AddView(240, 45, 500, 30, Text(28), 0, false, MAIN_ALIGN_CENTRE);
  chatView_ = new Z_MAIN_CHAT_VIEW();
  // The chat's height follows the list font, and the entry row hangs 5 pixels below it. With a
  // line height of 16 the chat ends at 331 and the entry runs from 336 to 361. At 18 the entry
  // ends at 393; at 19 it would overlap the option titles at 399.
  chatView_->Init(RECT{240, 75, 740, 75 + kChatLines * line}, 1, kChatLines);
  desktop_.AddElement(chatView_);
  const int32_t sayTop = 75 + kChatLines * line + 5;
  AddView(240, sayTop, 80, 25, Text(29), 0, false, MAIN_ALIGN_CENTRE);
  textEntry_ = AddEntry(320, sayTop, 420, 25, 1, kChatCapacity, LOBBY_ID_CHAT_ENTRY, nullptr);
  startButton_ = AddButton(60, 535, 105, 33, LOBBY_ID_START, 30, 0);
  // Stays disabled while the room is being filled; UpdateStartButton at the end of this method
  // decides its real state.
  startButton_->Enable(0);
  AddButton(175, 535, 105, 33, LOBBY_ID_LEAVE_ROOM, 18, SCAN_ESCAPE);
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    desktop_.AddElement(new GUI_SINGLE_COLOR_VIEW(RECT{60, 242 + 25 * k, 80, 262 + 25 * k}, kFirstPlayerColour + k));
    auto* button = new Z_MAIN_TEXT_BUTTON();
    // The element id carries the slot number: 63 + k, up to 68 for slot 5. Adding a slot would run
    // into the player list's id 69.
    button->Init(RECT{85, 240 + 25 * k, 230, 264 + 25 * k}, static_cast<uint16_t>(LOBBY_ID_FIRST_SLOT + k), "", 3, 0);
    desktop_.AddElement(button);
    slotButtons_[k] = button;
  }
  BuildSetupRoomOptions(line);
  BuildSetupRoomMaps(line);
  if (room_) room_->Enter();
  if (room_ && room_->IsHost()) FillMapList();
  ShowOptions();
  RefreshPlayerList();
  // Comes after RefreshPlayerList, which passes the room a test for departed players: a slot freed
  // there can change whether the start is allowed.
  UpdateStartButton();
}

void Z_MAIN_LOBBY::BuildSetupRoomOptions(int32_t) {
  const bool host = room_ && room_->IsHost();
  struct OPTION_ROW {
    int32_t titleTop;
    uint16_t title;
    uint16_t down;
    uint16_t up;
    Z_MAIN_TEXT_VIEW** view;
  };
  // Each row holds the address of the member that keeps its value view, so one loop can build both
  // rows and still fill wareOptionText_ and positionOptionText_ for ShowOptions.
  const OPTION_ROW rows[] = {{399, 40, LOBBY_ID_WARE_DOWN, LOBBY_ID_WARE_UP, &wareOptionText_},
                             {462, 41, LOBBY_ID_POSITION_DOWN, LOBBY_ID_POSITION_UP, &positionOptionText_}};
  for (const OPTION_ROW& row : rows) {
    const int32_t top = row.titleTop + 30;
    AddView(60, row.titleTop, 220, 30, Text(row.title), 0, false, MAIN_ALIGN_CENTRE);
    *row.view = AddView(80, top, 180, 30, "", 1, true, MAIN_ALIGN_CENTRE);
    // The two 20-pixel buttons flank the value view exactly: 60 to 80 on its left, 260 to 280 on
    // its right.
    for (const auto& [left, id, label] : {std::tuple{60, row.down, "<"}, std::tuple{260, row.up, ">"}}) {
      auto* button = new Z_MAIN_TEXT_BUTTON();
      button->Init(RECT{left, top, left + 20, top + 30}, id, label, 0, 0);
      // Clients see the same buttons but cannot press them, since only the host changes the
      // options.
      button->Enable(host ? 1 : 0);
      desktop_.AddElement(button);
    }
  }
}

void Z_MAIN_LOBBY::BuildSetupRoomMaps(int32_t line) {
  AddView(295, 399, 220, 30, Text(38), 0, false, MAIN_ALIGN_CENTRE);
  mapName_ = AddView(295, 429, 220, 30, "", 1, true, MAIN_ALIGN_CENTRE);
  AddView(295, 462, 220, 30, Text(39), 0, false, MAIN_ALIGN_CENTRE);
  mapDescription_ = AddView(295, 492, 220, 60, "", 1, true, MAIN_ALIGN_TOP_LEFT);
  AddView(530, 399, 220, 30, Text(37), 0, false, MAIN_ALIGN_CENTRE);
  // Only the host gets a list. Elsewhere mapList_ is not set here, and FillMapList and
  // ApplyChosenMap return early on a null list.
  if (room_ && room_->IsHost())
    mapList_ = AddList(530, 429, 220, 7 * line, LOBBY_ID_MAP_LIST);
  else
    AddView(530, 429, 220, 90, Text(42), 1, true, MAIN_ALIGN_TOP_LEFT);
}

// Rebuilds the list from a fresh enumeration, then lets the room compare the slot holders with it.
// The second part also runs without a list widget.
void Z_MAIN_LOBBY::RefreshPlayerList() {
  if (!net_) return;
  if (mainList_) mainList_->ClearItems();
  // The previous enumeration is dropped first, so players who have left do not linger among the
  // new entries.
  net_->FreePlayerList();
  if (!net_->EnumPlayers()) ShowSessionError();
  if (mainList_) {
    for (uint16_t i = 0; i < net_->PlayerCount(); ++i) mainList_->AddItem(i, net_->PlayerNameAt(i));
    mainList_->Relayout();
  }
  SYS_NET_DPLAY* net = net_.get();
  if (room_) room_->FreeSlotsOfDepartedPlayers([net](int32_t id) { return net->HasPlayer(static_cast<DPID>(id)) != 0; });
}

void Z_MAIN_LOBBY::TableChanged() {
  // The room can report a change while another screen is up; the widgets refreshed below belong to
  // the setup room.
  if (!InSetupRoom()) return;
  UpdateSlotButtons();
  ShowMapInfo();
  ShowOptions();
  UpdateStartButton();
}

void Z_MAIN_LOBBY::UpdateSlotButtons() {
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k)
    if (slotButtons_[k]) slotButtons_[k]->SetText(g_lobbyTable.slots[k].name);
}

void Z_MAIN_LOBBY::UpdateStartButton() {
  if (startButton_) startButton_->Enable(room_ && room_->StartAllowed() ? 1 : 0);
}

// Mission names start at text 100 and descriptions at 150, so mission 7 shows texts 107 and 157.
// This works only while mission numbers stay below 50.
void Z_MAIN_LOBBY::ShowMapInfo() {
  const uint32_t map = g_lobbyTable.chosenMap;
  if (map < LOBBY_TABLE::FIRST_SAVED_GAME_MAP) {
    if (mapName_) mapName_->SetText(Text(static_cast<uint16_t>(100 + map)));
    if (mapDescription_) mapDescription_->SetText(Text(static_cast<uint16_t>(150 + map)));
  } else {
    // FillMapList labels saved slot n as n + 1, and taking 49 off the map number gives the same
    // label: map 53 is slot 3 and shows as 4.
    if (mapName_) mapName_->SetText(FormatText(Text(51), {static_cast<int32_t>(map - 49)}).c_str());
    const int32_t players = g_lobbyTable.mapPlayerCount;
    if (mapDescription_) mapDescription_->SetText(FormatText(Text(52), {players}).c_str());
  }
}

void Z_MAIN_LOBBY::ShowOptions() {
  // Ware option texts start at 43 and position option texts at 46, so a ware option above 2 would
  // show a position text. The reset values 1 and 0 show texts 44 and 46.
  if (wareOptionText_) wareOptionText_->SetText(Text(static_cast<uint16_t>(43 + g_lobbyTable.wareOption)));
  if (positionOptionText_) positionOptionText_->SetText(Text(static_cast<uint16_t>(46 + g_lobbyTable.positionOption)));
}

// The missions that exist, then the saved network games that can be resumed.
void Z_MAIN_LOBBY::FillMapList() {
  if (!mapList_) return;
  mapList_->ClearItems();
  for (uint32_t n = 0; n < MAP_COUNT; ++n) {
    SYS_FILE file;
    if (!file.OpenExisting(NetworkMissionFileName(static_cast<int32_t>(n)).c_str())) continue;
    const bool present = file.Size() > 0;
    file.Close();
    // The item's key is the mission number, not its row, so gaps left by absent missions do not
    // shift the choice.
    if (present) mapList_->AddItem(static_cast<uint16_t>(n), Text(static_cast<uint16_t>(100 + n)));
  }
  std::vector<uint8_t> record;
  for (uint32_t n = 0; n < SAVED_GAME_SLOTS; ++n) {
    // The record's content is not used here; reading it proves that the file holds a whole session
    // record, so a truncated save is not offered.
    if (!ReadFileStart(SavegameName(static_cast<uint8_t>(n), true), record, SAVED_RECORD_SIZE)) continue;
    const std::string name = FormatText(Text(51), {static_cast<int32_t>(n + 1)});
    mapList_->AddItem(static_cast<uint16_t>(LOBBY_TABLE::FIRST_SAVED_GAME_MAP + n), name.c_str());
  }
  mapList_->SetSelected(0);
  mapList_->Relayout();
  // Hands the initial selection to the room at once, so the slots match the list before the host
  // clicks anything.
  ApplyChosenMap();
}

// Turns the selected key into a room choice: keys from FIRST_SAVED_GAME_MAP up are saved games,
// lower ones are missions. The room pointer is tested at the top because the mission branch uses
// it unchecked.
void Z_MAIN_LOBBY::ApplyChosenMap() {
  if (!mapList_ || !room_ || mapList_->ItemCount() == 0) return;
  const uint16_t key = mapList_->SelectedKey();
  if (key == LISTBOX_NO_KEY) return;
  if (key >= LOBBY_TABLE::FIRST_SAVED_GAME_MAP) {
    ReadSavedGameSlots(key - LOBBY_TABLE::FIRST_SAVED_GAME_MAP);
  } else {
    // Stays -1 when the mission file cannot be opened; OpenSlotsForPlayerCount treats any count
    // under 1 as one player.
    int32_t players = -1;
    SYS_FILE file;
    if (file.OpenExisting(NetworkMissionFileName(key).c_str())) {
      players = MISSION_READER::PeekMaxPlayers(file);
      file.Close();
    }
    room_->ChooseMission(key, players);
  }
  TableChanged();
}

int Z_MAIN_LOBBY::ReadSavedGameSlots(uint32_t savedSlot) {
  if (savedSlot >= SAVED_GAME_SLOTS) return 0;  // only slots 0-9 are ever saved
  std::vector<uint8_t> record;
  if (!ReadFileStart(SavegameName(static_cast<uint8_t>(savedSlot), true), record, SAVED_RECORD_SIZE)) return 0;
  return room_ ? room_->ChooseSavedGame(savedSlot, record.data(), static_cast<uint32_t>(record.size())) : 0;
}

void Z_MAIN_LOBBY::SendChatLine() {
  if (!textEntry_) return;
  const char* typed = textEntry_->Text();
  // The text is sent before the entry is changed, because `typed` is a pointer handed out by the
  // entry. An empty line is not sent.
  if (*typed && room_) room_->SendChat(typed);
  textEntry_->SetText(nullptr);
  textEntry_->RefreshView();
}

void Z_MAIN_LOBBY::ChatLine(const char* line) {
  if (chatView_ && InSetupRoom()) chatView_->AppendLine(line);
}

void Z_MAIN_LOBBY::PressStart() {
  // Asks the room again instead of relying on the button, whose state dates from the last refresh.
  if (!room_ || !room_->StartAllowed()) return;
  // Seeding precedes Start(), so std::rand draws made during the start vary between games.
  std::srand(GetTickCount());
  switch (room_->Start()) {
    case LOBBY_ROOM::START_RESULT::GAME: EndWithGame(); break;
    // Screen 18 takes over from here and reaches the same EndWithGame once the transfer has
    // finished.
    case LOBBY_ROOM::START_RESULT::TRANSFER: desktop_.BuildScreen(LOBBY_SCREEN_TRANSFER); break;
    case LOBBY_ROOM::START_RESULT::NOT_ALLOWED: break;
  }
}
