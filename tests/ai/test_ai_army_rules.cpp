// The army's fixed rules: compass sectors, threat scores and ranking, the script setters'
// index checks, the turn rotation with its one-time weapon demand, and the saved record's
// owner slot.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "ai/ai_army.h"
#include "ai/ai_player.h"
#include "support/economy_fixture.h"  // Copy
#include "support/temp_dir.h"
#include "sys/sys_file.h"

namespace {

AI_THREAT Threat(int16_t group, uint16_t members, uint8_t reports, uint16_t assigned) {
  AI_THREAT threat{};
  threat.group = group;
  threat.members = members;
  threat.reports = reports;
  threat.assigned = assigned;
  return threat;
}

}  // namespace

TEST(AiArmyRules, CompassSectorOfEachDirectionAndItsBorders) {
  struct CASE {
    int32_t dx, dy;
    uint8_t sector;
  };
  const CASE cases[] = {
      {0, -5, 0},  {5, -5, 1},  {5, 0, 2},   {5, 5, 3},  {0, 5, 4},   {-5, 5, 5}, {-5, 0, 6},  {-5, -5, 7},
      {0, 0, 2},    // same tile: dy = 0 and dx >= 0 counts as east
      {1, -3, 0},   // angle 19: still north
      {1, -2, 1},   // angle 27: 27 + 22 passes into north-east
      {-1, -3, 0},  // angle 342: 342 + 22 wraps round to north
      {-2, -1, 7},  // angle 297
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(AI_ARMY::CompassSector(c.dx, c.dy), c.sector);
  }
}

TEST(AiArmyRules, EffectivenessTableAndUnknownKinds) {
  EXPECT_EQ(AI_ARMY::Effectiveness(0, 3), 5);
  EXPECT_EQ(AI_ARMY::Effectiveness(1, 0), 1);
  EXPECT_EQ(AI_ARMY::Effectiveness(3, 0), 50);
  EXPECT_EQ(AI_ARMY::Effectiveness(2, 3), 2);
  EXPECT_EQ(AI_ARMY::Effectiveness(4, 0), 1);  // a kind from a bad record never divides by 0
  EXPECT_EQ(AI_ARMY::Effectiveness(0, 255), 1);
}

TEST(AiArmyRules, ThreatScoreIsTwentyPerReportLessTheAssignedMen) {
  EXPECT_EQ(AI_ARMY::ThreatScore(Threat(1, 4, 3, 0)), 60);
  EXPECT_EQ(AI_ARMY::ThreatScore(Threat(1, 4, 3, 15)), 45);
  EXPECT_EQ(AI_ARMY::ThreatScore(Threat(1, 4, 1, 50)), 0);  // not below 0
  EXPECT_EQ(AI_ARMY::ThreatScore(Threat(1, 4, 255, 0)), 5100);
  EXPECT_EQ(AI_ARMY::ThreatLimit(Threat(1, 4, 0, 0), 250), 10u);
  EXPECT_EQ(AI_ARMY::ThreatLimit(Threat(1, 3, 0, 0), 100), 3u);
}

TEST(AiArmyRules, RankingKeepsTheFiveMostUrgentEarlierFirstOnTies) {
  AI_THREAT threats[AI_THREATS];
  for (AI_THREAT& threat : threats) threat = Threat(-1, 0, 0, 0);
  threats[0] = Threat(10, 4, 1, 0);   // 20
  threats[1] = Threat(11, 4, 3, 0);   // 60
  threats[2] = Threat(12, 4, 9, 10);  // answered in full: 10 men for 4 x 250 %
  threats[3] = Threat(13, 4, 2, 0);   // 40
  threats[4] = Threat(14, 4, 1, 0);   // 20, after threat 0
  threats[6] = Threat(16, 4, 4, 0);   // 80
  threats[7] = Threat(17, 4, 0, 0);   // 0: ranked, but last
  threats[8] = Threat(18, 0, 5, 0);   // a group of none needs nobody
  threats[9] = Threat(19, 4, 2, 0);   // 40, after threat 3
  uint8_t ranked[AI_RANKED_THREATS];
  const int count = AI_ARMY::RankThreats(threats, 250, ranked);
  ASSERT_EQ(count, AI_RANKED_THREATS);
  const std::array<uint8_t, 5> expected = {6, 1, 3, 9, 0};
  for (int k = 0; k < count; ++k) EXPECT_EQ(ranked[k], expected[k]) << k;

  // With a lower attack factor the first threat's limit is reached by fewer men.
  threats[6].assigned = 4;
  EXPECT_EQ(AI_ARMY::RankThreats(threats, 100, ranked), AI_RANKED_THREATS);
  EXPECT_EQ(ranked[0], 1);
}

TEST(AiArmyRules, ScriptIndicesAreCheckedBySetters) {
  AI_ARMY army(2);
  AI_ATTACK staged{};
  staged.type = 7;
  EXPECT_TRUE(army.SetAttack(9, staged));
  EXPECT_EQ(Copy(army.Record().attacks[9].type), 7);
  EXPECT_FALSE(army.SetAttack(10, staged));
  EXPECT_FALSE(army.SetAttack(0xFFFFFFFFu, staged));  // a negative script number
  EXPECT_TRUE(army.SetMainPosition(14, 3, 4));
  EXPECT_FALSE(army.SetMainPosition(15, 3, 4));
  EXPECT_TRUE(army.SetSubPosition(14, 9, 5, 6));
  EXPECT_EQ(Copy(army.Record().subPositions[14][9].x), 5);
  EXPECT_FALSE(army.SetSubPosition(15, 0, 5, 6));
  EXPECT_FALSE(army.SetSubPosition(0, 10, 5, 6));
  EXPECT_TRUE(AI_ARMY::SetRequiredGroups(staged, 3, 2));
  EXPECT_EQ(Copy(staged.groups[3]), 2);
  EXPECT_FALSE(AI_ARMY::SetRequiredGroups(staged, 4, 2));
  EXPECT_FALSE(AI_ARMY::SetRequiredGroups(staged, 0xFFFFFFFFu, 2));
  // The record after the refused calls: only the accepted ones changed it.
  for (int k = 0; k < AI_ATTACKS - 1; ++k) EXPECT_EQ(Copy(army.Record().attacks[k].type), AI_ATTACK_FREE);
}

TEST(AiArmyRules, DefencePositionsAreCappedAndTheirRadiusRaised) {
  AI_ARMY army(1);
  for (int k = 0; k < 25; ++k) army.AddDefencePosition(static_cast<uint8_t>(k), 7, 3, 2, k == 0 ? 5 : 40, 0);
  EXPECT_EQ(Copy(army.Record().defenceCount), AI_DEFENCE_POSITIONS);
  EXPECT_EQ(Copy(army.Record().scriptDefence), 1);
  EXPECT_EQ(Copy(army.Record().defence[0].radius), AI_MIN_DEFENCE_RADIUS);
  EXPECT_EQ(Copy(army.Record().defence[1].radius), 40);
  EXPECT_EQ(Copy(army.Record().defence[19].x), 19);
}

// The demand for the soldiers' kits is added in the first round of turns only: per
// soldier one of each weapon of its kit, the ware 26 never.
TEST(AiArmyRules, InitialWeaponDemandComesOnceEvenAfterTheCounterWraps) {
  AI_ARMY army(1);
  for (int k = 0; k < AI_TURNS; ++k) army.Tick();
  const std::array<uint16_t, AI_WEAPON_WARES> expected = {120, 120, 190, 190, 120, 120, 40, 40, 30, 30, 0};
  for (int w = 0; w < AI_WEAPON_WARES; ++w) EXPECT_EQ(Copy(army.Record().wanted[w]), expected[w]) << "ware " << 16 + w;

  for (int k = 0; k < AI_TURNS; ++k) army.Tick();
  EXPECT_EQ(Copy(army.Record().wanted[2]), 190);

  army.Record().tickCounter = 0xFFFF;  // the last turn before the 16-bit counter wraps
  for (int k = 0; k < AI_TURNS; ++k) army.Tick();
  EXPECT_EQ(Copy(army.Record().tickCounter), 15);  // round to the first turn of the second round
  for (int w = 0; w < AI_WEAPON_WARES; ++w) EXPECT_EQ(Copy(army.Record().wanted[w]), expected[w]) << "ware " << 16 + w;
}

TEST(AiArmyRules, KitDemandStopsShortOfOverflow) {
  AI_ARMY army(1);
  army.Record().wanted[20 - 16] = 0xFFF0;
  army.AddKitDemand(15, 0x20);  // kit 20, 18, 16
  EXPECT_EQ(Copy(army.Record().wanted[20 - 16]), 0xFFF0);
  EXPECT_EQ(Copy(army.Record().wanted[18 - 16]), 0x20);
  army.AddKitDemand(13, 5);  // a recruit has no kit
  army.AddKitDemand(21, 1);  // 20, 18, 16 and the unmade 26
  EXPECT_EQ(Copy(army.Record().wanted[26 - 16]), 0);
  EXPECT_EQ(Copy(army.Record().wanted[16 - 16]), 0x21);
}

// The owner is a pointer beside the record: the saved slot is 0, and loading neither
// reads a pointer from the file nor loses the object's owner.
TEST(AiArmyRules, OwnerSlotIsWrittenAsZeroAndTheOwnerSurvivesLoading) {
  TempWorkDir dir;
  AI_PLAYER computer(3);
  ASSERT_EQ(computer.army.Owner(), &computer);
  computer.army.Record().owner = 0xDEADBEEF;
  computer.army.Record().threats[2].group = 44;
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open("army.bin"));
    ASSERT_TRUE(computer.army.Save(file));
    file.Close();
  }
  EXPECT_EQ(std::filesystem::file_size("army.bin"), sizeof(AI_ARMY_RECORD));

  AI_PLAYER other(3);
  other.army.Record().owner = 0x1234;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("army.bin"));
  ASSERT_TRUE(other.army.Load(file));
  EXPECT_EQ(Copy(other.army.Record().owner), 0u);
  EXPECT_EQ(Copy(other.army.Record().threats[2].group), 44);
  EXPECT_EQ(other.army.Owner(), &other);
  file.Close();

  // A short file is refused and the record kept.
  std::filesystem::resize_file("army.bin", 100);
  SYS_FILE shortFile;
  ASSERT_TRUE(shortFile.OpenExisting("army.bin"));
  other.army.Record().threats[2].group = 5;
  EXPECT_FALSE(other.army.Load(shortFile));
  EXPECT_EQ(Copy(other.army.Record().threats[2].group), 5);
}
