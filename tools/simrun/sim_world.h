#pragma once
// SIM_WORLD: a game session without window or sound, for the headless runner, the scenario
// tests and the benchmarks. It sets the session record up as a single-player game of
// SIM_PLAYERS players (player 0 is the own player), builds the world from a map file or the
// test town, and counts what the economy produces.
#include <cstdint>
#include <string>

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

  SIM_PLAYER_COUNTS players[SIM_PLAYERS];
  uint32_t messages = 0;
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
  // An empty world on a map file of the data set.
  bool StartMap(const char* mapFile, std::string& error);
  // One simulation tick through the session.
  void RunTick();
  void Stop();

  bool Running() const { return running_; }
  const SIM_EVENTS& Events() const { return events_; }

 private:
  bool StartSession(const char* mapFile, std::string& error);

  SIM_EVENTS events_;
  bool running_ = false;
  bool town_ = false;
};

// Wares in the storehouses of `player`, summed over every ware.
uint32_t StoredWares(uint8_t player);
// Wares of one kind in the storehouses of `player`.
uint32_t StoredWare(uint8_t player, uint8_t ware);
// Units of `player` whose type lies in [firstType, lastType].
uint32_t CountUnits(uint8_t player, uint8_t firstType, uint8_t lastType);
