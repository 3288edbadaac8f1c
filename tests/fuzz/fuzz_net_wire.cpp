// The session service's packets as they arrive from another machine (or a stranger on the
// network). The first input byte chooses the reader, the rest is the packet. A packet that
// reads must give terminated texts and bounded lists, and must write back to bytes that
// read the same again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform_net_wire.h"

namespace {

// Traps instead of using assert, so a failed check still stops the run in a build with NDEBUG.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// The search is bounded by the array's capacity, so a text without a terminator is reported
// without reading past its end.
bool Terminated(const char* text, size_t capacity) { return std::memchr(text, 0, capacity) != nullptr; }

void CheckInfo(const PLATFORM_NET_SESSION_INFO& info) { Check(Terminated(info.name, sizeof info.name)); }

void CheckPlayer(const NET_WIRE_PLAYER_STATE& player) {
  Check(player.hasPlayer <= 1);
  Check(Terminated(player.name, sizeof player.name));
}

// Input the reader refuses ends the run quietly. Once a packet has been read, the writer's bytes
// must be accepted and give equal fields. The comparison is between the two decoded values, not
// between the input and the written bytes, so an encoding that differs but means the same passes.
template <typename T, typename READ, typename WRITE, typename SAME>
void RoundTrip(const uint8_t* bytes, size_t size, READ read, WRITE write, SAME same) {
  T first;
  if (!read(bytes, size, &first)) return;
  std::vector<uint8_t> again = write(first);
  T second;
  Check(read(again.data(), again.size(), &second));
  // The order matters: the callers' comparisons run their text and list checks on the first
  // argument, the value decoded from the input.
  Check(same(first, second));
}

// Names compare up to the terminator, so bytes behind it may differ. strcmp stops at the first
// difference or at the end of a's name, so having checked a alone keeps it inside both arrays.
bool SameInfo(const PLATFORM_NET_SESSION_INFO& a, const PLATFORM_NET_SESSION_INFO& b) {
  return std::memcmp(a.instance, b.instance, sizeof a.instance) == 0 && a.flags == b.flags &&
         a.maxPlayers == b.maxPlayers && a.currentPlayers == b.currentPlayers && std::strcmp(a.name, b.name) == 0;
}

bool SamePlayer(const NET_WIRE_PLAYER_STATE& a, const NET_WIRE_PLAYER_STATE& b) {
  return a.hasPlayer == b.hasPlayer && a.flags == b.flags && std::strcmp(a.name, b.name) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The remainder maps every byte to one of the cases 0 to 8; byte 20, for example, gives 2, the
  // refusal. A new case needs a larger divisor, which also changes the reader that stored inputs
  // reach.
  uint8_t reader = data[0] % 9;
  std::vector<uint8_t> packet(data + 1, data + size);  // exact size: over-reads are caught
  // A one-byte input leaves an empty packet, which the readers get as a null pointer with length
  // 0.
  const uint8_t* bytes = packet.empty() ? nullptr : packet.data();
  size_t length = packet.size();
  switch (reader) {
    case 0:
      RoundTrip<NET_JOIN_REQUEST>(bytes, length, NetWireReadJoin, NetWireJoin, [](const auto& a, const auto& b) {
        Check(Terminated(a.password, sizeof a.password));
        return std::memcmp(a.instance, b.instance, sizeof a.instance) == 0 && std::strcmp(a.password, b.password) == 0;
      });
      break;
    case 1:
      RoundTrip<NET_WELCOME>(bytes, length, NetWireReadWelcome, NetWireWelcome, [](const auto& a, const auto& b) {
        CheckInfo(a.info);
        CheckPlayer(a.hostPlayer);
        Check(a.others.size() <= NET_WELCOME::MAX_OTHERS);
        bool same = a.yourId == b.yourId && a.hostId == b.hostId && SameInfo(a.info, b.info) &&
                    SamePlayer(a.hostPlayer, b.hostPlayer) && a.others.size() == b.others.size();
        // The list sizes are already part of same, so lists of unequal length skip the loop and b
        // is not indexed past its end.
        for (size_t i = 0; same && i < a.others.size(); i++)
          same = a.others[i].id == b.others[i].id && a.others[i].host == b.others[i].host &&
                 a.others[i].port == b.others[i].port;
        return same;
      });
      break;
    case 2: {
      PLATFORM_NET_RESULT reason;
      // The reason is looked at after a successful read, and there is no write-back here.
      if (NetWireReadRefuse(bytes, length, &reason))
        Check(reason == PLATFORM_NET_ACCESS_DENIED || reason == PLATFORM_NET_NO_NEW_PLAYERS);
      break;
    }
    case 3:
      RoundTrip<NET_WIRE_ADDRESS>(bytes, length, NetWireReadNewMember, NetWireNewMember, [](const auto& a, const auto& b) {
        return a.id == b.id && a.host == b.host && a.port == b.port;
      });
      break;
    case 4:
      // NetWireHello also takes the packet kind, so a lambda fixes it to fit the one-argument
      // writer RoundTrip calls.
      RoundTrip<NET_HELLO>(
          bytes, length, NetWireReadHello, [](const NET_HELLO& h) { return NetWireHello(NET_WIRE_HELLO, h); },
          [](const auto& a, const auto& b) {
            CheckPlayer(a.player);
            return a.id == b.id && std::memcmp(a.instance, b.instance, sizeof a.instance) == 0 &&
                   SamePlayer(a.player, b.player);
          });
      break;
    case 5:
      RoundTrip<NET_WIRE_PLAYER_STATE>(bytes, length, NetWireReadPlayer, NetWirePlayer, [](const auto& a, const auto& b) {
        CheckPlayer(a);
        return SamePlayer(a, b);
      });
      break;
    case 6:
      RoundTrip<PLATFORM_NET_SESSION_INFO>(bytes, length, NetWireReadSessionDesc, NetWireSessionDesc,
                                           [](const auto& a, const auto& b) {
                                             CheckInfo(a);
                                             return SameInfo(a, b);
                                           });
      break;
    case 7:
      RoundTrip<PLATFORM_NET_SESSION_INFO>(bytes, length, NetWireReadAnswer, NetWireAnswer,
                                           [](const auto& a, const auto& b) {
                                             CheckInfo(a);
                                             return SameInfo(a, b);
                                           });
      break;
    case 8:
      // A query has no decoded value to compare, so an accepted one must match the length of the
      // query the writer builds.
      if (NetWireIsQuery(bytes, length)) Check(length == NetWireQuery().size());
      break;
  }
  return 0;
}
