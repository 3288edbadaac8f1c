#pragma once
// The house choice of a computer player's build turn: which house type its town builder
// takes up next. The first rule that starts a project wins:
//   a. the next entry of the initial build list (the list then moves on),
//   b. the first type of the initial list of which the player has no house,
//   c. a guest house, tower or storehouse when the town has too few for its size,
//   d. a house that makes a ware the wish list names,
//   e. the first type of the military list of which the player has no house.
// A type whose block value is set is never chosen.
#include <cstdint>
#include <functional>

#include "ai/ai_wishlist.h"

struct AI_PARAMETERS;
struct PLAYER_STATS;

constexpr int AI_INITIAL_LIST_LENGTH = 16;
constexpr int AI_MILITARY_LIST_LENGTH = 7;
constexpr uint8_t AI_NO_HOUSE_TYPE = 255;
extern const uint8_t AI_INITIAL_LIST[AI_INITIAL_LIST_LENGTH];
extern const uint8_t AI_MILITARY_LIST[AI_MILITARY_LIST_LENGTH];

// The house type that makes `ware`, AI_NO_HOUSE_TYPE when none does (or no such ware).
uint8_t AiHouseMakingWare(uint8_t ware);

enum AI_BUILD_RULE : uint8_t {
  AI_RULE_NONE = 0,
  AI_RULE_INITIAL_LIST,
  AI_RULE_MISSING_FROM_LIST,
  AI_RULE_RATIO,
  AI_RULE_WISH,
  AI_RULE_MILITARY
};

// What the choice reads of the player's town.
struct AI_TOWN_VIEW {
  const PLAYER_STATS* stats;   // finished houses by type and in total
  const uint16_t* blocked;     // the builder's block value per house type
  const uint8_t* wishes;       // AI_WISHES wares of the wish list, AI_NO_WARE padded
};

struct AI_HOUSE_CHOICE {
  AI_BUILD_RULE rule = AI_RULE_NONE;
  uint8_t type = AI_NO_HOUSE_TYPE;
  bool started = false;  // a ratio rule counts as the choice even when the start failed
};

// Runs the rules; `start` is asked to start a project of a type and says whether it did.
// `listIndex` is the position in the initial list, moved on when rule a starts one.
AI_HOUSE_CHOICE ChooseAiHouse(const AI_TOWN_VIEW& town, const AI_PARAMETERS& parameters, uint8_t& listIndex,
                              const std::function<bool(uint8_t)>& start);
