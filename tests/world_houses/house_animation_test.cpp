// The per-tick animation of houses with its frame and ambient sounds, and the build-up
// picture that grows with the build steps.
#include <gtest/gtest.h>

#include <memory>

#include "support/economy_fixture.h"

namespace {

void SetFrames(uint8_t type, uint8_t animation, uint16_t frames, uint16_t firstSprite) {
  ANIMATION& a = g_houseTypes[type].animations[animation];
  a.frameCount = frames;
  for (uint16_t f = 0; f < frames; ++f) a.sprites[f] = static_cast<uint16_t>(firstSprite + f);
}

TEST(HouseAnimation, AWorkCycleRunsItsAnimationsInOrderAndNeverPastTheirFrames) {
  ECONOMY_EVENTS events;
  ECONOMY_WORLD world;
  SetFrames(ECONOMY_PLAIN, 0, 2, 100);
  SetFrames(ECONOMY_PLAIN, 1, 3, 200);
  SetFrames(ECONOMY_PLAIN, 2, 0, 0);  // skipped
  SetFrames(ECONOMY_PLAIN, 3, 1, 300);
  FRAME_SOUND_TABLE& sounds = g_houseTypes[ECONOMY_PLAIN].frameSounds;
  sounds.sounds[0] = 44;
  sounds.frames[0] = 201;
  sounds.sounds[1] = 45;
  sounds.frames[1] = 100;
  sounds.frames[2] = FRAME_SOUND_END;
  HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0));
  house.state = HS_WORKING;
  house.SetAnimation(0);
  ASSERT_EQ(events.sounds.size(), 1u) << "the first frame's sound";
  EXPECT_EQ(events.sounds[0].sound, 45);
  events.sounds.clear();
  std::vector<std::pair<int, int>> seen;  // (animation, step) after each tick
  for (int tick = 0; tick < 9; ++tick) {
    world.houses.AnimateAll();
    seen.push_back({Copy(house.animation), Copy(house.animStep)});
    ASSERT_LT(Copy(house.animStep), Copy(house.Type().animations[house.animation].frameCount));
  }
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {3, 0},
                                                     {1, 0}, {1, 1}, {1, 2}, {3, 0}};
  EXPECT_EQ(seen, expected);
  // Sprite 201 (animation 1, step 1) sounds twice; animation 0's step 1 shows sprite 101.
  int sound44 = 0;
  for (const auto& s : events.sounds) sound44 += s.sound == 44;
  EXPECT_EQ(sound44, 2);
  EXPECT_EQ(events.sounds.size(), 2u);

  // The closing animation ends the sequence.
  SetFrames(ECONOMY_PLAIN, 4, 2, 400);
  house.SetAnimation(4);
  world.houses.AnimateAll();
  world.houses.AnimateAll();
  EXPECT_EQ(Copy(house.animation), NO_HOUSE_ANIMATION);
}

TEST(HouseAnimation, AnAnimationWithoutFramesEndsAtOnceWithoutDividing) {
  ECONOMY_WORLD world;
  HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0));
  house.state = HS_WORKING;
  house.animation = 0;  // no animation of the type has frames
  world.houses.AnimateAll();
  EXPECT_EQ(Copy(house.animation), NO_HOUSE_ANIMATION);
  EXPECT_EQ(Copy(house.animStep), 0);
}

TEST(HouseAnimation, TheIdleAnimationWrapsWhileTheWorkerIsIn) {
  ECONOMY_WORLD world;
  SetFrames(ECONOMY_PLAIN, 7, 3, 700);
  HOUSE& house = world.H(world.houses.PlaceFinishedHouse(10, 10, ECONOMY_PLAIN, 0));
  house.state = HS_IDLE;
  house.workerPresent = 0;
  world.houses.AnimateAll();
  EXPECT_EQ(Copy(house.animStep), 0) << "nobody inside";
  house.workerPresent = 1;
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) {
    world.houses.AnimateAll();
    steps.push_back(Copy(house.animStep));
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 0, 1}));
}

// Runs the breeders' ambient step `ticks` times; the sounds heard and the generator after.
struct AMBIENT_RUN {
  std::vector<uint16_t> sounds;
  GAME_RANDOM random;
};

AMBIENT_RUN RunBreeders(bool withEvents, int ticks, uint8_t growthA, uint8_t growthB) {
  std::unique_ptr<ECONOMY_EVENTS> events;
  if (withEvents) events = std::make_unique<ECONOMY_EVENTS>();
  ECONOMY_WORLD world;
  HOUSE& a = world.H(world.houses.PlaceFinishedHouse(10, 10, HT_BREEDER_A, 0));
  HOUSE& b = world.H(world.houses.PlaceFinishedHouse(20, 20, HT_BREEDER_B, 0));
  a.a.breeder.growth[0] = growthA;
  b.a.breeder.growth[2] = growthB;
  for (int i = 0; i < ticks; ++i) world.houses.AnimateAll();
  AMBIENT_RUN run{{}, world.random};
  if (events)
    for (const auto& s : events->sounds) run.sounds.push_back(s.sound);
  return run;
}

TEST(HouseAnimation, BreedersDrawTheirAmbientSoundsWithOrWithoutSound) {
  const AMBIENT_RUN heard = RunBreeders(true, 400, 3, 2);
  const AMBIENT_RUN silent = RunBreeders(false, 400, 3, 2);
  EXPECT_EQ(std::memcmp(&heard.random, &silent.random, sizeof(GAME_RANDOM)), 0);
  // The same draws, made by hand: one per breeder per tick, in index order.
  GAME_RANDOM expected(GAME_RANDOM::WORLD_SEED);
  std::vector<uint16_t> sounds;
  const uint16_t A[8] = {15, 16, 15, 16, 17, 18, 20, 20}, B[8] = {65, 65, 66, 66, 67, 67, 68, 68};
  for (int i = 0; i < 400; ++i) {
    uint16_t r = expected.Next(140 - 3);
    if (r < 8) sounds.push_back(A[r]);
    r = expected.Next(170 - 2);
    if (r < 8) sounds.push_back(B[r]);
  }
  EXPECT_EQ(heard.sounds, sounds);
  EXPECT_FALSE(sounds.empty());
  EXPECT_EQ(std::memcmp(&heard.random, &expected, sizeof(GAME_RANDOM)), 0);
}

TEST(HouseAnimation, EmptyBreedingSlotsMakeNoSoundAndDrawNothing) {
  const AMBIENT_RUN run = RunBreeders(true, 100, 0, 0);
  const GAME_RANDOM untouched(GAME_RANDOM::WORLD_SEED);
  EXPECT_TRUE(run.sounds.empty());
  EXPECT_EQ(std::memcmp(&run.random, &untouched, sizeof(GAME_RANDOM)), 0);
}

TEST(HouseAnimation, SlotsFullBeyondTheRangeStillDrawSafely) {
  // A savegame may hold growth far beyond 3; the range never goes below 1.
  const AMBIENT_RUN run = RunBreeders(false, 10, 255, 255);
  const GAME_RANDOM untouched(GAME_RANDOM::WORLD_SEED);
  EXPECT_NE(std::memcmp(&run.random, &untouched, sizeof(GAME_RANDOM)), 0);
}

// The finished picture's pixel at (row, column), as the fixture draws it.
uint8_t Finished(int row, int column) { return static_cast<uint8_t>(10 + row * 6 + column); }
uint8_t Stage0(int row, int column) { return static_cast<uint8_t>(100 + row * 6 + column); }

TEST(HouseBuildPicture, TheCanvasGrowsStepByStepIntoTheFinishedPicture) {
  ECONOMY_WORLD world;
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  const GFX_BOB& canvas = *world.houses.BuildPicture(index);
  ASSERT_EQ(canvas.width, 6);
  ASSERT_EQ(canvas.height, 4);
  EXPECT_EQ(canvas.xOffset, -3);
  EXPECT_EQ(canvas.yOffset, -4);
  for (int i = 0; i < 24; ++i) ASSERT_EQ(canvas.pixels[i], 0);
  HOUSE& house = world.H(index);
  house.RevealBuildStep(1);
  // Stage 0: the stage-0 picture (rows 2-3 of the canvas), columns of step 1 only.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column) {
      const uint8_t want = row >= 2 && column < 2 ? Stage0(row - 2, column) : 0;
      EXPECT_EQ(canvas.pixels[row * 6 + column], want) << row << "," << column;
    }
  // Stage 1: its mask starts one row below the finished picture's top, so its pixels land
  // from canvas row 1 on, and the top row is never drawn.
  house.p.construction.stage = 1;
  for (uint16_t step = 1; step <= 3; ++step) house.RevealBuildStep(step);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column) {
      const uint8_t want = row == 0 ? 0 : Finished(row, column);
      EXPECT_EQ(canvas.pixels[row * 6 + column], want) << row << "," << column;
    }
}

TEST(HouseBuildPicture, MasksLargerThanTheirPicturesAreClipped) {
  ECONOMY_WORLD world;
  // A stage-1 mask wider and taller than the finished picture and the canvas.
  GFX_BOB big;
  big.Create(12, 9, nullptr);
  big.xOffset = -3;
  big.yOffset = -3;
  for (int i = 0; i < 12 * 9; ++i) big.pixels[i] = 1;
  world.houseSprites.Release();
  world.houseSprites.Allocate(8);
  GFX_BOB finished;
  finished.Create(6, 4, nullptr);
  finished.xOffset = -3;
  finished.yOffset = -4;
  for (int i = 0; i < 24; ++i) finished.pixels[i] = static_cast<uint8_t>(i + 1);
  world.houseSprites.Put(ECONOMY_FINISHED_SPRITE, &finished);
  world.houseSprites.Put(ECONOMY_MASK1_SPRITE, &big);
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  HOUSE& house = world.H(index);
  house.p.construction.stage = 1;
  house.RevealBuildStep(1);
  const GFX_BOB& canvas = *world.houses.BuildPicture(index);
  for (int row = 1; row < 4; ++row)
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(canvas.pixels[row * 6 + column], finished.pixels[row * 6 + column]);
  // Stage 0 has neither a stage-0 picture nor a mask in this pack: nothing happens.
  house.p.construction.stage = 0;
  house.RevealBuildStep(1);
}

TEST(HouseBuildPicture, WithoutAHousePackTheCanvasIsEmptyButThere) {
  ECONOMY_WORLD world;
  SetWorldSpritePacks(nullptr, nullptr);
  const int16_t index = world.Site(ECONOMY_PLAIN, 10, 10);
  const GFX_BOB* canvas = world.houses.BuildPicture(index);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->width, 0);
  world.Build(index);
  EXPECT_TRUE(world.H(index).IsBuilt());
}

}  // namespace
