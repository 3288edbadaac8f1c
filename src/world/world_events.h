#pragma once
// The world's only way out to the screen and the speakers. The simulation never includes
// interface or platform code: where it must tell the player something or make a sound it
// calls this interface, which the game session installs (tests may install their own or
// none; with none installed the calls do nothing).
#include <cstdint>

class WORLD_EVENTS {
 public:
  virtual ~WORLD_EVENTS() = default;
  // A positional sound effect at a tile; played only where the own player can hear it.
  virtual void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) = 0;
  // A text of the game text library shown to `player` (only the own player sees it).
  // 0 when the message could not be shown (text 0 or a full message store).
  virtual int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) = 0;
  // A player's unit, soldier or house was attacked by a group standing at (x, y).
  virtual void NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) = 0;
  virtual void NotifyGroupRemoved(uint16_t group) = 0;
};

// Null when nothing is installed.
extern WORLD_EVENTS* g_worldEvents;

// Convenience wrappers that do nothing without an installed interface.
void WorldPlaySoundAt(uint16_t sound, uint8_t x, uint8_t y);
int WorldShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y);
void WorldNotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind);
void WorldNotifyGroupRemoved(uint16_t group);
