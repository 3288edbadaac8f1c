#pragma once
// NET_SESSION_LINK: the game's exchange and the savegame transfer on the real network
// session (SYS_NET_DPLAY). The host is the one the session service made host: this machine
// when it hosts, else the member the service takes for host (the lowest id still there).
#include "net/game_link.h"

class SYS_NET_DPLAY;

class NET_SESSION_LINK : public GAME_LINK {
 public:
  explicit NET_SESSION_LINK(SYS_NET_DPLAY* net) : net_(net) {}

  int SendToAll(const void* block, size_t size, bool guaranteed) override;
  bool HasMessages() override;
  void PumpMessages(const HANDLER& handler) override;
  bool IsHost() override;
  int32_t OwnId() override;
  int32_t HostId() override;

 private:
  SYS_NET_DPLAY* net_;
};
