// The house choice of the build turn: from a statistics picture of the town to the house
// type the builder takes up, rule by rule.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_build_rules.h"
#include "ai/ai_player.h"
#include "session/player_stats.h"

namespace {

// Every distinct type of the initial build list.
const std::vector<uint8_t> LIST_TYPES = {27, 13, 14, 9, 0, 8, 22, 7, 28, 16};

// Each row describes a town by hand, and the test turns it into the statistics, blocked counters
// and wishes that ChooseAiHouse reads. The function goes through its rules and offers a type to a
// start callback, which says whether the builder could take it up. The rows cover the initial
// list, types missing from it, ratios, wishes and the military list, and the single tests below
// look at refused starts, zero divisors and the table from wares to houses.
struct RULE_CASE {
  const char* name;
  std::vector<std::pair<uint8_t, uint16_t>> houses;  // type, finished count
  std::vector<uint8_t> blocked;
  // Position in the initial build list before the choice; 16 stands for a list already worked
  // through.
  uint8_t listIndex;
  std::vector<uint8_t> wishes;
  AI_BUILD_RULE rule;
  uint8_t type;
  // Only a start from the initial list moves the index on, by one; in rows answered by another
  // rule it equals listIndex.
  uint8_t listIndexAfter;
};

// Gives each type in types a count of 1 and appends more without merging. A type may therefore
// appear twice, and the test adds the counts: {9, 30} on top of LIST_TYPES makes 31 houses of type
// 9.
std::vector<std::pair<uint8_t, uint16_t>> With(std::vector<uint8_t> types, std::vector<std::pair<uint8_t, uint16_t>> more = {}) {
  std::vector<std::pair<uint8_t, uint16_t>> houses;
  for (uint8_t type : types) houses.push_back({type, 1});
  for (const auto& entry : more) houses.push_back(entry);
  return houses;
}

// In the guest house row the counts add up to 10 + 30 + 5 + 5 = 50 houses with a single 27. In the
// wish rows ware 16 has no house that makes it, so ware 5 leads to type 3; with 3 blocked, ware 1
// leads to 14, although the town already has one.
const RULE_CASE CASES[] = {
    {"a fresh town starts the initial list", {}, {}, 0, {}, AI_RULE_INITIAL_LIST, 27, 1},
    {"the list goes on at its index", {{27, 1}, {13, 1}}, {}, 5, {}, AI_RULE_INITIAL_LIST, 9, 6},
    {"a blocked entry stops the list; the first missing type follows", {}, {27}, 0, {}, AI_RULE_MISSING_FROM_LIST, 13, 0},
    {"a blocked entry in mid-list", With({27, 13}), {14}, 2, {}, AI_RULE_MISSING_FROM_LIST, 9, 2},
    {"after the list, a type of it the town lost", With({27, 13, 14, 9, 0, 8, 22, 7, 28}), {}, 16, {},
     AI_RULE_MISSING_FROM_LIST, 16, 16},
    {"ten houses of the list want a tower", With(LIST_TYPES), {}, 16, {}, AI_RULE_RATIO, 17, 16},
    {"a big town wants a second guest house", With(LIST_TYPES, {{9, 30}, {17, 5}, {11, 5}}), {}, 16, {}, AI_RULE_RATIO,
     27, 16},
    {"a blocked tower lets the storehouse rule speak", With(LIST_TYPES), {17}, 16, {}, AI_RULE_RATIO, 11, 16},
    {"the wish list names a ware: its house", With(LIST_TYPES, {{17, 1}, {11, 1}}), {}, 16, {16, 5, 1},
     AI_RULE_WISH, 3, 16},
    {"a blocked wish house: the next wish", With(LIST_TYPES, {{17, 1}, {11, 1}}), {3}, 16, {16, 5, 1}, AI_RULE_WISH, 14,
     16},
    {"no wish: the military list", With(LIST_TYPES, {{17, 1}, {11, 1}}), {}, 16, {}, AI_RULE_MILITARY, 12, 16},
    {"the military list skips blocked and present types", With(LIST_TYPES, {{17, 1}, {11, 1}, {21, 1}}), {12}, 16, {},
     AI_RULE_MILITARY, 19, 16},
    {"nothing left to build", With(LIST_TYPES, {{17, 1}, {11, 1}, {12, 1}, {21, 1}, {19, 1}, {20, 1}, {2, 1}, {10, 1}}),
     {}, 16, {}, AI_RULE_NONE, AI_NO_HOUSE_TYPE, 16},
};

class BuildRuleChain : public ::testing::TestWithParam<RULE_CASE> {};

TEST_P(BuildRuleChain, ChoosesTheHouseOfTheFirstRuleThatStarts) {
  const RULE_CASE& row = GetParam();
  PLAYER_STATS stats;
  std::memset(&stats, 0, sizeof stats);
  for (const auto& [type, count] : row.houses) {
    // Adds rather than assigns, because a row may list the same type twice.
    stats.houses[type] = static_cast<uint16_t>(stats.houses[type] + count);
    stats.totalHouses = static_cast<uint16_t>(stats.totalHouses + count);
  }
  uint16_t blocked[STATS_HOUSE_TYPES] = {};
  // A count above zero marks the type as blocked; types the row does not name stay at 0 and are
  // free.
  for (uint8_t type : row.blocked) blocked[type] = 70;
  uint8_t wishes[AI_WISHES];
  // Wishes are single bytes, so memset can fill them. Places beyond the row's own wishes must hold
  // AI_NO_WARE, since 0 is a real ware.
  std::memset(wishes, AI_NO_WARE, sizeof wishes);
  for (size_t i = 0; i < row.wishes.size() && i < AI_WISHES; ++i) wishes[i] = row.wishes[i];
  // ChooseAiHouse moves the index through this variable, so it works on a copy and the row stays
  // constant.
  uint8_t listIndex = row.listIndex;
  std::vector<uint8_t> started;
  const AI_HOUSE_CHOICE choice = ChooseAiHouse({&stats, blocked, wishes}, AI_PLAYER::DefaultParameters(), listIndex,
                                               [&](uint8_t type) {
                                                 started.push_back(type);
                                                 return true;
                                               });
  EXPECT_EQ(choice.rule, row.rule);
  EXPECT_EQ(choice.type, row.type);
  EXPECT_EQ(listIndex, row.listIndexAfter);
  if (row.rule == AI_RULE_NONE) {
    EXPECT_TRUE(started.empty());
  } else {
    // Has to be an ASSERT: with an empty vector the read of started[0] below would be out of
    // bounds.
    ASSERT_EQ(started.size(), 1u) << "only the chosen type is started";
    EXPECT_EQ(started[0], row.type);
  }
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// two rows must still differ once their other characters have become underscores. The cast is
// needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Table, BuildRuleChain, ::testing::ValuesIn(CASES), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

// Ten houses without a tower make the ratio rule ask for 17. The callback refuses, yet the choice
// still reports that rule and type, with started false, and ware 5 on the wish list is not
// reached.
TEST(BuildRules, ARatioRuleThatCannotStartStillEndsTheChoice) {
  PLAYER_STATS stats;
  std::memset(&stats, 0, sizeof stats);
  for (uint8_t type : LIST_TYPES) stats.houses[type] = 1;
  stats.totalHouses = static_cast<uint16_t>(LIST_TYPES.size());
  uint16_t blocked[STATS_HOUSE_TYPES] = {};
  uint8_t wishes[AI_WISHES] = {5, 255, 255, 255, 255};
  uint8_t listIndex = 16;
  std::vector<uint8_t> asked;
  const AI_HOUSE_CHOICE choice = ChooseAiHouse({&stats, blocked, wishes}, AI_PLAYER::DefaultParameters(), listIndex,
                                               [&](uint8_t type) {
                                                 asked.push_back(type);
                                                 return false;
                                               });
  EXPECT_EQ(choice.rule, AI_RULE_RATIO);
  EXPECT_EQ(choice.type, 17);
  EXPECT_FALSE(choice.started);
  EXPECT_EQ(asked, std::vector<uint8_t>{17}) << "neither the wish list nor the military list is asked";
}

// Entry 1 offers 13 and is refused. The search for missing types then begins at the front of the
// list, finds 27 absent and starts it. The index stays at 1, so 13 is offered again at the next
// choice.
TEST(BuildRules, AFailedListStartNeitherMovesTheListOnNorStopsTheOtherRules) {
  PLAYER_STATS stats;
  std::memset(&stats, 0, sizeof stats);
  uint16_t blocked[STATS_HOUSE_TYPES] = {};
  uint8_t wishes[AI_WISHES] = {255, 255, 255, 255, 255};
  uint8_t listIndex = 1;  // entry 13; 27 is missing too
  std::vector<uint8_t> asked;
  const AI_HOUSE_CHOICE choice = ChooseAiHouse({&stats, blocked, wishes}, AI_PLAYER::DefaultParameters(), listIndex,
                                               [&](uint8_t type) {
                                                 asked.push_back(type);
                                                 return type == 27;
                                               });
  EXPECT_EQ(choice.rule, AI_RULE_MISSING_FROM_LIST);
  EXPECT_EQ(choice.type, 27);
  EXPECT_EQ(listIndex, 1);
  EXPECT_EQ(asked, (std::vector<uint8_t>{13, 27}));
}

// With the default divisors the same ten houses would get a tower, type 17. Zero switches a ratio
// off instead of being divided by, and with no wishes the choice falls through to the first
// military type, 12.
TEST(BuildRules, ADivisorOfZeroAsksForNoHouseOfItsRatio) {
  PLAYER_STATS stats;
  std::memset(&stats, 0, sizeof stats);
  for (uint8_t type : LIST_TYPES) stats.houses[type] = 1;
  stats.totalHouses = static_cast<uint16_t>(LIST_TYPES.size());
  uint16_t blocked[STATS_HOUSE_TYPES] = {};
  uint8_t wishes[AI_WISHES] = {255, 255, 255, 255, 255};
  AI_PARAMETERS parameters = AI_PLAYER::DefaultParameters();
  parameters.towerDivisor = 0;
  parameters.storeDivisor = 0;
  uint8_t listIndex = 16;
  const AI_HOUSE_CHOICE choice =
      ChooseAiHouse({&stats, blocked, wishes}, parameters, listIndex, [](uint8_t) { return true; });
  EXPECT_EQ(choice.rule, AI_RULE_MILITARY);
  EXPECT_EQ(choice.type, 12);
}

// 255 is the answer for a ware that no house makes, and also for numbers past the last ware. It
// cannot be 0, because house type 0 is a real answer, as ware 26 shows.
TEST(BuildRules, WaresMapToTheHousesThatMakeThem) {
  const std::pair<uint8_t, uint8_t> pairs[] = {{0, 9}, {1, 14}, {5, 3}, {7, 15}, {9, 8}, {15, 16}, {16, 255},
                                               {25, 255}, {26, 0}, {27, 255}, {255, 255}};
  for (const auto& [ware, house] : pairs) EXPECT_EQ(AiHouseMakingWare(ware), house) << "ware " << int(ware);
}

}  // namespace
