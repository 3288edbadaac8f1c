/*
 * Turns the test suites' economy world into a small running town. The constructor adds animations
 * and ware lists to the global house types, BuildTown places houses, units and demands that rely
 * on them, and RunSecond moves the world on by one second. BuildTown ends with two such seconds,
 * so its caller gets a town already in motion.
 */
#include "fuzz_economy.h"

#include <initializer_list>

namespace {

constexpr int TICKS_PER_SECOND = 10;

// Slots beyond the listed wares get NO_WARE, so nothing of an earlier list stays behind; a list
// may hold at most HOUSE_WARE_SLOTS wares.
void SetWares(int8_t* slots, std::initializer_list<int> wares) {
  int k = 0;
  for (int ware : wares) slots[k++] = static_cast<int8_t>(ware);
  for (; k < HOUSE_WARE_SLOTS; ++k) slots[k] = NO_WARE;
}

// Work animation 1 (three frames, the second with a sound) and the idle animation 7 (two
// frames) on every type, sprites of the fixture's pack.
void AddAnimations(HOUSE_TYPE& type) {
  ANIMATION& work = type.animations[1];
  work.frameCount = 3;
  work.sprites[0] = ECONOMY_FINISHED_SPRITE;
  work.sprites[1] = ECONOMY_STAGE0_SPRITE;
  work.sprites[2] = ECONOMY_FINISHED_SPRITE;
  ANIMATION& idle = type.animations[7];
  idle.frameCount = 2;
  idle.sprites[0] = ECONOMY_STAGE0_SPRITE;
  idle.sprites[1] = ECONOMY_FINISHED_SPRITE;
  // Entry 0 ties sound 40 to a sprite id, and FRAME_SOUND_END closes the list after it.
  type.frameSounds.sounds[0] = 40;
  type.frameSounds.frames[0] = ECONOMY_STAGE0_SPRITE;
  type.frameSounds.frames[1] = FRAME_SOUND_END;
}

}  // namespace

FUZZ_ECONOMY::FUZZ_ECONOMY() {
  for (HOUSE_TYPE& type : g_houseTypes) AddAnimations(type);
  SetWares(g_houseTypes[FUZZ_PRODUCER].outputWares, {FUZZ_WARE, 4});
  SetWares(g_houseTypes[FUZZ_CONSUMER].inputWares, {FUZZ_WARE, 4});
  SetWares(g_houseTypes[FUZZ_BAKER].outputWares, {8, 10});
  SetWares(g_houseTypes[HT_GUEST_HOUSE].inputWares, {8, 10, 13});
  // Doors on the footprint's west cell: a door and front tile apart from the house tile.
  for (uint8_t type : {FUZZ_CONSUMER, FUZZ_BAKER, uint8_t{HT_STOREHOUSE}}) g_houseTypes[type].entranceX = -1;
}

void FUZZ_ECONOMY::BuildTown() {
  auto built = [&](uint8_t type, int x, int y, uint8_t owner) {
    const int16_t house = world.Built(type, x, y, owner);
    town.push_back(house);
    return house;
  };
  const int16_t producer = built(FUZZ_PRODUCER, 5, 5, 0);
  const int16_t consumer = built(FUZZ_CONSUMER, 12, 5, 0);
  const int16_t baker = built(FUZZ_BAKER, 19, 5, 0);
  const int16_t store = built(HT_STOREHOUSE, 26, 5, 0);
  built(HT_GUEST_HOUSE, 5, 12, 0);
  built(HT_BARRACKS, 12, 12, 0);
  built(FUZZ_CONSUMER, 30, 30, 1);
  const int16_t site = world.Site(FUZZ_CONSUMER, 19, 12, 0);
  const int16_t halfBuilt = world.Site(FUZZ_PRODUCER, 26, 12, 0);
  town.push_back(site);
  town.push_back(halfBuilt);
  world.H(halfBuilt).AddWare(CONSTRUCTION_WARE[0]);
  for (int step = 0; step < 2 && world.H(halfBuilt).NeedsBuildWork(); ++step) world.H(halfBuilt).BuildStep();
  // Workers at home in the producer and the baker, so they work.
  for (int16_t house : {producer, baker}) {
    uint8_t fx, fy;
    world.H(house).FrontTile(fx, fy);
    const uint16_t worker = world.Unit(ECONOMY_WORKER_TYPE, fx, fy);
    // The link is made from both sides: the unit names its home, and the unit pool and the house
    // record the worker.
    world.U(worker).home = house;
    world.units.AddResident(house, worker);
    world.H(house).workerPresent = 1;
  }
  // Output slots follow the order given to SetWares: slot 0 of the producer is FUZZ_WARE, slot 1
  // of the baker is ware 10.
  world.H(producer).p.stocks.output[0] = 4;
  world.H(baker).p.stocks.output[1] = 2;
  // The ware runs 1, 2, 3, 1, 2, 3, so the store gets two of each.
  for (int k = 0; k < 6; ++k) world.H(store).GetStore()->AddWare(static_cast<uint8_t>(k % 3 + 1));
  for (int k = 0; k < 4; ++k) world.Unit(FUZZ_SERF_TYPE, 8 + 3 * k, 20);
  const uint16_t soldier = world.Unit(FUZZ_SOLDIER_TYPE, 20, 25);
  world.jobs.AddFoodDemand(soldier);
  world.jobs.AddSiteDemand(22, 22, 0, 2);
  world.jobs.AddDelivery(producer, consumer, FUZZ_WARE);
  RunSecond();
  RunSecond();
}

void FUZZ_ECONOMY::RunSecond() {
  world.houses.Tick();
  for (int tick = 0; tick < TICKS_PER_SECOND; ++tick) {
    world.units.Update();
    world.houses.AnimateAll();
  }
  // Jobs are handed out after the ten ticks, player by player, so the next unit update comes in
  // the following second.
  world.units.AssignJobs(0);
  world.units.AssignJobs(1);
}
