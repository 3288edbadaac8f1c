#pragma once
// SAVEGAME_TRANSFER: before a saved network game resumes, the host copies its savegame to
// every client in chunks of 4000 bytes, and both sides store it as "data\save\temp.sav",
// which every machine's game then starts from. The main menu's transfer screen drives it:
// Begin once (the host prepares the file and runs the ready and size handshakes, a client
// waits for the size), Update every frame (one chunk per frame on the host, so the progress
// line moves), and the screen's message pump hands every message to OnMessage.
//
// The host sends the file as it is, but for the active flag of every player whose lobby
// slot nobody holds, which is cleared. Every message is checked: only the host's transfer
// messages count on a client and only the slot holders' answers on the host; sizes, counts
// and lengths must agree with each other, and a file shorter than a session record is no
// savegame. A client whose buffer could not be made, or that missed chunks, reports failure.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/game_link.h"
#include "net/lobby_table.h"
#include "session/game_session.h"

class SAVEGAME_TRANSFER {
 public:
  static constexpr uint32_t CHUNK_SIZE = 4000;
  static constexpr uint16_t NO_COUNT = 0xFFFF;
  static constexpr uint32_t MIN_SIZE = sizeof(GAME_SESSION);  // the session record alone
  static constexpr uint32_t MAX_SIZE = 60000u * CHUNK_SIZE;     // below the count's marker value
  static constexpr uint32_t PLAYER_RECORDS = offsetof(GAME_SESSION, players);  // player 0 in the session record
  static constexpr uint32_t PLAYER_RECORD_SIZE = sizeof(GAME_PLAYER);
  static constexpr uint32_t PLAYER_ACTIVE = offsetof(GAME_PLAYER, active);  // within a player record
  // Where every machine stores the transferred game, and the resumed game starts from.
  static constexpr const char* TEMP_SAVEGAME = "data\\save\\temp.sav";

  enum MESSAGE_TYPE : int32_t {
    MSG_START = 7,
    MSG_HEADER = 8,
    MSG_READY = 9,
    MSG_DONE = 10,
    MSG_CHUNK = 11,
    MSG_CHUNK_ACK = 12,
    MSG_END = 13,
    MSG_ACK = 14,
  };
  enum class RESULT { RUNNING, FINISHED, FAILED };

  // What the transfer needs of the menu: the session link, the lobby table, where the game's
  // files are (empty: the working directory), and how to wait (by default a sleep that keeps
  // the window alive).
  struct SETUP {
    GAME_LINK* link = nullptr;
    LOBBY_TABLE* lobby = nullptr;
    std::string root;
    std::function<void(uint32_t milliseconds)> sleep;
    // Client waits before its ready and done answers, as the host needs time to listen.
    uint32_t clientPauseMs = 2000;
  };

  explicit SAVEGAME_TRANSFER(const SETUP& setup);

  // Chunks of a buffer of `size` bytes, and the length of chunk `index`.
  static uint16_t ChunkCount(uint32_t size);
  static uint32_t ChunkLength(uint32_t size, uint16_t index);
  // Clears the active flag of every player 0-5 whose lobby slot is not taken.
  static void MarkAbsentPlayersInactive(std::vector<uint8_t>& image, const LOBBY_TABLE& lobby);

  // Host: reads "data\save\gamem%3.3d.sav" of `savedSlot`, writes the patched image as
  // "data\save\temp.sav" and, when other players hold slots, runs the two handshakes.
  // FINISHED: nobody to send to, the game starts; RUNNING: chunks follow in Update; FAILED:
  // no readable savegame (ErrorText says why), no transfer runs.
  RESULT BeginHost(uint8_t savedSlot);
  // Client: ready, then waits for the size, then done. RUNNING, or FAILED when the buffer
  // cannot be made.
  RESULT BeginClient();
  // Every frame: RUNNING, FINISHED (start the game) or FAILED.
  RESULT Update();
  // One received message and its sender.
  void OnMessage(const uint8_t* block, size_t size, int32_t sender);

  // The progress line's number: chunks done x 100 / chunk count (0 while the count is unknown).
  int ProgressPercent() const;
  const std::string& ErrorText() const { return error_; }
  uint16_t ChunkIndex() const { return chunkIndex_; }
  uint16_t ChunkTotal() const { return chunkCount_; }
  uint32_t DroppedMessages() const { return dropped_; }
  // The file name as this machine stores it.
  std::string PathOf(const char* gameName) const;

 private:
  bool IsHost() const { return setup_.link->IsHost(); }
  uint8_t OwnSlot() const { return setup_.lobby->FindSlotOfPlayer(setup_.link->OwnId()); }
  void Send(int32_t type, const void* payload, size_t size);
  void SendSlotAnswer(int32_t type);
  void ResetAcknowledged();
  bool AllAcknowledged() const;
  // Repeats `send`, sleeping `pauseMs` and pumping after each, until every client answered.
  void Handshake(const std::function<void()>& send, uint32_t pauseMs);
  void Pump();
  void Sleep(uint32_t milliseconds);
  bool WriteTemp(const std::vector<uint8_t>& image);

  void OnHostMessage(int32_t type, const uint8_t* payload, size_t size, int32_t sender);
  void OnClientMessage(int32_t type, const uint8_t* payload, size_t size);
  void OnChunk(const uint8_t* payload, size_t size);
  void OnPlayerLeft(int32_t playerId);

  RESULT UpdateHost();
  RESULT UpdateClient();

  SETUP setup_;
  uint16_t chunkIndex_ = 0;
  uint16_t chunkCount_ = NO_COUNT;
  uint32_t size_ = 0;
  std::vector<uint8_t> buffer_;  // empty while there is no image to send or to fill
  uint32_t cursor_ = 0;
  bool acknowledged_[LOBBY_TABLE::SLOTS] = {};
  bool endReceived_ = false;
  bool stored_ = false;  // a client wrote the complete image
  bool finished_ = false;
  std::string error_;
  uint32_t dropped_ = 0;
};
