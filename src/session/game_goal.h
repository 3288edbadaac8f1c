#pragma once
// GAME_GOAL: one victory, defeat or hint goal of a player, ten per player record.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct GAME_GOAL {
  enum : uint8_t {
    HOUSE_COUNT = 0,
    HINT_CHAIN = 1,
    TIME = 2,
    PLAYER_DESTROYED = 3,
    PLAYER_WITHOUT_GROUPS = 4,
    FREE = 255,
  };

  uint8_t type;
  int32_t victory;  // must have fired before the player can win
  int32_t defeat;   // the game is lost when it fires
  uint8_t player;   // whose statistics a house-count goal reads; who sees the text
  uint16_t text;    // game text id, 0 none
  uint8_t argument[4];

  // Argument views by type.
  uint8_t HouseType() const { return argument[0]; }
  uint8_t NeededCount() const { return argument[1]; }
  uint8_t HintStep() const { return argument[0]; }
  uint8_t WaitingSlot() const { return argument[1]; }
  uint32_t Tick() const;
  uint8_t NamedPlayer() const { return argument[0]; }
  void SetTick(uint32_t tick);

  // Runs the goal's check; 1 when it fired in this call.
  int Check();
  // Adds the next goal of the hint chain (a type-1 goal whose waiting slot is 255); 0.
  int AdvanceHintChain();
};
#pragma pack(pop)
static_assert(sizeof(GAME_GOAL) == 16);
static_assert(offsetof(GAME_GOAL, player) == 9);
static_assert(offsetof(GAME_GOAL, text) == 10);
static_assert(offsetof(GAME_GOAL, argument) == 12);

// What goals and the victory check need to know about a player's world. Answers 0 while
// the statistics and groups of the world do not exist.
uint16_t PlayerFinishedHouses(uint8_t player, uint8_t houseType);
uint16_t PlayerFinishedHousesTotal(uint8_t player);
uint16_t PlayerGroupCount(uint8_t player);
