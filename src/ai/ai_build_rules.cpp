/*
 * Picks the next house for a computer player's town by trying rules in a fixed order and handing
 * the chosen type to the caller's start callback. CHOOSER bundles the town view with that callback
 * and keeps blocked types out of every rule. A refused start usually passes control to the next
 * rule, so one call may ask several times, but it ends at the first project started. The caller's
 * listIndex is the only state changed directly here.
 */
#include "ai/ai_build_rules.h"

#include "ai/ai_player.h"
#include "session/player_stats.h"
#include "world/houses/house.h"

// Repeated types are deliberate for rule a, which goes by position: the two 14s in a row yield two
// houses. Rule b only asks whether a type has no house at all.
const uint8_t AI_INITIAL_LIST[AI_INITIAL_LIST_LENGTH] = {27, 13, 14, 14, 9, 9, 0, 8, 22, 7, 28, 8, 16, 8, 22, 7};
const uint8_t AI_MILITARY_LIST[AI_MILITARY_LIST_LENGTH] = {12, 21, 19, 20, 2, 10, 0};

namespace {

constexpr int MADE_WARES = 27;
// The house that makes each ware; the weapons 16-25 come from workshops the army orders
// from, so no rule builds for them.
constexpr uint8_t HOUSE_MAKING_WARE[MADE_WARES] = {
    9, 14, 0, 4, 5, 3, 1, 15, 28, 8, 7, 22, 25, 24, 16, 16, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0,
};

struct CHOOSER {
  const AI_TOWN_VIEW& town;
  const std::function<bool(uint8_t)>& start;

  // The range test comes first because it protects the array reads, here and in the Count calls
  // that follow.
  bool IsBlocked(uint8_t type) const { return type >= STATS_HOUSE_TYPES || town.blocked[type] != 0; }
  uint16_t Count(uint8_t type) const { return town.stats->houses[type]; }
  bool Missing(uint8_t type) const { return !IsBlocked(type) && Count(type) == 0; }

  // Rule c for one type: fewer houses of it than the rest of the town / divisor. A
  // divisor of 0 (only a damaged savegame has one) asks for none.
  bool RatioApplies(uint8_t type, uint16_t divisor) const {
    if (divisor == 0 || IsBlocked(type)) return false;
    // Integer division sets the threshold: with 20 houses, 2 of this type and a divisor of 6, 18 /
    // 6 = 3 and another is wanted. With fewer than 6 others the quotient is 0 and none is.
    const int others = static_cast<int>(town.stats->totalHouses) - Count(type);
    return static_cast<int>(Count(type)) < others / divisor;
  }

  AI_HOUSE_CHOICE Try(AI_BUILD_RULE rule, uint8_t type) const { return {rule, type, start(type)}; }
};

uint8_t FirstMissing(const CHOOSER& chooser, const uint8_t* list, int length) {
  for (int i = 0; i < length; ++i)
    if (chooser.Missing(list[i])) return list[i];
  return AI_NO_HOUSE_TYPE;
}

}  // namespace

uint8_t AiHouseMakingWare(uint8_t ware) { return ware < MADE_WARES ? HOUSE_MAKING_WARE[ware] : AI_NO_HOUSE_TYPE; }

AI_HOUSE_CHOICE ChooseAiHouse(const AI_TOWN_VIEW& town, const AI_PARAMETERS& parameters, uint8_t& listIndex,
                              const std::function<bool(uint8_t)>& start) {
  const CHOOSER chooser{town, start};
  // The index moves only on a successful start, so a blocked or refused entry stays current while
  // the later rules get their chance.
  if (listIndex < AI_INITIAL_LIST_LENGTH && !chooser.IsBlocked(AI_INITIAL_LIST[listIndex])) {
    const AI_HOUSE_CHOICE choice = chooser.Try(AI_RULE_INITIAL_LIST, AI_INITIAL_LIST[listIndex]);
    if (choice.started) {
      ++listIndex;
      return choice;
    }
  }
  const uint8_t missing = FirstMissing(chooser, AI_INITIAL_LIST, AI_INITIAL_LIST_LENGTH);
  if (missing != AI_NO_HOUSE_TYPE) {
    const AI_HOUSE_CHOICE choice = chooser.Try(AI_RULE_MISSING_FROM_LIST, missing);
    if (choice.started) return choice;
  }
  const struct {
    uint8_t type;
    uint16_t divisor;
  } ratios[] = {{HT_GUEST_HOUSE, parameters.guestDivisor},
                {HT_TOWER, parameters.towerDivisor},
                {HT_STOREHOUSE, parameters.storeDivisor}};
  // The first ratio that applies ends the turn even if its start is refused, so neither the other
  // ratios nor the wishes are tried.
  for (const auto& ratio : ratios)
    if (chooser.RatioApplies(ratio.type, ratio.divisor)) return chooser.Try(AI_RULE_RATIO, ratio.type);
  for (int i = 0; i < AI_WISHES; ++i) {
    const uint8_t type = AiHouseMakingWare(town.wishes[i]);
    if (type == AI_NO_HOUSE_TYPE || chooser.IsBlocked(type)) continue;
    const AI_HOUSE_CHOICE choice = chooser.Try(AI_RULE_WISH, type);
    if (choice.started) return choice;
    // Only the first usable wish is attempted; wares without a maker or with a blocked one are
    // passed over before that.
    break;
  }
  const uint8_t military = FirstMissing(chooser, AI_MILITARY_LIST, AI_MILITARY_LIST_LENGTH);
  if (military != AI_NO_HOUSE_TYPE) {
    const AI_HOUSE_CHOICE choice = chooser.Try(AI_RULE_MILITARY, military);
    if (choice.started) return choice;
  }
  return {};
}
