/*
 * Turns the session's packet structs into byte vectors and back, one NetWire function per
 * direction and kind of packet. Encoders append fields to a WRITER and hand its bytes over;
 * decoders pull the same fields in the same order from a READER, so the order of calls is the wire
 * format and both sides must change together. The Write/Read helpers for session info, player
 * state and address keep layouts shared by several packets in one place. A decoder's result rests
 * on the READER's final state, and its output struct may be partly filled when it returns false.
 * Nothing here keeps state between calls.
 */
#include "platform/platform_net_wire.h"

#include <cstring>

namespace {

// Builds one packet front to back; the constructor lays down the kind byte, and the mark unless
// told otherwise, before the caller's first field.
class WRITER {
 public:
  explicit WRITER(uint8_t kind, bool marked = true) {
    bytes_.push_back(kind);
    if (marked) U32(NET_WIRE_MARK);
  }
  void U8(uint8_t value) { bytes_.push_back(value); }
  // Shifting out the low byte first fixes the order whatever the machine's own: 0x1234 goes out as
  // 34 12.
  void U16(uint16_t value) {
    for (int i = 0; i < 2; i++) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void U32(uint32_t value) {
    for (int i = 0; i < 4; i++) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Bytes(const void* data, size_t size) {
    const uint8_t* from = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), from, from + size);
  }
  // A text in a field of `capacity` bytes, cut to fit and zero-padded.
  void Text(const char* text, size_t capacity) {
    // Stopping at capacity - 1 leaves room for at least one zero: with a capacity of 8, a
    // ten-letter text is cut to 7 letters and one zero.
    size_t length = strnlen(text, capacity - 1);
    Bytes(text, length);
    bytes_.insert(bytes_.end(), capacity - length, 0);
  }
  // Moves the buffer out, so this is the last call on a WRITER.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads fields in order; any read past the end makes ok() false for good.
class READER {
 public:
  // Checks the header as ordinary reads, so null data, an empty packet, a wrong kind or a wrong
  // mark all leave ok_ false, and the field reads that follow yield zeros.
  READER(const uint8_t* data, size_t size, uint8_t kind, bool marked = true) : data_(data), size_(size) {
    ok_ = data != nullptr;
    if (U8() != kind) ok_ = false;
    if (marked && U32() != NET_WIRE_MARK) ok_ = false;
  }
  bool ok() const { return ok_; }
  // Asks for an exact fit: a packet with bytes left over is refused just like one cut short.
  bool AtEnd() const { return ok_ && position_ == size_; }
  uint8_t U8() {
    uint8_t value = 0;
    Bytes(&value, 1);
    return value;
  }
  uint16_t U16() {
    uint8_t raw[2] = {};
    Bytes(raw, 2);
    return static_cast<uint16_t>(raw[0] | raw[1] << 8);
  }
  uint32_t U32() {
    uint8_t raw[4] = {};
    Bytes(raw, 4);
    // Each byte is widened before its shift, because raw[3] << 24 in plain int could run into the
    // sign bit.
    return static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 | static_cast<uint32_t>(raw[2]) << 16 |
           static_cast<uint32_t>(raw[3]) << 24;
  }
  void Bytes(void* target, size_t count) {
    // position_ never passes size_, so the subtraction cannot wrap, while position_ + count could
    // for a huge count.
    if (!ok_ || count > size_ - position_) {
      ok_ = false;
      // A failed read still gives the target a defined value, so decoders can read straight
      // through and check once at the end.
      std::memset(target, 0, count);
      return;
    }
    std::memcpy(target, data_ + position_, count);
    position_ += count;
  }
  // A fixed-size text field; the copy is always terminated.
  void Text(char* target, size_t capacity) {
    Bytes(target, capacity);
    target[capacity - 1] = '\0';
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = false;
};

// Used by the welcome, the session description and the discovery answer, so a change of layout
// here alters all three.
void WriteInfo(WRITER& out, const PLATFORM_NET_SESSION_INFO& info) {
  out.Bytes(info.instance, sizeof info.instance);
  out.U32(info.flags);
  out.U32(info.maxPlayers);
  out.U32(info.currentPlayers);
  out.Text(info.name, sizeof info.name);
}

void ReadInfo(READER& in, PLATFORM_NET_SESSION_INFO* info) {
  in.Bytes(info->instance, sizeof info->instance);
  info->flags = in.U32();
  info->maxPlayers = in.U32();
  info->currentPlayers = in.U32();
  in.Text(info->name, sizeof info->name);
}

void WritePlayer(WRITER& out, const NET_WIRE_PLAYER_STATE& player) {
  out.U8(player.hasPlayer ? 1 : 0);
  out.U32(player.flags);
  out.Text(player.name, sizeof player.name);
}

void ReadPlayer(READER& in, NET_WIRE_PLAYER_STATE* player) {
  // Folds any nonzero byte to 1, so the flag holds only 0 or 1 whatever the sender wrote.
  player->hasPlayer = in.U8() ? 1 : 0;
  player->flags = in.U32();
  in.Text(player->name, sizeof player->name);
}

void WriteAddress(WRITER& out, const NET_WIRE_ADDRESS& address) {
  out.U32(address.id);
  out.U32(address.host);
  out.U16(address.port);
}

void ReadAddress(READER& in, NET_WIRE_ADDRESS* address) {
  address->id = in.U32();
  address->host = in.U32();
  address->port = in.U16();
}

}  // namespace

std::vector<uint8_t> NetWireJoin(const NET_JOIN_REQUEST& join) {
  WRITER out(NET_WIRE_JOIN);
  out.Bytes(join.instance, sizeof join.instance);
  out.Text(join.password, sizeof join.password);
  return out.Take();
}

std::vector<uint8_t> NetWireWelcome(const NET_WELCOME& welcome) {
  WRITER out(NET_WIRE_WELCOME);
  out.U32(welcome.yourId);
  out.U32(welcome.hostId);
  WriteInfo(out, welcome.info);
  WritePlayer(out, welcome.hostPlayer);
  // NetWireReadWelcome refuses a count above MAX_OTHERS, so the list is cut to that many; 32 also
  // fits the single count byte.
  size_t count = welcome.others.size() < NET_WELCOME::MAX_OTHERS ? welcome.others.size() : NET_WELCOME::MAX_OTHERS;
  out.U8(static_cast<uint8_t>(count));
  for (size_t i = 0; i < count; i++) WriteAddress(out, welcome.others[i]);
  return out.Take();
}

std::vector<uint8_t> NetWireRefuse(PLATFORM_NET_RESULT reason) {
  WRITER out(NET_WIRE_REFUSE);
  out.U32(static_cast<uint32_t>(reason));
  return out.Take();
}

std::vector<uint8_t> NetWireNewMember(const NET_WIRE_ADDRESS& member) {
  WRITER out(NET_WIRE_NEW_MEMBER);
  WriteAddress(out, member);
  return out.Take();
}

std::vector<uint8_t> NetWireHello(NET_WIRE_KIND kind, const NET_HELLO& hello) {
  WRITER out(kind);
  out.Bytes(hello.instance, sizeof hello.instance);
  out.U32(hello.id);
  WritePlayer(out, hello.player);
  return out.Take();
}

std::vector<uint8_t> NetWirePlayer(const NET_WIRE_PLAYER_STATE& player) {
  WRITER out(NET_WIRE_PLAYER);
  WritePlayer(out, player);
  return out.Take();
}

std::vector<uint8_t> NetWireSessionDesc(const PLATFORM_NET_SESSION_INFO& info) {
  WRITER out(NET_WIRE_SESSION_DESC);
  WriteInfo(out, info);
  return out.Take();
}

// Carries no mark: 5 bytes of data become a 6-byte packet, and OnMessage recovers them by skipping
// just the kind byte.
std::vector<uint8_t> NetWireMessage(const void* data, size_t size) {
  WRITER out(NET_WIRE_MESSAGE, false);
  out.Bytes(data, size);
  return out.Take();
}

std::vector<uint8_t> NetWireQuery() {
  WRITER out(NET_WIRE_QUERY);
  return out.Take();
}

std::vector<uint8_t> NetWireAnswer(const PLATFORM_NET_SESSION_INFO& info) {
  WRITER out(NET_WIRE_ANSWER);
  WriteInfo(out, info);
  return out.Take();
}

uint8_t NetWireKindOf(const uint8_t* data, size_t size) { return data && size > 0 ? data[0] : 0; }

bool NetWireReadJoin(const uint8_t* data, size_t size, NET_JOIN_REQUEST* join) {
  READER in(data, size, NET_WIRE_JOIN);
  in.Bytes(join->instance, sizeof join->instance);
  in.Text(join->password, sizeof join->password);
  return in.AtEnd();
}

bool NetWireReadWelcome(const uint8_t* data, size_t size, NET_WELCOME* welcome) {
  READER in(data, size, NET_WIRE_WELCOME);
  welcome->yourId = in.U32();
  welcome->hostId = in.U32();
  ReadInfo(in, &welcome->info);
  ReadPlayer(in, &welcome->hostPlayer);
  uint8_t count = in.U8();
  // Drops whatever the caller's struct already held, so entries do not pile up when it is reused.
  welcome->others.clear();
  // The count must be checked before it drives the loop. A count that is allowed but larger than
  // the addresses present adds zeroed entries, at most 32 in all, and then fails at AtEnd.
  if (!in.ok() || count > NET_WELCOME::MAX_OTHERS) return false;
  for (uint8_t i = 0; i < count; i++) {
    NET_WIRE_ADDRESS address;
    ReadAddress(in, &address);
    welcome->others.push_back(address);
  }
  return in.AtEnd();
}

// Leaves `reason` untouched on false. A refusal can never read as success, even if the packet
// carries the value of PLATFORM_NET_OK.
bool NetWireReadRefuse(const uint8_t* data, size_t size, PLATFORM_NET_RESULT* reason) {
  READER in(data, size, NET_WIRE_REFUSE);
  uint32_t value = in.U32();
  if (!in.AtEnd()) return false;
  // Only the reasons a host gives are believed; anything else is a plain refusal.
  *reason = value == PLATFORM_NET_NO_NEW_PLAYERS ? PLATFORM_NET_NO_NEW_PLAYERS : PLATFORM_NET_ACCESS_DENIED;
  return true;
}

bool NetWireReadNewMember(const uint8_t* data, size_t size, NET_WIRE_ADDRESS* member) {
  READER in(data, size, NET_WIRE_NEW_MEMBER);
  ReadAddress(in, member);
  return in.AtEnd();
}

// Both kinds share one layout, so the packet's own kind byte is handed to the READER once it is
// known to be one of the two. Telling them apart is left to the caller, which has already looked
// at the kind.
bool NetWireReadHello(const uint8_t* data, size_t size, NET_HELLO* hello) {
  uint8_t kind = NetWireKindOf(data, size);
  if (kind != NET_WIRE_HELLO && kind != NET_WIRE_HELLO_ACK) return false;
  READER in(data, size, kind);
  in.Bytes(hello->instance, sizeof hello->instance);
  hello->id = in.U32();
  ReadPlayer(in, &hello->player);
  return in.AtEnd();
}

bool NetWireReadPlayer(const uint8_t* data, size_t size, NET_WIRE_PLAYER_STATE* player) {
  READER in(data, size, NET_WIRE_PLAYER);
  ReadPlayer(in, player);
  return in.AtEnd();
}

bool NetWireReadSessionDesc(const uint8_t* data, size_t size, PLATFORM_NET_SESSION_INFO* info) {
  READER in(data, size, NET_WIRE_SESSION_DESC);
  ReadInfo(in, info);
  return in.AtEnd();
}

// A query is nothing but its header, so only a datagram of exactly 5 bytes passes: the kind and
// the four of the mark.
bool NetWireIsQuery(const uint8_t* data, size_t size) {
  READER in(data, size, NET_WIRE_QUERY);
  return in.AtEnd();
}

bool NetWireReadAnswer(const uint8_t* data, size_t size, PLATFORM_NET_SESSION_INFO* info) {
  READER in(data, size, NET_WIRE_ANSWER);
  ReadInfo(in, info);
  return in.AtEnd();
}
