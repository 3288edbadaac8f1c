#pragma once
// A world for the work-cycle tests: the sample data's definitions on a blank 96 x 96 map,
// a single-player session of two players, and helpers that place a finished house with its
// worker inside.
#include <gtest/gtest.h>

#include "session/game_session.h"
#include "session/session_world_events.h"
#include "world/definitions/definitions.h"
#include "world/definitions/pattern_table.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace house_work_test {

class HouseWorkTest : public ::testing::Test {
 public:
  void SetUp() override {
    g_session.Reset();
    g_session.SetPlayerCount(2);
    g_session.SetOwnPlayer(0);
    g_session.players[0].active = g_session.players[1].active = 1;
    ASSERT_TRUE(LoadMapElementTypesFile());
    ASSERT_TRUE(LoadTerrainPatternFile());
    CreateWorld(nullptr);
    g_worldEvents = &events;
  }
  void TearDown() override {
    ReleaseWorld();
    g_worldEvents = nullptr;
    ResetDefinitionTables();
    LoadUnitTypesFile(UNIT_FILE);
    LoadHouseTypesFile(HOUSES_FILE);
  }

  // A finished, idle house of `type` at (x, y) for player 0; with `withWorker` its worker
  // type's unit lives inside.
  HOUSE& PlaceIdle(uint8_t type, uint8_t x, uint8_t y, bool withWorker = true) {
    index = g_houses->PlaceFinishedHouse(x, y, type, 0);
    EXPECT_NE(index, NO_HOUSE);
    HOUSE& house = *g_houses->Get(index);
    if (withWorker && house.Type().workerType != NO_WORKER_TYPE) worker = AddOccupant(house.Type().workerType, true);
    house.state = HS_IDLE;
    return house;
  }
  // A unit of `type` inside the house (its home when `home`).
  uint16_t AddOccupant(uint8_t type, bool home) {
    uint8_t fx, fy;
    g_houses->Get(index)->FrontTile(fx, fy);
    const uint16_t unit = g_units->CreateUnit(type, 0, fx, fy);
    EXPECT_NE(unit, NO_UNIT);
    if (home) g_units->Get(unit)->home = index;
    g_units->AddResident(index, unit);
    return unit;
  }
  HOUSE& House() { return *g_houses->Get(index); }
  uint8_t InputOf(uint8_t ware) { return House().GetInputStock(ware); }
  void SetInput(uint8_t ware, uint8_t count) {
    const int slot = House().InputSlotOf(ware);
    ASSERT_GE(slot, 0) << "ware " << int(ware) << " is no input of type " << int(House().type);
    House().p.stocks.input[slot] = count;
  }
  uint8_t OutputOf(uint8_t ware) {
    const int slot = House().OutputSlotIndex(ware);
    return slot < 0 ? 0 : House().p.stocks.output[slot];
  }

  SESSION_WORLD_EVENTS events;
  int16_t index = NO_HOUSE;
  uint16_t worker = NO_UNIT;
};

}  // namespace house_work_test
