// simrun: runs the simulation headless (no window, no sound) and prints what the world
// does, one line every N ticks. It reads data/ from the working directory, like the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ai_watch.h"
#include "battle.h"
#include "net_play.h"
#include "session/game_session.h"
#include "sim_report.h"
#include "sim_world.h"

namespace {

// The command line as read, before anything is checked for sense together. Several starts may be
// named at once; main then takes the first that applies of battle, network, load, mission, map,
// plans and test town.
struct OPTIONS {
  std::string map;     // empty: the test town
  long ticks = 20000;
  long every = 1000;
  bool wares = false;  // a table of every ware at the end
  bool plans = false;  // the test town grows from plans
  long mission = 0;    // above 0: run this mission's script
  // Tells a given --ticks from the default, since missions and network games have defaults of
  // their own.
  bool ticksGiven = false;
  bool battle = false;  // two armies fight on the sample map
  bool townGiven = false;  // --town or --plans named: the town's player acts in a loaded game
  std::string save;        // write a savegame here ...
  long saveAt = 0;         // ... at this game tick (0: at the end of the run)
  std::string load;        // start from this savegame
  bool ai = false;         // follow the computer players and sum up what they did
  bool network = false;    // --net-host or --net-join: a network game with other runners
  // Filled by the --net options even without --net-host or --net-join, but used only when
  // `network` is set.
  NET_PLAY_OPTIONS net;
};

// The text is itself the printf format, so a per cent sign added to it must be doubled. It repeats
// the default values in words; they have to be changed here along with the code.
void PrintHelp() {
  std::printf(
      "usage: simrun [--town | --plans | --map FILE | --mission N | --battle | --load FILE] [--ticks N]\n"
      "              [--every N] [--save FILE [--save-at N]] [--ai]\n"
      "       simrun (--net-host NAME | --net-join NAME) [--ticks N] [network options]\n"
      "\n"
      "Runs the game's simulation without a window or sound in the current directory,\n"
      "which must hold the data/ folder (as the generated build/game does).\n"
      "\n"
      "  --town       the test town: a storehouse full of wares, a few finished houses of\n"
      "               every production chain, serfs and workers (the default)\n"
      "  --plans      the test town with a house site, a road and a field planned beside its\n"
      "               storehouse, for its builders to raise\n"
      "  --map FILE   a map file of the data set, e.g. data\\maps\\small.map, with no houses\n"
      "  --mission N  the script data\\mission\\missionN.dat builds the game; the run stops\n"
      "               when its goals decide it, and the end prints the goal state and the\n"
      "               tick of the victory or defeat\n"
      "  --battle     two armies of foot soldiers, riders and archers meet on the sample\n"
      "               map and fight until one side has no soldier left; the end prints\n"
      "               the survivors per side and the tick the battle ended\n"
      "  --ticks N    game ticks to run (100 ms of game time each; default 20000, for a\n"
      "               mission 30000)\n"
      "  --every N    print a line every N ticks (default 1000)\n"
      "  --wares      at the end, a table of every ware: stored and produced per player\n"
      "  --load FILE  start from a savegame instead (with --town or --plans the test town's\n"
      "               player goes on acting in it)\n"
      "  --save FILE  write a savegame of the game at the end of the run, or at --save-at\n"
      "  --save-at N  the game tick at which --save writes the savegame\n"
      "  --ai         follow the computer players (a mission's or a loaded game's): at the\n"
      "               end, per computer player the house types it finished, its open\n"
      "               sites, the wares it produced, the soldiers it gained and the groups\n"
      "               it sent to attack (mission 30: a computer player alone; mission 31:\n"
      "               a computer opponent)\n"
      "  --net-host NAME  host the network session NAME, wait for the players, then play the\n"
      "               network map with them, giving scripted commands; prints \"sync TICK\n"
      "               CHECKSUM\" at every sync tick (default 5000 ticks)\n"
      "  --net-join NAME  join the network session NAME (found by discovery) and play\n"
      "  --net-address IP  discovery asks this host directly instead of the LAN broadcast\n"
      "  --net-player NAME  the player's name\n"
      "  --net-players N  hosting: start with N players, the host included (default 3)\n"
      "  --net-port N     the first UDP port of the session range\n"
      "  --net-loopback   sessions on the loopback address only, without broadcast\n"
      "  --net-timeout MS a peer silent for this long is taken for gone\n"
      "  --net-end-at N   this player ends the game at tick N as quitting does (the host\n"
      "               stops the exchange first) and leaves; the others play on\n"
      "  --net-save-at N  hosting: saves the network game as saved network game 0\n"
      "               (data\\save\\gamem000.sav) at tick N\n"
      "  --net-resume     hosting: sends saved network game 0 to the players, and every one\n"
      "               resumes it and plays on from its tick\n"
      "  --help       this text\n"
      "\n"
      "Each line: tick, world checksum, units, houses, then per player the wares in its\n"
      "storehouses, the wares its houses have produced so far and its soldiers.\n");
}

// Accepts a whole decimal number above 0 and leaves `out` untouched otherwise: "12x", "-5", "0"
// and an empty text fail. Callers rely on 0 being refused, because `every` is used as a divisor
// and a tick of 0 stands for "not given". A number too large for long is cut to the largest long
// by strtol.
bool ParseCount(const char* text, long& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value <= 0) return false;
  out = value;
  return true;
}

// 0 on success, 1 on a usage error, 2 when --help was asked.
int ParseOptions(int argc, char** argv, OPTIONS& options) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Each option with a value tests this before it reads argv[++i], which also makes the loop
    // step over the value.
    const bool hasValue = i + 1 < argc;
    // Ends the reading at once, so faults further right on the command line go unnoticed; a fault
    // further left has already returned 1.
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return 2;
    if (std::strcmp(arg, "--town") == 0) {
      // The later option wins between these two: --map FILE --town runs the test town, --town
      // --map FILE the map.
      options.map.clear();
      options.townGiven = true;
    } else if (std::strcmp(arg, "--plans") == 0) {
      options.plans = true;
      options.townGiven = true;
    } else if (std::strcmp(arg, "--save") == 0 && hasValue) {
      options.save = argv[++i];
    } else if (std::strcmp(arg, "--load") == 0 && hasValue) {
      options.load = argv[++i];
    } else if (std::strcmp(arg, "--save-at") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.saveAt)) return 1;
    } else if (std::strcmp(arg, "--battle") == 0) {
      options.battle = true;
    } else if (std::strcmp(arg, "--ai") == 0) {
      options.ai = true;
    } else if ((std::strcmp(arg, "--net-host") == 0 || std::strcmp(arg, "--net-join") == 0) && hasValue) {
      options.network = true;
      // One flag serves both options, so when host and join are both given the last one decides
      // the role and the session name.
      options.net.host = std::strcmp(arg, "--net-host") == 0;
      options.net.session = argv[++i];
    } else if (std::strcmp(arg, "--net-address") == 0 && hasValue) {
      options.net.address = argv[++i];
    } else if (std::strcmp(arg, "--net-player") == 0 && hasValue) {
      options.net.player = argv[++i];
    } else if (std::strcmp(arg, "--net-players") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.net.players)) return 1;
    } else if (std::strcmp(arg, "--net-port") == 0 && hasValue) {
      // The highest port allowed is 65519, which keeps the 16 port numbers above it within the
      // valid range.
      if (!ParseCount(argv[++i], options.net.port) || options.net.port > 65535 - 16) return 1;
    } else if (std::strcmp(arg, "--net-loopback") == 0) {
      options.net.loopback = true;
    } else if (std::strcmp(arg, "--net-timeout") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.net.peerTimeoutMs)) return 1;
    } else if (std::strcmp(arg, "--net-end-at") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.net.endTick)) return 1;
    } else if (std::strcmp(arg, "--net-save-at") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.net.saveTick)) return 1;
    } else if (std::strcmp(arg, "--net-resume") == 0) {
      options.net.resume = true;
    } else if (std::strcmp(arg, "--wares") == 0) {
      options.wares = true;
    } else if (std::strcmp(arg, "--map") == 0 && hasValue) {
      options.map = argv[++i];
    } else if (std::strcmp(arg, "--mission") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.mission)) return 1;
    } else if (std::strcmp(arg, "--ticks") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.ticks)) return 1;
      // Set only after the number was read well, so main can trust `ticks` to be the user's
      // choice.
      options.ticksGiven = true;
    } else if (std::strcmp(arg, "--every") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.every)) return 1;
    } else {
      // An option that lacks its value ends up here as well, since its branch asks for hasValue.
      std::fprintf(stderr, "simrun: unknown or incomplete option '%s' (see --help)\n", arg);
      return 1;
    }
  }
  return 0;
}

// The battle, tick by tick until it is decided or the ticks run out; 0 on success.
int RunBattle(const OPTIONS& options) {
  SIM_WORLD sim;
  BATTLE battle;
  std::string error;
  if (!battle.Start(sim, error)) {
    std::fprintf(stderr, "simrun: %s\n", error.c_str());
    return 1;
  }
  PrintReportHeader(stdout);
  // The limit is --ticks, or its default of 20,000, whichever way the armies stand; the loop ends
  // sooner once a side is beaten.
  for (long tick = 1; tick <= options.ticks && !battle.IsOver(); ++tick) {
    battle.RunTick(sim);
    // The last tick gets its line even off the period: with --every 1000 and an end at tick 3456
    // the lines are for 1000, 2000, 3000 and 3456.
    if (tick % options.every == 0 || tick == options.ticks || battle.IsOver()) PrintReportLine(stdout, sim);
  }
  // Taken before sim.Stop, because Result counts the soldiers in the running world.
  const BATTLE_RESULT result = battle.Result();
  for (int side = 0; side < BATTLE_SIDES; ++side)
    std::printf("battle: side %d has %u of %u soldiers left\n", side, result.survivors[side],
                battle.SoldiersAtStart(side));
  // An end tick does not imply a winner: when both sides lose their last soldier in the same tick,
  // it is set and both counts are 0.
  if (result.endTick)
    std::printf("battle: ended at tick %u\n", result.endTick);
  else
    std::printf("battle: not decided after %ld ticks\n", options.ticks);
  sim.Stop();
  return 0;
}

// Writes the --save savegame and says so; false (with the reason printed) when it failed.
bool SaveRun(const SIM_WORLD& sim, const OPTIONS& options) {
  std::string error;
  if (!sim.Save(options.save.c_str(), error)) {
    std::fprintf(stderr, "simrun: %s\n", error.c_str());
    return false;
  }
  // The tick printed is the game's own, which after --load differs from the number of ticks run
  // here.
  std::printf("saved: %s at tick %u\n", options.save.c_str(), g_session.tick);
  return true;
}

}  // namespace

// Returns 0 after a completed run or the help text, and 1 for a usage error, a start that failed
// or a savegame that was not written. A network run passes on the result of RunNetPlay.
int main(int argc, char** argv) {
  OPTIONS options;
  const int parsed = ParseOptions(argc, argv, options);
  if (parsed == 2) {
    PrintHelp();
    return 0;
  }
  if (parsed != 0) return 1;
  // Battle and network runs leave here, before the world below is made, so --save, --ai and
  // --wares have no effect on them. With both options given the battle is run.
  if (options.battle) return RunBattle(options);
  if (options.network) {
    // Without --ticks the default in NET_PLAY_OPTIONS stands, not the 20,000 of OPTIONS.
    if (options.ticksGiven) options.net.ticks = options.ticks;
    return RunNetPlay(options.net);
  }
  // A mission runs until its goals decide it, for at most 30,000 ticks unless told otherwise.
  if (options.mission > 0 && !options.ticksGiven) options.ticks = 30000;
  SIM_WORLD sim;
  std::string error;
  // The order of the tests is the order of precedence: a savegame goes before a mission, a mission
  // before a map, and the test town is what remains. With --load and --mission together the
  // savegame is played, yet the mission's tick limit and goal report still apply.
  const bool started = !options.load.empty()  ? sim.Load(options.load.c_str(), error, options.townGiven)
                       : options.mission > 0     ? sim.StartMission(static_cast<int>(options.mission), error)
                       : !options.map.empty() ? sim.StartMap(options.map.c_str(), error)
                       : options.plans       ? sim.StartPlannedTown(error)
                                             : sim.StartTestTown(error);
  if (!started) {
    std::fprintf(stderr, "simrun: %s\n", error.c_str());
    return 1;
  }
  PrintReportHeader(stdout);
  AI_WATCH watch;
  // Has to come after the world is started, since it looks up the computer players, and before the
  // first tick, so that nothing built or trained in the run is taken into the baseline.
  if (options.ai) watch.Start();
  // True from the outset when no savegame is wanted, so the tests below need to look at `saved`
  // alone.
  bool saved = options.save.empty();
  // `tick` counts the ticks of this run, while g_session.tick is the game's clock. They part after
  // --load: in a game resumed at tick 5000, --save-at 6000 is met when `tick` is 1000.
  for (long tick = 1; tick <= options.ticks; ++tick) {
    sim.RunTick();
    if (options.ai) watch.Observe(g_session.tick);
    // Read once, right after the tick, but acted on only at the end of the pass, so the deciding
    // tick still gets its report line and a savegame due on it.
    const bool ended = sim.Outcome() != 0;
    if (tick % options.every == 0 || tick == options.ticks || ended) PrintReportLine(stdout, sim);
    // Tests for the exact tick, so a --save-at that lies before the tick of a loaded game is not
    // met.
    if (!saved && options.saveAt != 0 && g_session.tick == static_cast<uint32_t>(options.saveAt)) {
      if (!SaveRun(sim, options)) return 1;
      saved = true;
    }
    if (ended) break;
  }
  // Without --save-at the savegame holds the state after the last tick, also when the outcome
  // ended the run early.
  if (!saved && options.saveAt == 0 && !SaveRun(sim, options)) return 1;
  // The savegame asked for was not made, so the run counts as failed and the goal state, AI
  // summary and ware table are left out.
  if (!saved && options.saveAt != 0) {
    std::fprintf(stderr, "simrun: tick %ld was not reached; nothing saved\n", options.saveAt);
    return 1;
  }
  if (options.mission > 0) PrintGoalState(stdout, sim);
  if (options.ai) {
    uint32_t produced[SIM_PLAYERS];
    // AI_WATCH keeps no ware counts of its own; the totals come from the events the world has
    // recorded.
    for (int p = 0; p < SIM_PLAYERS; ++p) produced[p] = sim.Events().players[p].ProducedTotal();
    watch.Print(stdout, produced, SIM_PLAYERS);
  }
  if (options.wares) PrintWareTable(stdout, sim);
  // Comes last because the reports above still read the world.
  sim.Stop();
  return 0;
}
