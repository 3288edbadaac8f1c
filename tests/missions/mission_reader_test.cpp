// The script language: the keyword table, IF/ENDIF, numbers, the scrambled file, the
// player keywords, SET_MAP's checks and PeekMaxPlayers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "mission_fixture.h"
#include "session/mission_keywords.h"
#include "session/mission_scramble.h"
#include "session/mission_start.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {

TEST(MissionKeywords, TableRowsIdsAndLookUp) {
  const MISSION_KEYWORD_ROW* rows = MissionKeywordTable();
  // Id order, except that the second row holds id 2 and the third id 1; "end" closes it.
  for (int row = 0; row < MISSION_KEYWORD_COUNT; ++row) {
    const uint16_t expected = row == 1 ? 2 : row == 2 ? 1 : static_cast<uint16_t>(row);
    EXPECT_EQ(rows[row].id, expected) << "row " << row;
    EXPECT_EQ(MISSION_READER::KeywordId(rows[row].name), expected) << rows[row].name;
  }
  EXPECT_EQ(rows[MISSION_KEYWORD_COUNT].id, 64);
  EXPECT_STREQ(rows[MISSION_KEYWORD_COUNT].name, "end");
  const struct {
    const char* word;
    uint16_t id;
  } cases[] = {{"SET_HUMAN_PLAYER", 0}, {"SET_CURR_PLAYER", 2}, {"SET_MAX_PLAYER", 1}, {"SET_MAP", 22},
               {"ADD_WARE_TO_SECOND", 26}, {"TROUP_PARAM", 38}, {"DISTRIBUTE_MULTIPLAYER_POSITIONS", 57},
               {"VALID_PLAYER", 61}, {"IF", 62}, {"ENDIF", 63}, {"end", 64}, {"set_map", 64}, {"SET_MAPS", 64},
               {"", 64}};
  for (const auto& c : cases) EXPECT_EQ(MISSION_READER::KeywordId(c.word), c.id) << c.word;
}

TEST(MissionScramble, RoundTripThroughAFile) {
  TempWorkDir dir;
  const std::string script = "!SET_MAX_PLAYER 3\n!ENABLE_PLAYER 1\n";
  std::vector<uint8_t> bytes(script.begin(), script.end());
  ScrambleMission(bytes.data(), bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], static_cast<uint8_t>(script[i]) ^ MISSION_SCRAMBLE_KEY);
  std::ofstream("m.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("m.dat"));
  std::string text;
  ASSERT_TRUE(ReadMissionText(file, text));
  EXPECT_EQ(text, script);
  ScrambleMission(bytes.data(), bytes.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), script);
  // Peeking reads the scrambled file the same way.
  SYS_FILE again;
  ASSERT_TRUE(again.OpenExisting("m.dat"));
  EXPECT_EQ(MISSION_READER::PeekMaxPlayers(again), 3);
}

TEST(MissionPeek, MaxPlayersOrMinusOne) {
  const struct {
    const char* text;
    int32_t players;
  } cases[] = {{"!SET_MAX_PLAYER 4 !SET_MAX_PLAYER 2", 4}, {"!ENABLE_PLAYER 1 x !SET_MAX_PLAYER\n 6", 6},
               {"!ENABLE_PLAYER 1", -1}, {"SET_MAX_PLAYER 3", -1}, {"!SET_MAX_PLAYER", -1}, {"!", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(MISSION_READER::PeekMaxPlayersText(c.text, static_cast<int32_t>(std::strlen(c.text))), c.players)
        << c.text;
  EXPECT_EQ(MISSION_READER::PeekMaxPlayersText("", 0), -1);
  // The sample network maps, as the lobby asks them.
  for (const auto& [map, players] : {std::pair{1, 2}, std::pair{2, 6}}) {
    SYS_FILE file;
    ASSERT_TRUE(file.OpenExisting(NetworkMissionFileName(map).c_str()));
    MISSION_READER reader;
    EXPECT_EQ(reader.Load(file, true), 1);
    EXPECT_EQ(MISSION_READER::PeekMaxPlayers(file), players);
  }
  TempWorkDir dir;
  std::ofstream("empty.dat");
  SYS_FILE empty;
  ASSERT_TRUE(empty.OpenExisting("empty.dat"));
  EXPECT_EQ(MISSION_READER::PeekMaxPlayers(empty), -1);
}

using MissionIf = MissionWorld;

TEST_F(MissionIf, BlocksByCondition) {
  MISSION_LOBBY medium;
  medium.wareOption = 1;
  const struct {
    const char* script;
    const MISSION_LOBBY* lobby;
    unsigned active;
  } cases[] = {
      // VALID_PLAYER: the current player below the player count.
      {"!IF VALID_PLAYER !ENABLE_PLAYER 1 !ENDIF !ENABLE_PLAYER 2", nullptr, 0b100},
      {"!SET_MAX_PLAYER 2 !IF VALID_PLAYER !ENABLE_PLAYER 1 !ENDIF", nullptr, 0b10},
      // A SET_CURR_PLAYER that names no player skips everything to the matching ENDIF,
      // nested blocks included.
      {"!SET_MAX_PLAYER 8 !SET_CURR_PLAYER 9 !IF VALID_PLAYER !ENABLE_PLAYER 1 !IF MEDIUM_WARES !ENABLE_PLAYER 2 "
       "!ENDIF !ENABLE_PLAYER 3 !ENDIF !ENABLE_PLAYER 4",
       &medium, 0b10000},
      // The ware options of the lobby.
      {"!IF MEDIUM_WARES !ENABLE_PLAYER 1 !ENDIF !IF MANY_WARES !ENABLE_PLAYER 2 !ENDIF", &medium, 0b10},
      {"!IF MEDIUM_WARES !ENABLE_PLAYER 1 !ENDIF !ENABLE_PLAYER 3", nullptr, 0b1000},
      // Any other keyword as the condition is performed and counts as true.
      {"!IF ENABLE_PLAYER 2 !ENABLE_PLAYER 5 !ENDIF", nullptr, 0b100100},
      // An unknown condition word is true as well.
      {"!IF SUNSHINE !ENABLE_PLAYER 6 !ENDIF", nullptr, 0b1000000},
      // Nested false block inside a true one.
      {"!IF MEDIUM_WARES !IF MANY_WARES !ENABLE_PLAYER 1 !ENDIF !ENABLE_PLAYER 2 !ENDIF !ENABLE_PLAYER 3", &medium,
       0b1100},
      // An ENDIF without its IF, and a condition outside an IF, are ignored.
      {"!ENDIF !ENDIF !IF MANY_WARES !ENABLE_PLAYER 1 !ENDIF !ENABLE_PLAYER 2", nullptr, 0b100},
      {"!MANY_WARES !ENABLE_PLAYER 1 !VALID_PLAYER !ENABLE_PLAYER 2 !IF MANY_WARES !ENABLE_PLAYER 3 !ENDIF", nullptr,
       0b110},
      // A final "!" with nothing after it ends the script.
      {"!ENABLE_PLAYER 7 !", nullptr, 0b10000000},
      {"!ENABLE_PLAYER 7 ! \n\t ", nullptr, 0b10000000},
  };
  for (const auto& c : cases) {
    for (GAME_PLAYER& player : g_session.players) player.active = 0;
    g_session.SetPlayerCount(0);
    EXPECT_EQ(Run(c.script, c.lobby), 1) << c.script;
    EXPECT_EQ(ActivePlayers(), c.active) << c.script;
  }
}

using MissionNumbers = MissionWorld;

TEST_F(MissionNumbers, MissingNumbersComeFromTheNextLineOrAreZero) {
  // SET_MAP_COLOR reads the 4 of the next line, which is then skipped.
  EXPECT_EQ(Run("!SET_MAP_COLOR\n!ENABLE_PLAYER 4\n!ENABLE_PLAYER 5"), 1);
  EXPECT_EQ(Val(g_session.playerMapColour[0]), 4);
  EXPECT_EQ(ActivePlayers(), 0b100000u);
  // Any text separates numbers; a "-" right before the digits is the sign.
  EXPECT_EQ(Run("!SET_ALLIANCE player=3 value=-2"), 1);
  EXPECT_EQ(Val(g_session.players[0].alliance[3]), -2);
  // At the end of the text a missing number is 0, never the value read before.
  EXPECT_EQ(Run("!SET_MAP_COLOR 9 !SET_MAP_COLOR"), 1);
  EXPECT_EQ(Val(g_session.playerMapColour[0]), 0);
  EXPECT_EQ(Run("!SET_NEW_REMAP 1 2 3 4 5 6 7 8 !SET_NEW_REMAP 300 4"), 1);
  const uint8_t ramp[8] = {44, 4, 0, 0, 0, 0, 0, 0};  // low bytes
  EXPECT_EQ(std::memcmp(g_session.playerRemap[0], ramp, 8), 0);
}

using MissionPlayers = MissionWorld;

TEST_F(MissionPlayers, MultiplayerFlagAndCurrentPlayer) {
  EXPECT_EQ(Run("!SET_HUMAN_PLAYER 3 !SET_MAX_PLAYER 4 !SET_CURR_PLAYER 2 !SET_MAP_COLOR 17 !SET_TACTIC"), 1);
  EXPECT_EQ(Val(g_session.ownPlayer), 3);
  EXPECT_EQ(Val(g_session.playerCount), 4);
  EXPECT_EQ(reader.CurrentPlayer(), 2);
  EXPECT_EQ(Val(g_session.playerMapColour[2]), 17);
  EXPECT_EQ(Val(g_session.tactic), 1);
  // After SET_MULTIPLAYER the human player and enabled players stay as they are, and
  // SET_CURR_PLAYER looks for the lobby position (none outside a network game).
  EXPECT_EQ(Run("!SET_MULTIPLAYER !SET_HUMAN_PLAYER 1 !ENABLE_PLAYER 1 !SET_CURR_PLAYER 0 !SET_MAP_COLOR 9"), 1);
  EXPECT_EQ(Val(g_session.ownPlayer), 3);
  EXPECT_EQ(ActivePlayers(), 0u);
  EXPECT_EQ(reader.CurrentPlayer(), 0xFFFF);
  EXPECT_EQ(Val(g_session.playerMapColour[0]), 255);
  // Player indices of 8 and more change nothing.
  EXPECT_EQ(Run("!SET_HUMAN_PLAYER 8 !ENABLE_PLAYER 8 !SET_MAX_PLAYER 9 !SET_ALLIANCE 8 1"), 1);
  EXPECT_EQ(Val(g_session.ownPlayer), 3);
  EXPECT_EQ(Val(g_session.playerCount), 4);
}

TEST_F(MissionPlayers, NetworkPositionsFromTheLobby) {
  MISSION_LOBBY lobby;
  lobby.taken[0] = lobby.taken[2] = true;
  lobby.startPosition[0] = 1;
  lobby.startPosition[2] = 0;
  lobby.own[2] = true;
  lobby.positionOption = 1;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  const char* script =
      "!SET_MULTIPLAYER !SET_MAX_PLAYER 2 !DISTRIBUTE_MULTIPLAYER_POSITIONS "
      "!SET_CURR_PLAYER 0 !IF VALID_PLAYER !SET_MAP_COLOR 10 !ENDIF "
      "!SET_CURR_PLAYER 1 !IF VALID_PLAYER !SET_MAP_COLOR 11 !ENDIF";
  EXPECT_EQ(Run(script, &lobby), 1);
  g_session.mode = GAME_SESSION::MODE_SINGLE;
  EXPECT_EQ(ActivePlayers(), 0b101u);
  EXPECT_EQ(Val(g_session.ownPlayer), 2);
  // Position 0 is slot 2, which is not below the count of 2; position 1 is slot 0.
  EXPECT_EQ(Val(g_session.playerMapColour[2]), 255);
  EXPECT_EQ(Val(g_session.playerMapColour[0]), 11);
}

using MissionMap = MissionWorld;

TEST_F(MissionMap, MapsOnlyFromTheDataDirectory) {
  const char* refused[] = {"!SET_MAP ..\\secret.map", "!SET_MAP data\\..\\..\\x.map", "!SET_MAP c:\\x.map",
                           "!SET_MAP maps\\small.map", "!SET_MAP data",
                           "!SET_MAP data\\maps\\missing.map", "!SET_MAP"};
  for (const char* script : refused) {
    EXPECT_EQ(Run(std::string(script) + " !ENABLE_PLAYER 1"), 0) << script;
    EXPECT_FALSE(reader.Error().empty()) << script;
    EXPECT_EQ(g_map->Width(), 64) << script;  // the world stays
    EXPECT_EQ(ActivePlayers(), 0u) << script;  // and the script stopped
  }
  EXPECT_EQ(Run("!SET_MAP DATA\\Maps\\small.map !ENABLE_PLAYER 1"), 1) << reader.Error();
  EXPECT_TRUE(reader.Error().empty());
  EXPECT_EQ(ActivePlayers(), 0b10u);
}

TEST(MissionStart, MissingScriptFailsWithAMessage) {
  std::string error;
  EXPECT_FALSE(RunMissionScript(MissionFileName(98), error));  // the sample data has no mission 98
  EXPECT_NE(error.find("mission98.dat"), std::string::npos) << error;
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  TempWorkDir dir;
  std::filesystem::create_directories("data/mission");
  std::ofstream("data/mission/mission1.dat");
  EXPECT_FALSE(RunMissionScript(MissionFileName(1), error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists("data/mission/mission1.dat"));  // reading deletes nothing
}

}  // namespace
