// The game program itself, started as a user starts it (SDL's dummy drivers): its one
// option, a working directory without the data folder, and an interrupt from the terminal
// (Ctrl+C), which ends it cleanly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string GameBinaryPath() {
  const char* binary = std::getenv("OSTRA_GAME_BINARY");
  return binary ? binary : OSTRA_BINARY_DIR "/ostra";
}

struct RUN_RESULT {
  int exitCode = -1;
  std::string errors;  // what the program wrote to its error stream
};

// Runs `command` through the shell in `dir`, its error stream caught in a file there.
RUN_RESULT RunIn(const fs::path& dir, const std::string& command) {
  fs::path log = dir / "errors.log";
  std::string line = "cd '" + dir.string() + "' && " + command + " 2>'" + log.string() + "'";
  int status = std::system(line.c_str());
  RUN_RESULT result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream in(log);
  result.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove(log);
  return result;
}

class GameBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(GameBinaryPath())) << GameBinaryPath();
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("ostra-binary-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Game(const std::string& arguments = "") const {
    return "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + GameBinaryPath() + "'" + arguments;
  }

  fs::path dir_;
};

TEST_F(GameBinaryTest, MissingDataFolderIsReportedWithTheFolderAndExitCodeOne) {
  std::ofstream(dir_ / "setup.cfg") << "!MOUSE_SPEED 5\r\n";  // settings alone are not enough
  RUN_RESULT run = RunIn(dir_, Game());
  EXPECT_EQ(run.exitCode, 1);
  std::string canonical = fs::canonical(dir_).string();
  EXPECT_NE(run.errors.find("ERROR: The folder \"data\" is missing in " + canonical + "."), std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("the folder that holds data/ and setup.cfg"), std::string::npos) << run.errors;
}

TEST_F(GameBinaryTest, UnknownOptionPrintsTheUsageAndExitsWithTwo) {
  RUN_RESULT run = RunIn(dir_, Game(" --fullscreen"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("Unknown option \"--fullscreen\""), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("[--window]"), std::string::npos) << run.errors;
}

TEST_F(GameBinaryTest, RunsOnTheSampleDataUntilInterrupted) {
  // The data folder in another case, and no setup.cfg: both are fine.
  fs::create_directory_symlink(fs::path(OSTRA_GAME_DIR) / "data", dir_ / "DATA");
  for (const char* arguments : {"", " --window"}) {
    RUN_RESULT run = RunIn(dir_, "timeout --preserve-status -s INT 3 " + Game(arguments));
    EXPECT_EQ(run.exitCode, 0) << "arguments:" << arguments << "\n" << run.errors;
    EXPECT_EQ(run.errors, "") << "arguments:" << arguments;
  }
  EXPECT_FALSE(fs::exists(dir_ / "setup.cfg"));  // reading the defaults writes nothing
}

}  // namespace
