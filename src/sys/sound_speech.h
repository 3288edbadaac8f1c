#pragma once
// The unit speech files under "Data\Sfx\Speech.pl\": the select and death file of each
// citizen type (0-13), and for soldier types 14-23 a voice folder holding every word in a
// few variants ("swordman\ATTACK3.wav").
#include <cstdint>
#include <string>

constexpr int SPEECH_UNIT_TYPES = 24;
constexpr int SPEECH_CITIZEN_TYPES = 14;
constexpr int SPEECH_WORDS = 13;

// Select name (word 0) or death name (other words) of a citizen type; "" for type 8 and
// for types outside 0-13.
const char* CitizenSpeechName(int unitType, int word);
// Voice folder of a soldier type 14-23; "" otherwise.
const char* SoldierVoiceFolder(int unitType);
// Name of a word 0-12 ("SELECT" ... "BATTLE") and its number of variants; "" and 0 outside.
const char* SpeechWordName(int word);
int SpeechWordVariants(int word);

// The file of a speech: for citizens the select or death file, for soldiers the word in
// `variant`. "" when the type has no speech (type 8, types >= 24, words >= 13).
std::string UnitSpeechPath(int unitType, int word, int variant);
// A named speech file ("briefings\Miss01" -> "Data\Sfx\Speech.pl\briefings\Miss01.wav").
std::string SpeechFilePath(const char* name);
