/*
 * Turns a unit type and a spoken word into the path of a WAV file, using fixed tables indexed by
 * those numbers. UnitSpeechPath checks both numbers, then takes the citizen or the soldier branch.
 * Bad input gives an empty string, so callers must test for that before opening a file.
 */
#include "sys/sound_speech.h"


namespace {

struct CITIZEN_SPEECH {
  const char* select;
  const char* death;
};

// Indexed directly by unit type, so the row order matters; the empty row keeps type 8 in place and
// marks it as silent.
constexpr CITIZEN_SPEECH CITIZEN_SPEECH_NAMES[SPEECH_CITIZEN_TYPES] = {
    {"militia\\select3", "militia\\death1"},         {"axeman\\select0", "axeman\\death0"},
    {"bowman\\select2", "bowman\\death1"},           {"swordman\\select0", "swordman\\death2"},
    {"militia\\select1", "militia\\death2"},         {"crossbowman\\select1", "crossbowman\\death0"},
    {"lanceman\\select1", "lanceman\\death1"},       {"cavalry\\select0", "cavalry\\death2"},
    {"", ""},                                        {"knights\\select1", "knights\\death1"},
    {"pikeman\\select1", "pikeman\\death1"},         {"knights\\select3", "knights\\death4"},
    {"pikeman\\select3", "pikeman\\death2"},         {"bowman\\select3", "bowman\\death0"},
};

// Indexed by unit type minus 14: type 14 is the first entry, type 23 the last.
constexpr const char* SOLDIER_VOICES[SPEECH_UNIT_TYPES - SPEECH_CITIZEN_TYPES] = {
    "militia", "axeman", "swordman", "bowman", "crossbowman", "lanceman", "pikeman", "cavalry", "knights", "barbarian"};

struct SPEECH_WORD {
  const char* name;
  int variants;
};

constexpr SPEECH_WORD SPEECH_WORD_TABLE[SPEECH_WORDS] = {
    {"SELECT", 7}, {"SEND", 7},   {"ATTACK", 7}, {"HALT", 5},  {"LEFT", 2},  {"RIGHT", 2},  {"EAT", 3},
    {"HALVE", 4},  {"JOIN", 4},   {"FORMAT", 4}, {"DEATH", 6}, {"STORM", 4}, {"BATTLE", 8},
};

constexpr const char* SPEECH_DIRECTORY = "Data\\Sfx\\Speech.pl\\";

}  // namespace

const char* CitizenSpeechName(int unitType, int word) {
  if (unitType < 0 || unitType >= SPEECH_CITIZEN_TYPES) return "";
  return word == 0 ? CITIZEN_SPEECH_NAMES[unitType].select : CITIZEN_SPEECH_NAMES[unitType].death;
}

const char* SoldierVoiceFolder(int unitType) {
  if (unitType < SPEECH_CITIZEN_TYPES || unitType >= SPEECH_UNIT_TYPES) return "";
  return SOLDIER_VOICES[unitType - SPEECH_CITIZEN_TYPES];
}

const char* SpeechWordName(int word) { return word >= 0 && word < SPEECH_WORDS ? SPEECH_WORD_TABLE[word].name : ""; }
int SpeechWordVariants(int word) { return word >= 0 && word < SPEECH_WORDS ? SPEECH_WORD_TABLE[word].variants : 0; }

// The variant is not checked against SpeechWordVariants, so the caller must pick a valid one;
// citizens ignore it. Type 21, word 7, variant 2 gives index 21 - 14 = 7, hence
// "cavalry\HALVE2.wav" under the speech directory.
std::string UnitSpeechPath(int unitType, int word, int variant) {
  if (unitType < 0 || unitType >= SPEECH_UNIT_TYPES || word < 0 || word >= SPEECH_WORDS) return "";
  if (unitType < SPEECH_CITIZEN_TYPES) {
    const char* name = CitizenSpeechName(unitType, word);
    return *name ? std::string(SPEECH_DIRECTORY) + name + ".wav" : "";
  }
  return std::string(SPEECH_DIRECTORY) + SoldierVoiceFolder(unitType) + "\\" + SpeechWordName(word) +
         std::to_string(variant) + ".wav";
}

std::string SpeechFilePath(const char* name) {
  if (!name || !*name) return "";
  return std::string(SPEECH_DIRECTORY) + name + ".wav";
}
