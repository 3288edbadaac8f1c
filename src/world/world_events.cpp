#include "world/world_events.h"

WORLD_EVENTS* g_worldEvents = nullptr;

void WorldPlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) {
  if (g_worldEvents) g_worldEvents->PlaySoundAt(sound, x, y);
}

int WorldShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) {
  return g_worldEvents ? g_worldEvents->ShowPlayerMessage(player, text, kind, x, y) : 1;
}

void WorldNotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) {
  if (g_worldEvents) g_worldEvents->NotifyAttack(player, group, x, y, kind);
}

void WorldNotifyGroupRemoved(uint16_t group) {
  if (g_worldEvents) g_worldEvents->NotifyGroupRemoved(group);
}
