#pragma once
// The packets the session service exchanges between its members and with discovery, and
// their encoding. Every packet begins with its kind byte; all but the plain message carry
// the protocol mark behind it, so a stranger's datagram is told apart at once. Fields are
// little-endian, texts are fixed-size and always read back terminated. Decoders take bytes
// from the network: they check every length and return false on anything malformed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform_net.h"

enum NET_WIRE_KIND : uint8_t {
  NET_WIRE_JOIN = 'J',          // joiner -> host: instance and password
  NET_WIRE_WELCOME = 'W',       // host -> joiner: its id, the session, the other members
  NET_WIRE_REFUSE = 'R',        // host -> joiner: the reason
  NET_WIRE_NEW_MEMBER = 'N',    // host -> members: a joiner's id and address
  NET_WIRE_HELLO = 'H',         // joiner -> member: its id and player
  NET_WIRE_HELLO_ACK = 'A',     // member -> joiner: its id and player
  NET_WIRE_PLAYER = 'P',        // member -> all: its player created or destroyed
  NET_WIRE_SESSION_DESC = 'D',  // host -> all: the session's description changed
  NET_WIRE_MESSAGE = 'M',       // member -> member(s): the caller's bytes
  NET_WIRE_QUERY = 'Q',         // discovery -> anyone: who hosts a session?
  NET_WIRE_ANSWER = 'S',        // host -> discovery: the session's description
};

constexpr uint32_t NET_WIRE_MARK = 0x3153534Fu;  // protocol version 1

struct NET_WIRE_PLAYER_STATE {
  uint8_t hasPlayer = 0;
  uint32_t flags = 0;
  char name[PLATFORM_NET_PLAYER_NAME_SIZE] = {};
};

struct NET_WIRE_ADDRESS {
  uint32_t id = 0;
  uint32_t host = 0;  // IPv4 address in network byte order (as ENet keeps it)
  uint16_t port = 0;
};

struct NET_JOIN_REQUEST {
  uint8_t instance[PLATFORM_NET_ID_SIZE] = {};
  char password[PLATFORM_NET_PASSWORD_SIZE] = {};
};

struct NET_WELCOME {
  static constexpr uint8_t MAX_OTHERS = 32;
  uint32_t yourId = 0;
  uint32_t hostId = 0;
  PLATFORM_NET_SESSION_INFO info;
  NET_WIRE_PLAYER_STATE hostPlayer;
  std::vector<NET_WIRE_ADDRESS> others;  // every member but the host and the joiner
};

struct NET_HELLO {
  uint8_t instance[PLATFORM_NET_ID_SIZE] = {};
  uint32_t id = 0;
  NET_WIRE_PLAYER_STATE player;
};

std::vector<uint8_t> NetWireJoin(const NET_JOIN_REQUEST& join);
std::vector<uint8_t> NetWireWelcome(const NET_WELCOME& welcome);
std::vector<uint8_t> NetWireRefuse(PLATFORM_NET_RESULT reason);
std::vector<uint8_t> NetWireNewMember(const NET_WIRE_ADDRESS& member);
std::vector<uint8_t> NetWireHello(NET_WIRE_KIND kind, const NET_HELLO& hello);  // HELLO or HELLO_ACK
std::vector<uint8_t> NetWirePlayer(const NET_WIRE_PLAYER_STATE& player);
std::vector<uint8_t> NetWireSessionDesc(const PLATFORM_NET_SESSION_INFO& info);
std::vector<uint8_t> NetWireMessage(const void* data, size_t size);
std::vector<uint8_t> NetWireQuery();
std::vector<uint8_t> NetWireAnswer(const PLATFORM_NET_SESSION_INFO& info);

// The kind of a packet (its first byte), or 0 for an empty one.
uint8_t NetWireKindOf(const uint8_t* data, size_t size);

bool NetWireReadJoin(const uint8_t* data, size_t size, NET_JOIN_REQUEST* join);
bool NetWireReadWelcome(const uint8_t* data, size_t size, NET_WELCOME* welcome);
bool NetWireReadRefuse(const uint8_t* data, size_t size, PLATFORM_NET_RESULT* reason);
bool NetWireReadNewMember(const uint8_t* data, size_t size, NET_WIRE_ADDRESS* member);
bool NetWireReadHello(const uint8_t* data, size_t size, NET_HELLO* hello);  // HELLO or HELLO_ACK
bool NetWireReadPlayer(const uint8_t* data, size_t size, NET_WIRE_PLAYER_STATE* player);
bool NetWireReadSessionDesc(const uint8_t* data, size_t size, PLATFORM_NET_SESSION_INFO* info);
bool NetWireIsQuery(const uint8_t* data, size_t size);
bool NetWireReadAnswer(const uint8_t* data, size_t size, PLATFORM_NET_SESSION_INFO* info);
