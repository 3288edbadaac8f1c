#pragma once
// LOCKSTEP: the command exchange of a running network game, which makes every machine run
// the same commands at the same game tick.
//
// Every three ticks each client sends the commands of its local queue to the host in a turn
// message; the host merges every turn with its own commands (its own last) into one list and
// sends it back in its command message; at the sync tick every machine runs that list,
// waiting for it when it has not arrived. A worker thread talks to the network every 10 ms;
// the main thread and the worker share the session record's message slots and handshake
// flags under one lock. Lost messages are made up for by resending while a machine waits.
//
// Turns and lists carry the sync tick they were built for. When the host leaves, the new
// host restarts the exchange (sequence 1 on every machine) and first sends the last list it
// ran, with its sync tick; a machine that is a list ahead of the new host hands that list to
// it. A machine runs a list only for the sync tick it waits at, so every machine runs each
// list exactly once.
//
// A player who leaves is noticed by each machine's session service at a time of its own.
// The exchange stops waiting for that player at once, but the player's session record (which
// the world reads every tick) turns inactive only when the host's entry for it (a
// CMD_PLAYER_LEFT record in its list) runs, at the same sync tick on every machine. The host
// adds the entry to each list it builds until it has run; so a host that takes over adds the
// entries its predecessor may never have delivered.
//
// The object works on one machine's records (session, command queue, lobby table, network
// link) so that tests can run several machines in one process; the game uses the one bound
// to g_session (net/network_game.h).
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/game_link.h"
#include "net/lobby_table.h"
#include "net/net_message.h"

class GAME_SESSION;
class COMMAND_QUEUE;

class LOCKSTEP {
 public:
  static constexpr uint32_t FIRST_SYNC_TICK = 6;
  static constexpr uint32_t SYNC_PERIOD = 3;
  static constexpr uint32_t LAG_NOTICE_MS = 6000;
  static constexpr uint32_t WORKER_PERIOD_MS = 10;
  static constexpr int PLAYER_SLOTS = LOBBY_TABLE::SLOTS;

  // Message slots of the session record.
  enum SLOT : int { SLOT_OUT = 0, SLOT_FIRST_TURN = 1, SLOT_FIRST_CHAT = 7, SLOT_LAST_CHAT = 10, SLOT_OUT_CHAT = 11 };
  // Worker states. Host: collecting turns, waiting for the main thread to build the list,
  // waiting for it to run the list. Client: waiting for the host's list, waiting for the
  // main thread to build the turn, waiting for it to run the list.
  enum WORKER_STATE : uint16_t { HOST_COLLECTING = 0, CLIENT_AWAITING_LIST = 1, AWAITING_BUILD = 2, AWAITING_RUN = 3 };
  enum NOTICE_REASON : int { NOTICE_PLAYER_LEFT = 0, NOTICE_TROUBLE = 1, NOTICE_NO_PROGRESS = 2 };

  // What one machine's exchange works on.
  struct MACHINE {
    GAME_SESSION* session = nullptr;
    COMMAND_QUEUE* queue = nullptr;
    LOBBY_TABLE* lobby = nullptr;
    GAME_LINK* link = nullptr;
    int32_t* hostEndRequest = nullptr;  // set by the frame when the host wants to end
    int32_t* hostEndPending = nullptr;  // set here once the host has stopped the exchange
  };

  // Where the exchange meets the rest of the game; the defaults serve the real game.
  class EVENTS {
   public:
    virtual ~EVENTS() = default;
    // Runs the list at a sync tick.
    virtual void RunCommands(COMMAND_QUEUE& queue);
    // Worker thread, holding the lock: shows the notice until the player answers; false when
    // the player gave up (reason NOTICE_NO_PROGRESS only). It must return soon once `stop`
    // is set.
    virtual bool ShowNotice(int reason, const std::string& text, const std::atomic<bool>& stop);
    // The player gave up in the notice: the game is left at the next input pass.
    virtual void LeaveGame();
    // Main thread, while it waits for the lock or a list: keeps the window alive and shows
    // the frames the worker drew.
    virtual void ServiceWait();
    // Main thread: one chat line for the player's messages.
    virtual void ChatLine(const std::string& line);
    // A game text by number (chat line and notice patterns); null when missing.
    virtual const char* Text(uint16_t id);
  };

  explicit LOCKSTEP(const MACHINE& machine, EVENTS* events = nullptr);
  ~LOCKSTEP();
  LOCKSTEP(const LOCKSTEP&) = delete;
  LOCKSTEP& operator=(const LOCKSTEP&) = delete;

  // The exchange's part of the session start: first sync tick `startTick` + 6, sequence 1,
  // all flags 0; the host collects turns, a client builds its first turn.
  void Begin(uint32_t startTick);
  // Starts the worker thread; 1 when it runs.
  int StartWorker();
  // Tells the worker to stop (ending a notice it shows) and waits until it has ended.
  void StopWorker();
  bool WorkerRunning() const { return workerRunning_; }

  // Main thread, once per game tick after the houses' animation: builds what the worker
  // asked for, and at a sync tick waits for the list and runs it. Then moves the received
  // chat lines to the player.
  void Wait();
  // One pass of the worker (the thread runs them every 10 ms; tests may call them).
  void WorkerPass();
  // Worker, under the lock: one received block and its sender.
  void OnMessage(const uint8_t* block, size_t size, int32_t sender);

  // Main thread: `rebuild` builds the world anew (a network map's script loads its map)
  // while the worker is held off; the exchange then works on the command queue it returns,
  // the new world's, never on the freed one.
  void RebuildWorld(const std::function<COMMAND_QUEUE*()>& rebuild);

  // Main thread: the next chat line formatted for the player; false when none waits.
  bool FetchChatLine(std::string& line);
  // Main thread: sends a chat line to the players whose flag is set; 1 sent, 0 busy.
  int SendChat(const char* text, const int32_t recipients[PLAYER_SLOTS]);

  // Set when the player gave up in the lag notice; the frame leaves the game.
  bool QuitRequested() const { return quitRequested_; }
  // True while the worker shows a notice (the main thread keeps off the devices).
  bool NoticeShowing() const { return noticeShowing_; }
  uint32_t DroppedMessages() const { return droppedMessages_; }
  bool IsHost() const { return isHost_; }
  // The sync tick of the last list this machine ran (0 before the first).
  uint32_t LastRunTick() const { return lastRunTick_; }

 private:
  struct SLOT_PAYLOAD {
    std::vector<uint8_t> bytes;
  };

  void LockOnMainThread();
  void BuildOutgoing();
  void BuildHostList();
  void BuildClientTurn();
  bool HostEndRequested() const;
  void StopExchangeForHostEnd();
  void RunSyncTick();
  void HostPass();
  void ClientPass();
  void PumpMessages();
  bool AllTurnsReceived() const;
  bool TakesPart(int player) const;
  void AddDepartureEntries();
  void MarkDeparted(uint8_t slot);

  void OnTurn(const NET_MESSAGE& header, const uint8_t* payload);
  void OnCommandList(const NET_MESSAGE& header, const uint8_t* block, size_t size, int32_t sender);
  void OnChat(const NET_MESSAGE& header, const uint8_t* payload);
  void OnNewHost(const uint8_t* payload);
  void OnSystemNotice(const NET_MESSAGE& notice);
  void OnPlayerLeft(int32_t playerId);
  void OnBecameHost();
  void ApplyPendingNewHost();
  void AdoptList(const uint8_t* block, size_t size);

  bool SlotEmpty(int slot) const;
  void FreeSlot(int slot);
  void SetSlot(int slot, const NET_MESSAGE& header, const uint8_t* payload, size_t payloadSize);
  int SendSlot(int slot, bool guaranteed);
  void ResendOutgoing(int32_t type);
  void SendLastRunList(bool guaranteed);
  void ShowPlayerNotice(int reason, const std::string& text);
  std::string LeftNoticeText(int32_t playerId) const;

  MACHINE machine_;
  EVENTS defaultEvents_;
  EVENTS* events_;
  std::mutex lock_;
  std::thread worker_;
  std::atomic<bool> workerRunning_{false};
  std::atomic<bool> stopNotice_{false};
  std::atomic<bool> quitRequested_{false};
  std::atomic<bool> noticeShowing_{false};
  std::atomic<uint32_t> droppedMessages_{0};
  SLOT_PAYLOAD payloads_[12];
  bool isHost_ = false;
  // The last list this machine ran (a whole command message) and its sync tick; a host that
  // takes over sends it again.
  std::vector<uint8_t> lastRunList_;
  uint32_t lastRunTick_ = 0;
  // A client's copy of the list that arrived for the sync tick it waits at.
  std::vector<uint8_t> arrivedList_;
  // After a host change: the new host waits for a list that some machine already ran.
  bool awaitingCatchUp_ = false;
  uint8_t aheadPlayers_ = 0;  // bit per player whose turn says it is a list ahead
  // Bit per player this machine knows has left (its lobby slot was freed): the exchange no
  // longer waits for its turns, and a host adds its entry while its record is still active.
  uint8_t departed_ = 0;
  // A new-host message that came before the session service named its sender host.
  std::vector<uint8_t> pendingNewHost_;
  int32_t pendingNewHostSender_ = -1;
};
