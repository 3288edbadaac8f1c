#pragma once
// World events for the ware tests: one distribution limit for every house type and ware,
// installed for the object's life.
#include "world/world_events.h"

class LIMIT_EVENTS : public WORLD_EVENTS {
 public:
  explicit LIMIT_EVENTS(uint8_t value) : limit(value) { g_worldEvents = this; }
  ~LIMIT_EVENTS() override { g_worldEvents = nullptr; }
  LIMIT_EVENTS(const LIMIT_EVENTS&) = delete;
  LIMIT_EVENTS& operator=(const LIMIT_EVENTS&) = delete;

  void PlaySoundAt(uint16_t, uint8_t, uint8_t) override {}
  int ShowPlayerMessage(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override { return 1; }
  void NotifyAttack(uint8_t, uint16_t, uint8_t, uint8_t, uint8_t) override {}
  void NotifyGroupRemoved(uint16_t) override {}
  uint8_t DistributionLimit(uint8_t, uint8_t, uint8_t) override { return limit; }

  uint8_t limit;
};
