// The queue itself: pushing, executing, the savegame block and the command list blocks of
// the network messages.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "commands_world.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"

namespace commands_test {
namespace {

// Lays out a list block by hand: a 16-bit record count, then the 18-byte records back to back, so
// three records make 2 + 3 * 18 = 56 bytes. Building it without the queue's own packing lets the
// tests check the reader against an independent layout.
std::vector<uint8_t> ListBlock(const std::vector<COMMAND>& records) {
  std::vector<uint8_t> block(COMMAND_QUEUE::LIST_HEADER_SIZE + records.size() * sizeof(COMMAND));
  const uint16_t count = static_cast<uint16_t>(records.size());
  std::memcpy(block.data(), &count, sizeof count);
  // data() of an empty vector may be null, which memcpy must not be given even for zero bytes; an
  // empty list is the header alone.
  if (!records.empty()) std::memcpy(block.data() + 2, records.data(), records.size() * sizeof(COMMAND));
  return block;
}

COMMAND Record(uint8_t player, uint8_t code, int32_t p1 = 0) { return COMMAND{player, code, p1, 0, 0, 0}; }

TEST_F(CommandsTest, PushRefusesPlayersOutsideTheCountAndAFullQueue) {
  EXPECT_EQ(world.queue.Push(2, CMD_TOGGLE_REPAIR, 0, 0, 0, 0), 0);  // two players: 0 and 1
  EXPECT_EQ(world.queue.Push(255, CMD_TOGGLE_REPAIR, 0, 0, 0, 0), 0);
  // The running number goes into p1, so the last slot can be told from the others below.
  for (int i = 0; i < COMMAND_QUEUE::PRIMARY_CAPACITY; ++i) ASSERT_EQ(world.queue.Push(1, CMD_DEMOLISH, i, 0, 0, 0), 1);
  // Player 0 is valid here, so only the full queue can be the reason for this refusal.
  EXPECT_EQ(world.queue.Push(0, CMD_DEMOLISH, 0, 0, 0, 0), 0);
  EXPECT_EQ(world.queue.PrimaryCount(), 500);
  EXPECT_EQ(world.queue.LocalCount(), 0);
  const COMMAND& last = world.queue.Primary(499);
  EXPECT_EQ(last.player, 1);
  EXPECT_EQ(last.code, CMD_DEMOLISH);
  // p1 starts at byte 2 of the packed record, off its natural alignment, and EXPECT_EQ binds its
  // arguments by reference; the field is therefore read through Copy.
  EXPECT_EQ(Copy(last.p1), 499);
}

TEST_F(CommandsTest, NetworkPushesWaitInTheLocalQueueOfOneHundred) {
  events.network = true;
  for (int i = 0; i < COMMAND_QUEUE::LOCAL_CAPACITY; ++i) ASSERT_EQ(world.queue.Push(0, CMD_HALT, i, 0, 0, 0), 1);
  // The primary queue is still empty at this point: a full local queue refuses the command instead
  // of spilling over into it.
  EXPECT_EQ(world.queue.Push(0, CMD_HALT, 0, 0, 0, 0), 0);
  EXPECT_EQ(world.queue.LocalCount(), 100);
  EXPECT_EQ(world.queue.PrimaryCount(), 0);
}

TEST_F(CommandsTest, ExecuteMarksEveryRecordExecutedAndEmptiesTheQueue) {
  world.queue.Execute();  // empty: nothing happens
  EXPECT_EQ(world.queue.PrimaryCount(), 0);
  const int16_t house = world.Built(ECONOMY_PLAIN, 10, 10);
  ASSERT_EQ(world.queue.Push(0, CMD_TOGGLE_DELIVERIES, house, 0, 0, 0), 1);
  // Unused codes are still accepted and marked executed like the rest, unlike the two codes
  // refused below.
  ASSERT_EQ(world.queue.Push(0, CMD_UNUSED_2, 0, 0, 0, 0), 1);
  EXPECT_EQ(world.queue.Push(1, 31, 0, 0, 0, 0), 0);  // no such code: not queued
  EXPECT_EQ(world.queue.Push(1, CMD_NONE, 0, 0, 0, 0), 0);
  ASSERT_EQ(world.queue.Push(1, CMD_UNUSED_6, 0, 0, 0, 0), 1);
  ASSERT_EQ(world.queue.Push(0, CMD_TOGGLE_DELIVERIES, house, 0, 0, 0), 1);
  world.queue.Execute();
  EXPECT_EQ(world.queue.PrimaryCount(), 0);
  // Refused pushes take no slot, so the four accepted records sit in slots 0 to 3. They stay
  // readable after the count has dropped to 0, because Execute leaves the records in place.
  for (uint16_t slot = 0; slot < 4; ++slot) EXPECT_EQ(world.queue.Primary(slot).code, CMD_EXECUTED) << slot;
  EXPECT_EQ(world.H(house).acceptsDeliveries, 1);  // toggled twice, in order
}

TEST_F(CommandsTest, CommandsPushedWhileExecutingRunAtTheNextExecution) {
  events.computerPlayer = 1;
  // The plan answer arrives while Execute is still running, and the event handler then pushes a
  // CMD_REMOVE_PLAN for the same tile.
  events.pushOnPlanAnswer = true;
  world.Run(1, CMD_PLACE_PLAN, 5, 5, PK_ROAD, 0);
  EXPECT_EQ(world.plans.PlanCount(1), 1);
  // The plan still stands and the new command waits in slot 0: it neither ran in the same pass nor
  // was lost when the executed list was emptied.
  ASSERT_EQ(world.queue.PrimaryCount(), 1);
  EXPECT_EQ(world.queue.Primary(0).code, CMD_REMOVE_PLAN);
  events.pushOnPlanAnswer = false;
  world.queue.Execute();
  EXPECT_EQ(world.plans.PlanCount(1), 0);
  EXPECT_EQ(world.queue.PrimaryCount(), 0);
}

// --- Savegame block.

class CommandSaveTest : public CommandsTest {
 protected:
  // Writes `bytes` to a file and loads it into the queue.
  int LoadBytes(const std::vector<uint8_t>& bytes) {
    {
      SYS_FILE file;
      file.Open("block.bin");
      file.Rewrite();
      file.Write(bytes.data(), bytes.size());
    }
    SYS_FILE file;
    file.OpenExisting("block.bin");
    return world.queue.Load(file);
  }
  std::vector<uint8_t> SavedBytes() {
    {
      SYS_FILE file;
      file.Open("save.bin");
      // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
      // function that returns a vector.
      EXPECT_EQ(world.queue.Save(file), 1);
    }
    SYS_FILE file;
    file.OpenExisting("save.bin");
    // Sized from the file and not from SAVE_BLOCK_SIZE, so that the caller can check the length
    // really written.
    std::vector<uint8_t> bytes(file.Size());
    file.Read(bytes.data(), bytes.size());
    return bytes;
  }
  TempWorkDir dir;
};

TEST_F(CommandSaveTest, BlockIs9002BytesAndLoadsBack) {
  ASSERT_EQ(world.queue.Push(1, CMD_WALK, 3, 40, 41, 255), 1);
  ASSERT_EQ(world.queue.Push(0, CMD_DEMOLISH, 7, 0, 0, 0), 1);
  // Set only after the first two pushes, which had to reach the primary queue; the next one goes
  // to the local queue.
  events.network = true;
  ASSERT_EQ(world.queue.Push(0, CMD_HALT, 1, 0, 0, 0), 1);  // the local queue is not saved
  const std::vector<uint8_t> bytes = SavedBytes();
  ASSERT_EQ(bytes.size(), COMMAND_QUEUE::SAVE_BLOCK_SIZE);
  // 2 bytes of count and 500 slots of 18 bytes, however few are in use.
  EXPECT_EQ(bytes.size(), 9002u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 1);               // first record: player
  EXPECT_EQ(bytes[3], CMD_WALK);        // code
  EXPECT_EQ(bytes[2 + 6], 40);          // p2, little-endian
  // The second record starts at byte 2 + 18 = 20, with its code one byte further on.
  EXPECT_EQ(bytes[2 + 18 + 1], CMD_DEMOLISH);

  // Emptied first, so that the two records found below can only come from the file.
  world.queue.Clear();
  ASSERT_EQ(LoadBytes(bytes), 1) << world.queue.LoadError();
  ASSERT_EQ(world.queue.PrimaryCount(), 2);
  EXPECT_EQ(Copy(world.queue.Primary(0).p4), 255);
  EXPECT_EQ(Copy(world.queue.Primary(1).p1), 7);
  EXPECT_EQ(world.queue.LocalCount(), 0);
}

TEST_F(CommandSaveTest, BadBlocksAreRefusedAndTheQueueKept) {
  ASSERT_EQ(world.queue.Push(0, CMD_DEMOLISH, 7, 0, 0, 0), 1);
  const std::vector<uint8_t> good = SavedBytes();
  struct CASE {
    const char* name;
    void (*spoil)(std::vector<uint8_t>&);
  };
  // Each entry damages one thing in a block with a single record: bytes 0 and 1 are the count, low
  // byte first, byte 2 is the player and byte 3 the code.
  const CASE cases[] = {
      {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"count above 500", [](std::vector<uint8_t>& b) { b[0] = 0xF5, b[1] = 0x01; }},  // 501
      {"player 8", [](std::vector<uint8_t>& b) { b[2] = 8; }},
      {"code 0", [](std::vector<uint8_t>& b) { b[3] = 0; }},
      {"code 33", [](std::vector<uint8_t>& b) { b[3] = 33; }},
      {"executed record inside the count", [](std::vector<uint8_t>& b) { b[3] = CMD_EXECUTED; }},
  };
  for (const CASE& c : cases) {
    // A fresh copy for each case, so that the damage of one does not carry over into the next.
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    world.queue.Clear();
    // Differs from the CMD_DEMOLISH in the file, so a load that overwrote the queue before
    // refusing the block would show.
    ASSERT_EQ(world.queue.Push(1, CMD_HALT, 5, 0, 0, 0), 1);
    EXPECT_EQ(LoadBytes(bytes), 0) << c.name;
    EXPECT_STRNE(world.queue.LoadError(), "") << c.name;
    ASSERT_EQ(world.queue.PrimaryCount(), 1) << c.name;
    EXPECT_EQ(world.queue.Primary(0).code, CMD_HALT) << c.name;
  }
  // Slots beyond the count are never run: whatever they hold is kept as it was stored.
  std::vector<uint8_t> stale = good;
  // The count is 1, so this is the player byte of the first slot beyond it; the same values inside
  // the count would be refused.
  stale[2 + 18 + 0] = 200;
  stale[2 + 18 + 1] = 77;
  ASSERT_EQ(LoadBytes(stale), 1) << world.queue.LoadError();
  EXPECT_EQ(world.queue.PrimaryCount(), 1);
  EXPECT_EQ(world.queue.Primary(1).code, 77);
}

// --- Command list blocks.

TEST_F(CommandsTest, TurnsOfClientsAndTheHostMergeIntoOneList) {
  events.network = true;
  ASSERT_EQ(world.queue.Push(0, CMD_HALT, 1, 0, 0, 0), 1);
  ASSERT_EQ(world.queue.Push(0, CMD_SPLIT, 2, 0, 0, 0), 1);

  // The host takes a client's turn, then adds its own local commands.
  const std::vector<uint8_t> turn = ListBlock({Record(1, CMD_DEMOLISH, 9)});
  // The last argument is the sender, and it has to match the player in the records.
  ASSERT_EQ(world.queue.AppendFromMessage(turn.data(), turn.size(), 1), 1);
  // Local commands go behind what is already queued, so the client's command stays first and the
  // host's two keep their order.
  world.queue.MergeLocal();
  EXPECT_EQ(world.queue.LocalCount(), 0);
  ASSERT_EQ(world.queue.PrimaryCount(), 3);
  EXPECT_EQ(world.queue.Primary(0).player, 1);
  EXPECT_EQ(world.queue.Primary(1).code, CMD_HALT);
  EXPECT_EQ(world.queue.Primary(2).code, CMD_SPLIT);

  // Its command message holds the whole list and leaves the queue as it was.
  uint8_t message[COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE];
  const size_t size = world.queue.PackAll(message, sizeof message);
  ASSERT_EQ(size, 2u + 3 * 18);
  EXPECT_EQ(message[0], 3);
  EXPECT_EQ(world.queue.PrimaryCount(), 3);

  // A client's queue becomes that list.
  COMMAND_QUEUE client;
  // The network flag is still set and applies to this separate queue too, so the push lands in its
  // local queue.
  ASSERT_EQ(client.Push(1, CMD_FEED, 0, 0, 0, 0), 1);  // local
  uint8_t turnOut[COMMAND_QUEUE::LOCAL_LIST_MAX_SIZE];
  EXPECT_EQ(client.PackLocal(turnOut, sizeof turnOut), 2u + 18);
  EXPECT_EQ(client.LocalCount(), 0);
  // Takes the place of the client's list, and its own packed command does not come back: it would
  // have to return in the host's list.
  ASSERT_EQ(client.ReplaceFromMessage(message, size), 1);
  ASSERT_EQ(client.PrimaryCount(), 3);
  // Compares all 18 bytes of the last record, parameters included.
  EXPECT_EQ(0, std::memcmp(&client.Primary(2), &world.queue.Primary(2), sizeof(COMMAND)));
}

TEST_F(CommandsTest, PackingIntoTooSmallAPayloadGivesSizeZeroAndStillEmptiesTheLocalQueue) {
  events.network = true;
  ASSERT_EQ(world.queue.Push(0, CMD_HALT, 1, 0, 0, 0), 1);
  uint8_t small[10];
  // One record needs 2 + 18 = 20 bytes and only 10 are offered.
  EXPECT_EQ(world.queue.PackLocal(small, sizeof small), 0u);
  EXPECT_EQ(world.queue.LocalCount(), 0);
  EXPECT_EQ(world.queue.PackLocal(small, sizeof small), 2u);  // an empty turn
  EXPECT_EQ(world.queue.PackAll(nullptr, 0), 0u);
}

TEST_F(CommandsTest, MalformedListBlocksAreDroppedWhole) {
  ASSERT_EQ(world.queue.Push(0, CMD_HALT, 1, 0, 0, 0), 1);
  // Both records are valid and from player 1, so each case below fails for its own damage alone.
  const std::vector<uint8_t> good = ListBlock({Record(1, CMD_DEMOLISH, 9), Record(1, CMD_WIDEN, 2)});
  struct CASE {
    const char* name;
    std::vector<uint8_t> block;
  };
  std::vector<CASE> cases = {
      {"no header", {}},
      {"half a header", {1}},
      {"count above the bytes", good},
      {"bytes beyond the count", good},
      {"player 8", good},
      {"code 0", good},
      {"code 33", good},
  };
  // The good block has 2 + 2 * 18 = 38 bytes; this case has 37 and the next 39, while both still
  // count two records.
  cases[2].block.pop_back();
  cases[3].block.push_back(0);
  // The damage sits in the second record: the valid first one must not be queued before the whole
  // block has been checked.
  cases[4].block[2 + 18] = 8;
  cases[5].block[2 + 1] = 0;
  cases[6].block[2 + 18 + 1] = 33;
  for (const CASE& c : cases) {
    EXPECT_EQ(world.queue.AppendFromMessage(c.block.data(), c.block.size(), 1), 0) << c.name;
    EXPECT_EQ(world.queue.ReplaceFromMessage(c.block.data(), c.block.size()), 0) << c.name;
    ASSERT_EQ(world.queue.PrimaryCount(), 1) << c.name;
    EXPECT_EQ(world.queue.Primary(0).code, CMD_HALT) << c.name;
  }
  // A turn message carries its sender's commands only.
  EXPECT_EQ(world.queue.AppendFromMessage(good.data(), good.size(), 0), 0);
  EXPECT_EQ(world.queue.AppendFromMessage(good.data(), good.size(), 8), 0);
  EXPECT_EQ(world.queue.AppendFromMessage(nullptr, 0, 1), 0);
  EXPECT_EQ(world.queue.PrimaryCount(), 1);
  // The host's list may hold every player's.
  EXPECT_EQ(world.queue.ReplaceFromMessage(good.data(), good.size()), 1);
  // Two and not three: the CMD_HALT queued at the start was replaced.
  EXPECT_EQ(world.queue.PrimaryCount(), 2);
}

TEST_F(CommandsTest, MergedListsStopAt500) {
  for (int i = 0; i < 498; ++i) ASSERT_EQ(world.queue.Push(0, CMD_HALT, i, 0, 0, 0), 1);
  const std::vector<uint8_t> turn =
      ListBlock({Record(1, CMD_DEMOLISH, 1), Record(1, CMD_DEMOLISH, 2), Record(1, CMD_DEMOLISH, 3)});
  // Two slots are free for three records. The call still reports success, and the third record is
  // cut off.
  ASSERT_EQ(world.queue.AppendFromMessage(turn.data(), turn.size(), 1), 1);
  ASSERT_EQ(world.queue.PrimaryCount(), 500);
  EXPECT_EQ(Copy(world.queue.Primary(499).p1), 2);
  events.network = true;
  // Accepted although the primary queue is full, since it goes to the local one.
  ASSERT_EQ(world.queue.Push(0, CMD_SPLIT, 0, 0, 0, 0), 1);
  world.queue.MergeLocal();  // no room: dropped
  EXPECT_EQ(world.queue.PrimaryCount(), 500);
  // The local queue is emptied even when none of it fitted.
  EXPECT_EQ(world.queue.LocalCount(), 0);

  // A host list of 501 records is read to 500.
  std::vector<COMMAND> many(501, Record(0, CMD_FEED));
  // The one record past the limit has a code of its own, so it would be noticed if it took the
  // last slot.
  many[500] = Record(1, CMD_STORM);
  const std::vector<uint8_t> list = ListBlock(many);
  COMMAND_QUEUE client;
  ASSERT_EQ(client.ReplaceFromMessage(list.data(), list.size()), 1);
  EXPECT_EQ(client.PrimaryCount(), 500);
  EXPECT_EQ(client.Primary(499).code, CMD_FEED);
}

}  // namespace
}  // namespace commands_test
