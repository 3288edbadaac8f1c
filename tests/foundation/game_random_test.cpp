/*
 * Pins the random sequence to known numbers, then checks that a saved generator continues where it
 * stopped and that a block too short to load changes nothing.
 */
#include "world/game_random.h"

#include <gtest/gtest.h>

#include "sys/sys_file.h"
#include "support/temp_dir.h"

TEST(GameRandom, SeedSixSixSixSequence) {
  GAME_RANDOM random(666);
  const uint16_t steps[] = {0, 33101, 16550, 57589, 53289, 39022, 9251, 56870, 64770, 37266};
  for (uint16_t expected : steps) EXPECT_EQ(random.Step(), expected);

  GAME_RANDOM draws(666);
  const uint16_t next100[] = {0, 1, 50, 89, 89, 22, 51, 70};
  // Next(n) is the remainder of one step by n: the second step, 33101, gives 1 and the third,
  // 16550, gives 50.
  for (uint16_t expected : next100) EXPECT_EQ(draws.Next(100), expected);
  EXPECT_EQ(draws.lastResult, 70);
}

TEST(GameRandom, NextOfOneAdvancesTheSequence) {
  GAME_RANDOM a(666), b(666);
  // The result can only be 0, but a step must still be used up, or later draws would shift.
  EXPECT_EQ(a.Next(1), 0);
  EXPECT_EQ(a.Next(1), 0);
  b.Step();
  b.Step();
  EXPECT_EQ(a.Step(), b.Step());
}

TEST(GameRandom, SaveAndLoadContinueTheSequence) {
  TempWorkDir dir;
  GAME_RANDOM random(666);
  for (int i = 0; i < 7; ++i) random.Next(50);
  {
    SYS_FILE file;
    file.Open("random.bin");
    ASSERT_TRUE(random.Save(file));
    EXPECT_EQ(file.Size(), 12u);
  }
  // A different seed, so the load has to replace the state.
  GAME_RANDOM loaded(1);
  SYS_FILE in;
  ASSERT_TRUE(in.OpenExisting("random.bin"));
  ASSERT_TRUE(loaded.Load(in));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(loaded.Next(1000), random.Next(1000));
}

TEST(GameRandom, ShortBlockIsRefused) {
  TempWorkDir dir;
  {
    SYS_FILE file;
    file.Open("short.bin");
    file.Write("123456", 6);
  }
  GAME_RANDOM random(666);
  random.Step();
  // Copied after one step, so a reset to the seed would also be noticed.
  GAME_RANDOM before = random;
  SYS_FILE in;
  ASSERT_TRUE(in.OpenExisting("short.bin"));
  EXPECT_FALSE(random.Load(in));
  EXPECT_EQ(random.Step(), before.Step());
}
