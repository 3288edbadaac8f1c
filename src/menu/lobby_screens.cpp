// The lobby's screens before the setup room: player name, connection, join and host, with
// the events of their elements, and what every lobby screen shares: the per-frame update,
// the message pump and closing the session.
#include "menu/lobby_screens.h"

#include <cstdio>
#include <cstring>

#include "gfx/gfx_font.h"
#include "gui/gui_style.h"
#include "menu/main_desktop.h"
#include "menu/main_input_window.h"
#include "menu/main_listbox_window.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/menu_resources.h"
#include "net/net_session_link.h"
#include "net/net_settings.h"
#include "net/network_game.h"
#include "net/savegame_transfer.h"
#include "net/sys_net_dplay.h"
#include "net/sys_net_providers.h"
#include "menu/lobby_messages.h"
#include "sys/settings.h"
#include "sys/sys_keyboard_keys.h"

namespace {

constexpr const char* kVersion = "4.6 K";
constexpr const char* kCannotCreateSession = "ERROR:Cannot create session!";
constexpr size_t kPlayerNameChars = 25;
constexpr size_t kSessionNameChars = 120;
// Both periods are compared with '>', so 3999 means a refresh after 4000 ms at the earliest, and
// 999 one after 1000.
constexpr uint32_t kSessionRefreshMs = 3999;
constexpr uint32_t kPlayerRefreshMs = 999;
constexpr int32_t kButtonLeft = 280;
constexpr int32_t kButtonWidth = 240;
constexpr int32_t kButtonHeight = 33;
// A '|' would split a list line: provider names show the byte 0xFC in its place.
constexpr char kListBar = static_cast<char>(0xFC);

// At most `chars` characters of `text` into `target` (`size` bytes), zero-filled.
void CopyLimited(char* target, size_t size, const char* text, size_t chars) {
  std::memset(target, 0, size);
  // One byte stays free for the terminator whatever `chars` allows: 25 characters into 10 bytes
  // copy at most 9.
  const size_t length = strnlen(text, chars < size ? chars : size - 1);
  std::memcpy(target, text, length);
}

// Sets the view's text unless it already shows exactly that, so a status repeated every
// frame neither rewrites nor redraws the line.
void ShowChangedText(Z_MAIN_TEXT_VIEW* view, const char* text) {
  if (!view) return;
  const char* shown = view->Text();
  if (shown && text && std::strcmp(shown, text) == 0) return;
  view->SetText(text);
}

}  // namespace

Z_MAIN_LOBBY::Z_MAIN_LOBBY(Z_MAIN_DESKTOP& desktop) : desktop_(desktop) {}

// The room keeps a plain pointer to the session, so room_ goes before net_. Unlike CloseSession
// this sends no "host left"; after EndWithGame net_ is already empty and the game's session is
// untouched.
Z_MAIN_LOBBY::~Z_MAIN_LOBBY() {
  ClearViews();
  transfer_.reset();
  transferLink_.reset();
  room_.reset();
  net_.reset();
}

uint8_t Z_MAIN_LOBBY::Screen() const { return desktop_.CurrentScreen(); }

void Z_MAIN_LOBBY::BuildScreen(uint8_t screen) {
  switch (screen) {
    case LOBBY_SCREEN_PLAYER_NAME: BuildPlayerNameScreen(); break;
    case LOBBY_SCREEN_CONNECTION: BuildConnectionScreen(); break;
    case LOBBY_SCREEN_JOIN: BuildJoinScreen(); break;
    case LOBBY_SCREEN_HOST: BuildHostScreen(); break;
    case LOBBY_SCREEN_SETUP_ROOM: BuildSetupRoom(); break;
    case LOBBY_SCREEN_TRANSFER: BeginTransfer(); break;
    default: break;
  }
}

// Forgets the widgets without deleting them. Methods that run later, such as ShowNewProviders or
// TakePlayerName, take a null pointer as "not on this screen".
void Z_MAIN_LOBBY::ClearViews() {
  mainList_ = mapList_ = nullptr;
  mapName_ = mapDescription_ = wareOptionText_ = positionOptionText_ = nullptr;
  startButton_ = nullptr;
  chatView_ = nullptr;
  for (Z_MAIN_TEXT_BUTTON*& button : slotButtons_) button = nullptr;
  // The modal state is given back only while it is still this entry's, so another window's is left
  // alone.
  if (textEntry_ && desktop_.ModalWindow() == textEntry_) desktop_.SetModalWindow(nullptr);
  textEntry_ = nullptr;
  progressLine_ = transferStatus_ = nullptr;
}

// ---- widgets ----

Z_MAIN_TEXT_VIEW* Z_MAIN_LOBBY::AddView(int32_t left, int32_t top, int32_t width, int32_t height, const char* text,
                                        uint8_t style, bool background, uint8_t alignment) {
  auto* view = new Z_MAIN_TEXT_VIEW();
  view->Init(RECT{left, top, left + width, top + height}, text, style, background ? 1 : 0, alignment);
  if (background) view->SetBackgroundRemap(MenuRemapTable(MENU_REMAP_DARKEN));
  desktop_.AddElement(view);
  return view;
}

Z_MAIN_TEXT_BUTTON* Z_MAIN_LOBBY::AddButton(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t id,
                                            uint16_t text, uint8_t key) {
  auto* button = new Z_MAIN_TEXT_BUTTON(RECT{left, top, left + width, top + height}, id, text, 0, key);
  desktop_.AddElement(button);
  return button;
}

Z_MAIN_LISTBOX_WINDOW* Z_MAIN_LOBBY::AddList(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t id) {
  auto* list = new Z_MAIN_LISTBOX_WINDOW();
  list->Create(left, top, left + width, top + height, id, 1, this);
  desktop_.AddWindow(list);
  return list;
}

Z_MAIN_INPUT_WINDOW* Z_MAIN_LOBBY::AddEntry(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t style,
                                            uint16_t capacity, uint16_t id, const char* text) {
  auto* entry = new Z_MAIN_INPUT_WINDOW();
  entry->Create(left, top, left + width, top + height, style, capacity, id, MenuRemapTable(MENU_REMAP_DARKEN),
                MenuRemapTable(MENU_REMAP_CARET));
  entry->SetText(text);
  desktop_.AddWindow(entry);
  desktop_.SetModalWindow(entry);
  return entry;
}

// ---- screens 13-16 ----

void Z_MAIN_LOBBY::BuildPlayerNameScreen() {
  CloseSession();
  AddView(250, 175, 300, 30, Text(16), 0, false, MAIN_ALIGN_CENTRE);
  textEntry_ = AddEntry(250, 205, 300, 30, 0, 23, LOBBY_ID_NAME_ENTRY, g_settings.playerName);
  AddButton(kButtonLeft, 432, kButtonWidth, kButtonHeight, LOBBY_ID_NAME_OK, 17, 0);
  AddButton(kButtonLeft, 475, kButtonWidth, kButtonHeight, LOBBY_ID_NAME_BACK, 18, SCAN_ESCAPE);
}

void Z_MAIN_LOBBY::BuildConnectionScreen() {
  CloseSession();
  providers_ = std::make_unique<SYS_NET_PROVIDERS>();
  providers_->Enumerate();
  // The list box made below is empty, so counting starts at 0 again and ShowNewProviders fills it
  // from Update.
  providersShown_ = 0;
  AddView(150, 195, 500, 30, Text(19), 0, false, MAIN_ALIGN_CENTRE);
  const int32_t line = ListLineHeight();
  // Six text lines high: with the fallback line height of 16 that is 96 pixels.
  mainList_ = AddList(150, 225, 500, 6 * line, LOBBY_ID_PROVIDER_LIST);
  AddButton(kButtonLeft, 389, kButtonWidth, kButtonHeight, LOBBY_ID_PROBE_HOST, 21, 0);
  AddButton(kButtonLeft, 432, kButtonWidth, kButtonHeight, LOBBY_ID_PROBE_JOIN, 20, 0);
  AddButton(kButtonLeft, 475, kButtonWidth, kButtonHeight, LOBBY_ID_CONNECTION_BACK, 18, SCAN_ESCAPE);
}

void Z_MAIN_LOBBY::BuildJoinScreen() {
  CloseSession();
  AddView(250, 155, 300, 30, Text(24), 0, false, MAIN_ALIGN_CENTRE);
  const int32_t line = ListLineHeight();
  mainList_ = AddList(250, 185, 300, 8 * line, LOBBY_ID_SESSION_LIST);
  AddButton(kButtonLeft, 389, kButtonWidth, kButtonHeight, LOBBY_ID_REFRESH, 26, 0);
  AddButton(kButtonLeft, 432, kButtonWidth, kButtonHeight, LOBBY_ID_JOIN, 25, 0);
  AddButton(kButtonLeft, 475, kButtonWidth, kButtonHeight, LOBBY_ID_TO_CONNECTION, 18, SCAN_ESCAPE);
  net_ = std::make_unique<SYS_NET_DPLAY>();
  net_->Create(selectedProvider_);
  // Comes last because it needs the session object to search with and the list box to fill.
  RefreshSessionList();
}

void Z_MAIN_LOBBY::BuildHostScreen() {
  CloseSession();
  AddView(200, 195, 400, 30, Text(22), 0, false, MAIN_ALIGN_CENTRE);
  char preset[sizeof sessionName_];
  // The proposed name is the player's name followed by menu text 35, cut to fit the buffer and
  // then to kSessionNameChars.
  std::snprintf(preset, sizeof preset, "%s%s", g_settings.playerName, Text(35));
  CopyLimited(sessionName_, sizeof sessionName_, preset, kSessionNameChars);
  textEntry_ = AddEntry(250, 225, 300, 30, 0, 40, LOBBY_ID_SESSION_NAME_ENTRY, sessionName_);
  AddButton(kButtonLeft, 432, kButtonWidth, kButtonHeight, LOBBY_ID_CREATE, 23, 0);
  AddButton(kButtonLeft, 475, kButtonWidth, kButtonHeight, LOBBY_ID_TO_CONNECTION, 18, 0);
}

void Z_MAIN_LOBBY::TakePlayerName() {
  if (!textEntry_) return;
  const char* typed = textEntry_->Text();
  if (!*typed) {
    textEntry_->SetText(nullptr);
    return;
  }
  CopyLimited(g_settings.playerName, sizeof g_settings.playerName, typed, kPlayerNameChars);
}

void Z_MAIN_LOBBY::TakeSessionName() {
  if (!textEntry_) return;
  const char* typed = textEntry_->Text();
  // With an empty entry sessionName_ keeps its value, at first the name BuildHostScreen proposed,
  // and CreateSession uses that.
  if (!*typed) {
    textEntry_->SetText(nullptr);
    return;
  }
  CopyLimited(sessionName_, sizeof sessionName_, typed, kSessionNameChars);
}

// Runs every frame of the connection screen and adds only what is new: with 2 shown and 3 found,
// just index 2 is appended. The index doubles as the line's key.
void Z_MAIN_LOBBY::ShowNewProviders() {
  if (!providers_ || !mainList_ || providers_->Count() <= providersShown_) return;
  for (uint8_t k = providersShown_; k < providers_->Count(); ++k) {
    std::string name = providers_->NameAt(k) ? providers_->NameAt(k) : "";
    for (char& c : name)
      if (c == '|') c = kListBar;
    mainList_->AddItem(k, name.c_str());
  }
  providersShown_ = providers_->Count();
  selectedProvider_ = providers_->GuidAt(0);
}

// The connection screen's buttons try the provider before the next screen needs it.
void Z_MAIN_LOBBY::ProbeProvider(uint8_t next) {
  CloseSession();
  // The probe is gone when this returns; BuildJoinScreen and CreateSession open the provider again
  // through selectedProvider_, which is why only the result counts here.
  SYS_NET_DPLAY probe;
  if (!probe.Create(selectedProvider_)) {
    ShowStatus(probe.ErrorText() ? probe.ErrorText() : "");
    return;
  }
  desktop_.RequestScreen(next);
}

void Z_MAIN_LOBBY::RefreshSessionList() {
  if (!net_) return;
  // The old results are freed before a new search. A failed search is reported, yet the list box
  // is still rebuilt from whatever SessionCount gives.
  net_->FreeSessionList();
  if (!net_->EnumSessions(0, DPENUMSESSIONS_AVAILABLE | DPENUMSESSIONS_PASSWORDREQUIRED)) ShowSessionError();
  if (!mainList_) return;
  mainList_->ClearItems();
  // The key is the session's index, which JoinSelectedSession passes back to SessionGuidAt, so the
  // box must be rebuilt after each search.
  for (uint16_t i = 0; i < net_->SessionCount(); ++i) mainList_->AddItem(i, net_->SessionNameAt(i));
  mainList_->Relayout();
}

// Without a selected line the key is LISTBOX_NO_KEY and nothing happens. Joining takes three
// steps: enter the session, create the own player in it, then make the room, which asks the
// session for that player's id and name. If the player cannot be created, the joined session is
// closed again.
void Z_MAIN_LOBBY::JoinSelectedSession() {
  if (!net_ || !mainList_) return;
  const uint16_t index = mainList_->SelectedKey();
  const GUID* instance = index == LISTBOX_NO_KEY ? nullptr : net_->SessionGuidAt(index);
  if (!instance) return;
  if (!net_->Join(instance, g_netSettings.password)) {
    ShowSessionError();
    return;
  }
  desktop_.RequestScreen(LOBBY_SCREEN_SETUP_ROOM);
  if (!net_->CreatePlayer(g_settings.playerName, nullptr, nullptr, 0, 0)) {
    ShowSessionError();
    CloseSession();
    desktop_.RequestScreen(LOBBY_SCREEN_CONNECTION);
    return;
  }
  MakeRoom();
}

void Z_MAIN_LOBBY::CreateSession() {
  TakeSessionName();
  CloseSession();
  net_ = std::make_unique<SYS_NET_DPLAY>();
  char name[sizeof sessionName_ + 16];
  // "Game" is announced as "Game(V4.6 K)". The suffix takes 8 characters, so the 16 extra bytes
  // hold it behind the longest sessionName_.
  std::snprintf(name, sizeof name, "%s(V%s)", sessionName_, kVersion);
  if (!net_->Create(selectedProvider_) ||
      !net_->Host(name, g_settings.playerName, LOBBY_TABLE::SLOTS, g_netSettings.password)) {
    CloseSession();
    ShowStatus(kCannotCreateSession);
    return;
  }
  MakeRoom();
  desktop_.RequestScreen(LOBBY_SCREEN_SETUP_ROOM);
}

void Z_MAIN_LOBBY::MakeRoom() {
  LOBBY_ROOM::SETUP setup;
  setup.net = net_.get();
  setup.table = &g_lobbyTable;
  // The room calls back into this object, from within Pump too, so its handlers must not destroy
  // the room.
  setup.events = this;
  setup.texts.free = Text(32);
  setup.texts.closed = Text(33);
  setup.kickPattern = Text(36);
  room_ = std::make_unique<LOBBY_ROOM>(setup);
}

// ---- shared ----

const char* Z_MAIN_LOBBY::Text(uint16_t number) {
  // The result is never null: kickPattern is a std::string and snprintf takes the text through
  // "%s".
  const char* text = MenuText(number);
  return text ? text : "";
}

int32_t Z_MAIN_LOBBY::ListLineHeight() {
  const GUI_TEXT_STYLE* style = MenuTextStyle(1);
  return style && style->font ? style->font->LineHeight() : 16;
}

void Z_MAIN_LOBBY::ShowStatus(const char* text) {
  ShowChangedText(desktop_.StatusLine(), text);
  if (Screen() == LOBBY_SCREEN_TRANSFER) ShowChangedText(transferStatus_, text);
}

void Z_MAIN_LOBBY::ShowSessionError() {
  if (net_ && net_->ErrorText()) ShowStatus(net_->ErrorText());
}

// May be called with nothing open. The notice has to go out before net_ is reset, and
// LOBBY_MSG_HOST_LEFT is what makes the other players' rooms call LeaveRoom. Afterwards room_ goes
// before net_, whose pointer it holds.
void Z_MAIN_LOBBY::CloseSession() {
  transfer_.reset();
  transferLink_.reset();
  if (net_ && net_->IsHost()) {
    // Everyone in the room goes back to the connection screen.
    const std::vector<uint8_t> block = BuildLobbyMessage(LOBBY_MSG_HOST_LEFT, nullptr, 0);
    net_->SendToAll(block.data(), static_cast<uint32_t>(block.size()), 1);
  }
  room_.reset();
  net_.reset();
}

// The per-frame step: first the current screen's own work, then the message queue, then the
// session's error if there is one.
void Z_MAIN_LOBBY::Update() {
  if (gameStarts_) return;
  switch (Screen()) {
    case LOBBY_SCREEN_CONNECTION: ShowNewProviders(); break;
    case LOBBY_SCREEN_JOIN:
      // Uses the desktop's timer, which a manual refresh in OnEvent restarts as well, so the two
      // do not follow each other closely.
      if (desktop_.Elapsed() > static_cast<int32_t>(kSessionRefreshMs)) {
        RefreshSessionList();
        desktop_.ResetTimer();
      }
      break;
    case LOBBY_SCREEN_SETUP_ROOM:
      if (desktop_.Elapsed() > static_cast<int32_t>(kPlayerRefreshMs)) {
        RefreshPlayerList();
        desktop_.ResetTimer();
      }
      break;
    // Returns without pumping: LOBBY_ROOM would take the transfer's messages off the queue and
    // ignore them.
    case LOBBY_SCREEN_TRANSFER: UpdateTransfer(); return;
    default: break;
  }
  if (!net_) return;
  if (room_)
    room_->Pump(InSetupRoom());
  else
    net_->PumpMessages({});
  // The pump may have ended in EndWithGame, which gives net_ away, so it is tested again.
  if (gameStarts_ || !net_) return;
  ShowSessionError();
}

// Returns 1 for an id that belongs to the lobby and 0 for others, even when the action had nothing
// to work on.
int Z_MAIN_LOBBY::OnEvent(uint16_t id) {
  switch (id) {
    case LOBBY_ID_PROVIDER_LIST:
      if (providers_ && mainList_) selectedProvider_ = providers_->GuidAt(mainList_->Selected());
      return 1;
    case LOBBY_ID_PROBE_JOIN: ProbeProvider(LOBBY_SCREEN_JOIN); return 1;
    case LOBBY_ID_PROBE_HOST: ProbeProvider(LOBBY_SCREEN_HOST); return 1;
    case LOBBY_ID_NAME_ENTRY: TakePlayerName(); return 1;
    case LOBBY_ID_SESSION_NAME_ENTRY: TakeSessionName(); return 1;
    case LOBBY_ID_NAME_OK:
      // Settings are saved only when a name was typed. An empty entry falls back to the stored
      // name, and the next screen opens only if there is one.
      if (textEntry_ && *textEntry_->Text()) {
        TakePlayerName();
        g_settings.Save();
      } else {
        TakePlayerName();
      }
      if (g_settings.playerName[0]) desktop_.RequestScreen(LOBBY_SCREEN_CONNECTION);
      return 1;
    case LOBBY_ID_NAME_BACK: desktop_.RequestScreen(0); return 1;
    case LOBBY_ID_CONNECTION_BACK: desktop_.RequestScreen(LOBBY_SCREEN_PLAYER_NAME); return 1;
    case LOBBY_ID_JOIN: JoinSelectedSession(); return 1;
    case LOBBY_ID_START: PressStart(); return 1;
    case LOBBY_ID_TO_CONNECTION: desktop_.RequestScreen(LOBBY_SCREEN_CONNECTION); return 1;
    case LOBBY_ID_CREATE: CreateSession(); return 1;
    case LOBBY_ID_REFRESH:
      RefreshSessionList();
      desktop_.ResetTimer();
      return 1;
    case LOBBY_ID_CHAT_ENTRY: SendChatLine(); return 1;
    case LOBBY_ID_LEAVE_ROOM:
    case LOBBY_ID_CANCEL_TRANSFER:
      // If this machine hosts, closing also sends the other players out of the room.
      CloseSession();
      desktop_.RequestScreen(LOBBY_SCREEN_CONNECTION);
      return 1;
    case LOBBY_ID_MAP_LIST: ApplyChosenMap(); return 1;
    case LOBBY_ID_WARE_UP:
    case LOBBY_ID_WARE_DOWN:
      if (room_) room_->StepWareOption(id == LOBBY_ID_WARE_UP ? 1 : -1);
      return 1;
    case LOBBY_ID_POSITION_UP:
    case LOBBY_ID_POSITION_DOWN:
      if (room_) room_->StepPositionOption(id == LOBBY_ID_POSITION_UP ? 1 : -1);
      return 1;
    default: break;
  }
  if (id >= LOBBY_ID_FIRST_SLOT && id <= LOBBY_ID_LAST_SLOT) {
    // Slot buttons have consecutive ids, so the first id gives slot 0.
    if (room_) room_->ClickSlot(static_cast<uint16_t>(id - LOBBY_ID_FIRST_SLOT));
    return 1;
  }
  return 0;
}

// ---- what the room asks for ----

void Z_MAIN_LOBBY::Status(const char* text) { ShowStatus(text); }

// Only asks for the other screen. This runs inside the room's Pump, so the room must stay alive
// here; BuildConnectionScreen closes the session later.
void Z_MAIN_LOBBY::LeaveRoom() {
  if (InSetupRoom()) desktop_.RequestScreen(LOBBY_SCREEN_CONNECTION);
}

void Z_MAIN_LOBBY::StartGame() { EndWithGame(); }

void Z_MAIN_LOBBY::StartTransfer() { desktop_.RequestScreen(LOBBY_SCREEN_TRANSFER); }

void Z_MAIN_LOBBY::EndWithGame() {
  if (gameStarts_ || !net_) return;
  transfer_.reset();
  transferLink_.reset();
  gameStarts_ = true;
  // release() gives up ownership, so neither CloseSession nor the destructor can end the running
  // game's session. The room is left in place, because on a client this is called from its Pump,
  // which sees started_ and reads no further.
  HandNetworkSessionToGame(net_.release());
}
