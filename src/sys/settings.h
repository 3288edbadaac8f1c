#pragma once
// SETTINGS: the one record of user options, read from the text file "setup.cfg" in the working
// directory at start-up and written back whenever an options page or the main menu changes
// something.
//
// The file has one line per setting: "!", the key, a blank and the value. Keys are matched
// exactly (case-sensitive); unknown keys and other text are skipped, and a missing or empty
// file leaves every default. Numbers are found by skipping to the next digit, so a key without
// a number on its line takes the next number further on in the file.
//
// The music control (track list, player, volumes) lives in the same record; its fields are
// kept here and driven by the music code.
#include <cstdint>

// The keys of "setup.cfg", with their ids in table order. SCREEN_MODE is known but neither
// read nor written.
enum SETTINGS_KEY : uint16_t {
  SETTINGS_KEY_SOUND_VOLUME = 0,
  SETTINGS_KEY_MIDI_VOLUME = 1,
  SETTINGS_KEY_CD_VOLUME = 2,
  SETTINGS_KEY_MUSIC_TYPE = 3,
  SETTINGS_KEY_SCREEN_MODE = 4,
  SETTINGS_KEY_PLAYER_NAME = 5,
  SETTINGS_KEY_PALETTE = 6,
  SETTINGS_KEY_MOUSE_SPEED = 7,
  SETTINGS_KEY_AUTOSAVE = 8,
  SETTINGS_KEY_SCROLLING = 9,
  SETTINGS_KEY_COUNT = 10,
};

struct SETTINGS {
  static constexpr const char* FILE_NAME = "setup.cfg";
  static constexpr int PLAYER_NAME_SIZE = 44;
  static constexpr int PLAYER_NAME_READ_MAX = 24;  // characters taken from the file
  static constexpr uint8_t PALETTE_MAX = 5;        // palette levels 0-5
  static constexpr uint16_t MOUSE_SPEED_MAX = 20;  // mouse speed steps 0-20

  uint8_t palette = 1;          // PALETTE: brightness level, chooses the game palette file
  uint8_t musicType = 1;        // MUSIC_TYPE: 0 none, 1 MIDI files, 2 CD audio
  int32_t soundVolume = 65520;  // SOUND_VOLUME: wave mixer volume 0-65535
  int32_t midiVolume = 49140;   // MIDI_VOLUME: synthesizer mixer volume
  int32_t cdVolume = 26208;     // CD_VOLUME: CD mixer volume
  char playerName[PLAYER_NAME_SIZE] = "NoName";  // PLAYER_NAME: the name used in the lobby
  uint16_t mouseSpeed = 9;      // MOUSE_SPEED: the mouse moves at mouseSpeed x 10 + 5 percent
  int32_t autosave = 0;         // AUTOSAVE: non-zero saves to slot 9 now and then
  int32_t scrolling = 0;        // SCROLLING: non-zero makes the arrow keys scroll twice as far
  void* musicPlayer = nullptr;  // the MIDI or CD player the music control owns (null: none)
  uint16_t track = 0;           // index 0-3 of the next music track

  // Reads the file (opened read-only) over the current values; 1 when a non-empty file was
  // read. Out-of-range palette and mouse-speed values are clamped into their ranges.
  int Load(const char* fileName = FILE_NAME);
  // Rewrites the file in the fixed order MOUSE_SPEED, SOUND_VOLUME, MIDI_VOLUME, CD_VOLUME,
  // MUSIC_TYPE, PALETTE, AUTOSAVE, SCROLLING, then PLAYER_NAME when the name is not empty.
  // The new text replaces the file in one step (ATOMIC_FILE): when the write fails the old
  // file is kept whole. 1 when every byte was written.
  int Save(const char* fileName = FILE_NAME) const;

  // The id of a key name (exact match), or SETTINGS_KEY_COUNT when it is no key.
  static uint16_t KeyId(const char* word);
  static const char* KeyName(uint16_t id);
};

// The program's settings record.
extern SETTINGS g_settings;
