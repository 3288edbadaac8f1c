#include "session/game_goal.h"

#include <cstring>

#include "session/game_session.h"
#include "session/player_stats.h"
#include "world/groups/group_pool.h"
#include "world/world.h"

namespace {

// The hint chain that walks a new player through the first buildings: each step adds a
// house-count goal with its text; kind 255 ends the chain.
struct HINT_ROW {
  uint8_t kind;
  uint16_t text;
  uint8_t houseType;
  uint8_t count;
};

const HINT_ROW kHintChain[] = {
    {0, 501, 13, 1}, {0, 500, 27, 1}, {0, 502, 14, 1}, {0, 503, 9, 1},  {0, 504, 0, 1},  {0, 505, 8, 1},
    {0, 506, 22, 1}, {0, 507, 7, 1},  {0, 508, 16, 1}, {0, 509, 25, 1}, {0, 510, 25, 1}, {255, 500, 0, 0},
};
constexpr uint8_t kHintRows = sizeof kHintChain / sizeof kHintChain[0];

bool Fires(const GAME_GOAL& goal) {
  // A goal about a player outside the table never fires (it would decide the game at once).
  const bool namesPlayer = goal.type == GAME_GOAL::PLAYER_DESTROYED || goal.type == GAME_GOAL::PLAYER_WITHOUT_GROUPS;
  if (namesPlayer && goal.NamedPlayer() >= GAME_SESSION::PLAYERS) return false;
  switch (goal.type) {
    case GAME_GOAL::TIME: return g_session.tick >= goal.Tick();
    case GAME_GOAL::PLAYER_DESTROYED: {
      uint8_t p = goal.NamedPlayer();
      uint32_t keyHouses = PlayerFinishedHouses(p, 11) + PlayerFinishedHouses(p, 13) + PlayerFinishedHouses(p, 21);
      return PlayerFinishedHousesTotal(p) == 0 || keyHouses == 0;
    }
    case GAME_GOAL::PLAYER_WITHOUT_GROUPS: return PlayerGroupCount(goal.NamedPlayer()) == 0;
    default: return false;
  }
}

}  // namespace

uint32_t GAME_GOAL::Tick() const {
  uint32_t value;
  std::memcpy(&value, argument, sizeof value);
  return value;
}

void GAME_GOAL::SetTick(uint32_t value) { std::memcpy(argument, &value, sizeof value); }

int GAME_GOAL::Check() {
  switch (type) {
    case HOUSE_COUNT:
      if (player >= GAME_SESSION::PLAYERS || PlayerFinishedHouses(player, HouseType()) < NeededCount()) return 0;
      type = FREE;  // its text was shown when the hint chain added it
      return 1;
    case HINT_CHAIN:
      if (WaitingSlot() == 255) AdvanceHintChain();
      return 0;
    default:
      if (!Fires(*this)) return 0;
      g_session.ShowPlayerMessage(player, text, 0, 255, 255);
      type = FREE;
      return 1;
  }
}

int GAME_GOAL::AdvanceHintChain() {
  if (HintStep() >= kHintRows || kHintChain[HintStep()].kind == 255 || player >= GAME_SESSION::PLAYERS) {
    type = FREE;
    return 0;
  }
  const HINT_ROW& row = kHintChain[HintStep()];
  GAME_GOAL next{};
  next.type = row.kind;
  next.player = player;
  next.text = row.text;
  next.argument[0] = row.houseType;
  next.argument[1] = row.count;
  GAME_PLAYER& owner = g_session.players[player];
  uint8_t slot = owner.AddGoal(next);
  if (slot == 255) return 0;  // all slots used: try again at the next check
  if (next.text != 0 && player == g_session.ownPlayer &&
      !g_session.ShowPlayerMessage(player, next.text, 0, 255, 255)) {
    owner.goals[slot].type = FREE;  // the message store is full: retry at the next check
    return 0;
  }
  argument[1] = slot;
  ++argument[0];
  return 0;
}

uint16_t PlayerFinishedHouses(uint8_t player, uint8_t houseType) {
  const PLAYER_STATS* stats = g_stats ? g_stats->Player(player) : nullptr;
  return stats && houseType < STATS_HOUSE_TYPES ? stats->houses[houseType] : 0;
}

uint16_t PlayerFinishedHousesTotal(uint8_t player) {
  const PLAYER_STATS* stats = g_stats ? g_stats->Player(player) : nullptr;
  return stats ? stats->totalHouses : 0;
}

uint16_t PlayerGroupCount(uint8_t player) { return g_groups ? g_groups->GroupCount(player) : 0; }
