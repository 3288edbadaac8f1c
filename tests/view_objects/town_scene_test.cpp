// The golden scene: the test town at a fixed tick, its map objects drawn over a plain
// background, compared byte for byte with the picture kept beside this test. A change of
// the renderer, the sample sprites or the simulation shows up here; when the change is
// meant, the picture is made again deliberately:
//   OSTRA_REGENERATE_GOLDEN=1 ./test_view_objects --gtest_filter='TownScene.*'
// (and then looked at before it is committed). OSTRA_SCENE_DIR=<folder> also writes the
// scene with its terrain there, for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "view_scene.h"
#include "world/world_checksum.h"

namespace {

constexpr int kGoldenTick = 400;
const std::string kGoldenFile = std::string(OSTRA_SOURCE_DIR) + "/tests/view_objects/golden/town_objects.pcx";

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TownScene, ObjectsMatchTheGoldenPicture) {
  VIEW_SCENE scene;
  std::string error;
  ASSERT_TRUE(scene.StartTown(true, error)) << error;
  scene.RunTicks(kGoldenTick);
  int32_t col = 0, row = 0;
  scene.CentreOnStore(col, row);
  if (const char* dir = std::getenv("OSTRA_SCENE_DIR")) {
    scene.Draw(col, row, true);
    scene.WritePcx(std::string(dir) + "/town_scene.pcx");
  }
  scene.Draw(col, row, false);
  const std::vector<uint8_t> actual = scene.EncodePcx();
  if (std::getenv("OSTRA_REGENERATE_GOLDEN")) {
    scene.WritePcx(kGoldenFile);
    GTEST_SKIP() << "golden picture written to " << kGoldenFile;
  }
  const std::vector<uint8_t> golden = ReadFile(kGoldenFile);
  ASSERT_FALSE(golden.empty()) << "missing " << kGoldenFile << " (see the comment at the top of this test)";
  if (actual != golden) {
    const std::string failed = std::string(OSTRA_BINARY_DIR) + "/town_objects_actual.pcx";
    scene.WritePcx(failed);
    FAIL() << "the town's objects differ from the golden picture; this frame is in " << failed;
  }
}

// Drawing reads the world and writes only the units' last drawn sprite, which the checksum
// leaves out: a town drawn every tick runs exactly as one never drawn.
TEST(TownScene, DrawingNeverChangesTheWorldChecksum) {
  uint64_t sums[2] = {};
  for (int drawn = 0; drawn < 2; ++drawn) {
    VIEW_SCENE scene;
    std::string error;
    ASSERT_TRUE(scene.StartTown(true, error)) << error;
    int32_t col = 0, row = 0;
    scene.CentreOnStore(col, row);
    for (int tick = 0; tick < 200; ++tick) {
      if (drawn) {
        const uint64_t before = WorldChecksum();
        scene.Draw(col, row, true);
        ASSERT_EQ(before, WorldChecksum()) << "at tick " << tick;
      }
      scene.RunTicks(1);
    }
    sums[drawn] = WorldChecksum();
  }
  EXPECT_EQ(sums[0], sums[1]);
}

}  // namespace
