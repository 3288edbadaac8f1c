#pragma once
// AI_RECRUITER: decides which unit a computer player's school trains next. Units that
// houses ask for come first, then serfs in proportion to the town, then builders; the
// order is command 17, the same a player's click on the school page gives. It remembers
// its last order (the choice) until the school has taken it up.
//
// The savegame block holds the player and the choice; the owner is a pointer in memory
// only and is set again when the computer player is made or loaded.
#include <cstdint>

class AI_PLAYER;

constexpr uint8_t AI_NO_UNIT = 255;

class AI_RECRUITER {
 public:
  explicit AI_RECRUITER(uint8_t owner) : player(owner) { Reset(); }
  // No choice and no owner.
  void Reset();

  // One recruiter turn. False when the player has no school, or its first school is still
  // being built while a choice waits; true otherwise.
  bool Tick(uint16_t buildersWanted, uint16_t workerFactor);
  // The unit type of the oldest worker request of the player that may be served, or
  // AI_NO_UNIT. A barracks' request for a recruit is served only from the recruit start
  // tick on and while fewer recruits than the limit wait in the player's barracks.
  uint8_t ChooseUnit() const;

  uint8_t player;
  uint8_t choice = AI_NO_UNIT;
  AI_PLAYER* owner = nullptr;  // reaches the character block and the army's recruit count

 private:
  uint8_t ChooseByTown(uint16_t buildersWanted, uint16_t workerFactor) const;
  bool FollowFirstSchool();
};
