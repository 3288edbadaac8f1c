#pragma once
// LOBBY_ROOM: the setup room's rules and traffic, apart from its widgets. The host owns the
// lobby table: it gives slots on request, opens the slots the chosen map has, sets the two
// options and broadcasts the table after every change; clients ask for slots and copy the
// table. At the start the host closes the session to new players and sends the start (or,
// for a saved game, hands over to the transfer screen) until every slot holder answered.
//
// Every received message is checked first (menu/lobby_messages.h) and a bad one is dropped
// and counted. Players who leave lose their slots: on the host's notice at once, and on the
// screen's player-list refresh every second.
//
// The room tells its screen what to show through LOBBY_ROOM_EVENTS.
#include <cstdint>
#include <functional>
#include <string>

#include "menu/lobby_slots.h"
#include "net/lobby_table.h"
#include "net/sys_net_dplay.h"

class LOBBY_ROOM_EVENTS {
 public:
  virtual ~LOBBY_ROOM_EVENTS() = default;
  // The slots, the map or the options changed: show them again.
  virtual void TableChanged() {}
  virtual void ChatLine(const char* /*line*/) {}
  virtual void Status(const char* /*text*/) {}
  // Back to the connection screen (the host left, or this player was dropped or left out).
  virtual void LeaveRoom() {}
  // The menu ends: the network game starts with this session.
  virtual void StartGame() {}
  // The saved game is sent first: the transfer screen.
  virtual void StartTransfer() {}
};

class LOBBY_ROOM {
 public:
  struct SETUP {
    SYS_NET_DPLAY* net = nullptr;
    LOBBY_TABLE* table = nullptr;
    LOBBY_ROOM_EVENTS* events = nullptr;
    LOBBY_SLOT_TEXTS texts;
    // The kick notice; its "%s" takes the name of the player who lost the slot.
    std::string kickPattern = "%s";
    // The start handshake's pause between two starts (the default sleeps).
    std::function<void(uint32_t milliseconds)> sleep;
    uint32_t startRepeatMs = 1000;
    // The start position draw (the default: the C library generator seeded by the clock).
    std::function<int()> draw;
  };
  enum class START_RESULT { NOT_ALLOWED, GAME, TRANSFER };

  explicit LOBBY_ROOM(const SETUP& setup);

  // Entering the room: the table reset; the host takes slot 0 and broadcasts, a client asks
  // for the table.
  void Enter();
  // A click on slot button `slot`: a client asks the host; the host frees a taken slot (its
  // own too, with a kick notice) or takes a free open one.
  void ClickSlot(uint16_t slot);
  // Host: the mission `map` with `playerCount` players (-1 none named) is chosen.
  void ChooseMission(uint32_t map, int32_t playerCount);
  // Host: saved network game `savedSlot` with its session record. 0 when the record is no
  // savegame (the slots stay as they were).
  int ChooseSavedGame(uint32_t savedSlot, const uint8_t* record, uint32_t size);
  // Host: raise (+1) or lower (-1) an option within its range; a change is sent.
  void StepWareOption(int step);
  void StepPositionOption(int step);
  // The typed text as a chat line after the player's name; sent and shown here too.
  void SendChat(const char* typed);
  // Host: frees the slots whose holders are no longer in `players` (the session's players
  // now); a change is broadcast.
  void FreeSlotsOfDepartedPlayers(const std::function<bool(int32_t id)>& isPresent);
  // Host, the start button: closes the session to new players, then starts the game (after
  // the start handshake) or the transfer (saved games).
  START_RESULT Start();

  // Every waiting message, with `inRoom` whether the setup room is the current screen.
  void Pump(bool inRoom);
  void OnMessage(const uint8_t* block, uint32_t size, DPID sender, bool inRoom);

  void BroadcastTable();
  bool StartAllowed() const;
  bool IsHost() const { return net_ && net_->IsHost(); }
  int32_t OwnId() const { return net_ ? static_cast<int32_t>(net_->OwnPlayerId()) : -1; }
  uint32_t DroppedMessages() const { return dropped_; }
  const LOBBY_TABLE& Table() const { return *table_; }
  // The chat line `typed` becomes: the name with a '~' before each of its characters (drawn
  // in the second colour), "~:", a blank and the text.
  static std::string ChatLineOf(const char* name, const char* typed);

 private:
  void Send(int32_t type, const void* payload, size_t size);
  void AssignSlot(int32_t playerId, uint16_t slot);
  void KickSlot(uint16_t slot);
  std::string PlayerName(int32_t playerId);
  void CopyTable(const uint8_t* payload);
  void OnNotice(const uint8_t* block, bool inRoom);
  void OnPlayerLeft(int32_t playerId, bool inRoom);
  void OnStart(bool inRoom);
  void OnTransferStart(bool inRoom);
  void Acknowledge(uint8_t slot, int32_t sender);
  void ResetAcknowledged();
  bool AllAcknowledged() const;
  void Sleep(uint32_t milliseconds);
  int Draw();

  SYS_NET_DPLAY* net_;
  LOBBY_TABLE* table_;
  LOBBY_ROOM_EVENTS noEvents_;
  LOBBY_ROOM_EVENTS* events_;
  SETUP setup_;
  bool acknowledged_[LOBBY_TABLE::SLOTS] = {};
  bool starting_ = false;  // the host's start handshake runs: the table no longer changes
  bool started_ = false;   // a client answered the start
  int32_t hostId_ = -1;    // the host this client talks to
  bool roomHost_ = false;  // this machine hosted the room when it entered
  uint32_t dropped_ = 0;
};
