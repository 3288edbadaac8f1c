#pragma once
// What the mission reader reads of the network lobby: which of the six slots are taken,
// the start position each slot chose, which slot is this machine's, and the lobby's ware
// and position options. The lobby fills one for a network game; single-player missions
// have none.
#include <cstdint>

struct MISSION_LOBBY {
  static constexpr int SLOTS = 6;
  bool taken[SLOTS] = {};
  uint8_t startPosition[SLOTS] = {};
  bool own[SLOTS] = {};          // the slot whose network id is this machine's
  uint8_t wareOption = 0;        // 0 few, 1 medium, 2 many wares
  uint8_t positionOption = 0;    // above 0: the slots' chosen start positions count
};
