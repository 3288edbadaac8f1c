/*
 * Passes the link's calls on to the session object in net_ and, while that pointer is null,
 * answers with fixed values instead: 0, false or the id -1.
 */
#include "net/net_session_link.h"

#include "net/sys_net_dplay.h"

// A block above MAX_SEND_SIZE is refused whole, with the same 0 as a missing session.
int NET_SESSION_LINK::SendToAll(const void* block, size_t size, bool guaranteed) {
  if (!net_ || size > SYS_NET_DPLAY::MAX_SEND_SIZE) return 0;
  return net_->SendToAll(block, static_cast<uint32_t>(size), guaranteed ? 1 : 0);
}

bool NET_SESSION_LINK::HasMessages() { return net_ && net_->HasMessages(net_->OwnPlayerId()) != 0; }

void NET_SESSION_LINK::PumpMessages(const HANDLER& handler) {
  if (!net_) return;
  net_->PumpMessages([&handler](uint8_t* block, uint32_t size, DPID sender) {
    handler(block, size, static_cast<int32_t>(sender));
  });
}

bool NET_SESSION_LINK::IsHost() { return net_ && net_->IsHost() != 0; }

int32_t NET_SESSION_LINK::OwnId() { return net_ ? static_cast<int32_t>(net_->OwnPlayerId()) : -1; }

// A host answers with its own id, so HostPlayerId is asked only on other machines; DPID_NONE
// becomes -1.
int32_t NET_SESSION_LINK::HostId() {
  if (!net_) return -1;
  if (net_->IsHost()) return OwnId();
  const DPID id = net_->HostPlayerId();
  return id == DPID_NONE ? -1 : static_cast<int32_t>(id);
}
