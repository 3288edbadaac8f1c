// The error table, the service provider list and the system notices.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "net/net_errors.h"
#include "net/net_message.h"
#include "net/net_settings.h"
#include "net/sys_net_dplay.h"
#include "net/sys_net_providers.h"

TEST(NetErrorTable, HoldsFiftyCodesInOrderAndEndsAtTheAtSign) {
  // Sized by the constant: a surplus code here does not compile, and a missing one becomes 0 and
  // fails the comparison.
  const uint32_t order[NET_ERROR_TABLE_ROWS] = {
      0x8877000A, 0x88770014, 0x88770005, 0x887703FC, 0x887707D0, 0x887703E8, 0x8877010E, 0x8877001E, 0x88770028,
      0x88770032, 0x8877003C, 0x887703F2, 0x88770046, 0x8877080C, 0x887707F8, 0x887707DA, 0x88770050, 0x8877015E,
      0x887707E4, 0x8877005A, 0x80004005, 0x88770078, 0x8877009B, 0x88770406, 0x88770082, 0x80070057, 0x88770154,
      0x88770096, 0x88770820, 0x887700A0, 0x887700AA, 0x80004002, 0x887700BE, 0x887700C8, 0x8877014A, 0x887700D2,
      0x887700DC, 0x8877042E, 0x88770816, 0x8007000E, 0x8877012C, 0x887700E6, 0x88770136, 0x887707EE, 0x887700F0,
      0x887700FA, 0x88770140, 0x8877041A, 0x80004001, 0x88770118};
  for (int i = 0; i < NET_ERROR_TABLE_ROWS; i++) {
    EXPECT_EQ(static_cast<uint32_t>(g_netErrorTable[i].result), order[i]) << "row " << i;
    // A text beginning with '@' marks the end of the table, so no real row may start with it.
    EXPECT_NE(g_netErrorTable[i].text[0], '@');
    EXPECT_GT(std::strlen(g_netErrorTable[i].text), 10u);
  }
  // The marker sits one past the counted rows, so the array holds NET_ERROR_TABLE_ROWS + 1
  // entries.
  EXPECT_EQ(g_netErrorTable[NET_ERROR_TABLE_ROWS].text[0], '@');
}

TEST(NetErrorTable, TellingRowsAndUnknownCodes) {
  struct ROW {
    uint32_t code;
    const char* text;
  };
  // The last two rows have no entry of their own and must both fall back to the general text.
  const ROW rows[] = {
      {0x8877000A, "The session is full or an incorrect password was supplied."},
      {0x88770154, "An invalid password was supplied when attempting to join a session that requires a password."},
      {0x8877014A, "The session is not accepting any new players."},
      {0x887700DC, "There are no existing sessions for this game."},
      {0x88770136, "The connection to the session has been lost."},
      {0x8007000E, "There is insufficient memory to perform the requested operation."},
      {0x12345678, "DPlay-Error: Unknown Error."},
      {0, "DPlay-Error: Unknown Error."},  // the terminator's code is never matched
  };
  for (const ROW& row : rows) EXPECT_STREQ(NetErrorText(static_cast<HRESULT>(row.code)), row.text) << std::hex << row.code;
}

TEST(NetErrorTable, TheObjectKeepsTheTextOfItsLastFailure) {
  SYS_NET_DPLAY net;
  net.SetError("first");
  EXPECT_STREQ(net.ErrorText(), "first");
  // An empty text clears the error, and ErrorText then gives null instead of "". Callers can
  // therefore test the pointer alone.
  net.SetError("");
  EXPECT_EQ(net.ErrorText(), nullptr);
  // A call made before Create fails cleanly and records a result code; the text kept in the object
  // is the table's text for that code.
  EXPECT_EQ(net.Join(nullptr, "x"), 0);  // no service yet
  EXPECT_STREQ(net.ErrorText(), NetErrorText(net.LastResult()));
}

TEST(NetProviders, ListsTheUdpServiceFirst) {
  SYS_NET_PROVIDERS providers;
  providers.Enumerate();
  ASSERT_EQ(providers.Count(), 1);
  EXPECT_STREQ(providers.NameAt(0), "TCP/IP");
  EXPECT_TRUE(GuidEqual(*providers.GuidAt(0), g_netProviderTcpIp));
  EXPECT_EQ(providers.NameAt(1), nullptr);
  // If the list were not reset, the same provider would now be counted twice.
  providers.Enumerate();  // a second enumeration starts over
  EXPECT_EQ(providers.Count(), 1);
}

TEST(NetProviders, KeepsFiveAndMasksNamesToSevenBits) {
  SYS_NET_PROVIDERS providers;
  GUID guids[7] = {};
  // The fifth name has two bytes with the top bit set. Masked with 0x7F, 0xC1 becomes 0x41 ('A')
  // and 0xE2 becomes 0x62 ('b'), while 'z' stays, which gives "Abz".
  const char* names[7] = {"A", "B", "C", "D", "\xC1\xE2z", "F", "G"};
  for (int i = 0; i < 7; i++) {
    guids[i].data1 = static_cast<uint32_t>(i);
    // Also returns 1 for the sixth and seventh entry, which are not stored.
    EXPECT_EQ(providers.Add(&guids[i], names[i]), 1);  // always goes on
  }
  ASSERT_EQ(providers.Count(), 5);
  EXPECT_STREQ(providers.NameAt(4), "Abz");
  // Compares addresses, not contents: the list keeps the caller's pointer, so the GUID must
  // outlive the list's use of it.
  EXPECT_EQ(providers.GuidAt(4), &guids[4]);
  EXPECT_EQ(providers.NameAt(5), nullptr);
  providers.Free();
  EXPECT_EQ(providers.Count(), 0);
}

TEST(NetSystemNotice, EveryKnownTypeGetsItsNameAndOnlyPlayerNoticesCarryIds) {
  struct ROW {
    int32_t type;
    const char* name;
    bool ids;
  };
  const ROW rows[] = {
      {3, "DPSYS-CREATEPLAYERORGROUP", false},   {5, "DPSYS-DESTROYPLAYERORGROUP", true},
      {7, "DPSYS-ADDPLAYERTOGROUP", true},       {33, "DPSYS-DELETEPLAYERFROMGROUP", true},
      {49, "DPSYS-SESSIONLOST", false},          {257, "DPSYS-HOST", false},
      {258, "DPSYS-SETPLAYERORGROUPDATA", false}, {259, "DPSYS-SETPLAYERORGROUPNAME", false},
      {260, "DPSYS-SETSESSIONDESC", false},      {261, "DPSYS-ADDGROUPTOGROUP", true},
      {262, "DPSYS-DELETEGROUPFROMGROUP", true}, {263, "DPSYS-SECUREMESSAGE", false},
      {264, "DPSYS-STARTSESSION", false},        {265, "DPSYS-CHAT", false},
  };
  for (const ROW& row : rows) {
    uint8_t block[56];
    // Filled with a non-zero pattern so that a byte the builder forgets to write shows up in the
    // checks below.
    std::memset(block, 0xAB, sizeof block);
    SYS_NET_DPLAY::BuildSystemNotice(block, row.type, 1234, 77);
    const NET_SYSTEM_NOTICE* notice = reinterpret_cast<const NET_SYSTEM_NOTICE*>(block);
    EXPECT_EQ(+notice->type, -1);
    EXPECT_EQ(+notice->systemType, row.type);
    EXPECT_STREQ(notice->name, row.name);
    // Begins at the terminator and runs to the end of the field, so no old bytes may remain behind
    // the name.
    for (size_t i = std::strlen(row.name); i < sizeof notice->name; i++) EXPECT_EQ(+notice->name[i], 0) << row.name;
    // The same ids are passed for every type, but only 5, 7, 33, 261 and 262 keep them. Type 3,
    // for instance, must yield 0 in both fields.
    EXPECT_EQ(+notice->firstId, row.ids ? 1234 : 0) << row.name;
    EXPECT_EQ(+notice->secondId, row.ids ? 77 : 0) << row.name;
  }
}

TEST(NetSystemNotice, AnUnknownTypeIsTheInvalidNotice) {
  uint8_t block[56];
  SYS_NET_DPLAY::BuildSystemNotice(block, 4711, 1, 2);
  const NET_SYSTEM_NOTICE* notice = reinterpret_cast<const NET_SYSTEM_NOTICE*>(block);
  EXPECT_EQ(+notice->type, -1);
  // The unknown number is not passed on: 4711 turns into -1. The block still counts as a notice,
  // since that depends on its type field.
  EXPECT_EQ(+notice->systemType, -1);
  EXPECT_STREQ(notice->name, "INVALID_SYSTEM_MSG");
  EXPECT_TRUE(NetMessageIsNotice(block));
}

TEST(NetSettings, TheEnvironmentCanKeepAWholeGameOnLoopback) {
  // In a child, so the variable stays out of this process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("OSTRA_NET_LOOPBACK", "34000", 1);
    NetSettingsApplyEnvironment();
    // A failed check in the child would not reach the parent's report, so the result is gathered
    // in one flag and returned as the exit status.
    bool ok = g_netSettings.loopbackOnly && !g_netSettings.lanBroadcast && g_netSettings.port == 34000 &&
              std::strcmp(g_netSettings.password, "4.6 K") == 0;
    // Leaves at once, without running the exit handlers and the remaining tests a second time in
    // the child.
    _exit(ok ? 0 : 1);
  }
  // Should waitpid fail, -1 does not read as a normal exit, so the check below fails instead of
  // passing by accident.
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Without the variable the defaults stand: the LAN is asked, on every interface.
  NET_SETTINGS defaults;
  // Looks at a freshly built object, so the values come from the type itself and not from the
  // global settings.
  EXPECT_TRUE(defaults.lanBroadcast);
  EXPECT_FALSE(defaults.loopbackOnly);
  EXPECT_STREQ(defaults.password, "4.6 K");
}
