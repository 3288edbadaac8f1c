/*
 * Runs one game at a time on the global session and world. A start method ends the earlier run,
 * resets the session, loads the definitions, creates the world and then hooks events_ in as the
 * world's event sink. RunTick advances the game until the session reports an outcome, and Stop
 * releases the world and unhooks the sink. The running_ flag ties these together: Stop and RunTick
 * do nothing without it, so it is set only once there is a world to release.
 */
#include "sim_world.h"

#include "session/game_session.h"
#include "session/mission_start.h"
#include "session/savegame.h"
#include "ingame/message_store.h"
#include "test_town.h"
#include "world/definitions/definitions.h"
#include "world/definitions/pattern_table.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {
constexpr const char* GUI_SPRITE_FILE = "data\\gfx\\res\\gui.rx";
}  // namespace

uint32_t SIM_PLAYER_COUNTS::ProducedTotal() const {
  uint32_t total = 0;
  for (uint32_t count : produced) total += count;
  return total;
}

void SIM_EVENTS::WaresProduced(uint8_t player, uint8_t ware, int count) {
  // Reports outside the table or without a positive count are dropped, which keeps the index in
  // bounds and the unsigned total from wrapping on a negative count.
  if (player < SIM_PLAYERS && ware < WARE_KINDS && count > 0) players[player].produced[ware] += static_cast<uint32_t>(count);
}

// Common base of the map, blank and town starts. A null mapFile creates the world without a map
// file, and StartBlank then makes the map itself.
bool SIM_WORLD::StartSession(const char* mapFile, std::string& error) {
  Stop();
  events_ = SIM_EVENTS();
  events_.guiSprites = std::make_shared<GFX_BOB_LIST>();
  if (!events_.guiSprites->LoadFile(GUI_SPRITE_FILE)) {
    error = std::string("cannot read ") + GUI_SPRITE_FILE + "; run in a folder that holds data/";
    return false;
  }
  g_session.Reset();
  g_messageStore.Create(MESSAGE_STORE::CAPACITY);
  g_session.mode = GAME_SESSION::MODE_SINGLE;
  g_session.tick = 0;
  g_session.SetPlayerCount(SIM_PLAYERS);
  g_session.SetOwnPlayer(0);
  for (int p = 0; p < SIM_PLAYERS; ++p) g_session.players[p].active = 1;
  // A goal that is never met keeps the game running for as long as the runner wants.
  GAME_GOAL pending{};
  pending.type = GAME_GOAL::TIME;
  pending.victory = 1;
  pending.SetTick(0xFFFFFFFFu);
  g_session.players[0].AddGoal(pending);
  if (!LoadMapElementTypesFile() || !LoadTerrainPatternFile()) {
    error = "the data set's definitions (data\\defines) cannot be read; run in a folder that holds data/";
    return false;
  }
  if (!CreateWorld(mapFile)) {
    // Released directly, because running_ is still false here and Stop would return without doing
    // anything.
    ReleaseWorld();
    error = std::string("cannot read the map ") + (mapFile ? mapFile : "");
    return false;
  }
  g_worldEvents = &events_;
  running_ = true;
  return true;
}

bool SIM_WORLD::StartMap(const char* mapFile, std::string& error) { return StartSession(mapFile, error); }

bool SIM_WORLD::StartBlank(int size, uint8_t height, std::string& error) {
  if (!StartSession(nullptr, error)) return false;
  if (!g_map->Create(size, size, height)) {
    Stop();
    error = "cannot make a blank map of " + std::to_string(size) + " tiles";
    return false;
  }
  g_map->RecomputeAll();
  // The session was started without a map file, so the cursor has to be given the new map's size
  // here.
  g_mapCursor->SetBounds(size, size);
  return true;
}

bool SIM_WORLD::StartTestTown(std::string& error) {
  if (!StartSession(TEST_TOWN_MAP, error)) return false;
  if (!BuildTestTown(error)) {
    Stop();
    return false;
  }
  // Set only once the town stands; from then on RunTick also runs the town player.
  town_ = true;
  return true;
}

bool SIM_WORLD::StartPlannedTown(std::string& error) {
  if (!StartTestTown(error)) return false;
  if (!PlanTownExtension(error)) {
    Stop();
    return false;
  }
  return true;
}

// Unlike StartSession this starts with no players and adds no goal that holds the game open,
// leaving the setup to the mission script.
bool SIM_WORLD::StartMission(int mission, std::string& error) {
  Stop();
  events_ = SIM_EVENTS();
  g_session.Reset();
  g_messageStore.Create(MESSAGE_STORE::CAPACITY);
  g_session.mode = GAME_SESSION::MODE_SINGLE;
  g_session.mission = static_cast<uint8_t>(mission);
  g_session.tick = 0;
  g_session.SetPlayerCount(0);
  g_session.SetOwnPlayer(0);
  if (!LoadMapElementTypesFile() || !LoadTerrainPatternFile()) {
    error = "the data set's definitions (data\\defines) cannot be read; run in a folder that holds data/";
    return false;
  }
  CreateWorld(nullptr);
  g_worldEvents = &events_;
  // Set before the script runs, so that Stop in the failure branch really releases the world.
  running_ = true;
  if (!RunMissionScript(MissionFileName(mission), error)) {
    Stop();
    return false;
  }
  return true;
}

bool SIM_WORLD::Save(const char* file, std::string& error) const {
  if (!running_) {
    error = "no game runs";
    return false;
  }
  if (SaveGameFile(file, error)) return true;
  // The right side is built before the assignment, so the reason from SaveGameFile is kept at the
  // end of the message.
  error = std::string("cannot save ") + file + ": " + error;
  return false;
}

bool SIM_WORLD::Load(const char* file, std::string& error, bool townPlayer) {
  // Loading needs a session to load into: a running one is reused, otherwise a bare one is
  // started.
  if (!running_ && !StartSession(nullptr, error)) return false;
  std::string reason;
  switch (LoadGameFile(file, reason)) {
    case SAVEGAME_LOAD::LOADED:
      town_ = townPlayer;
      // An outcome left from the earlier game would make RunTick refuse to advance the loaded one.
      outcome_ = 0;
      outcomeTick_ = 0;
      return true;
    case SAVEGAME_LOAD::MISSING: error = std::string("no savegame ") + file; return false;
    case SAVEGAME_LOAD::REFUSED: break;
  }
  error = std::string("savegame ") + file + " refused: " + reason;
  return false;
}

void SIM_WORLD::RunTick() {
  // Once an outcome is set, further calls do nothing, so outcomeTick_ keeps the tick at which the
  // game ended.
  if (!running_ || outcome_) return;
  const uint8_t result = g_session.RunTick();
  if (result != GAME_SESSION::FRAME_GO_ON) {
    outcome_ = result;
    outcomeTick_ = g_session.tick;
  }
  if (town_) RunTownPlayer(g_session.tick);
}

void SIM_WORLD::Stop() {
  if (!running_) return;
  ReleaseWorld();
  // Cleared only if it still points to this object's sink; one hooked in by another owner stays.
  if (g_worldEvents == &events_) g_worldEvents = nullptr;
  running_ = false;
  town_ = false;
  outcome_ = 0;
  outcomeTick_ = 0;
}

uint32_t StoredWare(uint8_t player, uint8_t ware) {
  if (!g_stocks || ware >= WARE_KINDS) return 0;
  uint32_t total = 0;
  // Highest() is itself an index to visit, hence <=; unused entries below it are skipped by
  // IsStock.
  for (uint32_t i = 0; i <= g_stocks->Highest(); ++i) {
    if (!g_stocks->IsStock(static_cast<int32_t>(i))) continue;
    const STOCK& stock = *g_stocks->Get(static_cast<int16_t>(i));
    if (stock.owner == player) total += stock.count[ware];
  }
  return total;
}

uint32_t StoredWares(uint8_t player) {
  uint32_t total = 0;
  // Each ware scans the stocks anew, so the cost is the number of ware kinds times the stock
  // range.
  for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) total += StoredWare(player, ware);
  return total;
}

// Both type bounds are inclusive: 14 to 23 counts units of ten types.
uint32_t CountUnits(uint8_t player, uint8_t firstType, uint8_t lastType) {
  if (!g_units) return 0;
  uint32_t total = 0;
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
    const UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
    if (unit.owner == player && unit.type >= firstType && unit.type <= lastType) ++total;
  }
  return total;
}
