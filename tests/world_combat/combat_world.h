#pragma once
// A world for combat tests: the group tests' world (flat open map, every pool, groups and
// projectiles) with made-up soldier numbers, and events that record attack notices and
// the counted kills and losses.
//
// Every soldier type attacks with 10 and defends with 1 (so an arrow, random(60) < 10,
// hits one time in six), lands its blow at frame 2 of a 6-frame fight animation, and dies
// in 3 frames.
#include <vector>

#include "world_groups/group_world.h"

constexpr uint16_t COMBAT_ATTACK = 10;
constexpr uint8_t COMBAT_HIT_FRAME = 2;
constexpr uint16_t COMBAT_FIGHT_FRAMES = 6;
constexpr uint16_t COMBAT_DYING_FRAMES = 3;
constexpr uint8_t FOOT_SOLDIER = 14;
constexpr uint8_t ARCHER = 17;
constexpr uint8_t MOUNTED = 21;

class COMBAT_EVENTS : public GROUP_EVENTS {
 public:
  struct ATTACK {
    uint8_t player;
    uint16_t group;
    uint8_t x, y, kind;
  };
  void NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) override {
    attacks.push_back({player, group, x, y, kind});
  }
  void CountUnitLost(uint8_t owner) override { unitsLost.push_back(owner); }
  void CountEnemyKilled(uint8_t killer) override { enemiesKilled.push_back(killer); }
  void CountHouseLost(uint8_t owner) override { housesLost.push_back(owner); }
  void CountHouseDestroyed(uint8_t attacker) override { housesDestroyed.push_back(attacker); }
  bool IsAllied(uint8_t player, uint8_t other) override { return allied[player & 7][other & 7]; }
  // The sounds played, by id only.
  std::vector<uint16_t> SoundIds() const {
    std::vector<uint16_t> ids;
    for (const SOUND& s : sounds) ids.push_back(s.sound);
    return ids;
  }

  std::vector<ATTACK> attacks;
  std::vector<uint8_t> unitsLost, enemiesKilled, housesLost, housesDestroyed;
  bool allied[8][8] = {};
};

class COMBAT_WORLD : public GROUP_WORLD {
 public:
  COMBAT_WORLD() {
    for (int t = UNIT_TYPE_FIRST_SOLDIER; t <= UNIT_TYPE_LAST_SOLDIER; ++t) {
      UNIT_TYPE& type = g_unitTypes[t];
      type.attack = COMBAT_ATTACK;
      type.attackBonus = 0;
      type.defence = 1;
      type.hitFrame = COMBAT_HIT_FRAME;
      for (int d = 0; d < UNIT_DIRECTION_COUNT; ++d) {
        type.animations[1 * UNIT_DIRECTION_COUNT + d].frameCount = COMBAT_FIGHT_FRAMES;
        type.animations[3 * UNIT_DIRECTION_COUNT + d].frameCount = COMBAT_DYING_FRAMES;
      }
    }
  }

  // A soldier standing alone, in no group.
  uint16_t Loose(uint8_t type, int x, int y, uint8_t owner = 0) {
    g_groups = nullptr;
    const uint16_t unit = Soldier(type, x, y, owner);
    g_groups = &groups;
    return unit;
  }
  // Unit turns only.
  void UnitTicks(int ticks) {
    for (int t = 0; t < ticks; ++t) world.units.Update();
  }
  // Projectile and unit turns until the missile pool is empty (or the limit runs out).
  void FlyAll(int limit = 100) {
    for (int t = 0; t < limit && missiles.UsedCount() > 0; ++t) missiles.Tick();
  }

  COMBAT_EVENTS combatEvents;
};
