// The options of the game menu: what each changes in the settings record, and that every
// one but the mouse speed rewrites "setup.cfg" at once, in the file's fixed key order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ingame/side_panel_options.h"
#include "support/temp_dir.h"
#include "sys/music.h"
#include "sys/settings.h"

namespace fs = std::filesystem;

namespace {

// Calls the option functions directly, without a panel, and compares g_settings with what reaches
// the settings file. Each test starts from default settings with the music off and palette 2, in a
// temporary folder, so a settings file found there was written by the test itself. The tests cover
// when the file is written, its key order, the limits of the values and the conversion between
// slider positions and stored volumes. The previous global settings return at the end.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = g_settings;
    g_settings = SETTINGS{};
    g_settings.musicType = MUSIC_TYPE_NONE;
    g_settings.palette = 2;
  }
  void TearDown() override {
    // Stopped before the settings go back, so that music started through an option does not run on
    // into the next test.
    MUSIC::Stop();
    g_settings = saved;
  }
  // Reads in binary mode, so line ends are not translated. A missing file gives an empty string.
  static std::string FileText() {
    std::ifstream in(SETTINGS::FILE_NAME, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value; after a
  // failed load the test is marked as failed and goes on.
  static SETTINGS FileSettings() {
    SETTINGS read;
    EXPECT_TRUE(read.Load());
    return read;
  }

  TempWorkDir work;
  SETTINGS saved;
};

TEST_F(OptionsTest, TheMouseSpeedAloneDoesNotRewriteTheFile) {
  SetMouseSpeedOption(7);
  EXPECT_EQ(g_settings.mouseSpeed, 7);
  EXPECT_FALSE(fs::exists(SETTINGS::FILE_NAME));
  // It is written with the next change of another option.
  ToggleAutosaveOption();
  ASSERT_TRUE(fs::exists(SETTINGS::FILE_NAME));
  EXPECT_EQ(FileSettings().mouseSpeed, 7);
  // This change stays in memory, so the file still holds the 7 that the autosave toggle wrote.
  SetMouseSpeedOption(3);
  EXPECT_EQ(FileSettings().mouseSpeed, 7);
}

TEST_F(OptionsTest, EveryOtherOptionRewritesTheFileAtOnce) {
  struct CASE {
    const char* what;
    std::function<void()> change;
    std::function<bool(const SETTINGS&)> written;
  };
  // The cases share g_settings and depend on their order: the palette goes from 2 to 3 and back to
  // 2, and the MIDI volume case needs the music type switched to MIDI just before it. A volume is
  // the slider position times 3276, so 10 gives 32760, 20 gives 65520 and 4 gives 13104.
  const CASE cases[] = {
      {"palette +", [] { StepPaletteOption(+1); }, [](const SETTINGS& s) { return s.palette == 3; }},
      {"palette -", [] { StepPaletteOption(-1); }, [](const SETTINGS& s) { return s.palette == 2; }},
      {"sound volume", [] { SetSoundVolumeOption(10); }, [](const SETTINGS& s) { return s.soundVolume == 32760; }},
      // Without MIDI music the music slider is the CD volume.
      {"music volume", [] { SetMusicVolumeOption(20); }, [](const SETTINGS& s) { return s.cdVolume == 65520; }},
      {"autosave", [] { ToggleAutosaveOption(); }, [](const SETTINGS& s) { return s.autosave == 1; }},
      {"scrolling", [] { ToggleScrollingOption(); }, [](const SETTINGS& s) { return s.scrolling == 1; }},
      {"music type", [] { ToggleMusicTypeOption(); }, [](const SETTINGS& s) { return s.musicType == MUSIC_TYPE_MIDI; }},
      {"music volume, MIDI", [] { SetMusicVolumeOption(4); }, [](const SETTINGS& s) { return s.midiVolume == 13104; }},
      {"music type back", [] { ToggleMusicTypeOption(); }, [](const SETTINGS& s) { return s.musicType == MUSIC_TYPE_NONE; }},
  };
  for (const CASE& c : cases) {
    // Removed before the change, so that the file's existence afterwards proves that this very
    // option wrote it.
    fs::remove(SETTINGS::FILE_NAME);
    c.change();
    ASSERT_TRUE(fs::exists(SETTINGS::FILE_NAME)) << c.what;
    EXPECT_TRUE(c.written(FileSettings())) << c.what;
  }
}

TEST_F(OptionsTest, TheFileKeepsItsFixedKeyOrder) {
  SetMouseSpeedOption(5);
  // This toggle causes the write; setting the mouse speed above does not.
  ToggleScrollingOption();
  const std::string text = FileText();
  const char* order[] = {"!MOUSE_SPEED 5", "!SOUND_VOLUME", "!MIDI_VOLUME", "!CD_VOLUME", "!MUSIC_TYPE",
                         "!PALETTE 2",     "!AUTOSAVE 0",   "!SCROLLING 1", "!PLAYER_NAME"};
  size_t at = 0;
  for (const char* key : order) {
    const size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " after byte " << at << " in\n" << text;
    // The next search starts behind this key, so a key that stands too early in the file is not
    // found and the test fails.
    at = found + 1;
  }
}

TEST_F(OptionsTest, ThePaletteStaysInsideItsRangeAndAnEndWritesNothing) {
  g_settings.palette = 0;
  // The return value tells whether a step was made: 0 at either end of the range, 1 for the step
  // down from the maximum below.
  EXPECT_EQ(StepPaletteOption(-1), 0);
  EXPECT_EQ(g_settings.palette, 0);
  g_settings.palette = SETTINGS::PALETTE_MAX;
  EXPECT_EQ(StepPaletteOption(+1), 0);
  EXPECT_EQ(g_settings.palette, SETTINGS::PALETTE_MAX);
  // Checked before the step that succeeds, because that one writes the file.
  EXPECT_FALSE(fs::exists(SETTINGS::FILE_NAME));
  EXPECT_EQ(StepPaletteOption(-1), 1);
  EXPECT_EQ(g_settings.palette, SETTINGS::PALETTE_MAX - 1);
}

TEST_F(OptionsTest, SliderPositionsAndSettingsMeetInBothDirections) {
  // Position 25 is cut to 20, and 20 x 3276 = 65520.
  SetSoundVolumeOption(25);  // beyond the track: the end of it
  EXPECT_EQ(g_settings.soundVolume, 65520);
  EXPECT_EQ(SoundVolumePosition(), 20);
  g_settings.cdVolume = 26208;  // the default: 8 x 3276
  EXPECT_EQ(MusicVolumePosition(), 8);
  // One below a full step: the division rounds down, so 3275 is still position 0.
  g_settings.cdVolume = 3275;
  EXPECT_EQ(MusicVolumePosition(), 0);
  g_settings.musicType = MUSIC_TYPE_MIDI;
  // With MIDI music the position comes from midiVolume and no longer from cdVolume: 49140 / 3276 =
  // 15.
  g_settings.midiVolume = 49140;
  EXPECT_EQ(MusicVolumePosition(), 15);
  SetMouseSpeedOption(-4);
  EXPECT_EQ(MouseSpeedPosition(), 0);
}

// The toggle goes from none to MIDI and from MIDI to none; CD music also goes to none.
TEST_F(OptionsTest, CdMusicSwitchesTheMusicOff) {
  g_settings.musicType = MUSIC_TYPE_CD;
  ToggleMusicTypeOption();
  EXPECT_EQ(g_settings.musicType, MUSIC_TYPE_NONE);
}

}  // namespace
