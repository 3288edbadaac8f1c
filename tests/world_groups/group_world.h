#pragma once
// A world for group tests: the economy fixture's flat open map and pools, with a group pool
// installed as g_groups, a projectile pool as g_missiles, and active players 0 to 2 (no
// alliances: every other player is an enemy).
#include <string>
#include <vector>

#include "support/economy_fixture.h"
#include "world/groups/group_pool.h"
#include "world/map/map_cursor.h"
#include "world/missiles/missile_pool.h"
#include "world/searches/sector_scan.h"

class GROUP_EVENTS : public ECONOMY_EVENTS {
 public:
  bool IsPlayerActive(uint8_t player) override { return player < 8 && active[player]; }
  int PlayerCount() override { return 8; }
  void NotifyGroupRemoved(uint16_t group) override { removedGroups.push_back(group); }
  void PlayUnitSpeech(uint8_t type, uint8_t speech, uint8_t, uint8_t) override { speeches.push_back({type, speech}); }

  bool active[8] = {true, true, true, false, false, false, false, false};
  std::vector<uint16_t> removedGroups;
  std::vector<std::pair<uint8_t, uint8_t>> speeches;
};

class GROUP_WORLD {
 public:
  GROUP_WORLD() {
    if (!groups.Init() || !missiles.Init()) throw std::runtime_error("group or projectile pool refused");
    g_groups = &groups;
    g_missiles = &missiles;
    BuildSectorMasks();
  }
  ~GROUP_WORLD() {
    SetWorldSpritePacks(nullptr, nullptr);
    g_missiles = nullptr;
    g_groups = nullptr;
  }
  GROUP_WORLD(const GROUP_WORLD&) = delete;
  GROUP_WORLD& operator=(const GROUP_WORLD&) = delete;

  UNIT& U(uint16_t index) { return world.U(index); }
  GROUP& G(int16_t index) { return *groups.Get(static_cast<uint16_t>(index)); }
  uint16_t Soldier(uint8_t type, int x, int y, uint8_t owner = 0) { return world.Unit(type, x, y, owner); }
  int16_t GroupOf(uint16_t unit) { return world.U(unit).t.soldier.group; }

  // A group of `count` soldiers of `type` standing in a row from (x, y) eastwards, made by
  // linking each soldier's own group into the first one.
  int16_t Group(int count, uint8_t type, int x, int y, uint8_t owner = 0) {
    const int16_t group = GroupOf(Soldier(type, x, y, owner));
    for (int k = 1; k < count; ++k) {
      const uint16_t unit = Soldier(type, x + k % 30, y + k / 30, owner);
      if (!G(group).Link(static_cast<uint16_t>(GroupOf(unit)))) throw std::runtime_error("link refused");
    }
    return group;
  }

  // Takes every projectile record, so that none can be launched.
  void FillMissiles() {
    while (missiles.UsedCount() < MISSILE_POOL::CAPACITY)
      if (missiles.Launch(0, 0, 10, 0, UNIT_TYPE_FIRST_SOLDIER, 0) == NO_MISSILE) throw std::runtime_error("no launch");
  }

  // Game ticks: projectiles, units, then groups, as the session runs them.
  void Tick(int ticks = 1) {
    for (int t = 0; t < ticks; ++t) {
      missiles.Tick();
      world.units.Update();
      groups.Update();
    }
  }
  // Unit turns only, until every unit of the group stands idle (or the limit runs out).
  void SettleUnits(int16_t group, int limit = 2000) {
    for (int t = 0; t < limit; ++t) {
      bool busy = false;
      for (int k = 0; k < G(group).count; ++k) {
        const UNIT& u = U(static_cast<uint16_t>(G(group).members[k]));
        busy = busy || u.state != US_IDLE || !u.IsStanding() || u.IsTurning();
      }
      if (!busy) return;
      world.units.Update();
    }
  }

  GROUP_EVENTS events;
  ECONOMY_WORLD world;
  GROUP_POOL groups;
  MISSILE_POOL missiles;
  GFX_BOB_LIST gui;

 private:
  // Every sector is a 31 x 31 square mask: the scans see everything around the leader.
  void BuildSectorMasks() {
    gui.Allocate(SECTOR_MASK_FIRST_SPRITE + SECTOR_ORIENTATIONS);
    for (int o = 0; o < SECTOR_ORIENTATIONS; ++o) {
      GFX_BOB mask;
      mask.Create(31, 31, nullptr);
      for (int p = 0; p < 31 * 31; ++p) mask.pixels[p] = 1;
      gui.Put(SECTOR_MASK_FIRST_SPRITE + o, &mask);
    }
    SetWorldSpritePacks(&world.houseSprites, &gui);
  }
};
