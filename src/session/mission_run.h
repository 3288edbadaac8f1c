#pragma once
// MISSION_RUN: the state of one run of a mission script (the scanner over the unscrambled
// text, the multiplayer flag, the lobby positions, the last house and group, the attack
// and goal templates), and the keyword families that act on it, one file each:
//   mission_players.cpp    players, colours, alliances, the multiplayer keywords and the
//                          three conditions
//   mission_buildings.cpp  stores, houses, damage, fields, roads, releases
//   mission_units.cpp      units and groups (PlaceGroup, FeedGroup)
//   mission_map.cpp        SET_MAP, CLEAR_UP, CENTER_SCREEN
//   mission_wares.cpp      wares and weapons (AddWeapon)
//   mission_computer.cpp   the computer players' keywords
//   mission_goals.cpp      ADD_GOAL, ADD_LOST_GOAL
// Each family performs one keyword and answers whether it counts as true (only the three
// conditions can be false).
#include <cstdint>
#include <string>

#include "ai/ai_army.h"
#include "session/game_goal.h"
#include "text/text_scanner.h"

struct MISSION_LOBBY;
class AI_PLAYER;

constexpr uint16_t MISSION_NO_PLAYER = 0xFFFF;
constexpr int16_t MISSION_NO_HOUSE = -1;
constexpr uint16_t MISSION_NO_GROUP = 0xFFFF;
constexpr int MISSION_WORD_CAPACITY = 201;  // names of up to 200 characters

class MISSION_RUN {
 public:
  MISSION_RUN(const char* text, int32_t length, uint16_t& currentPlayer, const MISSION_LOBBY* lobby);

  // The next number of the text, or 0 when none is left: a keyword's missing number never
  // keeps a value from before.
  int32_t Number();
  // The next word (a sub-keyword, a condition); empty when none is left.
  std::string Word();

  // The current player as a player index, when it is one (below 8).
  bool HasPlayer() const;
  uint8_t Player() const { return static_cast<uint8_t>(current); }
  // The current player's computer player, or null.
  AI_PLAYER* Computer() const;
  bool IsComputer() const;

  // Stops the run with a reason (a map that cannot be read).
  void Fail(const std::string& reason);

  TEXT_SCANNER scanner;
  uint16_t& current;
  const MISSION_LOBBY* lobby;
  bool multiplayer = false;
  uint8_t positions[6];
  int16_t lastHouse = MISSION_NO_HOUSE;
  uint16_t lastGroup = MISSION_NO_GROUP;
  AI_ATTACK attack;  // set up once per run; SET_AI_ATTACK lines change one field each
  GAME_GOAL goal;
  bool failed = false;
  std::string error;
};

bool RunPlayerKeyword(MISSION_RUN& run, uint16_t id);
bool RunBuildingKeyword(MISSION_RUN& run, uint16_t id);
bool RunUnitKeyword(MISSION_RUN& run, uint16_t id);
bool RunMapKeyword(MISSION_RUN& run, uint16_t id);
bool RunWareKeyword(MISSION_RUN& run, uint16_t id);
bool RunComputerKeyword(MISSION_RUN& run, uint16_t id);
bool RunGoalKeyword(MISSION_RUN& run, uint16_t id);

// Whether a keyword id is one of the three conditions.
bool IsMissionCondition(uint16_t id);
// Coordinates read from a script, as tile bytes when they lie inside the map.
bool MissionTileInside(int32_t x, int32_t y);
