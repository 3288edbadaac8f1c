#pragma once
// World events that write down the sounds, messages and counted losses the simulation
// sends out of the world, for a session whose local player is `localPlayer` and whose
// clock is `tick`. Installed for the object's life.
#include <string>
#include <vector>

#include "world/world_events.h"

class RECORDING_EVENTS : public WORLD_EVENTS {
 public:
  RECORDING_EVENTS() : previous_(g_worldEvents) { g_worldEvents = this; }
  ~RECORDING_EVENTS() override { g_worldEvents = previous_; }
  RECORDING_EVENTS(const RECORDING_EVENTS&) = delete;
  RECORDING_EVENTS& operator=(const RECORDING_EVENTS&) = delete;

  struct SOUND {
    uint16_t sound;
    uint8_t x, y;
    bool operator==(const SOUND&) const = default;
  };
  struct MESSAGE {
    uint8_t player;
    uint16_t text;
    uint8_t kind, x, y;
    bool operator==(const MESSAGE&) const = default;
  };

  uint8_t localPlayer = 0;
  uint32_t tick = 0;
  int players = 1;
  std::vector<SOUND> sounds;
  std::vector<MESSAGE> messages;
  std::vector<uint8_t> unitsLost;

  void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) override { sounds.push_back({sound, x, y}); }
  int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) override {
    messages.push_back({player, text, kind, x, y});
    return 1;
  }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  uint32_t GameTick() override { return tick; }
  bool IsLocalPlayer(uint8_t player) override { return player == localPlayer; }
  int PlayerCount() override { return players; }
  bool IsPlayerActive(uint8_t player) override { return player < players; }
  void CountUnitLost(uint8_t owner) override { unitsLost.push_back(owner); }

 private:
  WORLD_EVENTS* previous_;
};
