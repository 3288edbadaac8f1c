#pragma once
// COMMAND_QUEUE: the one queue of player actions, a world singleton behind g_commands
// (world.h). Every sender pushes; the game tick executes the primary queue once per tick in
// a single-player game, and in a network game at the sync ticks after every machine has
// received the same list.
//
// In a network game the commands issued on this machine wait in the local queue until the
// next turn message takes them (PackLocal); the host gathers every player's list into its
// primary queue (AppendFromMessage, MergeLocal) and sends that back (PackAll), which the
// other machines take as their primary queue (ReplaceFromMessage).
//
// The command list block of the network messages is a uint16 count n followed by n raw
// records, 2 + 18 x n bytes. The savegame block is the primary count and all 500 primary
// slots raw, 9002 bytes; the local queue is not saved.
#include <cstddef>
#include <cstdint>

#include "world/commands/command.h"

class SYS_FILE;

class COMMAND_QUEUE {
 public:
  static constexpr uint16_t PRIMARY_CAPACITY = 500;
  static constexpr uint16_t LOCAL_CAPACITY = 100;
  static constexpr size_t LIST_HEADER_SIZE = sizeof(uint16_t);
  static constexpr size_t SAVE_BLOCK_SIZE = LIST_HEADER_SIZE + PRIMARY_CAPACITY * sizeof(COMMAND);
  static constexpr size_t LOCAL_LIST_MAX_SIZE = LIST_HEADER_SIZE + LOCAL_CAPACITY * sizeof(COMMAND);
  static constexpr size_t PRIMARY_LIST_MAX_SIZE = SAVE_BLOCK_SIZE;

  COMMAND_QUEUE() { Clear(); }
  void Clear() { primaryCount_ = localCount_ = 0; }

  // Queues an action of `player`: onto the local queue in a network game, else onto the
  // primary queue. 0 (the action is lost) for a player outside the session's player
  // count, a code outside 1-30, or a full queue; 1 when queued.
  int Push(uint8_t player, uint8_t code, int32_t p1, int32_t p2, int32_t p3, int32_t p4);
  // Runs every primary record in order, marks each executed, and empties the queue.
  void Execute();

  // --- Savegame block (command_queue_blocks.cpp). A bad block is refused with 0,
  // LoadError() says why, and the queue keeps what it held. A network host's queue may hold
  // the list it built, player-left entries included.
  int Save(SYS_FILE& file) const;
  int Load(SYS_FILE& file);
  const char* LoadError() const { return loadError_; }

  // --- Command list blocks of the network messages (command_queue_blocks.cpp).
  // Client's turn message: the local records into `payload`; the block's size, or 0 when
  // `capacity` cannot hold it. The local queue is emptied either way.
  size_t PackLocal(uint8_t* payload, size_t capacity);
  // Host: a received turn message of `sender`. The block must be exactly 2 + 18 x n bytes
  // and every record a valid record of `sender`; else it is dropped whole (0). Records
  // beyond the primary capacity are dropped silently.
  int AppendFromMessage(const uint8_t* payload, size_t size, uint8_t sender);
  // Host, after every other player: its own local records go onto the primary queue under
  // the same limit; the local queue is emptied.
  void MergeLocal();
  // Host, building its list: the entry that `player` has left the game (CMD_PLAYER_LEFT),
  // which no player can push. 0 when the primary queue is full (the host tries again with
  // its next list).
  int AddPlayerLeft(uint8_t player);
  // Host's command message: the primary records into `payload` (the queue stays and runs
  // at the sync tick like everybody else's); the block's size, or 0 when it does not fit.
  size_t PackAll(uint8_t* payload, size_t capacity) const;
  // Client: the host's list becomes the primary queue (at most 500 records). A malformed
  // block (size not 2 + 18 x n, or any record that is neither a player's nor a player-left
  // entry) is dropped whole (0).
  int ReplaceFromMessage(const uint8_t* payload, size_t size);

  uint16_t PrimaryCount() const { return primaryCount_; }
  uint16_t LocalCount() const { return localCount_; }
  const COMMAND& Primary(uint16_t slot) const { return primary_[slot]; }
  const COMMAND& Local(uint16_t slot) const { return local_[slot]; }

 private:
  // Appends up to the primary capacity; the number taken.
  uint16_t AppendToPrimary(const COMMAND* records, uint16_t count);

  // The slots start zeroed: the savegame block holds all 500 of them, used or not.
  uint16_t primaryCount_;
  COMMAND primary_[PRIMARY_CAPACITY] = {};
  uint16_t localCount_;
  COMMAND local_[LOCAL_CAPACITY] = {};
  const char* loadError_ = "";
};
