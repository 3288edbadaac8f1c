#include "sys/settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "sys/atomic_file.h"
#include "sys/memory.h"
#include "sys/sys_file.h"
#include "text/text_scanner.h"

SETTINGS g_settings;

namespace {

struct SETTINGS_KEY_ROW {
  uint16_t id;
  const char* name;
};

const SETTINGS_KEY_ROW kKeys[SETTINGS_KEY_COUNT] = {
    {SETTINGS_KEY_SOUND_VOLUME, "SOUND_VOLUME"}, {SETTINGS_KEY_MIDI_VOLUME, "MIDI_VOLUME"},
    {SETTINGS_KEY_CD_VOLUME, "CD_VOLUME"},       {SETTINGS_KEY_MUSIC_TYPE, "MUSIC_TYPE"},
    {SETTINGS_KEY_SCREEN_MODE, "SCREEN_MODE"},   {SETTINGS_KEY_PLAYER_NAME, "PLAYER_NAME"},
    {SETTINGS_KEY_PALETTE, "PALETTE"},           {SETTINGS_KEY_MOUSE_SPEED, "MOUSE_SPEED"},
    {SETTINGS_KEY_AUTOSAVE, "AUTOSAVE"},         {SETTINGS_KEY_SCROLLING, "SCROLLING"},
};

// Key words longer than this cannot be keys; they are read cut and then fail to match.
constexpr size_t kWordCapacity = 201;

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

void AppendLine(std::string& text, uint16_t key, int32_t value) {
  char line[256];
  std::snprintf(line, sizeof line, "!%s %d \r\n", SETTINGS::KeyName(key), value);
  text += line;
}

}  // namespace

uint16_t SETTINGS::KeyId(const char* word) {
  for (const SETTINGS_KEY_ROW& row : kKeys)
    if (std::strcmp(word, row.name) == 0) return row.id;
  return SETTINGS_KEY_COUNT;
}

const char* SETTINGS::KeyName(uint16_t id) { return id < SETTINGS_KEY_COUNT ? kKeys[id].name : ""; }

int SETTINGS::Load(const char* fileName) {
  // Read-only: a settings file the user may not (or must not) write is still read, and
  // reading never creates or deletes anything. A missing or empty file leaves the defaults.
  uint32_t size = 0;
  char* text = reinterpret_cast<char*>(LoadWholeFile(fileName, &size));
  if (!text) return 0;
  if (size == 0) {
    MemFree(text);
    return 0;
  }

  TEXT_SCANNER scanner;
  scanner.Init(text, static_cast<int32_t>(size));
  char word[kWordCapacity];
  while (scanner.SkipToChar('!') && scanner.ReadWord(word, sizeof word)) {
    uint16_t key = KeyId(word);
    if (key == SETTINGS_KEY_COUNT || key == SETTINGS_KEY_SCREEN_MODE) continue;
    if (key == SETTINGS_KEY_PLAYER_NAME) {
      // The rest of the line, at most PLAYER_NAME_READ_MAX characters of it.
      scanner.ReadLine(playerName, PLAYER_NAME_READ_MAX + 1);
      continue;
    }
    int32_t value;
    if (!scanner.ReadInt(&value)) continue;  // no number: the field keeps its value
    switch (key) {
      case SETTINGS_KEY_SOUND_VOLUME: soundVolume = value; break;
      case SETTINGS_KEY_MIDI_VOLUME: midiVolume = value; break;
      case SETTINGS_KEY_CD_VOLUME: cdVolume = value; break;
      case SETTINGS_KEY_MUSIC_TYPE: musicType = static_cast<uint8_t>(value); break;
      case SETTINGS_KEY_PALETTE: palette = static_cast<uint8_t>(Clamp(value, 0, PALETTE_MAX)); break;
      case SETTINGS_KEY_MOUSE_SPEED: mouseSpeed = static_cast<uint16_t>(Clamp(value, 0, MOUSE_SPEED_MAX)); break;
      case SETTINGS_KEY_AUTOSAVE: autosave = value; break;
      case SETTINGS_KEY_SCROLLING: scrolling = value; break;
      default: break;
    }
  }
  MemFree(text);
  return 1;
}

int SETTINGS::Save(const char* fileName) const {
  std::string text;
  AppendLine(text, SETTINGS_KEY_MOUSE_SPEED, mouseSpeed);
  AppendLine(text, SETTINGS_KEY_SOUND_VOLUME, soundVolume);
  AppendLine(text, SETTINGS_KEY_MIDI_VOLUME, midiVolume);
  AppendLine(text, SETTINGS_KEY_CD_VOLUME, cdVolume);
  AppendLine(text, SETTINGS_KEY_MUSIC_TYPE, musicType);
  AppendLine(text, SETTINGS_KEY_PALETTE, palette);
  AppendLine(text, SETTINGS_KEY_AUTOSAVE, autosave);
  AppendLine(text, SETTINGS_KEY_SCROLLING, scrolling);
  if (playerName[0] != 0) {
    // Bounded by the field, should a caller have filled it without a terminator.
    const void* end = std::memchr(playerName, 0, sizeof playerName);
    size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - playerName) : sizeof playerName;
    text += "!";
    text += KeyName(SETTINGS_KEY_PLAYER_NAME);
    text += " ";
    text.append(playerName, length);
    text += "\r\n";
  }
  // The old file stays whole until the new one is complete on the disk.
  return WriteFileAtomically(fileName, text.data(), text.size());
}
