#pragma once
// SIM_WORLD: a game session without window or sound, for the headless runner, the scenario
// tests and the benchmarks. It sets the session record up as a single-player game of
// SIM_PLAYERS players (player 0 is the own player), builds the world from a map file or the
// test town, and counts what the economy produces.
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/gfx_bob_list.h"

#include "session/session_world_events.h"
#include "world/houses/house.h"

constexpr int SIM_PLAYERS = 2;

struct SIM_PLAYER_COUNTS {
  uint32_t produced[WARE_KINDS] = {};
  uint32_t ProducedTotal() const;
};

// The session's answers to the world, with production counted per player and no sounds.
class SIM_EVENTS : public SESSION_WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t, uint8_t, uint8_t) override {}
  int ShowPlayerMessage(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {
    ++messages;
    return 1;
  }
  void WaresProduced(uint8_t player, uint8_t ware, int count) override;
  // The GUI sprite pack the game loads, for the sector and reveal masks the world reads
  // from it: the same pack as the game, so both reach the same worlds.
  const GFX_BOB* GuiSprite(uint16_t id) override { return guiSprites ? guiSprites->Get(id) : nullptr; }

  SIM_PLAYER_COUNTS players[SIM_PLAYERS];
  uint32_t messages = 0;
  std::shared_ptr<GFX_BOB_LIST> guiSprites;
};

class SIM_WORLD {
 public:
  SIM_WORLD() = default;
  ~SIM_WORLD() { Stop(); }
  SIM_WORLD(const SIM_WORLD&) = delete;
  SIM_WORLD& operator=(const SIM_WORLD&) = delete;

  // The test town of the sample data; false with a reason when its map or definitions are
  // missing or a house cannot be placed.
  bool StartTestTown(std::string& error);
  // The test town with a house, a road and a field planned beside its storehouse
  // (PlanTownExtension) for its builders to raise.
  bool StartPlannedTown(std::string& error);
  // An empty world on a map file of the data set.
  bool StartMap(const char* mapFile, std::string& error);
  // An empty world on a blank, flat map of size x size tiles at `height`.
  bool StartBlank(int size, uint8_t height, std::string& error);
  // A mission: the script "data\mission\mission%d.dat" builds the players, the world and
  // the goals on the session's new world. False with the reader's reason.
  bool StartMission(int mission, std::string& error);
  // Writes the running game as a savegame file; false with the reason (the file then keeps
  // what it held).
  bool Save(const char* file, std::string& error) const;
  // Makes the savegame the running game, starting a session first when none runs (a fresh
  // world, never the objects that saved it). `townPlayer`: the test town's player goes on
  // acting in the loaded game. False with the reason; the running game is then unchanged.
  bool Load(const char* file, std::string& error, bool townPlayer = false);
  // One simulation tick through the session; nothing once the game has ended.
  void RunTick();
  // How the game ended: GAME_SESSION::FRAME_WON or FRAME_LOST_OR_LEFT, 0 while it runs;
  // and the tick of its end.
  uint8_t Outcome() const { return outcome_; }
  uint32_t OutcomeTick() const { return outcomeTick_; }
  void Stop();

  bool Running() const { return running_; }
  const SIM_EVENTS& Events() const { return events_; }

 private:
  bool StartSession(const char* mapFile, std::string& error);

  SIM_EVENTS events_;
  bool running_ = false;
  bool town_ = false;
  uint8_t outcome_ = 0;
  uint32_t outcomeTick_ = 0;
};

// Wares in the storehouses of `player`, summed over every ware.
uint32_t StoredWares(uint8_t player);
// Wares of one kind in the storehouses of `player`.
uint32_t StoredWare(uint8_t player, uint8_t ware);
// Units of `player` whose type lies in [firstType, lastType].
uint32_t CountUnits(uint8_t player, uint8_t firstType, uint8_t lastType);
