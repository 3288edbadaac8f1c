#pragma once
// A computer player's town builder in the small plan world: player 0 is the computer
// player, its commands go through a command queue of the fixture, and the world's hooks
// reach the builder as the session routes them.
//
// The fixture's house types have a 2 x 2 footprint (x - 1 .. x, y - 1 .. y) with the
// entrance on the house position; the site scan here is set to match: a 2 x 2 run whose
// bottom-right tile is the entrance.
#include <vector>

#include "../support/plan_fixture.h"
#include "ai/ai_builder.h"
#include "world/commands/command_queue.h"

class BUILDER_EVENTS : public PLAN_EVENTS {
 public:
  void ComputerPlanPlaced(uint8_t, uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan) override {
    if (builder) builder->OnPlanPlaced(kind, x, y, placed, plan);
  }
  void ComputerSetProjectHouse(uint8_t player, int16_t house) override {
    PLAN_EVENTS::ComputerSetProjectHouse(player, house);
    if (builder) builder->SetProjectHouse(house);
  }
  void ComputerRestartProject(uint8_t player, uint8_t type, uint8_t x, uint8_t y) override {
    PLAN_EVENTS::ComputerRestartProject(player, type, x, y);
    if (builder) builder->RestartProject();
  }
  void ComputerSiteRemoved(uint8_t player, int16_t house) override {
    PLAN_EVENTS::ComputerSiteRemoved(player, house);
    if (builder) builder->RestartProject();
  }
  void ComputerHouseFinished(uint8_t, int16_t house) override {
    finished.push_back(house);
    if (builder) builder->OnHouseFinished();
  }

  AI_BUILDER* builder = nullptr;
  std::vector<int16_t> finished;
};

class BUILDER_WORLD : public PLAN_WORLD {
 public:
  explicit BUILDER_WORLD(int size = 40, uint8_t targetX = 20, uint8_t targetY = 20) : PLAN_WORLD(size) {
    g_commands = &commands;
    hooks.computerPlayer = 0;
    hooks.builder = &builder;
    builder.SetTarget(targetX, targetY);
    for (HOUSE_TYPE& type : g_houseTypes) {
      type.siteScan[0] = type.siteScan[1] = 2;
      type.siteScan[2] = type.siteScan[3] = 1;
    }
  }
  ~BUILDER_WORLD() { g_commands = nullptr; }

  AI_PROJECT& Project() { return builder.Record().project; }
  // Every tile of the rectangle fails the free-ground test (the player owns it).
  void Own(int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Tile(x, y).owner = 0;
  }
  void OwnAll() { Own(0, 0, map.Width(), map.Height()); }
  void Free(int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Tile(x, y).owner = NO_OWNER;
  }
  // The queued commands of one code, in order.
  std::vector<COMMAND> Queued(uint8_t code) const {
    std::vector<COMMAND> found;
    for (uint16_t i = 0; i < commands.PrimaryCount(); ++i)
      if (commands.Primary(i).code == code) found.push_back(commands.Primary(i));
    return found;
  }
  // Fills the queue up to `room` free slots with harmless records.
  void FillQueue(int room) {
    while (COMMAND_QUEUE::PRIMARY_CAPACITY - commands.PrimaryCount() > room)
      commands.Push(1, CMD_TURN_LEFT, 0, 0, 0, 0);
  }
  // A builder turn, then the queued commands run as the next game tick would run them.
  int Turn() {
    builder.Tick();
    commands.Execute();
    return Project().state;
  }

  COMMAND_QUEUE commands;
  BUILDER_EVENTS hooks;  // installed after the world's own, so it is the one in use
  AI_BUILDER builder{0};
};
