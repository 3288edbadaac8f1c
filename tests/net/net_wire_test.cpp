// The session service's packets: what is written reads back, and nothing malformed reads.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform_net_wire.h"

namespace {

// Two builders make a filled-in session record and a welcome packet around it, and the tests pass
// them through the NetWire writers and readers. A round trip must give back the checked fields.
// The other tests take bytes that a writer made, then cut, lengthen or overwrite them at known
// offsets to see whether the reader refuses or repairs them. The tests share no state, since each
// builds its own packet.
PLATFORM_NET_SESSION_INFO SampleInfo() {
  PLATFORM_NET_SESSION_INFO info;
  // Multiplying by 7 gives neighbouring bytes different values (0, 7, 14, ...), so an id copied
  // from a shifted offset fails the memcmp below.
  for (int i = 0; i < PLATFORM_NET_ID_SIZE; i++) info.instance[i] = static_cast<uint8_t>(i * 7);
  info.flags = 0x444;
  info.maxPlayers = 6;
  info.currentPlayers = 3;
  std::snprintf(info.name, sizeof info.name, "%s", "Meadow(V4.6 K)");
  return info;
}

NET_WELCOME SampleWelcome() {
  NET_WELCOME welcome;
  welcome.yourId = 103;
  welcome.hostId = 100;
  welcome.info = SampleInfo();
  welcome.hostPlayer.hasPlayer = 1;
  welcome.hostPlayer.flags = 0x100;
  std::snprintf(welcome.hostPlayer.name, sizeof welcome.hostPlayer.name, "%s", "Alda");
  // With two entries, checking the second also proves that the reader steps over the first by the
  // right size.
  welcome.others = {{101, 0x0100007F, 20001}, {102, 0x0100007F, 20002}};
  return welcome;
}

}  // namespace

TEST(NetWire, PacketsReadBackAsWritten) {
  NET_WELCOME welcome = SampleWelcome();
  std::vector<uint8_t> bytes = NetWireWelcome(welcome);
  NET_WELCOME read;
  ASSERT_TRUE(NetWireReadWelcome(bytes.data(), bytes.size(), &read));
  EXPECT_EQ(read.yourId, 103u);
  EXPECT_EQ(read.hostId, 100u);
  EXPECT_STREQ(read.info.name, "Meadow(V4.6 K)");
  EXPECT_EQ(std::memcmp(read.info.instance, welcome.info.instance, PLATFORM_NET_ID_SIZE), 0);
  EXPECT_STREQ(read.hostPlayer.name, "Alda");
  // This has to be an ASSERT, because a shorter list would make others[1] below read out of
  // bounds.
  ASSERT_EQ(read.others.size(), 2u);
  EXPECT_EQ(read.others[1].id, 102u);
  EXPECT_EQ(read.others[1].port, 20002);

  NET_JOIN_REQUEST join;
  std::memcpy(join.instance, welcome.info.instance, PLATFORM_NET_ID_SIZE);
  std::snprintf(join.password, sizeof join.password, "%s", "4.6 K");
  bytes = NetWireJoin(join);
  NET_JOIN_REQUEST joinRead;
  ASSERT_TRUE(NetWireReadJoin(bytes.data(), bytes.size(), &joinRead));
  EXPECT_STREQ(joinRead.password, "4.6 K");

  NET_HELLO hello;
  hello.id = 101;
  hello.player.hasPlayer = 1;
  std::snprintf(hello.player.name, sizeof hello.player.name, "%s", "Bert");
  // One reader accepts both kinds, so a hello and its acknowledgement share one layout.
  for (NET_WIRE_KIND kind : {NET_WIRE_HELLO, NET_WIRE_HELLO_ACK}) {
    bytes = NetWireHello(kind, hello);
    NET_HELLO helloRead;
    ASSERT_TRUE(NetWireReadHello(bytes.data(), bytes.size(), &helloRead));
    EXPECT_EQ(helloRead.id, 101u);
    EXPECT_STREQ(helloRead.player.name, "Bert");
  }

  PLATFORM_NET_RESULT reason;
  bytes = NetWireRefuse(PLATFORM_NET_NO_NEW_PLAYERS);
  ASSERT_TRUE(NetWireReadRefuse(bytes.data(), bytes.size(), &reason));
  EXPECT_EQ(reason, PLATFORM_NET_NO_NEW_PLAYERS);

  bytes = NetWireQuery();
  EXPECT_TRUE(NetWireIsQuery(bytes.data(), bytes.size()));
  PLATFORM_NET_SESSION_INFO info;
  bytes = NetWireAnswer(SampleInfo());
  ASSERT_TRUE(NetWireReadAnswer(bytes.data(), bytes.size(), &info));
  EXPECT_EQ(info.flags, 0x444u);
  EXPECT_EQ(info.currentPlayers, 3u);
}

TEST(NetWire, EveryTruncationAndEveryExtraByteIsRefused) {
  std::vector<uint8_t> bytes = NetWireWelcome(SampleWelcome());
  NET_WELCOME read;
  // The loop stops one short of the full size, the only length that is valid for these bytes.
  for (size_t length = 0; length < bytes.size(); length++)
    EXPECT_FALSE(NetWireReadWelcome(bytes.data(), length, &read)) << length;
  // The packet is still complete here, so the refusal shows that the reader also demands that
  // nothing follows the last field.
  bytes.push_back(0);
  EXPECT_FALSE(NetWireReadWelcome(bytes.data(), bytes.size(), &read));
  EXPECT_FALSE(NetWireReadWelcome(nullptr, 0, &read));
}

TEST(NetWire, AWrongKindOrMarkIsRefused) {
  std::vector<uint8_t> bytes = NetWireAnswer(SampleInfo());
  PLATFORM_NET_SESSION_INFO info;
  std::vector<uint8_t> wrongKind = bytes;
  wrongKind[0] = NET_WIRE_SESSION_DESC;
  EXPECT_FALSE(NetWireReadAnswer(wrongKind.data(), wrongKind.size(), &info));
  std::vector<uint8_t> wrongMark = bytes;
  // The kind takes byte 0 and the mark bytes 1 to 4. Flipping all bits of byte 2 spoils the mark
  // whatever its value was.
  wrongMark[2] ^= 0xFF;
  EXPECT_FALSE(NetWireReadAnswer(wrongMark.data(), wrongMark.size(), &info));
}

TEST(NetWire, TextsReadBackTerminatedAndCountsAreBounded) {
  NET_WELCOME welcome = SampleWelcome();
  std::vector<uint8_t> bytes = NetWireWelcome(welcome);
  // Overwrite the session name field (after kind, mark, two ids, instance, three numbers)
  // with no terminator at all.
  size_t nameAt = 1 + 4 + 4 + 4 + PLATFORM_NET_ID_SIZE + 12;
  std::memset(bytes.data() + nameAt, 'x', PLATFORM_NET_NAME_SIZE);
  NET_WELCOME read;
  ASSERT_TRUE(NetWireReadWelcome(bytes.data(), bytes.size(), &read));
  // The reader accepts the unterminated field but ends the text in its last byte, which costs one
  // character.
  EXPECT_EQ(std::strlen(read.info.name), static_cast<size_t>(PLATFORM_NET_NAME_SIZE - 1));

  welcome.others.assign(NET_WELCOME::MAX_OTHERS + 5, NET_WIRE_ADDRESS{7, 1, 2});
  bytes = NetWireWelcome(welcome);  // the writer keeps to the bound
  ASSERT_TRUE(NetWireReadWelcome(bytes.data(), bytes.size(), &read));
  EXPECT_EQ(read.others.size(), NET_WELCOME::MAX_OTHERS);
  // Each address takes 10 bytes at the end of the packet, and the one-byte count stands just
  // before the first of them.
  size_t countAt = bytes.size() - NET_WELCOME::MAX_OTHERS * 10 - 1;
  bytes[countAt] = NET_WELCOME::MAX_OTHERS + 1;
  EXPECT_FALSE(NetWireReadWelcome(bytes.data(), bytes.size(), &read));
}

TEST(NetWire, RefusalReasonsOtherThanTheHostsAreAPlainRefusal) {
  std::vector<uint8_t> bytes = NetWireRefuse(static_cast<PLATFORM_NET_RESULT>(999));
  PLATFORM_NET_RESULT reason;
  // An unknown reason such as 999 doesn't make the packet malformed: the read succeeds and only
  // the reason is replaced.
  ASSERT_TRUE(NetWireReadRefuse(bytes.data(), bytes.size(), &reason));
  EXPECT_EQ(reason, PLATFORM_NET_ACCESS_DENIED);
}
