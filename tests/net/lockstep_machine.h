#pragma once
// One machine of an in-process network game for the lockstep tests: its own session record,
// command queue, lobby table and exchange, a main thread that runs game ticks (pushing
// scripted commands and waiting at the sync ticks) and the exchange's worker thread. The
// lists it runs are recorded by sync tick.
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/lockstep.h"
#include "session/game_session.h"
#include "world/commands/command_queue.h"
#include "world/world_events.h"

// Polls `done` until it holds or `limit` passes (a loaded machine may be slow).
template <class DONE>
bool WaitFor(DONE done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The world's view of the session for Push: a network game of six players. The player
// records it reads and writes are those of the machine whose main thread calls (every
// machine runs its ticks on a thread of its own).
class NETWORK_WORLD_EVENTS : public WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t, uint8_t, uint8_t) override {}
  int ShowPlayerMessage(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override { return 1; }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  int PlayerCount() override { return 6; }
  bool IsNetworkGame() override { return true; }
  bool IsPlayerActive(uint8_t player) override {
    return machineSession && player < GAME_SESSION::PLAYERS && machineSession->players[player].active != 0;
  }
  void PlayerLeft(uint8_t player) override {
    if (machineSession && player < GAME_SESSION::PLAYERS) machineSession->players[player].active = 0;
  }

  static inline thread_local GAME_SESSION* machineSession = nullptr;
};

class RECORDING_EVENTS : public LOCKSTEP::EVENTS {
 public:
  explicit RECORDING_EVENTS(const GAME_SESSION* session) : session_(session) {}

  void RunCommands(COMMAND_QUEUE& queue) override {
    std::vector<uint8_t> list(COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE);
    list.resize(queue.PackAll(list.data(), list.size()));
    if (recording) {
      const uint32_t syncTick = session_->nextSyncTick;  // a packed field: read by value
      std::lock_guard<std::mutex> guard(lock);
      runs[syncTick].push_back(list);
    }
    queue.Execute();  // what reaches the session record (a player who left) happens here
  }
  bool ShowNotice(int reason, const std::string& text, const std::atomic<bool>&) override {
    std::lock_guard<std::mutex> guard(lock);
    notices.push_back({reason, text});
    return answer;
  }
  void ServiceWait() override {}
  void ChatLine(const std::string& line) override {
    std::lock_guard<std::mutex> guard(lock);
    chat.push_back(line);
  }
  const char* Text(uint16_t) override { return nullptr; }

  std::map<uint32_t, std::vector<std::vector<uint8_t>>> Runs() {
    std::lock_guard<std::mutex> guard(lock);
    return runs;
  }
  std::vector<std::pair<int, std::string>> Notices() {
    std::lock_guard<std::mutex> guard(lock);
    return notices;
  }

  std::mutex lock;
  std::map<uint32_t, std::vector<std::vector<uint8_t>>> runs;  // sync tick -> every list run then
  std::vector<std::pair<int, std::string>> notices;
  std::vector<std::string> chat;
  std::atomic<bool> answer{true};
  std::atomic<bool> recording{true};

 private:
  const GAME_SESSION* session_;
};

class LOCKSTEP_MACHINE {
 public:
  // `slot` is the machine's player and lobby slot; `table` the lobby as every machine has it.
  LOCKSTEP_MACHINE(GAME_LINK* link, uint8_t slot, const LOBBY_TABLE& table)
      : session(std::make_unique<GAME_SESSION>()), events(session.get()) {
    std::memset(static_cast<void*>(session.get()), 0, sizeof(GAME_SESSION));
    lobby = table;
    session->ownPlayer = slot;
    session->mode = GAME_SESSION::MODE_NETWORK;
    for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) session->players[k].active = lobby.slots[k].taken;
    LOCKSTEP::MACHINE machine;
    machine.session = session.get();
    machine.queue = &queue;
    machine.lobby = &lobby;
    machine.link = link;
    machine.hostEndRequest = &hostEndRequest;
    machine.hostEndPending = &hostEndPending;
    lockstep = std::make_unique<LOCKSTEP>(machine, &events);
  }
  ~LOCKSTEP_MACHINE() { Stop(); }

  // Starts the exchange and a main thread that runs ticks, pushing a command of its own
  // every `commandEvery` ticks up to `lastTick` (p1 = tick, p2 = slot). `finished` is set
  // at `lastTick`; the machine goes on playing (so the others get its turns and resends)
  // until Stop.
  void Run(uint32_t lastTick, uint32_t commandEvery = 2) {
    lockstep->Begin(0);
    lockstep->StartWorker();
    main_ = std::thread([this, lastTick, commandEvery] {
      NETWORK_WORLD_EVENTS::machineSession = session.get();
      for (uint32_t tick = 1; !stop_; ++tick) {
        if (tick == stopAtTick) break;
        if (tick == hostEndAtTick) hostEndRequest = 1;  // as the frame does on a result or a quit
        session->tick = tick;
        if (commandEvery && tick <= lastTick && tick % commandEvery == 0 &&
            queue.Push(session->ownPlayer, CMD_SET_ALLIANCE, static_cast<int32_t>(tick), session->ownPlayer, 0, 0))
          pushedTicks.push_back(tick);
        lockstep->Wait();
        activeByTick.push_back(ActivePlayers());
        ticksDone = tick;
        if (tick >= lastTick) finished = true;
      }
      finished = true;
      exited = true;
    });
  }
  // Ends the worker, then the main thread (a wait in progress is let go; what runs then is
  // not recorded).
  void Stop() {
    stop_ = true;
    events.recording = false;
    if (lockstep) lockstep->StopWorker();
    while (main_.joinable() && !exited) {
      session->go = 1;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (main_.joinable()) main_.join();
  }

  // Bit per player whose session record is active: what the world reads each tick.
  uint8_t ActivePlayers() const {
    uint8_t mask = 0;
    for (int p = 0; p < LOBBY_TABLE::SLOTS; ++p)
      if (session->players[p].active) mask |= static_cast<uint8_t>(1u << p);
    return mask;
  }

  // The exchange's state, for the message of a failed wait.
  std::string Describe() const {
    const GAME_SESSION& s = *session;
    std::string text = "player " + std::to_string(s.ownPlayer) + (lockstep->IsHost() ? " host" : " client") +
                       ": tick " + std::to_string(s.tick) + ", next sync " + std::to_string(s.nextSyncTick) +
                       ", sequence " + std::to_string(s.turnSequence) + ", state " + std::to_string(s.workerState) +
                       ", build " + std::to_string(s.build) + ", go " + std::to_string(s.go) + ", arrived " +
                       std::to_string(s.commandArrived) + ", last run " + std::to_string(lockstep->LastRunTick()) +
                       ", turns received";
    for (int p = 0; p < 6; ++p) text += " " + std::to_string(s.players[p].turnReceived);
    return text + "\n";
  }

  std::unique_ptr<GAME_SESSION> session;
  COMMAND_QUEUE queue;
  LOBBY_TABLE lobby{};
  int32_t hostEndRequest = 0;
  int32_t hostEndPending = 0;
  RECORDING_EVENTS events;
  std::unique_ptr<LOCKSTEP> lockstep;
  std::atomic<uint32_t> ticksDone{0};
  std::vector<uint32_t> pushedTicks;  // main thread until Stop
  std::vector<uint8_t> activeByTick;  // ActivePlayers after each tick's wait; main thread until Stop
  std::atomic<bool> finished{false};
  std::atomic<bool> exited{false};
  std::atomic<uint32_t> stopAtTick{0xFFFFFFFFu};
  std::atomic<uint32_t> hostEndAtTick{0xFFFFFFFFu};

 private:
  std::atomic<bool> stop_{false};
  std::thread main_;
};

// A lobby table with `count` taken slots 0 .. count-1 held by ids 1 .. count, slot 0 the host.
inline LOBBY_TABLE MakeLobby(int count) {
  LOBBY_TABLE table{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    LOBBY_SLOT& slot = table.slots[k];
    slot.index = static_cast<uint8_t>(k);
    slot.playerId = k < count ? k + 1 : -1;
    slot.taken = k < count;
    slot.open = 1;
    slot.host = k == 0;
    std::snprintf(slot.name, sizeof slot.name, "Player%d", k + 1);
  }
  table.mapPlayerCount = static_cast<uint8_t>(count);
  return table;
}
