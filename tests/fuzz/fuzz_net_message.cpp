// A block as it arrives from a peer of a network session: the network layer's receive check
// decides whether it reaches a handler. Whatever passes must be a whole header whose payload
// is exactly the rest of the block, and never a system notice (those only the layer makes);
// the payload is then read to its last byte, inside the block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/net_message.h"
#include "net/sys_net_dplay.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > SYS_NET_DPLAY::MAX_SEND_SIZE) return 0;
  // An exact-size copy, so any read past the block is caught.
  std::vector<uint8_t> block(data, data + size);
  uint8_t* bytes = block.empty() ? nullptr : block.data();
  if (!SYS_NET_DPLAY::CheckReceivedBlock(bytes, static_cast<uint32_t>(size))) return 0;

  Check(size >= sizeof(NET_MESSAGE));
  NET_MESSAGE header;
  std::memcpy(&header, bytes, sizeof header);
  Check(header.type != NET_MESSAGE_SYSTEM_NOTICE);
  Check(!NetMessageIsNotice(bytes));
  Check(header.payloadSize >= 0 && sizeof(NET_MESSAGE) + static_cast<size_t>(header.payloadSize) == size);
  uint32_t sum = 0;
  const uint8_t* payload = NetMessagePayload(bytes);
  for (int32_t i = 0; i < header.payloadSize; i++) sum += payload[i];
  volatile uint32_t keep = sum;
  (void)keep;
  return 0;
}
