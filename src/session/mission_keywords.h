#pragma once
// The keywords of the mission script language: 64 words with their ids, looked up exactly
// (case-sensitive) in table order; any other word is MK_UNKNOWN.
#include <cstdint>

enum MISSION_KEYWORD : uint16_t {
  MK_SET_HUMAN_PLAYER = 0,
  MK_SET_MAX_PLAYER = 1,
  MK_SET_CURR_PLAYER = 2,
  MK_SET_AI_PLAYER = 3,
  MK_SET_MAP_COLOR = 4,
  MK_SET_NEW_REMAP = 5,
  MK_SET_TACTIC = 6,
  MK_SET_STOCK = 7,
  MK_SET_HOUSE = 8,
  MK_SET_HOUSE_DAMAGE = 9,
  MK_SET_FIELD = 10,
  MK_SET_WINEFIELD = 11,
  MK_SET_STREET = 12,
  MK_SET_UNIT = 13,
  MK_SET_UNIT_BY_STOCK = 14,
  MK_SET_GROUP = 15,
  MK_SET_GROUP_FOOD = 16,
  MK_SEND_GROUP = 17,
  MK_ATTACK_POSITION = 18,
  MK_RELEASE_ALL_HOUSES = 19,
  MK_RELEASE_HOUSE = 20,
  MK_BLOCK_HOUSE = 21,
  MK_SET_MAP = 22,
  MK_CLEAR_UP = 23,
  MK_CENTER_SCREEN = 24,
  MK_ADD_WARE = 25,
  MK_ADD_WARE_TO_SECOND = 26,
  MK_ADD_WARE_TO_ALL = 27,
  MK_ADD_WEAPON = 28,
  MK_SET_AI_START_POSITION = 29,
  MK_SET_AI_DEFENSE = 30,
  MK_SET_AI_NO_BUILD = 31,
  MK_SET_AI_CHARACTER = 32,
  MK_TOWN_DEFENSE = 33,
  MK_RECRUTS = 34,
  MK_CONSTRUCTORS = 35,
  MK_WORKER_FACTOR = 36,
  MK_ATTACK_FACTOR = 37,
  MK_TROUP_PARAM = 38,
  MK_RECRUT_COUNT = 39,
  MK_SET_AI_ATTACK = 40,
  MK_TARGET = 41,
  MK_TYPE = 42,
  MK_TOTAL_AMOUNT = 43,
  MK_TROUP_AMOUNT = 44,
  MK_REMOVE = 45,
  MK_MISC = 46,
  MK_RANGE = 47,
  MK_COUNTER = 48,
  MK_POSITION = 49,
  MK_COPY_AI_ATTACK = 50,
  MK_ADD_ATTACK_MAIN_POS = 51,
  MK_ADD_ATTACK_SUB_POS = 52,
  MK_ENABLE_PLAYER = 53,
  MK_ADD_GOAL = 54,
  MK_ADD_LOST_GOAL = 55,
  MK_SET_MULTIPLAYER = 56,
  MK_DISTRIBUTE_MULTIPLAYER_POSITIONS = 57,
  MK_SET_ALLIANCE = 58,
  MK_MEDIUM_WARES = 59,
  MK_MANY_WARES = 60,
  MK_VALID_PLAYER = 61,
  MK_IF = 62,
  MK_ENDIF = 63,
  MK_UNKNOWN = 64,
};

struct MISSION_KEYWORD_ROW {
  uint16_t id;
  const char* name;
};

constexpr int MISSION_KEYWORD_COUNT = 64;
// The table rows in their stored order, the terminating row "end" (id 64) last.
const MISSION_KEYWORD_ROW* MissionKeywordTable();
// The id of `word`, or MK_UNKNOWN.
uint16_t MissionKeywordId(const char* word);
