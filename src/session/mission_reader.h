#pragma once
// MISSION_READER: runs a mission script once, top to bottom, on the world of a new session:
// the map, the players (human, computer, network), houses, roads, fields, units and
// soldier groups, the stores' wares, released and blocked house types, the computer
// players' character and prepared attacks, and the goals that decide victory and defeat.
// Single-player missions are "data\mission\mission%d.dat", network maps
// "data\mission\mmission%d.dat". The file is stored scrambled (mission_scramble.h).
//
// The text is "!" keywords with their numbers; IF condition ... ENDIF blocks skip parts of
// it. The reader object lives on the caller's stack and keeps only the current player.
#include <cstdint>
#include <string>

class SYS_FILE;
struct MISSION_LOBBY;

class MISSION_READER {
 public:
  MISSION_READER() = default;
  // Opens the file and runs it (Load with check-only off).
  explicit MISSION_READER(const char* fileName, const MISSION_LOBBY* lobby = nullptr);
  ~MISSION_READER() { Reset(); }

  // Current player := 0; unless check-only, Execute.
  int Load(SYS_FILE& file, bool checkOnly, const MISSION_LOBBY* lobby = nullptr);
  // Runs the script of the open file: 1 when it ran, 0 when the file is empty or cannot be
  // read, or when the script named a map that cannot be read (Error says which).
  int Execute(SYS_FILE& file, const MISSION_LOBBY* lobby = nullptr);
  // Runs an already unscrambled script text.
  int ExecuteText(const char* text, int32_t length, const MISSION_LOBBY* lobby = nullptr);
  // The number after the first SET_MAX_PLAYER, or -1 (none, or an empty or unreadable file).
  static int32_t PeekMaxPlayers(SYS_FILE& file);
  static int32_t PeekMaxPlayersText(const char* text, int32_t length);

  static uint16_t KeywordId(const char* word);

  void Reset() { current_ = 0; }
  void Clear() { current_ = 0; }

  // Places a soldier group in formation; its index, or 0xFFFF when the type is no soldier
  // type, the leader's tile is off the map, blocked or taken, or the pool is full.
  static uint16_t PlaceGroup(uint8_t soldierType, uint8_t player, int32_t x, int32_t y, int32_t facing,
                             int32_t columns, int32_t count);
  // Every member of the group is fed (condition 250).
  static void FeedGroup(uint16_t group);
  // `amount` of weapon `ware` into the player's first barracks; 1 added, 0 not.
  static int AddWeapon(uint8_t player, int32_t ware, int32_t amount);

  uint16_t CurrentPlayer() const { return current_; }
  // Why the last run failed; empty when it did not.
  const std::string& Error() const { return error_; }
  // The result of the constructor's run.
  int Result() const { return result_; }

 private:
  uint16_t current_ = 0;
  int result_ = 0;
  std::string error_;
};

// Reads and unscrambles a whole mission file; false when it is empty or unreadable.
bool ReadMissionText(SYS_FILE& file, std::string& text);
