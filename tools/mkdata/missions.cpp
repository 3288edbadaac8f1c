// Writes the sample mission scripts, scrambled as the game stores them:
//   data\mission\mission1.dat   tutorial on small.map: a storehouse, serfs and builders,
//                               the hint chain that walks the player through the first
//                               buildings; won by holding the town until tick 6000
//   data\mission\mission2.dat   economy on town.map: a small town to grow into a bread
//                               chain; won with two farms, a mill and a bakery
//   data\mission\mission3.dat   battle on small.map against a computer opponent; won when
//                               the opponent has no soldier group left
//   data\mission\mission30.dat  a computer player alone on town.map builds its town from a
//                               storehouse, serfs and builders; the run never ends by goals
//   data\mission\mission31.dat  rival towns on large.map: the own town at (40, 40) against a
//                               computer opponent at (128, 36) that builds, trains and attacks
//   data\mission\mmission1.dat  network map for two players on small.map
//   data\mission\mmission2.dat  network map for up to six players on large.map
// Every mission but the computer town is also lost when the own town falls (or, in the
// battle, the own army).
#include <cstdio>
#include <string>
#include <vector>

#include "generator.h"
#include "mission_writer.h"

namespace {

struct MISSION_FILE {
  const char* name;
  const char* script;
};

// The first town on small.map and the hint chain through its first buildings; the
// tutorial (mission 0) and the campaign's first mission add their own goals.
const char* const FIRST_TOWN = R"(Tutorial: the first town.
!SET_MAP data\maps\small.map
!SET_MAX_PLAYER 1
!SET_HUMAN_PLAYER 0
!SET_CURR_PLAYER 0
!ENABLE_PLAYER 0
!CLEAR_UP 16 16 14
!SET_STOCK 16 16
!CENTER_SCREEN 16 16
!ADD_WARE 0 20 !ADD_WARE 1 30 !ADD_WARE 2 30 !ADD_WARE 8 20 !ADD_WARE 10 30 !ADD_WARE 13 30
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0
!SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 13 !SET_UNIT_BY_STOCK 13
Land must be explored before anything is built on it.
Hints: school, inn, quarry, woodcutter, sawmill, farm, mill, bakery, pig farm, tannery.
!ADD_GOAL 1 0 0
)";

const std::string TUTORIAL = std::string(FIRST_TOWN) + R"(Hold the town until tick 6000.
!ADD_GOAL 2 1 525 6000
!ADD_LOST_GOAL 3 0 526 0
)";

const std::string ECONOMY = R"(Economy: bread for the town.
!SET_MAP data\maps\town.map
!SET_MAX_PLAYER 1
!SET_HUMAN_PLAYER 0
!SET_CURR_PLAYER 0
!ENABLE_PLAYER 0
!CLEAR_UP 255
!SET_STOCK 48 52
!CENTER_SCREEN 48 52
!SET_HOUSE 13 64 47
!SET_HOUSE 27 59 47
!SET_HOUSE 9 30 42
!SET_HOUSE 0 37 42
!ADD_WARE 0 30 !ADD_WARE 1 40 !ADD_WARE 2 40 !ADD_WARE 8 80 !ADD_WARE 9 30 !ADD_WARE 10 100 !ADD_WARE 13 100
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9
!SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 13 !SET_UNIT_BY_STOCK 13 !SET_UNIT_BY_STOCK 13
!RELEASE_HOUSE 8 !RELEASE_HOUSE 22 !RELEASE_HOUSE 7
Production goals: two farms, a mill and a bakery.
!ADD_GOAL 0 1 505 8 2
!ADD_GOAL 0 1 506 22 1
!ADD_GOAL 0 1 507 7 1
!ADD_LOST_GOAL 3 0 526 0
)";

const char* const BATTLE = R"(Battle: the enemy camp.
!SET_MAP data\maps\small.map
!SET_MAX_PLAYER 2
!SET_HUMAN_PLAYER 0
!ENABLE_PLAYER 0
!SET_CURR_PLAYER 1
!SET_AI_PLAYER
!SET_AI_START_POSITION 47 44
!SET_STOCK 47 44
!SET_AI_NO_BUILD
!SET_AI_CHARACTER TOWN_DEFENSE 100
!SET_AI_CHARACTER TROUP_PARAM 0 6 3
!SET_AI_DEFENSE 47 50 0 0 12 0
!SET_AI_ATTACK TYPE 1 !SET_AI_ATTACK COUNTER 9000 !SET_AI_ATTACK TARGET 3
!SET_AI_ATTACK POSITION 16 16 !SET_AI_ATTACK TROUP_AMOUNT 0 1 !SET_AI_ATTACK TOTAL_AMOUNT 6
!COPY_AI_ATTACK 0
!ADD_ATTACK_MAIN_POS 0 30 30
!ADD_ATTACK_SUB_POS 0 0 20 20
!SET_GROUP 14 47 50 0 3 6
!SET_GROUP_FOOD
!SET_ALLIANCE 0 0
!SET_CURR_PLAYER 0
!SET_ALLIANCE 1 0
!CLEAR_UP 16 16 16
!SET_STOCK 16 16
!CENTER_SCREEN 16 21
!RELEASE_ALL_HOUSES
!ADD_WARE 2 20 !ADD_WARE 9 20
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 9
!SET_GROUP 14 16 21 0 4 12
!SET_GROUP_FOOD
!ATTACK_POSITION 47 50
!ADD_GOAL 4 1 524 1
!ADD_LOST_GOAL 4 0 527 0
)";

// A computer player's start: its storehouse, a barracks beside it joined by a street,
// starting wares (clubs among them, so the barracks can equip the recruits its school
// trains as foot soldiers), serfs and builders. The town itself is the player's work.
std::string ComputerTown(int player, int x, int y) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "!SET_CURR_PLAYER %d\n!SET_AI_PLAYER\n!SET_AI_START_POSITION %d %d\n"
                "!CLEAR_UP %d %d 40\n!SET_STOCK %d %d\n!RELEASE_ALL_HOUSES\n!SET_HOUSE 21 %d %d\n"
                "!ADD_WARE 0 40 !ADD_WARE 1 80 !ADD_WARE 2 80 !ADD_WARE 7 40 !ADD_WARE 8 20 !ADD_WARE 9 30\n"
                "!ADD_WARE 10 40 !ADD_WARE 13 40 !ADD_WARE 20 12\n",
                player, x, y, x, y, x, y, x + 8, y);
  std::string script = text;
  for (int street = x + 1; street <= x + 8; ++street)
    script += "!SET_STREET " + std::to_string(street) + " " + std::to_string(y + 1) + "\n";
  for (int serf = 0; serf < 12; ++serf) script += "!SET_UNIT_BY_STOCK 0 ";
  for (int builder = 0; builder < 4; ++builder) script += "!SET_UNIT_BY_STOCK 9 ";
  return script + "\n";
}

// The own player of the computer-town mission has no town; its one goal is a time that
// never comes, so the game runs for as long as the runner wants.
const std::string COMPUTER_TOWN = std::string(R"(Computer town: a computer player builds on its own.
!SET_MAP data\maps\town.map
!SET_MAX_PLAYER 2
!SET_HUMAN_PLAYER 0
!SET_CURR_PLAYER 0
!ADD_GOAL 2 1 525 2000000000
)") + ComputerTown(1, 48, 52);

// The own town holds out against a computer opponent whose army, once its barracks has
// equipped six foot soldiers and they stand in one group, attacks the nearest of the own
// houses and groups, and again whenever such a group is free.
const std::string RIVALS = std::string(R"(Rivals: a computer opponent grows and attacks.
!SET_MAP data\maps\large.map
!SET_MAX_PLAYER 2
!SET_HUMAN_PLAYER 0
!SET_CURR_PLAYER 0
!ENABLE_PLAYER 0
!CLEAR_UP 40 40 16
!SET_STOCK 40 40
!CENTER_SCREEN 40 40
!RELEASE_ALL_HOUSES
!ADD_WARE 1 20 !ADD_WARE 2 20 !ADD_WARE 10 20
!SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 9
!SET_GROUP 14 40 46 0 3 6
!SET_GROUP_FOOD
!SET_ALLIANCE 1 0
Hold out until tick 60000; lost when the town falls.
!ADD_GOAL 2 1 525 60000
!ADD_LOST_GOAL 3 0 526 0
)") + ComputerTown(1, 128, 36) + R"(!SET_ALLIANCE 0 0
!SET_AI_ATTACK TYPE 2 !SET_AI_ATTACK TARGET 2 !SET_AI_ATTACK RANGE 200
!SET_AI_ATTACK TROUP_AMOUNT 0 1 !SET_AI_ATTACK TOTAL_AMOUNT 6
!COPY_AI_ATTACK 0
)";

// The economy mission's streets: three rows along the houses' doors (y 43, 48, 53, x 28
// to 68) joined by two cross streets (x 28 and 66).
std::string EconomyStreets() {
  std::string script = "Streets.\n";
  for (int y : {43, 48, 53})
    for (int x = 28; x <= 68; ++x) script += "!SET_STREET " + std::to_string(x) + " " + std::to_string(y) + "\n";
  for (int x : {28, 66})
    for (int y = 44; y <= 52; ++y) script += "!SET_STREET " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return script;
}

// One block per start position of the map: the position's town, with more wares when the
// lobby asks for them.
std::string NetworkTown(int position, int x, int y) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "!SET_CURR_PLAYER %d\n"
                "!IF VALID_PLAYER\n"
                "  !CLEAR_UP %d %d 14\n  !SET_STOCK %d %d\n  !CENTER_SCREEN %d %d\n"
                "  !RELEASE_ALL_HOUSES\n"
                "  !ADD_WARE 0 10 !ADD_WARE 1 20 !ADD_WARE 2 20 !ADD_WARE 9 10\n"
                "  !IF MEDIUM_WARES\n    !ADD_WARE 1 20 !ADD_WARE 2 20\n"
                "    !IF MANY_WARES\n      !ADD_WARE 1 30 !ADD_WARE 2 30 !ADD_WARE 5 10\n    !ENDIF\n"
                "  !ENDIF\n"
                "  !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0 !SET_UNIT_BY_STOCK 0\n"
                "  !SET_UNIT_BY_STOCK 9 !SET_UNIT_BY_STOCK 9\n"
                "  !SET_GROUP 14 %d %d 0 3 6\n"
                "!ENDIF\n",
                position, x, y, x, y, x, y, x, y + 5);
  return text;
}

std::string NetworkMission(const char* map, const std::vector<std::pair<int, int>>& starts) {
  std::string script = "Network map.\n!SET_MULTIPLAYER\n!SET_MAP " + std::string(map) + "\n!SET_MAX_PLAYER " +
                       std::to_string(starts.size()) + "\n!DISTRIBUTE_MULTIPLAYER_POSITIONS\n";
  for (size_t i = 0; i < starts.size(); ++i)
    script += NetworkTown(static_cast<int>(i), starts[i].first, starts[i].second);
  return script;
}


bool WriteMissions() {
  bool ok = WriteScrambledMission("data/mission/mission1.dat", TUTORIAL);
  ok = WriteScrambledMission("data/mission/mission2.dat", ECONOMY + EconomyStreets()) && ok;
  ok = WriteScrambledMission("data/mission/mission3.dat", BATTLE) && ok;
  ok = WriteScrambledMission("data/mission/mission30.dat", COMPUTER_TOWN) && ok;
  ok = WriteScrambledMission("data/mission/mission31.dat", RIVALS) && ok;
  ok = WriteScrambledMission("data/mission/mmission1.dat", NetworkMission("data\\maps\\small.map", {{16, 16}, {47, 44}})) && ok;
  ok = WriteScrambledMission("data/mission/mmission2.dat",
                      NetworkMission("data\\maps\\large.map",
                                     {{40, 40}, {128, 36}, {216, 44}, {40, 212}, {128, 220}, {214, 210}})) &&
       ok;
  return ok;
}

}  // namespace

const char* FirstTownScript() { return FIRST_TOWN; }

MKDATA_GENERATOR("missions", 90, WriteMissions);
