// The savegame transfer's messages as one machine receives them. The first input byte
// chooses the machine's part (even: the host, which is sending an 8800-byte file to two
// clients; odd: a client waiting for the file); the rest is a run of blocks, each a sender
// byte and a 16-bit length before it. A client then takes a frame, which stores a file that
// arrived whole (in a private folder).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "net/savegame_transfer.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

class QUIET_LINK : public GAME_LINK {
 public:
  explicit QUIET_LINK(int32_t own) : own_(own) {}
  int SendToAll(const void* block, size_t size, bool) override {
    Check(block != nullptr && size >= 56 && size <= 56 + 4 + SAVEGAME_TRANSFER::CHUNK_SIZE);
    return 1;
  }
  bool HasMessages() override { return false; }
  void PumpMessages(const HANDLER&) override {}
  bool IsHost() override { return own_ == 1; }
  int32_t OwnId() override { return own_; }
  int32_t HostId() override { return 1; }

 private:
  int32_t own_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool host = (data[0] & 1) == 0;
  LOBBY_TABLE lobby{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    lobby.slots[k].playerId = k < 3 ? k + 1 : -1;
    lobby.slots[k].taken = k < 3;
    lobby.slots[k].host = k == 0;
  }
  QUIET_LINK link(host ? 1 : 2);
  SAVEGAME_TRANSFER::SETUP setup;
  setup.link = &link;
  setup.lobby = &lobby;
  static const std::string root = FUZZ_INPUT_FILE::Directory() + "/transfer";
  setup.root = root;
  setup.sleep = [](uint32_t) {};
  SAVEGAME_TRANSFER transfer(setup);

  size_t at = 1;
  while (at + 3 <= size) {
    const int32_t sender = data[at];
    uint16_t length;
    std::memcpy(&length, data + at + 1, sizeof length);
    at += 3;
    if (length > size - at) length = static_cast<uint16_t>(size - at);
    std::vector<uint8_t> block(data + at, data + at + length);
    transfer.OnMessage(block.data(), block.size(), sender);
    at += length;
  }
  const int percent = transfer.ProgressPercent();
  Check(percent >= 0 && percent <= 100);
  if (!host) {
    for (int frame = 0; frame < 3; ++frame) transfer.Update();
  }
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
