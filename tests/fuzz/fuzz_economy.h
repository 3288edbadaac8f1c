#pragma once
// A small economy world for the harnesses of the economy's savegame blocks (houses, jobs,
// stores): the test suites' economy world (a flat, open 40 x 40 map, every manager the
// economy uses, made-up house types with a 2 x 2 footprint, a small house sprite pack) with
// its event recorder. On top of the suites' types, a few types make and take wares and
// play work and idle animations, so the distribution and animation code has work to do,
// and three types have their door on the west cell of the footprint.
// Every run builds a fresh one and tears it down again.
//
// BuildTown fills it the way a running game would: houses of two players in every state
// (site, under construction, waiting for a worker, idle, working), a storehouse with wares,
// serfs, deliveries, worker requests and demands.
#include <cstdint>
#include <vector>

#include "support/economy_fixture.h"

// Ware types of the made-up economy.
constexpr uint8_t FUZZ_PRODUCER = 1;   // makes ware 3 and ware 4
constexpr uint8_t FUZZ_CONSUMER = 7;   // takes wares 3 and 4
constexpr uint8_t FUZZ_BAKER = 15;     // makes the food wares 8 and 10
constexpr uint8_t FUZZ_WARE = 3;
constexpr uint8_t FUZZ_SERF_TYPE = 0;
constexpr uint8_t FUZZ_SOLDIER_TYPE = 14;

class FUZZ_ECONOMY {
 public:
  FUZZ_ECONOMY();
  FUZZ_ECONOMY(const FUZZ_ECONOMY&) = delete;
  FUZZ_ECONOMY& operator=(const FUZZ_ECONOMY&) = delete;

  void BuildTown();
  // One second of game time as the session runs it: the house tick, the unit ticks of the
  // second with job hand-outs, the house animations.
  void RunSecond();

  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  // The houses BuildTown placed, in placing order.
  std::vector<int16_t> town;
};
