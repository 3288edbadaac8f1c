// Writes the campaign's further mission scripts, scrambled as the game stores them:
//   data\mission\mission0.dat       the tutorial of the main menu's first button: the hint
//                                   chain through the first buildings on small.map
//   data\mission\mission4.dat - mission20.dat
//                                   the campaign after its first three missions, each as its
//                                   briefing (the menu's texts 183-199) tells it: towns to
//                                   grow into a production chain, camps to beat, towns to
//                                   hold for a time, and computer players' towns to take
//   data\mission\mission99.dat      a short mission, won by holding the town for 30 seconds
// Every mission is lost when the own town falls; the battles also when the own army is
// beaten.
#include <cstdio>
#include <string>
#include <vector>

#include "generator.h"
#include "mission_writer.h"

namespace {

// Game texts of the goals.
constexpr int kTextFarms = 505, kTextMill = 506, kTextBakery = 507;
constexpr int kTextTownFallen = 523, kTextArmyBeaten = 524, kTextHeldOut = 525;
constexpr int kTextOwnTownFallen = 526, kTextOwnArmyBeaten = 527;

struct PLACE {
  int x, y;
};

struct HOUSE_GOAL {
  int houseType, count, text;
};

struct GROUP {
  int unitType, columns, count;
};

std::string Format(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The own town: explored land, a store with wares and people, its view, and a group.
std::string OwnTown(PLACE store, int explore, bool richWares, const GROUP* group) {
  std::string s = "!SET_CURR_PLAYER 0\n";
  s += Format("!CLEAR_UP %d %d %d\n!SET_STOCK %d %d\n!CENTER_SCREEN %d %d\n", store.x, store.y, explore, store.x,
              store.y, store.x, store.y + 4);
  s += "!RELEASE_ALL_HOUSES\n";
  s += richWares ? "!ADD_WARE 0 30 !ADD_WARE 1 40 !ADD_WARE 2 40 !ADD_WARE 8 60 !ADD_WARE 9 30 !ADD_WARE 10 80 "
                   "!ADD_WARE 13 80\n"
                 : "!ADD_WARE 0 10 !ADD_WARE 1 15 !ADD_WARE 2 15 !ADD_WARE 10 30 !ADD_WARE 13 30\n";
  for (int i = 0; i < 8; ++i) s += "!SET_UNIT_BY_STOCK 0 ";
  s += "\n!SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 13\n";
  if (group)
    s += Format("!SET_GROUP %d %d %d 0 %d %d\n!SET_GROUP_FOOD\n", group->unitType, store.x, store.y + 5,
                group->columns, group->count);
  return s;
}

// A computer player: a camp of soldiers that does not build, or a town that grows.
std::string ComputerPlayer(int player, PLACE store, bool builds, const GROUP& group, PLACE target, int attackTick) {
  std::string s = Format("!SET_CURR_PLAYER %d\n!SET_AI_PLAYER\n!SET_AI_START_POSITION %d %d\n!SET_STOCK %d %d\n",
                         player, store.x, store.y, store.x, store.y);
  if (builds) {
    s += "!RELEASE_ALL_HOUSES\n!ADD_WARE 0 30 !ADD_WARE 1 40 !ADD_WARE 2 40 !ADD_WARE 10 60 !ADD_WARE 13 60\n";
    for (int i = 0; i < 10; ++i) s += "!SET_UNIT_BY_STOCK 0 ";
    s += "\n!SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 13\n";
  } else {
    s += "!SET_AI_NO_BUILD\n";
  }
  s += "!SET_AI_CHARACTER TOWN_DEFENSE 100\n!SET_AI_CHARACTER TROUP_PARAM 0 6 3\n";
  s += Format("!SET_AI_DEFENSE %d %d 0 0 12 0\n", store.x, store.y + 6);
  if (attackTick > 0)
    s += Format("!SET_AI_ATTACK TYPE 1 !SET_AI_ATTACK COUNTER %d !SET_AI_ATTACK TARGET 3\n"
                "!SET_AI_ATTACK POSITION %d %d !SET_AI_ATTACK TROUP_AMOUNT 0 1 !SET_AI_ATTACK TOTAL_AMOUNT 6\n"
                "!COPY_AI_ATTACK 0\n",
                attackTick, target.x, target.y);
  s += Format("!SET_GROUP %d %d %d 0 %d %d\n!SET_GROUP_FOOD\n", group.unitType, store.x, store.y + 6, group.columns,
              group.count);
  // Every computer player is the own player's enemy, and the own player theirs.
  s += "!SET_ALLIANCE 0 0\n";
  return s;
}

std::string Header(const char* title, const char* map, int players) {
  return Format("%s\n!SET_MAP %s\n!SET_MAX_PLAYER %d\n!SET_HUMAN_PLAYER 0\n!ENABLE_PLAYER 0\n", title, map, players);
}

std::string EnemiesOfOwnPlayer(int players) {
  std::string s = "!SET_CURR_PLAYER 0\n";
  for (int p = 1; p < players; ++p) s += Format("!SET_ALLIANCE %d 0\n", p);
  return s;
}

std::string EconomyMission(const char* title, const char* map, PLACE store, bool richWares,
                           const std::vector<HOUSE_GOAL>& goals) {
  std::string s = Header(title, map, 1) + OwnTown(store, 255, richWares, nullptr);
  for (const HOUSE_GOAL& goal : goals) s += Format("!ADD_GOAL 0 1 %d %d %d\n", goal.text, goal.houseType, goal.count);
  return s + Format("!ADD_LOST_GOAL 3 0 %d 0\n", kTextOwnTownFallen);
}

// Beat every enemy army: the enemies are camps that defend themselves and, when
// `attackTick` is set, march on the own town.
std::string BattleMission(const char* title, const char* map, PLACE own, const GROUP& ownGroup,
                          const std::vector<PLACE>& camps, const GROUP& campGroup, int attackTick) {
  const int players = static_cast<int>(camps.size()) + 1;
  std::string s = Header(title, map, players);
  for (int p = 1; p < players; ++p) s += ComputerPlayer(p, camps[p - 1], false, campGroup, own, attackTick);
  s += EnemiesOfOwnPlayer(players) + OwnTown(own, 16, false, &ownGroup);
  for (int p = 1; p < players; ++p) s += Format("!ADD_GOAL 4 1 %d %d\n", kTextArmyBeaten, p);
  return s + Format("!ADD_LOST_GOAL 4 0 %d 0\n!ADD_LOST_GOAL 3 0 %d 0\n", kTextOwnArmyBeaten, kTextOwnTownFallen);
}

// Hold the town until the tick while the enemies attack it.
std::string SiegeMission(const char* title, const char* map, PLACE own, const GROUP& ownGroup,
                         const std::vector<PLACE>& camps, const GROUP& campGroup, int holdTicks) {
  const int players = static_cast<int>(camps.size()) + 1;
  std::string s = Header(title, map, players);
  for (int p = 1; p < players; ++p) s += ComputerPlayer(p, camps[p - 1], false, campGroup, own, 3000);
  s += EnemiesOfOwnPlayer(players) + OwnTown(own, 16, true, &ownGroup);
  return s + Format("!ADD_GOAL 2 1 %d %d\n!ADD_LOST_GOAL 3 0 %d 0\n", kTextHeldOut, holdTicks, kTextOwnTownFallen);
}

// Take the towns of computer players who build, train and attack.
std::string ConquestMission(const char* title, const char* map, PLACE own, const std::vector<PLACE>& towns,
                            const GROUP& townGroup) {
  const int players = static_cast<int>(towns.size()) + 1;
  std::string s = Header(title, map, players);
  for (int p = 1; p < players; ++p) s += ComputerPlayer(p, towns[p - 1], true, townGroup, own, 18000);
  const GROUP guard{15, 4, 8};
  s += EnemiesOfOwnPlayer(players) + OwnTown(own, 16, true, &guard);
  for (int p = 1; p < players; ++p) s += Format("!ADD_GOAL 3 1 %d %d\n", kTextTownFallen, p);
  return s + Format("!ADD_LOST_GOAL 3 0 %d 0\n", kTextOwnTownFallen);
}

const char* const kSmall = "data\\maps\\small.map";
const char* const kTown = "data\\maps\\town.map";
const char* const kLarge = "data\\maps\\large.map";

// The tutorial: the first town and its hint chain, won with the bakery.
std::string Tutorial() {
  return std::string(FirstTownScript()) +
         "The tutorial is won with the bakery.\n!ADD_GOAL 0 1 507 7 1\n!ADD_LOST_GOAL 3 0 526 0\n";
}

const char* const kShortMission = R"(A short mission: hold the town for thirty seconds.
!SET_MAP data\maps\small.map
!SET_MAX_PLAYER 1
!SET_HUMAN_PLAYER 0
!SET_CURR_PLAYER 0
!ENABLE_PLAYER 0
!CLEAR_UP 16 16 14
!SET_STOCK 16 16
!CENTER_SCREEN 16 16
!RELEASE_ALL_HOUSES
!ADD_WARE 1 10 !ADD_WARE 2 10
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 9
!ADD_GOAL 2 1 525 300
!ADD_LOST_GOAL 3 0 526 0
)";

std::vector<std::pair<int, std::string>> CampaignMissions() {
  const PLACE smallWest{16, 16}, smallEast{47, 44}, townStore{48, 52};
  const GROUP militia{14, 3, 6}, clubmen{15, 4, 8}, swordsmen{16, 4, 12}, bowmen{17, 3, 6}, knights{22, 4, 8};
  return {
      {4, BattleMission("The first soldiers.", kSmall, smallWest, clubmen, {smallEast}, militia, 0)},
      {5, EconomyMission("Iron from the hills.", kTown, townStore, true, {{3, 1, 0}, {4, 1, 0}, {1, 1, 0}})},
      {6, BattleMission("The river ford.", kSmall, smallEast, swordsmen, {smallWest}, clubmen, 0)},
      {7, EconomyMission("Hunger in the north.", kTown, townStore, false,
                         {{8, 3, kTextFarms}, {22, 1, kTextMill}, {7, 1, kTextBakery}, {16, 1, 0}, {24, 1, 0}})},
      {8, BattleMission("The old fort.", kSmall, smallWest, swordsmen, {smallEast}, swordsmen, 6000)},
      {9, EconomyMission("Gold.", kTown, townStore, true, {{5, 1, 0}, {15, 1, 0}, {13, 1, 0}})},
      {10, BattleMission("Two fronts.", kLarge, {128, 220}, swordsmen, {{40, 212}, {214, 210}}, clubmen, 9000)},
      {11, BattleMission("The long march.", kLarge, {40, 40}, knights, {{128, 36}}, swordsmen, 0)},
      {12, EconomyMission("New shores.", kLarge, {40, 212}, false, {{0, 1, 0}, {14, 1, 0}, {9, 2, 0}, {8, 2, kTextFarms}})},
      {13, EconomyMission("Horses.", kTown, townStore, true, {{12, 1, 0}, {8, 2, kTextFarms}, {21, 1, 0}})},
      {14, BattleMission("The marsh.", kLarge, {216, 44}, knights, {{214, 210}}, bowmen, 0)},
      {15, SiegeMission("The pass.", kSmall, smallWest, bowmen, {smallEast}, clubmen, 18000)},
      {16, SiegeMission("Siege.", kLarge, {128, 36}, swordsmen, {{40, 40}, {216, 44}}, swordsmen, 24000)},
      {17, ConquestMission("Counterstrike.", kSmall, smallWest, {smallEast}, militia)},
      {18, ConquestMission("The high valley.", kLarge, {40, 212}, {{40, 40}, {128, 36}}, clubmen)},
      {19, ConquestMission("The fortress.", kLarge, {128, 220}, {{128, 36}}, knights)},
      {20, ConquestMission("The last battle.", kLarge, {40, 40}, {{216, 44}, {214, 210}, {40, 212}}, swordsmen)},
  };
}

bool WriteNumbered(int number, const std::string& script) {
  return WriteScrambledMission("data/mission/mission" + std::to_string(number) + ".dat", script);
}

bool WriteCampaign() {
  bool ok = WriteNumbered(0, Tutorial()) && WriteNumbered(99, kShortMission);
  for (const auto& [number, script] : CampaignMissions()) ok = WriteNumbered(number, script) && ok;
  return ok;
}

}  // namespace

MKDATA_GENERATOR("campaign missions", 91, WriteCampaign);
