// "sounds.dat" written and read back, damaged copies, and the generated sample sounds and
// speech files.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sound_fixture.h"
#include "sys/file_path.h"
#include "sys/sound_speech.h"
#include "sys/sys_file.h"

namespace {
using sound_test::SoundManagerTest;

// The process id separates parallel test runs, and the tag separates the tests within one run.
std::string TempName(const char* tag) { return "/tmp/sound_test_" + std::to_string(getpid()) + "_" + tag; }

std::vector<uint8_t> FileBytes(const std::string& path) {
  uint32_t size = 0;
  uint8_t* data = LoadWholeFile(path.c_str(), &size);
  std::vector<uint8_t> bytes(data, data + size);
  MemFree(data);
  return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  SYS_FILE file;
  // An empty vector skips Write, so Rewrite alone has to leave the zero-length file of the "empty"
  // case.
  return file.Open(path.c_str()) && file.Rewrite() && (bytes.empty() || file.Write(bytes.data(), bytes.size()));
}

TEST_F(SoundManagerTest, SoundsDatRoundTrip) {
  Define(70, 2, 11025);
  const uint32_t second = Define(100, 3);
  Edit(second).randomFrequency = 1;
  Edit(second).frequencySpread = 300;
  Edit(second).volumeSpread = 9;
  Define(40, 2);
  // Adding and removing a definition leaves a gap in the wave table, so the round trip has to keep
  // free places as well as filled ones.
  manager.RemoveDefinition(Define(10, 0));  // frees wave 0: no other definition plays it
  ASSERT_EQ(manager.WaveImage(0), nullptr);

  const std::string path = TempName("round");
  {
    SYS_FILE file;
    // The inner scope ends the writing SYS_FILE before the same path is opened for reading.
    ASSERT_TRUE(file.Open(path.c_str()) && file.Rewrite());
    ASSERT_TRUE(manager.Write(file));
  }
  SOUND_MANAGER loaded;
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting(path.c_str()));
  ASSERT_TRUE(loaded.Read(file));
  EXPECT_EQ(loaded.DefinitionCapacity(), manager.DefinitionCapacity());
  ASSERT_EQ(loaded.WaveCount(), manager.WaveCount());
  for (uint16_t slot = 0; slot < loaded.WaveCount(); ++slot) {
    EXPECT_EQ(loaded.WaveKey(slot), manager.WaveKey(slot));
    ASSERT_EQ(loaded.WaveSize(slot), manager.WaveSize(slot));
    // Both sides must agree on which slots are empty before any bytes are compared.
    ASSERT_EQ(loaded.WaveImage(slot) == nullptr, manager.WaveImage(slot) == nullptr);
    if (loaded.WaveImage(slot)) {
      EXPECT_EQ(std::memcmp(loaded.WaveImage(slot), manager.WaveImage(slot), loaded.WaveSize(slot)), 0);
    }
  }
  for (uint32_t id = 0; id < manager.DefinitionCapacity(); ++id) {
    const SOUND_DEFINITION* a = manager.Definition(id);
    const SOUND_DEFINITION* b = loaded.Definition(id);
    ASSERT_EQ(a == nullptr, b == nullptr) << id;
    if (a) {
      EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0) << id;
    }
  }
  // The loaded pool is a working pool again: its records can be freed and added, and a
  // wave no definition plays any more goes with its last definition.
  loaded.RemoveDefinition(second);
  EXPECT_EQ(loaded.Definition(second), nullptr);
  // No other definition used wave 3, so it went with this one. Wave 2 stays, because two
  // definitions still play it.
  EXPECT_EQ(loaded.FindWaveByKey(3), SOUND_MANAGER::NO_WAVE);
  SOUND_DEFINITION values{};
  // The pool hands out the record just freed, and key 2 is matched to the wave already in slot 2,
  // so no image is needed.
  EXPECT_EQ(loaded.AddDefinition(values, 2, nullptr), static_cast<int32_t>(second));
  EXPECT_EQ(loaded.Definition(second)->waveSlot, 2);
  std::remove(path.c_str());
}

TEST_F(SoundManagerTest, DamagedSoundsDatLeavesTheManagerEmpty) {
  Define(100);
  const std::string path = TempName("damaged");
  {
    SYS_FILE file;
    ASSERT_TRUE(file.Open(path.c_str()) && file.Rewrite() && manager.Write(file));
  }
  // The cases below rely on the layout: byte 0 is the low byte of the definition capacity, here 8,
  // and bytes 4 to 7 hold the size of the first wave. A tone image takes 44 + 44100 bytes, so a
  // cut at 1000 falls inside the first one.
  const std::vector<uint8_t> good = FileBytes(path);
  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<CASE> cases = {
      {"empty", {}},
      {"header only", {good.begin(), good.begin() + 4}},
      {"inside a wave", {good.begin(), good.begin() + 1000}},
      {"pool cut", {good.begin(), good.end() - 5}},
  };
  std::vector<uint8_t> hugeWave = good;
  hugeWave[4] = hugeWave[5] = hugeWave[6] = hugeWave[7] = 0xFF;  // first wave 4 GB
  cases.push_back({"wave size beyond the file", hugeWave});
  std::vector<uint8_t> capacity = good;
  capacity[0] = 9;  // the pool stream's capacity no longer agrees
  cases.push_back({"capacity disagrees", capacity});
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    SOUND_MANAGER loaded;
    loaded.SetEnabled(1);
    loaded.hearingRange = 40;
    SYS_FILE file;
    // An empty file need not open; Read then gets a SYS_FILE without an open file and must still
    // return 0.
    ASSERT_TRUE(file.OpenExisting(path.c_str()) || c.bytes.empty());
    EXPECT_EQ(loaded.Read(file), 0);
    // Waves read before the damaged place must be dropped too: in the "pool cut" case the waves
    // themselves are whole, yet the count has to be 0. The enabled state is not part of the file
    // and survives.
    EXPECT_EQ(loaded.WaveCount(), 0);
    EXPECT_EQ(loaded.DefinitionCapacity(), 0);
    EXPECT_EQ(loaded.Enabled(), 1);
    EXPECT_EQ(loaded.PlayEffect(0), 0);
    EXPECT_EQ(loaded.PlayEffectAt(0, 0, 0), 0);
  }
  std::remove(path.c_str());
}

// Every sound id the rules play (work strokes, blows, shots, animals, messages) has a
// playable definition in the sample data.
TEST(SampleSounds, EveryPlayedIdHasAPlayableWave) {
  SOUND_MANAGER manager;
  manager.Create("data\\sfx\\sounds.dat", nullptr);
  ASSERT_GT(manager.DefinitionCapacity(), 71);
  EXPECT_EQ(manager.Enabled(), 0);
  for (uint32_t id : {7u, 8u, 15u, 16u, 17u, 18u, 20u, 26u, 32u, 33u, 40u, 41u, 42u, 43u, 56u, 57u, 58u, 59u, 60u,
                      61u, 65u, 68u, 69u, 70u, 71u}) {
    const SOUND_DEFINITION* definition = manager.Definition(id);
    ASSERT_NE(definition, nullptr) << id;
    WAVE_IMAGE_INFO wave;
    ASSERT_TRUE(ParseWaveImage(manager.WaveImage(definition->waveSlot), manager.WaveSize(definition->waveSlot), &wave))
        << id;
    EXPECT_GT(wave.dataBytes, 1000u) << id;
  }
}

TEST(SampleSpeech, EveryWordVariantAndAlertExists) {
  std::vector<std::string> paths;
  // Citizen types have one file per word, the others SpeechWordVariants(word). Type 8 must give an
  // empty path for each word and adds nothing to the list of files to load.
  for (int type = 0; type < SPEECH_UNIT_TYPES; ++type)
    for (int word = 0; word < SPEECH_WORDS; ++word)
      for (int variant = 0; variant < (type < SPEECH_CITIZEN_TYPES ? 1 : SpeechWordVariants(word)); ++variant) {
        const std::string path = UnitSpeechPath(type, word, variant);
        if (type == 8) EXPECT_EQ(path, "");
        else paths.push_back(path);
      }
  for (const char* alert : {"UNITS00", "UNITS01", "TOWN00", "TOWN01", "CITIZ00", "CITIZ01"})
    paths.push_back(SpeechFilePath(alert));
  for (const std::string& path : paths) {
    uint32_t size = 0;
    uint8_t* image = LoadWholeFile(path.c_str(), &size);
    WAVE_IMAGE_INFO wave;
    // EXPECT lets the loop go on, so one run names every bad file; the && keeps a null image from
    // the parser.
    EXPECT_TRUE(image && ParseWaveImage(image, size, &wave) && wave.dataBytes > 2000) << path;
    MemFree(image);
  }
}

// An outside reader agrees that the generated files are sound WAVs of some length.
TEST(SampleSpeech, SoxReadsTheFiles) {
  // The shell returns non-zero when it cannot find sox, and the test is then skipped instead of
  // failed.
  if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  for (const char* name : {"Data\\Sfx\\Speech.pl\\TOWN00.wav", "Data\\Sfx\\Speech.pl\\swordman\\ATTACK3.wav"}) {
    const std::string path = ResolveGamePath(name);
    // soxi -s prints the number of samples and test compares it with 2000, so exit status 0 means
    // a readable file longer than that.
    const std::string command = "test \"$(soxi -s '" + path + "')\" -gt 2000";
    EXPECT_EQ(std::system(command.c_str()), 0) << path;
  }
}

}  // namespace
