// The lobby's messages as the setup room of one machine receives them. The first input byte
// chooses the machine (bit 0: host or client; bit 1: in the setup room or on another lobby
// screen); the rest is a run of blocks, each a sender byte (0 the network layer itself, 255
// the machine the session service takes for host, any other a peer) and a 16-bit length
// before it. After every block the table must still keep the lobby's invariants.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "menu/lobby_room.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A session object with no service below it: the room's sends are only checked, and it is
// host or client as the input says. Without a service the session takes nobody for host
// (DPID_NONE), so sender byte 255 stands for the host.
class QUIET_SESSION : public SYS_NET_DPLAY {
 public:
  explicit QUIET_SESSION(bool host) : host_(host) {}
  int SendToAll(const void* block, uint32_t size, int) override {
    Check(block != nullptr && size >= 56 && size <= 56 + 403 + 256);
    return 1;
  }
  DPID OwnPlayerId() const override { return host_ ? 7 : 8; }
  int IsHost() const override { return host_; }

 private:
  bool host_;
};

void CheckTable(const LOBBY_TABLE& table, bool host) {
  std::set<int32_t> holders;
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    const LOBBY_SLOT& slot = table.slots[k];
    Check(std::memchr(slot.name, '\0', sizeof slot.name) != nullptr);
    Check(slot.index == k);
    Check(table.wareOption <= 2 && table.positionOption <= 1);
    if (!slot.taken) continue;
    Check(slot.open != 0);
    const int32_t holder = slot.playerId;  // a copy: the packed field may not be bound
    if (host) {
      Check(holder != -1);
      Check(holders.insert(holder).second);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool host = (data[0] & 1) != 0;
  const bool inRoom = (data[0] & 2) != 0;
  QUIET_SESSION net(host);
  LOBBY_TABLE table{};
  LOBBY_ROOM::SETUP setup;
  setup.net = &net;
  setup.table = &table;
  setup.texts = {"free", "closed"};
  setup.sleep = [](uint32_t) {};
  LOBBY_ROOM room(setup);
  room.Enter();
  room.ChooseMission(1, 4);

  size_t at = 1;
  while (at + 3 <= size) {
    const DPID sender = data[at] == 255 ? DPID_NONE : data[at];
    uint16_t length;
    std::memcpy(&length, data + at + 1, sizeof length);
    at += 3;
    if (length > size - at) length = static_cast<uint16_t>(size - at);
    std::vector<uint8_t> block(data + at, data + at + length);
    room.OnMessage(block.data(), static_cast<uint32_t>(block.size()), sender, inRoom);
    CheckTable(table, host);
    at += length;
  }
  return 0;
}
