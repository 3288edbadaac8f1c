/*
 * Translates the words of a mission script into the numeric ids that the keyword handlers switch
 * on. A single constant table pairs each word with its id; one function searches it by name, the
 * other hands out its rows. The table is never changed, so no setup call is needed before a
 * lookup.
 */
#include "session/mission_keywords.h"

#include <cstring>

namespace {

// In id order, except that SET_CURR_PLAYER stands before SET_MAX_PLAYER.
constexpr MISSION_KEYWORD_ROW ROWS[MISSION_KEYWORD_COUNT + 1] = {
    {0, "SET_HUMAN_PLAYER"}, {2, "SET_CURR_PLAYER"}, {1, "SET_MAX_PLAYER"}, {3, "SET_AI_PLAYER"},
    {4, "SET_MAP_COLOR"}, {5, "SET_NEW_REMAP"}, {6, "SET_TACTIC"}, {7, "SET_STOCK"},
    {8, "SET_HOUSE"}, {9, "SET_HOUSE_DAMAGE"}, {10, "SET_FIELD"}, {11, "SET_WINEFIELD"},
    {12, "SET_STREET"}, {13, "SET_UNIT"}, {14, "SET_UNIT_BY_STOCK"}, {15, "SET_GROUP"},
    {16, "SET_GROUP_FOOD"}, {17, "SEND_GROUP"}, {18, "ATTACK_POSITION"}, {19, "RELEASE_ALL_HOUSES"},
    {20, "RELEASE_HOUSE"}, {21, "BLOCK_HOUSE"}, {22, "SET_MAP"}, {23, "CLEAR_UP"},
    {24, "CENTER_SCREEN"}, {25, "ADD_WARE"}, {26, "ADD_WARE_TO_SECOND"}, {27, "ADD_WARE_TO_ALL"},
    {28, "ADD_WEAPON"}, {29, "SET_AI_START_POSITION"}, {30, "SET_AI_DEFENSE"}, {31, "SET_AI_NO_BUILD"},
    {32, "SET_AI_CHARACTER"}, {33, "TOWN_DEFENSE"}, {34, "RECRUTS"}, {35, "CONSTRUCTORS"},
    {36, "WORKER_FACTOR"}, {37, "ATTACK_FACTOR"}, {38, "TROUP_PARAM"}, {39, "RECRUT_COUNT"},
    {40, "SET_AI_ATTACK"}, {41, "TARGET"}, {42, "TYPE"}, {43, "TOTAL_AMOUNT"},
    {44, "TROUP_AMOUNT"}, {45, "REMOVE"}, {46, "MISC"}, {47, "RANGE"},
    {48, "COUNTER"}, {49, "POSITION"}, {50, "COPY_AI_ATTACK"}, {51, "ADD_ATTACK_MAIN_POS"},
    {52, "ADD_ATTACK_SUB_POS"}, {53, "ENABLE_PLAYER"}, {54, "ADD_GOAL"}, {55, "ADD_LOST_GOAL"},
    {56, "SET_MULTIPLAYER"}, {57, "DISTRIBUTE_MULTIPLAYER_POSITIONS"}, {58, "SET_ALLIANCE"}, {59, "MEDIUM_WARES"},
    {60, "MANY_WARES"}, {61, "VALID_PLAYER"}, {62, "IF"}, {63, "ENDIF"},
    {64, "end"},
};

}  // namespace

// Points at static storage that the caller must not free. A walk over the rows can stop at id 64.
const MISSION_KEYWORD_ROW* MissionKeywordTable() { return ROWS; }

// `word` must not be null, as strcmp reads it at once.
uint16_t MissionKeywordId(const char* word) {
  // Returns the stored id, not the row index: SET_CURR_PLAYER is found at row 1 but yields 2. The
  // loop stops before the closing row, so "end" falls through to MK_UNKNOWN.
  for (int i = 0; i < MISSION_KEYWORD_COUNT; ++i)
    if (std::strcmp(word, ROWS[i].name) == 0) return ROWS[i].id;
  return MK_UNKNOWN;
}
