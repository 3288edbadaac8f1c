#pragma once
// AI_WATCH: follows the computer players of a headless run: which house types each has
// finished since the watch started, how many soldiers it has gained, and its attacks (a
// group of its army sent against an enemy). Observe runs after every game tick; the
// runner prints the summary, the scenario tests read it.
#include <cstdint>
#include <cstdio>

#include "ai/ai_army.h"
#include "session/player_stats.h"

struct AI_WATCH_PLAYER {
  uint8_t player = 0;
  bool watched = false;
  uint16_t housesAtStart[STATS_HOUSE_TYPES] = {};
  uint32_t soldiersBefore = 0;    // at the previous observation
  uint32_t soldiersGained = 0;    // soldiers that appeared, summed tick by tick
  uint32_t groupsSent = 0;        // army slots that started an attack
  uint32_t firstAttackTick = 0;   // 0: none yet
  uint8_t slotStates[AI_GROUP_SLOTS] = {};

  // From the statistics of the running game: the house types of which the player has
  // more finished houses than at the start, and how many more houses in all.
  int TypesBuilt() const;
  int HousesBuilt() const;
};

class AI_WATCH {
 public:
  // Every computer player of the running game (the ones that have an AI_PLAYER).
  void Start();
  void Observe(uint32_t tick);
  const AI_WATCH_PLAYER& Player(uint8_t player) const { return players_[player & 7]; }
  // One summary line per watched player; `produced` holds the wares made per player for
  // the first `producedPlayers` players.
  void Print(FILE* out, const uint32_t* produced, int producedPlayers) const;

 private:
  AI_WATCH_PLAYER players_[8];
};
