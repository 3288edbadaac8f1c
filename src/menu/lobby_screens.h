#pragma once
// Z_MAIN_LOBBY: the network screens of the main menu: player name (13), connection (14),
// join (15), host (16), the setup room (17) and the savegame transfer (18). The menu
// desktop owns one and forwards to it: the builders of these screens, the events of their
// elements (ids 48-77), the per-frame update with the message pump, and the closing of the
// session. The lobby keeps the network session object until the game starts, when it hands
// it to the game (net/network_game.h) and tells the desktop to end the menu with kind 2.
//
// The rules of the setup room are LOBBY_ROOM's (menu/lobby_room.h); this class builds and
// refreshes the widgets that show them.
#include <cstdint>
#include <memory>
#include <string>

#include "menu/lobby_room.h"

class SAVEGAME_TRANSFER;
class NET_SESSION_LINK;
class SYS_NET_DPLAY;
class SYS_NET_PROVIDERS;
class Z_MAIN_CHAT_VIEW;
class Z_MAIN_DESKTOP;
class Z_MAIN_INPUT_WINDOW;
class Z_MAIN_LISTBOX_WINDOW;
class Z_MAIN_TEXT_BUTTON;
class Z_MAIN_TEXT_VIEW;
struct GUID;

// Screens of the lobby.
enum : uint8_t {
  LOBBY_SCREEN_PLAYER_NAME = 13,
  LOBBY_SCREEN_CONNECTION = 14,
  LOBBY_SCREEN_JOIN = 15,
  LOBBY_SCREEN_HOST = 16,
  LOBBY_SCREEN_SETUP_ROOM = 17,
  LOBBY_SCREEN_TRANSFER = 18,
};

// The element ids of the lobby's screens.
enum : uint16_t {
  LOBBY_ID_PROVIDER_LIST = 48,
  LOBBY_ID_PROBE_JOIN = 49,
  LOBBY_ID_PROBE_HOST = 50,
  LOBBY_ID_NAME_ENTRY = 51,
  LOBBY_ID_SESSION_NAME_ENTRY = 52,
  LOBBY_ID_NAME_OK = 53,
  LOBBY_ID_NAME_BACK = 54,
  LOBBY_ID_CONNECTION_BACK = 56,
  LOBBY_ID_SESSION_LIST = 57,
  LOBBY_ID_JOIN = 58,
  LOBBY_ID_START = 59,
  LOBBY_ID_TO_CONNECTION = 60,
  LOBBY_ID_CREATE = 61,
  LOBBY_ID_REFRESH = 62,
  LOBBY_ID_FIRST_SLOT = 63,
  LOBBY_ID_LAST_SLOT = 68,
  LOBBY_ID_PLAYER_LIST = 69,
  LOBBY_ID_CHAT_ENTRY = 70,
  LOBBY_ID_LEAVE_ROOM = 71,
  LOBBY_ID_MAP_LIST = 72,
  LOBBY_ID_WARE_UP = 73,
  LOBBY_ID_WARE_DOWN = 74,
  LOBBY_ID_POSITION_UP = 75,
  LOBBY_ID_POSITION_DOWN = 76,
  LOBBY_ID_CANCEL_TRANSFER = 77,
};

class Z_MAIN_LOBBY : public LOBBY_ROOM_EVENTS {
 public:
  // Mission numbers offered in the map list (the numbers below the saved games), and the
  // saved network games offered after them.
  static constexpr uint32_t MAP_COUNT = 50;
  static constexpr uint32_t SAVED_GAME_SLOTS = 10;

  explicit Z_MAIN_LOBBY(Z_MAIN_DESKTOP& desktop);
  ~Z_MAIN_LOBBY() override;
  Z_MAIN_LOBBY(const Z_MAIN_LOBBY&) = delete;
  Z_MAIN_LOBBY& operator=(const Z_MAIN_LOBBY&) = delete;

  // The elements of lobby screen `screen` (13-18); the desktop adds its common tail after.
  void BuildScreen(uint8_t screen);
  // The screen's elements are gone: every view pointer is cleared.
  void ClearViews();
  // An event of the lobby's elements; 1 when handled.
  int OnEvent(uint16_t id);
  // Every frame on screens 13-18: the screen's timers, the transfer, the message pump.
  void Update();
  // Leaves the session (a host tells the room first) and deletes the session object.
  void CloseSession();
  // The game starts: the desktop ends the menu with kind 2 (the session went to the game).
  bool GameStarts() const { return gameStarts_; }

  SYS_NET_DPLAY* Session() const { return net_.get(); }
  LOBBY_ROOM* Room() const { return room_.get(); }
  const char* SessionName() const { return sessionName_; }

  // LOBBY_ROOM_EVENTS
  void TableChanged() override;
  void ChatLine(const char* line) override;
  void Status(const char* text) override;
  void LeaveRoom() override;
  void StartGame() override;
  void StartTransfer() override;

 private:
  // Screens.
  void BuildPlayerNameScreen();
  void BuildConnectionScreen();
  void BuildJoinScreen();
  void BuildHostScreen();
  void BuildSetupRoom();
  void BeginTransfer();
  void BuildSetupRoomOptions(int32_t lineHeight);
  void BuildSetupRoomMaps(int32_t lineHeight);

  // Screen 13-16 actions.
  void TakePlayerName();
  void TakeSessionName();
  void ProbeProvider(uint8_t next);
  void ShowNewProviders();
  void RefreshSessionList();
  void JoinSelectedSession();
  void CreateSession();

  // Setup room.
  void RefreshPlayerList();
  void UpdateSlotButtons();
  void UpdateStartButton();
  void FillMapList();
  void ApplyChosenMap();
  int ReadSavedGameSlots(uint32_t savedSlot);
  void ShowMapInfo();
  void ShowOptions();
  void SendChatLine();
  void PressStart();

  // Transfer.
  void UpdateTransfer();
  void EndWithGame();

  // Helpers.
  // The menu text of that number, or "" when the library has none.
  static const char* Text(uint16_t number);
  // The line height of the lists' text style (16 without a font).
  static int32_t ListLineHeight();
  bool OpenSession();
  void MakeRoom();
  void ShowStatus(const char* text);
  void ShowSessionError();
  Z_MAIN_TEXT_VIEW* AddView(int32_t left, int32_t top, int32_t width, int32_t height, const char* text,
                            uint8_t style, bool background, uint8_t alignment);
  Z_MAIN_TEXT_BUTTON* AddButton(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t id,
                                uint16_t text, uint8_t key);
  Z_MAIN_LISTBOX_WINDOW* AddList(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t id);
  Z_MAIN_INPUT_WINDOW* AddEntry(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t style,
                                uint16_t capacity, uint16_t id, const char* text);
  uint8_t Screen() const;
  bool InSetupRoom() const { return Screen() == LOBBY_SCREEN_SETUP_ROOM; }

  Z_MAIN_DESKTOP& desktop_;
  std::unique_ptr<SYS_NET_DPLAY> net_;
  std::unique_ptr<LOBBY_ROOM> room_;
  std::unique_ptr<SYS_NET_PROVIDERS> providers_;
  uint8_t providersShown_ = 0;
  const GUID* selectedProvider_ = nullptr;
  char sessionName_[124] = {};
  bool gameStarts_ = false;

  // Views of the current screen (the GUI tree owns them).
  Z_MAIN_LISTBOX_WINDOW* mainList_ = nullptr;
  Z_MAIN_LISTBOX_WINDOW* mapList_ = nullptr;
  Z_MAIN_TEXT_VIEW* mapName_ = nullptr;
  Z_MAIN_TEXT_VIEW* mapDescription_ = nullptr;
  Z_MAIN_TEXT_VIEW* wareOptionText_ = nullptr;
  Z_MAIN_TEXT_VIEW* positionOptionText_ = nullptr;
  Z_MAIN_TEXT_BUTTON* startButton_ = nullptr;
  Z_MAIN_CHAT_VIEW* chatView_ = nullptr;
  Z_MAIN_TEXT_BUTTON* slotButtons_[LOBBY_TABLE::SLOTS] = {};
  Z_MAIN_INPUT_WINDOW* textEntry_ = nullptr;
  Z_MAIN_TEXT_VIEW* progressLine_ = nullptr;
  Z_MAIN_TEXT_VIEW* transferStatus_ = nullptr;

  // The savegame transfer of screen 18.
  std::unique_ptr<NET_SESSION_LINK> transferLink_;
  std::unique_ptr<SAVEGAME_TRANSFER> transfer_;
  bool transferFailed_ = false;
};
