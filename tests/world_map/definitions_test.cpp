// The definition files: raw layouts, refusal of short files, the loaders' repairs, the
// plan-grid queries, frame sounds and the sine table.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "map_fixture.h"
#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "world/game_random.h"

namespace map_test {
namespace {

// The stream buffer iterator keeps whitespace, and binary mode keeps line ends, so the comparison
// is byte for byte. A missing file gives an empty string.
std::string ReadBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// loader opens it.
void WriteBytes(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// The explicit template type decides how many bytes are written. memcpy is needed because many
// offsets are unaligned, such as 1647 in a house record. The caller keeps offset plus size inside
// the image.
template <typename T>
void Poke(std::string& bytes, size_t offset, T value) {
  std::memcpy(&bytes[offset], &value, sizeof value);
}

// A valid file image: every animation without frames, sentinels placed by the caller.
std::string BlankImage(uint32_t size) { return std::string(size, '\0'); }

// The definition tables are global, so they are reset on both sides of a test. The temporary
// directory is a member and exists before SetUp, so relative file names land in it.
class DefinitionFiles : public ::testing::Test {
 protected:
  void SetUp() override { ResetDefinitionTables(); }
  void TearDown() override { ResetDefinitionTables(); }
  TempWorkDir dir;
};

TEST_F(DefinitionFiles, MapElementsLoadAtTheirOffsetsAndSaveByteIdentical) {
  std::string image = BlankImage(MAPELEM_FILE_SIZE);
  // Using the last record also checks the record size: an error of one byte per record would shift
  // these fields by 253 bytes.
  const size_t r = 253 * 99;  // the last record
  Poke<uint16_t>(image, r + 0, 0x1234);
  // 30 is the highest frame count the loader leaves alone. A larger one would be cut and the saved
  // copy would differ from the image.
  Poke<uint16_t>(image, r + 60, 30);
  Poke<int32_t>(image, r + 66, -7);
  Poke<int32_t>(image, r + 70, 0x11223344);
  Poke<int32_t>(image, r + 74, 2);
  Poke<int32_t>(image, r + 78, 3);
  Poke<int32_t>(image, r + 86, 5);
  Poke<int32_t>(image, r + 90, 6);
  Poke<uint8_t>(image, r + 94, 0x5A);
  Poke<int32_t>(image, r + 95, 7);
  WriteBytes("mapelem.dat", image);
  ASSERT_TRUE(LoadMapElementTypesFile("mapelem.dat"));
  const MAP_ELEMENT_TYPE& e = g_mapElementTypes[253];
  // The unary plus makes a copy of the value. The test macros take references, which must not bind
  // to unaligned packed fields; single bytes do not need it.
  EXPECT_EQ(+e.animation.sprites[0], 0x1234);
  EXPECT_EQ(+e.animation.frameCount, 30);
  EXPECT_EQ(+e.animation.offsetY, -7);
  EXPECT_EQ(+e.resource, 0x11223344);
  EXPECT_EQ(+e.blocksDiagonals, 2);
  EXPECT_EQ(+e.blocksWalking, 3);
  EXPECT_EQ(+e.grows, 5);
  EXPECT_EQ(+e.keepClear, 6);
  EXPECT_EQ(e.workedType, 0x5A);
  EXPECT_EQ(+e.replaceable, 7);
  // Rows 254 and 255 exist beyond the file and keep their start values.
  EXPECT_EQ(g_mapElementTypes[254].animation.FirstSprite(), NO_SPRITE);
  EXPECT_EQ(+g_mapElementTypes[255].animation.frameCount, 0);
  ASSERT_TRUE(SaveMapElementTypesFile("copy.dat"));
  EXPECT_EQ(ReadBytes("copy.dat"), image);
}

TEST_F(DefinitionFiles, HouseTypesLoadAtTheirOffsetsAndSaveByteIdentical) {
  std::string image = BlankImage(HOUSES_FILE_SIZE);
  Poke<uint16_t>(image, 3 * 70 + 60, 12);          // slot block A, record 3: frame count
  Poke<uint16_t>(image, 1050 + 14 * 70 + 0, 999);  // slot block B, last record: first sprite
  // Two slot blocks of 15 animations at 70 bytes each come first, 2 * 1050 = 2100 bytes, followed
  // by the house records of 1688 bytes.
  const size_t h = 2100 + 28 * 1688;               // the last house type
  Poke<uint16_t>(image, h + 0, 0xBEEF);
  Poke<uint16_t>(image, h + 88 + 18 * 70 + 60, 4);  // animation 18 frame count
  Poke<uint16_t>(image, h + 1422, 17);
  Poke<int8_t>(image, h + 1424, -2);
  Poke<int8_t>(image, h + 1425, 1);
  // The plan grid starts at 1428 and is stored row by row, ten cells to a row. Row 6, column 3 is
  // read back as PlanCell(3, 6), column first.
  Poke<uint8_t>(image, h + 1428 + 5 * 10 + 5, PLAN_FOOTPRINT | PLAN_WORK);
  Poke<uint8_t>(image, h + 1428 + 6 * 10 + 3, PLAN_FOOTPRINT);
  // These counts have to agree with the grid above, one work cell and two footprint cells. The
  // loader derives them again, so other values would break the byte comparison at the end.
  Poke<uint16_t>(image, h + 1626, 1);
  Poke<uint16_t>(image, h + 1628, 2);
  Poke<uint16_t>(image, h + 1634, 0x4321);
  Poke<int8_t>(image, h + 1642, 26);
  Poke<uint16_t>(image, h + 1647, 600);
  Poke<uint8_t>(image, h + 1651, 12);
  Poke<uint8_t>(image, h + 1652, 44);
  // The frame sound table is twelve sound bytes at 1652 and then twelve 16-bit frames at 1664. The
  // last frame, at + 22, fills the final two bytes of the record.
  Poke<uint16_t>(image, h + 1664 + 22, 0xFFFF);
  WriteBytes("houses.dat", image);
  ASSERT_TRUE(LoadHouseTypesFile("houses.dat"));
  EXPECT_EQ(+g_houseSlotAnimationsA[3].frameCount, 12);
  EXPECT_EQ(+g_houseSlotAnimationsB[14].sprites[0], 999);
  const HOUSE_TYPE& t = g_houseTypes[28];
  EXPECT_EQ(+t.finishedSprite, 0xBEEF);
  EXPECT_EQ(+t.animations[18].frameCount, 4);
  EXPECT_EQ(+t.constructionPause, 17);
  EXPECT_EQ(t.entranceX, -2);
  EXPECT_EQ(t.entranceY, 1);
  EXPECT_EQ(t.PlanCell(3, 6), PLAN_FOOTPRINT);
  EXPECT_EQ(t.CountFootprintCells(), 2);
  EXPECT_EQ(+t.workTime, 0x4321);
  EXPECT_EQ(t.outputWares[0], 26);
  EXPECT_EQ(+t.maxHitPoints, 600);
  EXPECT_EQ(t.workerType, 12);
  EXPECT_EQ(t.frameSounds.sounds[0], 44);
  EXPECT_EQ(+t.frameSounds.frames[11], 0xFFFF);
  ASSERT_TRUE(SaveHouseTypesFile("copy.dat"));
  EXPECT_EQ(ReadBytes("copy.dat"), image);
}

TEST_F(DefinitionFiles, UnitTypesLoadAtTheirOffsetsAndSaveByteIdentical) {
  std::string image = BlankImage(UNIT_FILE_SIZE);
  Poke<uint16_t>(image, 215 * 70 + 2, 0x0ABC);  // last carried-ware animation, frame 1
  // The 216 carried-ware animations of 70 bytes take the first 15120 bytes; unit records of 7898
  // bytes follow.
  const size_t u = 15120 + 34 * 7898;           // the last unit type
  Poke<uint16_t>(image, u + 0, 321);
  Poke<uint16_t>(image, u + 8, 5);
  Poke<uint16_t>(image, u + 10, 40);
  Poke<uint16_t>(image, u + 14, 9);
  Poke<uint8_t>(image, u + 16, 3);
  Poke<uint8_t>(image, u + 17, 6);
  Poke<int32_t>(image, u + 18, 1);
  // Animations are ordered by action, then by direction: 13 * 8 + 7 = 111 is the last of 112. They
  // end at 22 + 112 * 70 = 7862, where the frame sounds begin.
  Poke<uint16_t>(image, u + 22 + (13 * 8 + 7) * 70 + 60, 8);  // action 13, direction 7
  Poke<uint8_t>(image, u + 7862 + 11, 77);
  Poke<uint16_t>(image, u + 7862 + 12 + 22, 5);
  WriteBytes("unit.dat", image);
  ASSERT_TRUE(LoadUnitTypesFile("unit.dat"));
  EXPECT_EQ(+g_carriedWareAnimations[215].sprites[1], 0x0ABC);
  const UNIT_TYPE& t = g_unitTypes[34];
  EXPECT_EQ(+t.maxHitPoints, 321);
  EXPECT_EQ(+t.defence, 5);
  EXPECT_EQ(+t.stepSpeed, 40);
  EXPECT_EQ(+t.sightRadius, 9);
  EXPECT_EQ(t.animalKind, 3);
  EXPECT_EQ(t.hitFrame, 6);
  EXPECT_EQ(+t.secondLayer, 1);
  EXPECT_EQ(+t.Animation(13, 7).frameCount, 8);
  EXPECT_EQ(t.frameSounds.sounds[11], 77);
  EXPECT_EQ(+t.frameSounds.frames[11], 5);
  ASSERT_TRUE(SaveUnitTypesFile("copy.dat"));
  EXPECT_EQ(ReadBytes("copy.dat"), image);
}

TEST_F(DefinitionFiles, ShortOrMissingFilesAreRefusedAndChangeNothing) {
  struct {
    const char* name;
    uint32_t size;
    int (*load)(const char*);
  } files[] = {{"mapelem.dat", MAPELEM_FILE_SIZE, LoadMapElementTypesFile},
               {"houses.dat", HOUSES_FILE_SIZE, LoadHouseTypesFile},
               {"unit.dat", UNIT_FILE_SIZE, LoadUnitTypesFile}};
  // The values differ from the zeros in the images, so a partial load would show. The slot and
  // carried-ware blocks matter most: they come first in their files and are complete even in a
  // short one.
  g_mapElementTypes[0].resource = 5;
  g_houseTypes[0].workTime = 6;
  g_houseSlotAnimationsA[0].frameCount = 3;
  g_unitTypes[0].stepSpeed = 7;
  g_carriedWareAnimations[0].frameCount = 2;
  for (const auto& f : files) {
    // The missing file has to be tried before WriteBytes creates it. The check after it makes sure
    // that loading opens existing files only.
    EXPECT_FALSE(f.load(f.name)) << f.name << " missing";
    EXPECT_FALSE(std::filesystem::exists(f.name)) << f.name << " created by a loader";
    // One byte short is the hardest case to notice, as only the end of the last record is missing.
    WriteBytes(f.name, BlankImage(f.size - 1));
    EXPECT_FALSE(f.load(f.name)) << f.name << " short";
  }
  EXPECT_EQ(+g_mapElementTypes[0].resource, 5);
  EXPECT_EQ(+g_houseTypes[0].workTime, 6);
  EXPECT_EQ(+g_houseSlotAnimationsA[0].frameCount, 3);
  EXPECT_EQ(+g_unitTypes[0].stepSpeed, 7);
  EXPECT_EQ(+g_carriedWareAnimations[0].frameCount, 2);
}

TEST_F(DefinitionFiles, FrameCountsAboveThirtyAreCutAndCellCountsFollowTheGrid) {
  std::string elements = BlankImage(MAPELEM_FILE_SIZE);
  // 31 is the first value that is cut; the limit of 30 itself passes unchanged in the test of the
  // offsets.
  Poke<uint16_t>(elements, 10 * 99 + 60, 31);
  std::string houses = BlankImage(HOUSES_FILE_SIZE);
  Poke<uint16_t>(houses, 14 * 70 + 60, 500);                  // slot block A
  Poke<uint16_t>(houses, 1050 + 60, 0xFFFF);                  // slot block B
  Poke<uint16_t>(houses, 2100 + 88 + 3 * 70 + 60, 40);        // house type 0, animation 3
  Poke<uint16_t>(houses, 2100 + 1626, 9);                     // counts that disagree with
  Poke<uint16_t>(houses, 2100 + 1628, 0);                     // a grid of one work cell
  // Offsets 44 and 45 are columns 4 and 5 of row 4. Together they give one work cell and two
  // footprint cells, which must replace the stored 9 and 0.
  Poke<uint8_t>(houses, 2100 + 1428 + 44, PLAN_FOOTPRINT | PLAN_WORK | PLAN_LEVEL);
  Poke<uint8_t>(houses, 2100 + 1428 + 45, PLAN_FOOTPRINT);
  std::string units = BlankImage(UNIT_FILE_SIZE);
  Poke<uint16_t>(units, 7 * 70 + 60, 31);                     // carried ware 7
  Poke<uint16_t>(units, 15120 + 22 + 5 * 70 + 60, 1000);      // unit type 0, action 0, direction 5
  WriteBytes("mapelem.dat", elements);
  WriteBytes("houses.dat", houses);
  WriteBytes("unit.dat", units);
  ASSERT_TRUE(LoadMapElementTypesFile("mapelem.dat"));
  ASSERT_TRUE(LoadHouseTypesFile("houses.dat"));
  ASSERT_TRUE(LoadUnitTypesFile("unit.dat"));
  EXPECT_EQ(+g_mapElementTypes[10].animation.frameCount, 30);
  EXPECT_EQ(+g_houseSlotAnimationsA[14].frameCount, 30);
  EXPECT_EQ(+g_houseSlotAnimationsB[0].frameCount, 30);
  EXPECT_EQ(+g_houseTypes[0].animations[3].frameCount, 30);
  EXPECT_EQ(+g_houseTypes[0].workCellCount, 1);
  EXPECT_EQ(+g_houseTypes[0].footprintCellCount, 2);
  EXPECT_EQ(+g_carriedWareAnimations[7].frameCount, 30);
  EXPECT_EQ(+g_unitTypes[0].Animation(0, 5).frameCount, 30);
}

TEST_F(DefinitionFiles, DefinitionsReadFromAnOpenStreamInSequence) {
  // The loaders read from the current position, so several tables can share one stream.
  WriteBytes("both.dat", BlankImage(MAPELEM_FILE_SIZE) + BlankImage(UNIT_FILE_SIZE));
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting("both.dat"));
  EXPECT_TRUE(LoadMapElementTypes(file));
  EXPECT_TRUE(LoadUnitTypes(file));
  // The first two loads have used up the stream exactly, so the third finds no bytes and must
  // fail.
  EXPECT_FALSE(LoadHouseTypes(file));
}

TEST(FrameSoundTable, FindReturnsTheFirstMatchingSlotBeforeTheEnd) {
  FRAME_SOUND_TABLE table;
  table.Reset();
  // The end marker is itself a frame value. Asking for 0xFFFF must not match an empty slot and
  // return its sound.
  for (uint16_t frame : {0, 3, 0xFFFF}) EXPECT_EQ(table.Find(frame), NO_FRAME_SOUND);
  table.frames[0] = 4, table.sounds[0] = 10;
  table.frames[1] = 7, table.sounds[1] = 11;
  table.frames[2] = 4, table.sounds[2] = 12;  // same frame again: the first slot wins
  table.frames[4] = 9, table.sounds[4] = 13;  // behind the end marker in slot 3
  EXPECT_EQ(table.Find(4), 10);
  EXPECT_EQ(table.Find(7), 11);
  EXPECT_EQ(table.Find(9), NO_FRAME_SOUND);
  EXPECT_EQ(table.Find(5), NO_FRAME_SOUND);
  EXPECT_EQ(table.Find(0xFFFF), NO_FRAME_SOUND);
  // Frames 0 to 11 fill the twelve slots and leave no end marker. The search must then stop at the
  // slot count, which looking for frame 12 checks.
  for (int i = 0; i < FRAME_SOUND_SLOTS; ++i) table.frames[i] = static_cast<uint16_t>(i), table.sounds[i] = 50;
  table.sounds[11] = 61;
  EXPECT_EQ(table.Find(11), 61);  // a full table without end marker
  EXPECT_EQ(table.Find(12), NO_FRAME_SOUND);
}

TEST(SineTable, HalfAWaveOfAmplitudeNineWithTheEndEntry) {
  BuildSineTable();
  EXPECT_EQ(SINE_TABLE[0], 0);
  // The entries fit 9 * sin(i * pi / 64) with the fraction cut off: entry 16 is 6.36 and gives 6,
  // entry 31 is 8.99 and gives 8, not 9.
  EXPECT_EQ(SINE_TABLE[16], 6);
  EXPECT_EQ(SINE_TABLE[32], 9);
  EXPECT_EQ(SINE_TABLE[31], 8);
  EXPECT_EQ(SINE_TABLE[62], 0);
  EXPECT_EQ(SINE_TABLE[63], 0);
  EXPECT_EQ(SINE_TABLE[64], 0);  // the renderer's index reaches 64 at the end of a step
}

// Plan-grid queries on a map: a house at (8, 8) with its entrance one tile south.
class PlanGrid : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    map.RecomputeAll();
    type.Reset();
    type.entranceX = 0;
    type.entranceY = 1;
    // The grid is indexed row first, and cell [5][5] is the house tile. The four cells are thus
    // (8, 8), (9, 8), (7, 9) and (9, 9) on the map.
    type.planGrid[5][5] = PLAN_FOOTPRINT | PLAN_LEVEL;
    type.planGrid[5][6] = PLAN_FOOTPRINT;
    type.planGrid[6][4] = PLAN_LEVEL | PLAN_WORK;
    type.planGrid[6][6] = PLAN_WORK;
    // The counts are stored beside the grid, so they must be derived again after the cells are set
    // by hand.
    type.DeriveCellCounts();
    random = GAME_RANDOM(GAME_RANDOM::WORLD_SEED);
    // The global points into this fixture object. TearDown clears it, and the builder callback
    // too, so that neither reaches a later test.
    g_random = &random;
  }
  void TearDown() override {
    g_random = nullptr;
    SetWorkingBuilderTest(nullptr);
    MapTest::TearDown();
  }
  HOUSE_TYPE type;
  GAME_RANDOM random;
};

TEST_F(PlanGrid, NthLevelCellWalksTheGridFromTheEntrance) {
  EXPECT_EQ(type.CountFootprintCells(), 2);
  uint8_t x = 8, y = 9;
  // x and y go in as the entrance tile and come out as the cell. Taking the entrance offset (0, 1)
  // from (8, 9) gives the house at (8, 8), whose own tile is the first levelling cell.
  EXPECT_TRUE(type.NthLevelCell(x, y, 0));
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 8);
  // A successful call has overwritten x and y, so the entrance is set again before the next one.
  x = 8, y = 9;
  EXPECT_TRUE(type.NthLevelCell(x, y, 1));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  x = 8, y = 9;
  EXPECT_FALSE(type.NthLevelCell(x, y, 2));  // n equals the number of levelling cells
  At(7, 9).moveFlags = 0;
  EXPECT_FALSE(type.NthLevelCell(x, y, 1));  // not walkable
  // The house is now at (0, 0) and its second levelling cell at x = -1. That would become 255 in a
  // uint8_t, so the bounds must be checked before the conversion.
  x = 0, y = 1;                               // cells off the map's west and north edges
  EXPECT_FALSE(type.NthLevelCell(x, y, 1));
}

TEST_F(PlanGrid, RandomCellsDrawFromTheGameGenerator) {
  // The twin has the same seed and predicts each choice. It must draw in the same order as the
  // calls, one Next(2) for each, or the two sequences drift apart.
  GAME_RANDOM twin(GAME_RANDOM::WORLD_SEED);
  uint8_t x = 8, y = 9;
  ASSERT_TRUE(type.RandomFootprintCell(x, y));
  const int r = twin.Next(2);
  EXPECT_EQ(x, r == 0 ? 8 : 9);
  EXPECT_EQ(y, 8);
  // RandomWorkCell starts from the house tile (8, 8), whereas RandomFootprintCell above started
  // from the entrance (8, 9).
  x = 8, y = 8;
  const int w = twin.Next(2);
  ASSERT_TRUE(type.RandomWorkCell(x, y));
  EXPECT_EQ(x, w == 0 ? 7 : 9);
  EXPECT_EQ(y, 9);
}

// Both work cells are occupied, so whichever one the random draw starts with, no free cell is left
// to fall back on.
TEST_F(PlanGrid, RandomWorkCellSkipsWorkingBuildersAndBlockedTiles) {
  At(7, 9).unit = 5;
  At(9, 9).unit = 6;
  SetWorkingBuilderTest([](int16_t unit) { return unit == 5 || unit == 6; });
  uint8_t x = 8, y = 8;
  EXPECT_FALSE(type.RandomWorkCell(x, y));
  SetWorkingBuilderTest([](int16_t) { return false; });
  EXPECT_TRUE(type.RandomWorkCell(x, y));  // somebody else standing there does not matter
  // Both tiles are blocked while the callback still reports no working builder, so this refusal
  // comes from the move flags alone.
  At(7, 9).moveFlags = At(9, 9).moveFlags = 0;
  x = 8, y = 8;
  EXPECT_FALSE(type.RandomWorkCell(x, y));
}

TEST_F(PlanGrid, AGridWithoutCellsDrawsNothing) {
  HOUSE_TYPE empty;
  empty.Reset();
  // The state of the generator is compared because a needless draw would shift the random numbers
  // that follow it.
  const uint16_t before = random.state;
  uint8_t x = 8, y = 8;
  EXPECT_FALSE(empty.RandomFootprintCell(x, y));
  EXPECT_FALSE(empty.RandomWorkCell(x, y));
  EXPECT_EQ(+random.state, before);
  EXPECT_EQ(x, 8);
}

TEST_F(MapTest, PatternTableLoadsWholeOrNotAtAll) {
  TempWorkDir dir;
  g_terrainPatterns[200].groundKind = 8;
  ASSERT_TRUE(SaveTerrainPatternFile("pattern.dat"));
  // 256 patterns of 6 bytes; the ground kind is the last byte of a record, so that of pattern 200
  // is at 200 * 6 + 5 = 1205.
  EXPECT_EQ(std::filesystem::file_size("pattern.dat"), 1536u);
  std::string bytes = ReadBytes("pattern.dat");
  EXPECT_EQ(bytes[200 * 6 + 5], 8);
  // Cleared first, so that the 8 found after loading can only have come from the file.
  g_terrainPatterns[200].groundKind = 0;
  ASSERT_TRUE(LoadTerrainPatternFile("pattern.dat"));
  EXPECT_EQ(g_terrainPatterns[200].groundKind, 8);
  // Only the very last byte is missing, so record 200 with its 8 is still complete. A loader that
  // filled the table while reading would replace the 3 set here.
  WriteBytes("short.dat", bytes.substr(0, 1535));
  g_terrainPatterns[200].groundKind = 3;
  EXPECT_FALSE(LoadTerrainPatternFile("short.dat"));
  EXPECT_EQ(g_terrainPatterns[200].groundKind, 3);
  EXPECT_FALSE(LoadTerrainPatternFile("none.dat"));
  EXPECT_FALSE(std::filesystem::exists("none.dat"));
}

}  // namespace
}  // namespace map_test
