#pragma once
// BATTLE: two armies meet on the sample map and fight until one of them has no soldier
// left. Each side of SIM_PLAYERS' first two players gets groups of foot soldiers, riders
// and archers placed a few tiles west and east of the map's middle; a commander sends
// every group without an order at the enemy soldier nearest to its leader. The run is a
// pure function of the world, so two runs (and a run with a reloaded world) end alike.
// The soldiers start worn down (see battle.cpp), so that the fight, not hunger, decides.
#include <cstdint>
#include <string>

class SIM_WORLD;

constexpr const char* BATTLE_MAP = "data\\maps\\small.map";
constexpr int BATTLE_SIDES = 2;
// A battle still going at this tick is called off.
constexpr uint32_t BATTLE_TICK_LIMIT = 12000;

struct BATTLE_RESULT {
  uint32_t survivors[BATTLE_SIDES] = {};  // soldiers alive (not dying) per side
  uint32_t endTick = 0;                   // the tick a side lost its last soldier, 0 while both fight
  bool operator==(const BATTLE_RESULT&) const = default;
};

class BATTLE {
 public:
  // The sample map with both armies placed; false with a reason.
  bool Start(SIM_WORLD& sim, std::string& error);
  // One tick: the commanders' orders, then the session's tick. Nothing once it is over.
  void RunTick(SIM_WORLD& sim);
  bool IsOver() const { return result_.endTick != 0; }
  // The survivors as they stand now, and the end tick once there is one.
  BATTLE_RESULT Result() const;
  uint32_t SoldiersAtStart(int side) const { return side >= 0 && side < BATTLE_SIDES ? start_[side] : 0; }

 private:
  void Command();

  BATTLE_RESULT result_;
  uint32_t start_[BATTLE_SIDES] = {};
};

// Soldiers of `player` that are alive and not dying.
uint32_t FightingSoldiers(uint8_t player);
