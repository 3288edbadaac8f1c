// One AI tick of a computer player in a grown town: the busy world (500 houses of four
// players along their streets on a 256 x 256 map, 2000 units) with player 0 as the
// computer player, its town builder in the middle of a project.
//   BM_AiTickSiteSearch  the AI tick whose build turn searches a site near the town centre,
//                        where the streets leave little free ground: the site search with
//                        its scan of the rectangle, the mark clear and the site checks;
//   BM_AiTickFarSearch   the same at a late retry far out;
//   BM_AiTickRoadSearch  the build turn that leads a new site's road to the town.
// Before every iteration, outside the measured time, the project is set back to the same
// state, the countdowns to 0 (builder, recruiter and army all run) and the queue emptied.
//
// The tick runs once per second of game time inside a 100 ms game tick: the ratio is the
// time over that fixed budget.
#include <benchmark/benchmark.h>

#include <string>

#include "ai/ai_player.h"
#include "bench_ratio.h"
#include "busy_world.h"
#include "session/game_session.h"
#include "sim_world.h"
#include "world/commands/command_queue.h"
#include "world/world.h"

namespace {

constexpr double TICK_SECONDS = 0.1;
constexpr uint8_t PLAYER = 0;
constexpr uint8_t TOWN_X = 128, TOWN_Y = 64;
constexpr uint8_t HOUSE_TYPE = 22;

struct AI_TOWN {
  SIM_WORLD sim;
  AI_PLAYER* computer = nullptr;
  uint8_t siteX = 0, siteY = 0;

  bool Start(benchmark::State& state) {
    std::string error;
    if (!StartBusyWorld(sim, error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    g_session.players[PLAYER].computer = 1;
    computer = CreateAiPlayer(PLAYER);
    if (!computer) {
      state.SkipWithError("no computer player");
      return false;
    }
    computer->builder.SetTarget(TOWN_X, TOWN_Y);
    // The site the search finds is where the road benchmark's project stands.
    Prepare(0);
    AI_PROJECT& project = computer->builder.Record().project;
    if (project.PlaceHouse() != AI_STEP_GOING) {
      state.SkipWithError("no site found in the busy town");
      return false;
    }
    siteX = project.siteX;
    siteY = project.siteY;
    return true;
  }
  ~AI_TOWN() { DeleteAllAiPlayers(); }

  // The project of the measured turn: searching at `retries`, or with its plan placed at
  // the site found at the start and the road still to order.
  void Prepare(uint8_t retries, int32_t projectState = AI_STATE_FIND_SITE) {
    AI_PROJECT& project = computer->builder.Record().project;
    project.Start(PLAYER, HOUSE_TYPE, TOWN_X, TOWN_Y);
    project.retries = retries;
    project.state = projectState;
    project.siteX = siteX;
    project.siteY = siteY;
    computer->buildCountdown = computer->recruitCountdown = computer->armyCountdown = 0;
    g_commands->Clear();
  }
};

void RunTicks(benchmark::State& state, uint8_t retries, int32_t projectState, const char* label) {
  AI_TOWN town;
  if (!town.Start(state)) return;
  BENCH_RATIO ratio(state, TICK_SECONDS, "the 100 ms tick");
  for (auto _ : state) {
    ratio.Pause();
    town.Prepare(retries, projectState);
    ratio.Resume();
    town.computer->Tick();
    ratio.Step();
  }
  ratio.Report(label);
  // Where the last turn left the project: 1 its plan ordered, 4 its road ordered.
  state.counters["state"] = town.computer->builder.Record().project.state;
}

void BM_AiTickSiteSearch(benchmark::State& state) {
  RunTicks(state, 0, AI_STATE_FIND_SITE, "site search at the town centre");
}
BENCHMARK(BM_AiTickSiteSearch)->MinTime(1.0);

void BM_AiTickFarSearch(benchmark::State& state) {
  RunTicks(state, 60, AI_STATE_FIND_SITE, "site search at retry 60");
}
BENCHMARK(BM_AiTickFarSearch)->MinTime(1.0);

void BM_AiTickRoadSearch(benchmark::State& state) {
  RunTicks(state, 0, AI_STATE_ORDER_ROAD, "road to the town");
}
BENCHMARK(BM_AiTickRoadSearch)->MinTime(1.0);

}  // namespace
