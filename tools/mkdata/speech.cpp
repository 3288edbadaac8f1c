// The speech files under "Data\Sfx\Speech.pl\": every word and variant of the soldier voice
// folders (which also hold the select and death files of the citizen types) and the alert
// voices. espeak-ng speaks them when it is installed; without it each file is a
// synthesised murmur of the text's syllables, so generation never fails.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generator.h"
#include "sample_audio.h"
#include "sys/memory.h"
#include "sys/sound_speech.h"
#include "sys/sys_file.h"
#include "sys/wave_image.h"
#include "speech_writer.h"

namespace {
using namespace sample_audio;

bool EspeakAvailable() {
  static const int available = std::system("espeak-ng --version >/dev/null 2>&1") == 0 ? 1 : 0;
  return available != 0;
}

// Speaks `text` into `path` with espeak-ng; false when it did not produce a PCM WAV.
bool Speak(const std::string& path, const char* text, int pitch, int speed) {
  const std::string spoken = path + ".tmp.wav";
  const std::string command = "espeak-ng -v en -p " + std::to_string(pitch) + " -s " + std::to_string(speed) +
                              " -w '" + spoken + "' \"" + text + "\" >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::remove(spoken.c_str());
    return false;
  }
  uint32_t size = 0;
  uint8_t* image = LoadWholeFile(spoken.c_str(), &size);
  std::remove(spoken.c_str());
  WAVE_IMAGE_INFO wave;
  bool good = image && ParseWaveImage(image, size, &wave) && wave.dataBytes >= 2;
  if (good) {
    // Rewritten in the canonical form (espeak-ng's header may carry extra fields).
    uint8_t* clean = nullptr;
    uint32_t cleanSize = 0;
    MakeWaveImage(wave.format.channels, wave.format.samplesPerSecond, wave.format.bitsPerSample, wave.samples,
                  wave.dataBytes, &clean, &cleanSize);
    SYS_FILE out;
    good = clean && out.Open(path.c_str()) && out.Rewrite() && out.Write(clean, cleanSize) && out.Flush();
    MemFree(clean);
  }
  MemFree(image);
  return good;
}

// A murmur of one syllable per vowel group of the text, at the voice's pitch.
SAMPLES Murmur(const char* text, double pitch) {
  SAMPLES out = Silence(0.05);
  double at = 0.05;
  bool inVowel = false;
  int syllable = 0;
  for (const char* c = text; *c; ++c) {
    const bool vowel = std::string("aeiouyAEIOUY").find(*c) != std::string::npos;
    if (vowel && !inVowel) {
      const double f = pitch * (1.0 + 0.08 * (syllable++ % 3));
      SAMPLES voice = Tone(f, f * 0.95, 0.16, 6);
      Mix(voice, Tone(f * 2, f * 1.9, 0.16, 9), 0, 0.5);
      Mix(voice, Tone(f * 3, f * 2.9, 0.16, 12), 0, 0.25);
      Mix(out, voice, at, 0.5);
      at += 0.17;
    }
    inVowel = vowel;
  }
  if (syllable == 0) Mix(out, Noise(0.2, 0.8, 8, 7), at, 0.4);
  return out;
}

}  // namespace

bool WriteSpeech(const std::string& path, const char* text, int pitch, int speed) {
  if (EspeakAvailable() && Speak(path, text, pitch, speed)) return true;
  return WriteWaveFile(path, Murmur(text, 90.0 + pitch * 1.5), RATE);
}

namespace {

// What each word says, one text per variant (at least as many as the word has variants).
const char* const WORD_TEXTS[SPEECH_WORDS][8] = {
    {"Yes?", "Ready.", "At your command.", "What is it?", "Sir?", "Awaiting orders.", "Here."},
    {"On my way.", "Moving.", "Right away.", "Going.", "As you wish.", "Marching.", "We go."},
    {"Attack!", "Charge!", "For the king!", "To arms!", "Fight!", "Onward!", "At them!"},
    {"Halt.", "Stop.", "Holding.", "We wait.", "Standing."},
    {"Left.", "Turning left."},
    {"Right.", "Turning right."},
    {"Food at last.", "We eat.", "Bread!"},
    {"Splitting up.", "Half of us go.", "Divide.", "Two groups."},
    {"Joining.", "Together.", "We unite.", "Fall in."},
    {"Forming up.", "In line.", "Ranks ready.", "Formation."},
    {"Aaah!", "Ugh!", "No!", "Oh!", "Argh!", "Help!"},
    {"Storm!", "Forward!", "Run!", "Now!"},
    {"Battle!", "Hold the line!", "Strike!", "Victory!", "Stand fast!", "Never retreat!", "Hah!", "Die!"},
};

struct ALERT_SPEECH {
  const char* name;
  const char* text;
};

constexpr ALERT_SPEECH ALERTS[] = {
    {"UNITS00", "Our soldiers are under attack!"}, {"UNITS01", "Our troops are attacked!"},
    {"TOWN00", "Our town is under attack!"},       {"TOWN01", "The enemy attacks our town!"},
    {"CITIZ00", "Our citizens are under attack!"}, {"CITIZ01", "Our people are in danger!"},
};

bool WriteVoiceFolders() {
  for (int type = SPEECH_CITIZEN_TYPES; type < SPEECH_UNIT_TYPES; ++type) {
    const std::string folder = std::string(SPEECH_DIRECTORY) + "/" + SoldierVoiceFolder(type);
    MakeDataDirectory(folder);
    // Each folder its own voice: pitch and speed step from folder to folder.
    const int index = type - SPEECH_CITIZEN_TYPES;
    const int pitch = 20 + index * 6;
    const int speed = 145 + (index % 4) * 10;
    for (int word = 0; word < SPEECH_WORDS; ++word)
      for (int variant = 0; variant < SpeechWordVariants(word); ++variant) {
        const std::string path = folder + "/" + SpeechWordName(word) + std::to_string(variant) + ".wav";
        if (!WriteSpeech(path, WORD_TEXTS[word][variant], pitch, speed)) return false;
      }
  }
  return true;
}

bool WriteAlerts() {
  for (const ALERT_SPEECH& alert : ALERTS)
    if (!WriteSpeech(std::string(SPEECH_DIRECTORY) + "/" + alert.name + ".wav", alert.text, 50, 160)) return false;
  return true;
}

bool GenerateSpeech() {
  MakeDataDirectory(SPEECH_DIRECTORY);
  return WriteVoiceFolders() && WriteAlerts();
}

}  // namespace

MKDATA_GENERATOR("speech", 41, GenerateSpeech);
