// The messages of a running network game as one machine receives them: turns, command
// lists, chat, new host and system notices. The first input byte chooses the machine's part
// (even: the host in slot 0, odd: a client in slot 1); the rest is a run of blocks, each
// a sender byte and a 16-bit length before it. After the messages the machine builds its
// outgoing message and takes its chat lines, so whatever was let through is read again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_net_input.h"
#include "net/lockstep.h"
#include "session/game_session.h"
#include "world/commands/command_queue.h"
#include "world/world_events.h"

namespace {

using namespace fuzz_net;

class SIX_PLAYERS : public WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t, uint8_t, uint8_t) override {}
  int ShowPlayerMessage(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override { return 1; }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  int PlayerCount() override { return 6; }
  bool IsNetworkGame() override { return true; }
};

class QUIET_EVENTS : public LOCKSTEP::EVENTS {
 public:
  // There is no world to run them on: the list is checked and emptied.
  void RunCommands(COMMAND_QUEUE& queue) override {
    uint8_t list[COMMAND_QUEUE::PRIMARY_LIST_MAX_SIZE];
    Check(queue.PackAll(list, sizeof list) != 0);
    const uint16_t none = 0;
    queue.ReplaceFromMessage(reinterpret_cast<const uint8_t*>(&none), sizeof none);
  }
  bool ShowNotice(int, const std::string& text, const std::atomic<bool>&) override {
    Check(text.size() < 4096);
    return true;
  }
  void ServiceWait() override {}
  void ChatLine(const std::string&) override {}
  const char* Text(uint16_t) override { return nullptr; }
};

LOBBY_TABLE Lobby() {
  LOBBY_TABLE table{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    table.slots[k].index = static_cast<uint8_t>(k);
    table.slots[k].playerId = k < 3 ? k + 1 : -1;
    table.slots[k].taken = k < 3;
    table.slots[k].host = k == 0;
    std::memcpy(table.slots[k].name, "Name", 5);
  }
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static SIX_PLAYERS world;
  g_worldEvents = &world;
  const bool host = (data[0] & 1) == 0;
  static GAME_SESSION session;
  std::memset(static_cast<void*>(&session), 0, sizeof session);
  session.mode = GAME_SESSION::MODE_NETWORK;
  session.ownPlayer = host ? 0 : 1;
  for (int p = 0; p < 3; ++p) session.players[p].active = 1;
  COMMAND_QUEUE queue;
  LOBBY_TABLE lobby = Lobby();
  QUIET_LINK link(host ? 1 : 2, sizeof(NET_MESSAGE), SIZE_MAX);
  QUIET_EVENTS events;
  LOCKSTEP::MACHINE machine{&session, &queue, &lobby, &link, nullptr, nullptr};
  LOCKSTEP lockstep(machine, &events);
  lockstep.Begin(0);

  ForEachBlock(data, size, 1, [&](const uint8_t* block, size_t length, uint8_t sender) {
    lockstep.OnMessage(block, length, sender);
  });
  Check(queue.PrimaryCount() <= COMMAND_QUEUE::PRIMARY_CAPACITY);
  for (const LOBBY_SLOT& slot : lobby.slots) Check(std::memchr(slot.name, 0, sizeof slot.name) != nullptr);

  // What the messages left is used: the outgoing message is built (the host merges the
  // turns it took), a list that arrived runs at its tick, the chat lines are formatted.
  session.tick = session.nextSyncTick + 1;
  session.build = 1;
  lockstep.Wait();
  if (session.commandArrived) {
    session.tick = session.nextSyncTick;
    session.go = 1;
    lockstep.Wait();
  }
  std::string line;
  while (lockstep.FetchChatLine(line)) Check(line.size() < 4096);
  g_worldEvents = nullptr;
  return 0;
}
