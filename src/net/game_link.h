#pragma once
// GAME_LINK: what the in-game exchange and the savegame transfer need of the network
// session: send a block to every other player, take the waiting messages together with
// the id of the player that sent each (the session service's own knowledge, never a field
// of the message), the own id and the id of the current host. The game runs on the real
// session (see net_session_link.h); tests run it on networks of their own.
#include <cstddef>
#include <cstdint>
#include <functional>

class GAME_LINK {
 public:
  // The sender id of a system notice, which the session service builds locally.
  static constexpr int32_t SYSTEM_SENDER = 0;
  // One received block (header and payload) and its sender.
  using HANDLER = std::function<void(const uint8_t* block, size_t size, int32_t sender)>;

  virtual ~GAME_LINK() = default;
  // 1 when the block was handed to the session service.
  virtual int SendToAll(const void* block, size_t size, bool guaranteed) = 0;
  virtual bool HasMessages() = 0;
  // Hands every waiting message to `handler`, oldest first.
  virtual void PumpMessages(const HANDLER& handler) = 0;
  virtual bool IsHost() = 0;
  virtual int32_t OwnId() = 0;
  // The player the session service made host; -1 while it knows none.
  virtual int32_t HostId() = 0;
};
