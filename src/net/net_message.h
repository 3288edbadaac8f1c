#pragma once
// NET_MESSAGE: the 56-byte header in front of every lobby and game message. System notices
// built by the network layer are a header alone, with type -1 and the notice's name laid
// over the player, size and pointer fields (readers test the type first).
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct NET_MESSAGE {
  int32_t type;         // message type; -1 = system notice
  int32_t sequence;     // game turn / command sequence; in a notice: the system message type
  uint8_t player;       // sending player's index (game messages)
  int32_t payloadSize;  // bytes behind the header (0 = none)
  uint32_t payload;     // meaningless on the wire; non-zero in memory while a payload is held
  uint8_t reserved[39];
};
#pragma pack(pop)
static_assert(sizeof(NET_MESSAGE) == 56);
static_assert(offsetof(NET_MESSAGE, payloadSize) == 9);
static_assert(offsetof(NET_MESSAGE, payload) == 13);
static_assert(offsetof(NET_MESSAGE, reserved) == 17);

// A system notice as the network layer builds it: never sent, 56 bytes, type -1.
#pragma pack(push, 1)
struct NET_SYSTEM_NOTICE {
  int32_t type;          // always NET_MESSAGE_SYSTEM_NOTICE
  int32_t systemType;    // the session service's system message type (-1: unknown)
  char name[40];         // the notice's name, zero-padded
  int32_t firstId;       // the player (or group) concerned, 0 when none
  int32_t secondId;      // a second id, 0 when none
};
#pragma pack(pop)
static_assert(sizeof(NET_SYSTEM_NOTICE) == sizeof(NET_MESSAGE));
static_assert(offsetof(NET_SYSTEM_NOTICE, name) == 8);
static_assert(offsetof(NET_SYSTEM_NOTICE, firstId) == 48);
static_assert(offsetof(NET_SYSTEM_NOTICE, secondId) == 52);

constexpr int32_t NET_MESSAGE_SYSTEM_NOTICE = -1;
constexpr uint32_t NET_MESSAGE_HEADER_SIZE = sizeof(NET_MESSAGE);

// The payload behind a received block's header. A notice has none: its name lies where a
// message keeps its pointer slot, so nothing is ever written there for a notice.
inline uint8_t* NetMessagePayload(uint8_t* block) { return block + NET_MESSAGE_HEADER_SIZE; }
inline bool NetMessageIsNotice(const uint8_t* block) {
  return reinterpret_cast<const NET_MESSAGE*>(block)->type == NET_MESSAGE_SYSTEM_NOTICE;
}
