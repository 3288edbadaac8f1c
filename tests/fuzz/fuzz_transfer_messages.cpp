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

#include "fuzz_input_file.h"
#include "fuzz_net_input.h"
#include "net/savegame_transfer.h"

using namespace fuzz_net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool host = (data[0] & 1) == 0;
  LOBBY_TABLE lobby{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    lobby.slots[k].playerId = k < 3 ? k + 1 : -1;
    lobby.slots[k].taken = k < 3;
    lobby.slots[k].host = k == 0;
  }
  QUIET_LINK link(host ? 1 : 2, 56, 56 + 4 + SAVEGAME_TRANSFER::CHUNK_SIZE);
  SAVEGAME_TRANSFER::SETUP setup;
  setup.link = &link;
  setup.lobby = &lobby;
  static const std::string root = FUZZ_INPUT_FILE::Directory() + "/transfer";
  setup.root = root;
  setup.sleep = [](uint32_t) {};
  SAVEGAME_TRANSFER transfer(setup);

  ForEachBlock(data, size, 1, [&](const uint8_t* block, size_t length, uint8_t sender) {
    transfer.OnMessage(block, length, sender);
  });
  const int percent = transfer.ProgressPercent();
  Check(percent >= 0 && percent <= 100);
  if (!host) {
    for (int frame = 0; frame < 3; ++frame) transfer.Update();
  }
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
