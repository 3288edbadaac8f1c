#pragma once
// What the harnesses of network messages share: their input after the first byte is a run
// of blocks, each a sender byte and a 16-bit length before it, and the other machines of
// the session stand behind a link that takes every send and delivers nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/game_link.h"

namespace fuzz_net {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Hands every block from data[at] on to deliver(bytes, size, sender byte). A length past
// the end is cut to what is left; each block is a copy of exactly its bytes, so
// AddressSanitizer sees any read past its end.
template <typename DELIVER>
void ForEachBlock(const uint8_t* data, size_t size, size_t at, DELIVER deliver) {
  while (at + 3 <= size) {
    const uint8_t sender = data[at];
    uint16_t length;
    std::memcpy(&length, data + at + 1, sizeof length);
    at += 3;
    if (length > size - at) length = static_cast<uint16_t>(size - at);
    std::vector<uint8_t> block(data + at, data + at + length);
    deliver(block.data(), block.size(), sender);
    at += length;
  }
}

// The others of the session: ids 1-3, the host 1. Sends go nowhere, but each must be a
// block of `minSend` to `maxSend` bytes.
class QUIET_LINK : public GAME_LINK {
 public:
  QUIET_LINK(int32_t own, size_t minSend, size_t maxSend) : own_(own), minSend_(minSend), maxSend_(maxSend) {}
  int SendToAll(const void* block, size_t size, bool) override {
    Check(block != nullptr && size >= minSend_ && size <= maxSend_);
    return 1;
  }
  bool HasMessages() override { return false; }
  void PumpMessages(const HANDLER&) override {}
  bool IsHost() override { return own_ == 1; }
  int32_t OwnId() override { return own_; }
  int32_t HostId() override { return 1; }

 private:
  int32_t own_;
  size_t minSend_;
  size_t maxSend_;
};

}  // namespace fuzz_net
