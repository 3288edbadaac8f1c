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
