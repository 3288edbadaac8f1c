#include "net/sys_net_providers.h"

#include <cstring>

#include "sys/memory.h"

// The id of the UDP session service; any fixed value works, it only has to be the same on
// every machine.
const GUID g_netProviderTcpIp = {0x6f737472, 0x7564, 0x7030, {0x8a, 0x51, 0x3c, 0x0d, 0x27, 0x64, 0x00, 0x01}};

namespace {
constexpr const char* kTcpIpName = "TCP/IP";
}

void SYS_NET_PROVIDERS::Enumerate() {
  Free();
  Add(&g_netProviderTcpIp, kTcpIpName);
}

int SYS_NET_PROVIDERS::Add(const GUID* guid, const char* name) {
  if (count_ >= MAX_PROVIDERS) return 1;
  char* copy = MemStrDup(name ? name : "");
  if (!copy) return 1;
  for (char* c = copy; *c; c++) *c = static_cast<char>(static_cast<unsigned char>(*c) & 0x7F);
  names_[count_] = copy;
  guids_[count_] = guid;
  count_++;
  return 1;
}

void SYS_NET_PROVIDERS::Free() {
  for (uint8_t i = 0; i < count_; i++) {
    MemFree(names_[i]);
    names_[i] = nullptr;
    guids_[i] = nullptr;
  }
  count_ = 0;
}
