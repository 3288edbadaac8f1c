#pragma once
// SYS_NET_PROVIDERS: the service providers the connection screen lists, at most five. Names
// are kept with every byte masked to 7 bits.
#include <cstdint>

#include "net/net_guid.h"

// The one provider of this system: the session service over UDP (ENet).
extern const GUID g_netProviderTcpIp;

class SYS_NET_PROVIDERS {
 public:
  static constexpr uint8_t MAX_PROVIDERS = 5;

  SYS_NET_PROVIDERS() = default;
  ~SYS_NET_PROVIDERS() { Free(); }
  SYS_NET_PROVIDERS(const SYS_NET_PROVIDERS&) = delete;
  SYS_NET_PROVIDERS& operator=(const SYS_NET_PROVIDERS&) = delete;

  // Clears the list and lists every installed provider (the first five are kept).
  void Enumerate();
  // The enumeration's callback: keeps (guid, a masked copy of name) while there is room.
  // Always 1 (go on).
  int Add(const GUID* guid, const char* name);
  void Free();

  uint8_t Count() const { return count_; }
  const char* NameAt(int index) const { return index >= 0 && index < count_ && index < MAX_PROVIDERS ? names_[index] : nullptr; }
  const GUID* GuidAt(int index) const { return index >= 0 && index < count_ && index < MAX_PROVIDERS ? guids_[index] : nullptr; }

 private:
  char* names_[MAX_PROVIDERS] = {};
  const GUID* guids_[MAX_PROVIDERS] = {};
  uint8_t count_ = 0;
};
