#pragma once
// The economy's small world with a plan pool, every tile explored by players 0 and 1, and
// a tick that runs the units, the houses once every 10 ticks and the job assignment of
// players 0 and 1 every 10 ticks, as the session does.
//
// House types (from the economy fixture): a 2 x 2 footprint (x - 1 .. x, y - 1 .. y) whose
// cells are also the levelling cells, the door on the house position, work cells on the
// row below. The entrance of a site plan is its house position.
#include "economy_fixture.h"
#include "world/plans/plan_pool.h"

class PLAN_EVENTS : public ECONOMY_EVENTS {
 public:
  int PlayerCount() override { return 2; }
  bool IsPlayerActive(uint8_t player) override { return player < 2; }
  void AskDemolishHouse(uint8_t player, int16_t house) override {
    demolishQuestions.push_back(house);
    askedBy = player;
  }
  void ComputerRestartProject(uint8_t, uint8_t type, uint8_t x, uint8_t y) override {
    restarts.push_back({type, x, y});
  }
  void ComputerSetProjectHouse(uint8_t, int16_t house) override { projectHouses.push_back(house); }

  struct RESTART {
    uint8_t type, x, y;
  };
  std::vector<int16_t> demolishQuestions;
  uint8_t askedBy = 255;
  std::vector<RESTART> restarts;
  std::vector<int16_t> projectHouses;
};

class PLAN_WORLD : public ECONOMY_WORLD {
 public:
  explicit PLAN_WORLD(int size = 40, uint32_t capacity = PLAN_POOL::CAPACITY) : ECONOMY_WORLD(size, size) {
    if (!plans.Init(capacity)) throw std::runtime_error("plan pool refused");
    g_plans = &plans;
    map.RevealAll(0);
    map.RevealAll(1);
  }
  ~PLAN_WORLD() { g_plans = nullptr; }
  PLAN_WORLD(const PLAN_WORLD&) = delete;
  PLAN_WORLD& operator=(const PLAN_WORLD&) = delete;

  void Tick() {
    units.Update();
    if (tick % 10 == 0) {
      houses.Tick();
      units.AssignJobsAllPlayers();
    }
    ++tick;
  }
  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick();
  }
  // Ticks until `done` holds, at most `limit`; the ticks run.
  template <typename DONE>
  int RunUntil(DONE done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Tick();
    }
    return done() ? limit : -1;
  }
  int16_t AddPlan(uint8_t player, int x, int y, uint8_t kind, uint8_t houseType = 0) {
    return plans.Add(player, static_cast<uint8_t>(x), static_cast<uint8_t>(y), kind, houseType);
  }
  // A builder of `owner` idle long enough to look for work at its next turn.
  uint16_t Builder(int x, int y, uint8_t owner = 0) {
    const uint16_t index = Unit(9, x, y, owner);
    U(index).s.idle.idleTicks = 14;
    return index;
  }
  int PlanCountOnMap(uint8_t player) {
    int count = 0;
    for (int i = 0; i < map.TileCount(); ++i)
      if (map.Tiles()[i].GetPlanKind(player) != 0) ++count;
    return count;
  }

  PLAN_EVENTS events;
  PLAN_POOL plans;
  uint32_t tick = 0;
};
