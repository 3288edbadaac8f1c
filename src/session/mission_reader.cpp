#include "session/mission_reader.h"

#include <cstring>
#include <vector>

#include "ai/ai_player.h"
#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_run.h"
#include "session/mission_scramble.h"
#include "sys/sys_file.h"

namespace {

// Army turns every active computer player takes once the script has set it up.
constexpr int END_OF_SCRIPT_ARMY_TICKS = 3;

bool Perform(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_SET_STOCK: case MK_SET_HOUSE: case MK_SET_HOUSE_DAMAGE: case MK_SET_FIELD: case MK_SET_WINEFIELD:
    case MK_SET_STREET: case MK_RELEASE_ALL_HOUSES: case MK_RELEASE_HOUSE: case MK_BLOCK_HOUSE:
      return RunBuildingKeyword(run, id);
    case MK_SET_UNIT: case MK_SET_UNIT_BY_STOCK: case MK_SET_GROUP: case MK_SET_GROUP_FOOD: case MK_SEND_GROUP:
    case MK_ATTACK_POSITION:
      return RunUnitKeyword(run, id);
    case MK_SET_MAP: case MK_CLEAR_UP: case MK_CENTER_SCREEN:
      return RunMapKeyword(run, id);
    case MK_ADD_WARE: case MK_ADD_WARE_TO_SECOND: case MK_ADD_WARE_TO_ALL: case MK_ADD_WEAPON:
      return RunWareKeyword(run, id);
    case MK_SET_AI_START_POSITION: case MK_SET_AI_DEFENSE: case MK_SET_AI_NO_BUILD: case MK_SET_AI_CHARACTER:
    case MK_SET_AI_ATTACK: case MK_COPY_AI_ATTACK: case MK_ADD_ATTACK_MAIN_POS: case MK_ADD_ATTACK_SUB_POS:
      return RunComputerKeyword(run, id);
    case MK_ADD_GOAL: case MK_ADD_LOST_GOAL:
      return RunGoalKeyword(run, id);
    default:
      if (id >= MK_TOWN_DEFENSE && id <= MK_RECRUT_COUNT) return true;  // sub-keywords standing alone
      if (id >= MK_TARGET && id <= MK_POSITION) return true;
      return RunPlayerKeyword(run, id);
  }
}

// The keyword loop. `depth` counts the IF blocks whose condition held, `nesting` every
// open IF; while depth < nesting the text is inside a false block and only IF and ENDIF
// are counted.
void RunKeywords(MISSION_RUN& run) {
  uint16_t depth = 0, nesting = 0;
  char word[MISSION_WORD_CAPACITY];
  while (!run.failed && run.scanner.SkipToChar('!')) {
    // A "!" with no word after it ends the text: nothing after it can be a keyword.
    if (!run.scanner.ReadWord(word, sizeof word)) break;
    uint16_t id = MissionKeywordId(word);
    bool asCondition = false;
    if (id == MK_IF) {
      if (depth >= nesting) {
        id = MissionKeywordId(run.Word().c_str());
        ++depth;
        asCondition = true;
      }
      ++nesting;
    } else if (id == MK_ENDIF) {
      if (nesting == 0) continue;  // an ENDIF without its IF is ignored
      if (depth >= nesting) --depth;
      --nesting;
    }
    if (depth < nesting || id > MK_VALID_PLAYER) continue;
    // A condition counts only as the condition of an IF; standing alone it is ignored.
    if (IsMissionCondition(id) && !asCondition) continue;
    if (!Perform(run, id)) --depth;
  }
}

// Every active computer player's army takes its first turns. In a network game computer
// players never think, and the commands of those turns would be issued on every machine.
void RunComputerArmies() {
  if (g_session.IsNetworkGame()) return;
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) {
    const GAME_PLAYER& player = g_session.players[p];
    AI_PLAYER* computer = AiPlayerOf(p);
    if (!player.computer || !player.active || !computer) continue;
    for (int turn = 0; turn < END_OF_SCRIPT_ARMY_TICKS; ++turn) computer->army.Tick();
  }
}

}  // namespace

bool ReadMissionText(SYS_FILE& file, std::string& text) {
  text.clear();
  const uint32_t size = file.IsOpen() ? file.Size() : 0;
  if (size == 0) return false;
  std::vector<uint8_t> bytes(size);
  if (!file.Seek(0) || !file.Read(bytes.data(), size)) return false;
  ScrambleMission(bytes.data(), bytes.size());
  text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

MISSION_READER::MISSION_READER(const char* fileName, const MISSION_LOBBY* lobby) {
  SYS_FILE file;
  if (!file.OpenExisting(fileName)) {
    error_ = std::string("the mission script \"") + (fileName ? fileName : "") + "\" is missing";
    return;
  }
  result_ = Load(file, false, lobby);
  if (!result_ && error_.empty())
    error_ = std::string("the mission script \"") + fileName + "\" is empty or cannot be read";
}

int MISSION_READER::Load(SYS_FILE& file, bool checkOnly, const MISSION_LOBBY* lobby) {
  current_ = 0;
  if (checkOnly) return 1;
  return Execute(file, lobby);
}

int MISSION_READER::Execute(SYS_FILE& file, const MISSION_LOBBY* lobby) {
  error_.clear();
  std::string text;
  if (!ReadMissionText(file, text)) return 0;
  return ExecuteText(text.data(), static_cast<int32_t>(text.size()), lobby);
}

int MISSION_READER::ExecuteText(const char* text, int32_t length, const MISSION_LOBBY* lobby) {
  error_.clear();
  if (!text || length <= 0) return 0;
  MISSION_RUN run(text, length, current_, lobby);
  RunKeywords(run);
  if (run.failed) {
    error_ = run.error;
    return 0;
  }
  RunComputerArmies();
  // The player colours and remap tables of the graphics tables are rebuilt here, and the
  // palette uploaded, once the graphics tables exist.
  return 1;
}

int32_t MISSION_READER::PeekMaxPlayers(SYS_FILE& file) {
  std::string text;
  if (!ReadMissionText(file, text)) return -1;
  return PeekMaxPlayersText(text.data(), static_cast<int32_t>(text.size()));
}

int32_t MISSION_READER::PeekMaxPlayersText(const char* text, int32_t length) {
  if (!text || length <= 0) return -1;
  TEXT_SCANNER scanner;
  scanner.Init(text, length);
  char word[MISSION_WORD_CAPACITY];
  while (scanner.SkipToChar('!')) {
    if (!scanner.ReadWord(word, sizeof word)) return -1;
    if (MissionKeywordId(word) != MK_SET_MAX_PLAYER) continue;
    int32_t count = 0;
    return scanner.ReadInt(&count) ? count : -1;
  }
  return -1;
}

uint16_t MISSION_READER::KeywordId(const char* word) { return word ? MissionKeywordId(word) : uint16_t{MK_UNKNOWN}; }
