/*
 * Checks how SETTINGS turns the text of setup.cfg into values and back. Text goes in as raw bytes
 * through WriteRaw, LoadFrom reads it into a fresh SETTINGS, and ReadRaw compares what Save wrote
 * byte for byte. File names are relative to the working directory, so a test that touches files
 * declares its TempWorkDir first. The two cases about refused writes run in a forked child and
 * report back through its exit code, because lowered rights and limits would otherwise stay with
 * the test process.
 */
#include "sys/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs `body` in a child process (for limits and users the test process must not take on)
// and returns its exit code, -1 when it did not exit normally.
template <typename Body>
int RunInChild(Body body) {
  // Empties the stdio buffers before the fork, so the child does not inherit pending output that
  // it could print a second time.
  std::fflush(nullptr);
  pid_t pid = fork();
  // _exit ends the child here without running exit handlers or static destructors, so it never
  // returns into the test runner.
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Drops root rights in a child, so that file permissions apply to it.
bool BecomeUnprivileged() {
  // Permission bits do not hold back root. The group is changed before the user, because after
  // setuid the process no longer has the right to change its group.
  if (geteuid() != 0) return true;
  return setgid(65534) == 0 && setuid(65534) == 0;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// following Load. Binary mode keeps "\r\n" as written.
void WriteRaw(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

std::string ReadRaw(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The result of Load is not checked here: where nothing usable is read, the returned record shows
// its defaults. The file stays in place for a later Save to replace.
SETTINGS LoadFrom(const std::string& text) {
  WriteRaw("setup.cfg", text);
  SETTINGS settings;
  settings.Load();
  return settings;
}

// Every key, in an order other than the saved one, with the noise a hand-edited file has.
const char kFixture[] =
    "; options\r\n"
    "!PLAYER_NAME Red Baron\r\n"
    "!SCREEN_MODE 3 \r\n"
    "!SCROLLING 1 \r\n"
    "!AUTOSAVE 1 \r\n"
    "!UNKNOWN_KEY 99 \r\n"
    "!PALETTE 4 \r\n"
    "!MUSIC_TYPE 2 \r\n"
    "!CD_VOLUME 1000 \r\n"
    "!MIDI_VOLUME 2000 \r\n"
    "!SOUND_VOLUME 3000 \r\n"
    "!MOUSE_SPEED 12 \r\n";

// The comment line, SCREEN_MODE and the unknown key are gone, and the name comes last. A number is
// followed by a blank before the line end, the name is not.
const char kFixtureSaved[] =
    "!MOUSE_SPEED 12 \r\n"
    "!SOUND_VOLUME 3000 \r\n"
    "!MIDI_VOLUME 2000 \r\n"
    "!CD_VOLUME 1000 \r\n"
    "!MUSIC_TYPE 2 \r\n"
    "!PALETTE 4 \r\n"
    "!AUTOSAVE 1 \r\n"
    "!SCROLLING 1 \r\n"
    "!PLAYER_NAME Red Baron\r\n";

TEST(Settings, DefaultsOfTheRecord) {
  SETTINGS s;
  EXPECT_EQ(s.palette, 1);
  EXPECT_EQ(s.musicType, 1);
  EXPECT_EQ(s.soundVolume, 65520);
  EXPECT_EQ(s.midiVolume, 49140);
  EXPECT_EQ(s.cdVolume, 26208);
  EXPECT_STREQ(s.playerName, "NoName");
  EXPECT_EQ(s.mouseSpeed, 9);
  EXPECT_EQ(s.autosave, 0);
  EXPECT_EQ(s.scrolling, 0);
  EXPECT_EQ(s.musicPlayer, nullptr);
  EXPECT_EQ(s.track, 0);
}

TEST(Settings, LoadsEveryKeyAndSavesInTheFixedOrder) {
  TempWorkDir dir;
  SETTINGS s = LoadFrom(kFixture);
  EXPECT_EQ(s.palette, 4);
  EXPECT_EQ(s.musicType, 2);
  EXPECT_EQ(s.soundVolume, 3000);
  EXPECT_EQ(s.midiVolume, 2000);
  EXPECT_EQ(s.cdVolume, 1000);
  EXPECT_STREQ(s.playerName, "Red Baron");
  EXPECT_EQ(s.mouseSpeed, 12);
  EXPECT_EQ(s.autosave, 1);
  EXPECT_EQ(s.scrolling, 1);

  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadRaw("setup.cfg"), kFixtureSaved);
  // A saved file reads back to the same values and saves to the same bytes.
  SETTINGS again = LoadFrom(kFixtureSaved);
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ReadRaw("setup.cfg"), kFixtureSaved);
}

TEST(Settings, DefaultsSaveWithTheName) {
  TempWorkDir dir;
  SETTINGS s;
  ASSERT_TRUE(s.Save("SETUP.CFG"));
  EXPECT_EQ(ReadRaw("SETUP.CFG"),
            "!MOUSE_SPEED 9 \r\n!SOUND_VOLUME 65520 \r\n!MIDI_VOLUME 49140 \r\n!CD_VOLUME 26208 \r\n"
            "!MUSIC_TYPE 1 \r\n!PALETTE 1 \r\n!AUTOSAVE 0 \r\n!SCROLLING 0 \r\n!PLAYER_NAME NoName\r\n");
  // The file name is resolved case-insensitively.
  SETTINGS back;
  // A value other than the default, so that 65520 can come back only from the file.
  back.soundVolume = 1;
  ASSERT_TRUE(back.Load("setup.cfg"));
  EXPECT_EQ(back.soundVolume, 65520);
}

TEST(Settings, EmptyNameWritesEightLines) {
  TempWorkDir dir;
  SETTINGS s;
  // An empty name drops its whole line, which leaves eight of the nine saved keys.
  s.playerName[0] = 0;
  ASSERT_TRUE(s.Save());
  std::string text = ReadRaw("setup.cfg");
  EXPECT_EQ(text.find("PLAYER_NAME"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(Settings, MissingOrEmptyFileLeavesDefaultsAndNoFile) {
  TempWorkDir dir;
  SETTINGS s;
  // 3 differs from the default 9, so a failed Load that reset the record would show.
  s.mouseSpeed = 3;
  EXPECT_FALSE(s.Load());
  EXPECT_EQ(s.mouseSpeed, 3);
  EXPECT_FALSE(fs::exists("setup.cfg"));
  WriteRaw("setup.cfg", "");
  EXPECT_FALSE(s.Load());
  EXPECT_EQ(s.mouseSpeed, 3);
  EXPECT_TRUE(fs::exists("setup.cfg")) << "reading opens read-only and changes nothing on disk";
}

TEST(Settings, AReadOnlyFileIsReadAndNotOverwritten) {
  TempWorkDir dir;
  WriteRaw("setup.cfg", "!MOUSE_SPEED 4 \r\n");
  fs::permissions("setup.cfg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Exit code 10 means the child could not give up its rights. Replacing a file by renaming
  // another over it needs rights on the folder, not on the file, so the read-only mode alone would
  // not stop such a Save; code 2 and the byte comparison would show it.
  int result = RunInChild([] {
    if (!BecomeUnprivileged()) return 10;
    SETTINGS s;
    if (!s.Load() || s.mouseSpeed != 4) return 1;
    s.mouseSpeed = 7;
    return s.Save() ? 2 : 0;
  });
  EXPECT_EQ(result, 0) << "1: the file was not read; 2: the read-only file was replaced";
  EXPECT_EQ(ReadRaw("setup.cfg"), "!MOUSE_SPEED 4 \r\n");
}

TEST(Settings, ASaveThatCannotBeWrittenKeepsTheOldFile) {
  TempWorkDir dir;
  WriteRaw("setup.cfg", kFixtureSaved);
  int result = RunInChild([] {
    // Files may grow to 16 bytes only: the new settings cannot be written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails instead of killing the child. Even the
    // first line, "!MOUSE_SPEED 1 \r\n", takes 17 bytes and does not fit.
    rlimit limit{16, 16};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    SETTINGS s;
    s.mouseSpeed = 1;
    return s.Save() ? 1 : 0;
  });
  EXPECT_EQ(result, 0) << "the failed save is reported";
  EXPECT_EQ(ReadRaw("setup.cfg"), kFixtureSaved);
  int entries = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) entries += entry.exists();
  EXPECT_EQ(entries, 1) << "no temporary file is left";
}

TEST(Settings, LoadCases) {
  TempWorkDir dir;
  struct Case {
    const char* what;
    const char* text;
    int32_t soundVolume;
    uint16_t mouseSpeed;
    uint8_t palette;
    const char* name;
  };
  // A number is searched for past line ends: MOUSE_SPEED without one runs over "!SOUND_VOLUME" and
  // takes its 7, so the volume keeps 65520. Values are limited before they are narrowed: -1 gives
  // mouse speed 0, whereas as uint16_t it would be 65535 and end at 20.
  const Case cases[] = {
      {"lower-case key ignored", "!mouse_speed 3\r\n!sound_volume 5", 65520, 9, 1, "NoName"},
      {"screen mode reads no number", "!SCREEN_MODE !MOUSE_SPEED 4", 65520, 4, 1, "NoName"},
      {"missing number taken from a later line", "!MOUSE_SPEED\r\n!SOUND_VOLUME 7 \r\n", 65520, 7, 1, "NoName"},
      {"key without any number keeps its value", "!SOUND_VOLUME x", 65520, 9, 1, "NoName"},
      {"text between keys skipped", "abc 5 !SOUND_VOLUME = 17; tail 3", 17, 9, 1, "NoName"},
      {"negative value", "!SOUND_VOLUME -200", -200, 9, 1, "NoName"},
      {"mouse speed above the range", "!MOUSE_SPEED 70000", 65520, 20, 1, "NoName"},
      {"negative mouse speed", "!MOUSE_SPEED -1", 65520, 0, 1, "NoName"},
      {"palette above the range", "!PALETTE 300", 65520, 9, 5, "NoName"},
      {"negative palette", "!PALETTE -2", 65520, 9, 0, "NoName"},
      {"name with blanks inside", "!PLAYER_NAME    Sir  Lancelot \r\n", 65520, 9, 1, "Sir  Lancelot "},
      {"name starts at a word character", "!PLAYER_NAME -=[Bob]=-\n!PALETTE 2", 65520, 9, 2, "Bob]=-"},
      {"name cut to 24 characters", "!PLAYER_NAME ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\n!PALETTE 3", 65520, 9, 3,
       "ABCDEFGHIJKLMNOPQRSTUVWX"},
      {"name at the end without line end", "!PLAYER_NAME Zed", 65520, 9, 1, "Zed"},
      {"exclamation mark without key", "!", 65520, 9, 1, "NoName"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SETTINGS s = LoadFrom(k.text);
    EXPECT_EQ(s.soundVolume, k.soundVolume);
    EXPECT_EQ(s.mouseSpeed, k.mouseSpeed);
    EXPECT_EQ(s.palette, k.palette);
    EXPECT_STREQ(s.playerName, k.name);
  }
}

TEST(Settings, VeryLongNameAndKeyStayBounded) {
  TempWorkDir dir;
  // The overlong key matches nothing and its 1 is dropped. The name keeps 24 of its 5000
  // characters, and the rest must be skipped for MOUSE_SPEED to be found after it.
  std::string text = "!" + std::string(5000, 'K') + " 1\r\n!PLAYER_NAME " + std::string(5000, 'n') + "\r\n!MOUSE_SPEED 5";
  SETTINGS s = LoadFrom(text);
  EXPECT_EQ(std::string(s.playerName), std::string(24, 'n'));
  EXPECT_EQ(s.mouseSpeed, 5);
  EXPECT_EQ(s.autosave, 0);
}

TEST(Settings, KeyTable) {
  EXPECT_EQ(SETTINGS::KeyId("SOUND_VOLUME"), SETTINGS_KEY_SOUND_VOLUME);
  EXPECT_EQ(SETTINGS::KeyId("SCREEN_MODE"), SETTINGS_KEY_SCREEN_MODE);
  EXPECT_EQ(SETTINGS::KeyId("SCROLLING"), SETTINGS_KEY_SCROLLING);
  EXPECT_EQ(SETTINGS::KeyId("Scrolling"), SETTINGS_KEY_COUNT);
  EXPECT_EQ(SETTINGS::KeyId(""), SETTINGS_KEY_COUNT);
  // The round trip also shows that no two ids share a name, since KeyId could return just one of
  // them.
  for (uint16_t id = 0; id < SETTINGS_KEY_COUNT; ++id) EXPECT_EQ(SETTINGS::KeyId(SETTINGS::KeyName(id)), id);
}

}  // namespace
