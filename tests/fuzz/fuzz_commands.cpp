// The command queue's outside blocks: the savegame block (count and 500 raw slots) and the
// command list block of the network messages (count and that many raw records). The first
// input byte chooses the reader: 0 the savegame block, 1 a client's turn message (the
// second byte is its sender), 2 the host's command message; the rest is the block.
//
// A block that loads must hold only records that could have been pushed, must write back
// the bytes it came from, and its commands then run in a small world with houses, soldiers
// and groups of two players: whatever the checks let through must be safe to execute.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_input_file.h"
#include "fuzz_world.h"
#include "sys/sys_file.h"
#include "world/commands/command_queue.h"
#include "world/definitions/house_type.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/plans/plan_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Two active players, player 0 the own one: the groups take their turns.
class TWO_PLAYERS : public WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t, uint8_t, uint8_t) override {}
  int ShowPlayerMessage(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override { return 1; }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  bool IsLocalPlayer(uint8_t player) override { return player == 0; }
  int PlayerCount() override { return 2; }
  bool IsPlayerActive(uint8_t player) override { return player < 2; }
  bool IsComputerPlayer(uint8_t player) override { return player == 1; }
};

// Every house type a 2 x 2 footprint around its position, which is also its door.
void SetUpHouseTypes() {
  for (int t = 0; t < HOUSE_TYPE_COUNT; ++t) {
    HOUSE_TYPE& type = g_houseTypes[t];
    type.Reset();
    std::memset(type.planGrid, 0, sizeof type.planGrid);
    for (int row = 4; row <= 5; ++row)
      for (int column = 4; column <= 5; ++column) type.planGrid[row][column] = PLAN_FOOTPRINT | PLAN_LEVEL;
    type.DeriveCellCounts();
    type.maxHitPoints = 100;
    type.workerType = NO_WORKER_TYPE;
    for (int k = 0; k < HOUSE_WARE_SLOTS; ++k) type.inputWares[k] = type.outputWares[k] = NO_WARE;
  }
  g_houseTypes[HT_SCHOOL].inputWares[0] = 7;
  g_houseTypes[HT_WORKSHOP_A].outputWares[0] = 16;
}

// The world beside FUZZ_WORLD's units and paths: houses, stores, jobs, groups, plans.
struct COMMAND_WORLD {
  COMMAND_WORLD() {
    g_worldEvents = &events;
    savedTypes.assign(g_houseTypes, g_houseTypes + HOUSE_TYPE_COUNT);
    SetUpHouseTypes();
    if (!houses.Init() || !stocks.Init() || !jobs.Init() || !groups.Init() || !plans.Init()) __builtin_trap();
    g_houses = &houses;
    g_stocks = &stocks;
    g_jobs = &jobs;
    g_groups = &groups;
    g_plans = &plans;
    for (int32_t t = 0; t < base.map.TileCount(); ++t) base.map.Tiles()[t].explored = 0xFF;
    const uint8_t types[] = {HT_WORKSHOP_A, HT_STOREHOUSE, HT_SCHOOL, HT_BARRACKS, 1};
    for (uint8_t player = 0; player < 2; ++player) {
      for (int k = 0; k < 5; ++k)
        houses.PlaceFinishedHouse(static_cast<uint8_t>(4 + 6 * k), static_cast<uint8_t>(5 + 12 * player), types[k], player);
      for (int k = 0; k < 3; ++k) {
        const uint16_t unit = base.units.CreateUnit(static_cast<uint8_t>(14 + k), player, static_cast<uint8_t>(5 + 3 * k),
                                                    static_cast<uint8_t>(9 + 12 * player));
        if (unit != NO_UNIT) groups.CreateForUnit(unit);
      }
    }
  }
  ~COMMAND_WORLD() {
    houses.Free();
    g_houses = nullptr;
    g_stocks = nullptr;
    g_jobs = nullptr;
    g_groups = nullptr;
    g_plans = nullptr;
    g_commands = nullptr;
    g_worldEvents = nullptr;
    std::memcpy(g_houseTypes, savedTypes.data(), sizeof g_houseTypes);
  }

  TWO_PLAYERS events;
  FUZZ_WORLD base;
  HOUSE_POOL houses;
  STOCK_POOL stocks;
  JOB_POOL jobs;
  GROUP_POOL groups;
  PLAN_POOL plans;
  std::vector<HOUSE_TYPE> savedTypes;
};

void CheckRecords(const COMMAND_QUEUE& queue, uint8_t sender) {
  Check(queue.PrimaryCount() <= COMMAND_QUEUE::PRIMARY_CAPACITY);
  for (uint16_t slot = 0; slot < queue.PrimaryCount(); ++slot) {
    const COMMAND& command = queue.Primary(slot);
    Check(sender < COMMAND_PLAYERS ? IsValidCommandRecord(command) : IsValidListRecord(command));
    Check(sender >= COMMAND_PLAYERS || command.player == sender);
  }
}

// The savegame block writes back the bytes it was read from.
void CheckSavedBlock(const COMMAND_QUEUE& queue, const uint8_t* block) {
  SYS_FILE out;
  out.Open(FUZZ_INPUT_FILE::ScratchPath());
  Check(out.Rewrite() && queue.Save(out));
  Check(out.Size() == COMMAND_QUEUE::SAVE_BLOCK_SIZE);
  std::vector<uint8_t> bytes(COMMAND_QUEUE::SAVE_BLOCK_SIZE);
  Check(out.Seek(0) && out.Read(bytes.data(), bytes.size()));
  Check(std::memcmp(bytes.data(), block, bytes.size()) == 0);
}

// The host's list of the queue reads back into the same queue on a client.
void CheckPackedList(const COMMAND_QUEUE& queue) {
  std::vector<uint8_t> list(COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE);
  const size_t size = queue.PackAll(list.data(), list.size());
  Check(size == COMMAND_QUEUE::LIST_HEADER_SIZE + queue.PrimaryCount() * sizeof(COMMAND));
  COMMAND_QUEUE client;
  Check(client.ReplaceFromMessage(list.data(), size));
  Check(client.PrimaryCount() == queue.PrimaryCount());
  for (uint16_t slot = 0; slot < queue.PrimaryCount(); ++slot)
    Check(std::memcmp(&client.Primary(slot), &queue.Primary(slot), sizeof(COMMAND)) == 0);
}

bool ReadBlock(COMMAND_QUEUE& queue, uint8_t reader, const uint8_t* block, size_t size, uint8_t& sender) {
  sender = 255;
  if (reader == 0) {
    SYS_FILE file;
    FUZZ_INPUT_FILE::Open(file, block, size);
    if (!queue.Load(file)) return false;
    CheckSavedBlock(queue, block);
    return true;
  }
  if (reader == 1) {
    if (size < 1) return false;
    sender = static_cast<uint8_t>(block[0] % (COMMAND_PLAYERS + 1));
    return queue.AppendFromMessage(block + 1, size - 1, sender) != 0;
  }
  return queue.ReplaceFromMessage(block, size) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t reader = data[0] % 3;
  COMMAND_WORLD world;
  COMMAND_QUEUE queue;
  g_commands = &queue;
  uint8_t sender = 255;
  if (!ReadBlock(queue, reader, data + 1, size - 1, sender)) {
    Check(queue.PrimaryCount() == 0);  // a refused block takes nothing
    return 0;
  }
  CheckRecords(queue, sender);
  CheckPackedList(queue);
  queue.Execute();
  Check(queue.PrimaryCount() == 0);
  for (int tick = 0; tick < 4; ++tick) {
    world.base.units.Update();
    world.groups.Update();
  }
  return 0;
}
