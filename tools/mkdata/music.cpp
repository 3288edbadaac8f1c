// The four music tracks, "data\sfx\Spirit.mid", "Busy.mid", "Entree.mid" and "Spring.mid":
// short General MIDI pieces composed here, each with its own key, tempo, metre and
// instruments so that they are told apart at once.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "generator.h"
#include "sys/midi_file.h"

namespace {

constexpr int kRest = -1;
constexpr uint8_t kDrums = 9;

struct STEP {
  int key;       // MIDI key, or kRest
  double beats;  // duration
};

class SONG_BUILDER {
 public:
  explicit SONG_BUILDER(int beatsPerMinute) { song_.microsecondsPerBeat = static_cast<uint32_t>(60000000 / beatsPerMinute); }

  void Instrument(uint8_t channel, uint8_t program) { song_.programs.push_back({channel, program}); }

  // Plays the steps one after another from `startBeat`; notes sound for `legato` of their step.
  void Line(uint8_t channel, double startBeat, const std::vector<STEP>& steps, uint8_t velocity, double legato = 0.9) {
    double beat = startBeat;
    for (const STEP& step : steps) {
      if (step.key != kRest) Note(channel, beat, step.beats * legato, step.key, velocity);
      beat += step.beats;
    }
  }

  // Repeats `steps` `times` times from `startBeat`, transposed by `shift` semitones each time
  // by the pattern in `shifts` (cycled).
  void Repeat(uint8_t channel, double startBeat, const std::vector<STEP>& steps, const std::vector<int>& shifts, int times,
              uint8_t velocity, double legato = 0.9) {
    double length = 0;
    for (const STEP& step : steps) length += step.beats;
    for (int i = 0; i < times; ++i) {
      std::vector<STEP> shifted = steps;
      const int shift = shifts.empty() ? 0 : shifts[static_cast<size_t>(i) % shifts.size()];
      for (STEP& step : shifted)
        if (step.key != kRest) step.key += shift;
      Line(channel, startBeat + i * length, shifted, velocity, legato);
    }
  }

  // A chord held for `beats`.
  void Chord(uint8_t channel, double beat, double beats, const std::vector<int>& keys, uint8_t velocity) {
    for (int key : keys) Note(channel, beat, beats, key, velocity);
  }

  void Note(uint8_t channel, double beat, double beats, int key, uint8_t velocity) {
    MIDI_NOTE note;
    note.start = Ticks(beat);
    note.length = std::max<uint32_t>(Ticks(beats), 1);
    note.channel = channel;
    note.key = static_cast<uint8_t>(key);
    note.velocity = velocity;
    song_.notes.push_back(note);
  }

  const MIDI_SONG& Song() const { return song_; }

 private:
  uint32_t Ticks(double beats) const { return static_cast<uint32_t>(beats * song_.ticksPerBeat + 0.5); }
  MIDI_SONG song_;
};

// Spirit: slow and wistful, D minor, 4/4 at 72: a string pad under a flute.
MIDI_SONG Spirit() {
  SONG_BUILDER b(72);
  b.Instrument(0, 48);  // string ensemble
  b.Instrument(1, 73);  // flute
  b.Instrument(2, 32);  // acoustic bass
  const std::vector<std::vector<int>> chords = {{50, 57, 62, 65}, {46, 53, 58, 62}, {48, 55, 60, 64}, {45, 52, 57, 61}};
  for (int bar = 0; bar < 16; ++bar) {
    b.Chord(0, bar * 4.0, 4.0, chords[static_cast<size_t>(bar) % 4], 60);
    b.Note(2, bar * 4.0, 3.8, chords[static_cast<size_t>(bar) % 4][0] - 12, 70);
  }
  const std::vector<STEP> phrase = {{74, 1.5}, {72, 0.5}, {69, 2}, {70, 1}, {69, 1}, {67, 2},
                                    {65, 1.5}, {67, 0.5}, {69, 2}, {64, 3}, {kRest, 1}};
  b.Line(1, 0, phrase, 85);
  b.Line(1, 16, {{77, 1.5}, {76, 0.5}, {74, 2}, {72, 1}, {70, 1}, {69, 2}, {67, 1}, {65, 1}, {64, 1}, {62, 4}}, 85);
  b.Line(1, 32, phrase, 80);
  b.Line(1, 48, {{69, 2}, {70, 2}, {67, 2}, {69, 2}, {64, 2}, {65, 2}, {62, 4}}, 75);
  return b.Song();
}

// Busy: bright and quick, C major, 4/4 at 150: running marimba sixteenths over a pizzicato
// bass and a steady hi-hat.
MIDI_SONG Busy() {
  SONG_BUILDER b(150);
  b.Instrument(0, 12);  // marimba
  b.Instrument(1, 45);  // pizzicato strings
  b.Instrument(2, 71);  // clarinet
  const std::vector<STEP> run = {{60, 0.25}, {64, 0.25}, {67, 0.25}, {72, 0.25}, {67, 0.25}, {64, 0.25}, {60, 0.25}, {64, 0.25}};
  b.Repeat(0, 0, run, {0, 0, 5, 5, 7, 7, 0, 0, -3, -3, 5, 5, 7, 2, 0, 0}, 32, 80, 0.7);
  b.Repeat(1, 0, {{48, 0.5}, {kRest, 0.5}, {55, 0.5}, {kRest, 0.5}}, {0, 5, 7, 0, -3, 5, 7, 0}, 32, 90, 0.4);
  b.Line(2, 16, {{72, 0.5}, {74, 0.5}, {76, 1}, {79, 1}, {76, 0.5}, {74, 0.5}, {72, 2}, {77, 1}, {76, 1}, {74, 1}, {71, 1},
                 {72, 4}}, 85);
  for (int beat = 0; beat < 64; ++beat) {
    b.Note(kDrums, beat, 0.2, 42, beat % 2 ? 60 : 80);  // closed hi-hat
    b.Note(kDrums, beat + 0.5, 0.2, 42, 50);
    if (beat % 4 == 0) b.Note(kDrums, beat, 0.3, 36, 90);  // bass drum
  }
  return b.Song();
}

// Entree: a stately march, G major, 4/4 at 104: brass fanfare with timpani and snare.
MIDI_SONG Entree() {
  SONG_BUILDER b(104);
  b.Instrument(0, 61);  // brass section
  b.Instrument(1, 56);  // trumpet
  b.Instrument(2, 47);  // timpani
  const std::vector<STEP> fanfare = {{67, 1}, {67, 0.5}, {71, 0.5}, {74, 2}, {72, 1}, {71, 1}, {69, 2},
                                     {71, 1}, {72, 0.5}, {74, 0.5}, {76, 2}, {74, 1}, {69, 1}, {67, 2}};
  b.Line(1, 0, fanfare, 95);
  b.Line(1, 16, fanfare, 100);
  const std::vector<std::vector<int>> chords = {{55, 59, 62}, {48, 52, 55}, {50, 54, 57}, {55, 59, 62}};
  for (int bar = 0; bar < 8; ++bar) {
    b.Chord(0, bar * 4.0, 1.8, chords[static_cast<size_t>(bar) % 4], 70);
    b.Chord(0, bar * 4.0 + 2, 1.8, chords[static_cast<size_t>(bar) % 4], 65);
    b.Note(2, bar * 4.0, 0.9, 43, 100);
    b.Note(2, bar * 4.0 + 2, 0.9, 38, 90);
    for (int beat = 0; beat < 4; ++beat) b.Note(kDrums, bar * 4.0 + beat, 0.2, 38, beat % 2 ? 60 : 85);  // snare
    b.Note(kDrums, bar * 4.0 + 3.5, 0.2, 38, 55);
  }
  b.Chord(0, 32, 4, {43, 55, 59, 62, 67}, 100);
  b.Note(2, 32, 3, 43, 110);
  return b.Song();
}

// Spring: a light waltz, F major, 3/4 at 132: piano oom-pah-pah under an oboe.
MIDI_SONG Spring() {
  SONG_BUILDER b(132);
  b.Instrument(0, 0);   // piano
  b.Instrument(1, 68);  // oboe
  const std::vector<std::vector<int>> chords = {{53, 57, 60}, {53, 58, 62}, {52, 55, 60}, {53, 57, 60}};
  for (int bar = 0; bar < 24; ++bar) {
    const std::vector<int>& chord = chords[static_cast<size_t>(bar / 2) % 4];
    b.Note(0, bar * 3.0, 0.9, chord[0] - 12, 80);
    b.Chord(0, bar * 3.0 + 1, 0.6, {chord[1], chord[2]}, 55);
    b.Chord(0, bar * 3.0 + 2, 0.6, {chord[1], chord[2]}, 50);
  }
  const std::vector<STEP> tune = {{72, 2}, {69, 1}, {70, 1.5}, {72, 0.5}, {74, 1}, {72, 3}, {69, 1}, {67, 1}, {65, 1},
                                  {67, 2}, {69, 1}, {70, 2}, {67, 1}, {69, 3}, {65, 3}};
  b.Line(1, 0, tune, 85);
  b.Line(1, 24, tune, 80);
  b.Line(1, 48, {{77, 2}, {76, 1}, {74, 2}, {72, 1}, {70, 1.5}, {69, 1.5}, {67, 3}, {65, 6}}, 80);
  return b.Song();
}

bool WriteSong(const char* path, const MIDI_SONG& song) {
  const std::vector<uint8_t> bytes = WriteMidiFile(song);
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool WriteMusic() {
  MakeDataDirectory("data/sfx");
  return WriteSong("data/sfx/Spirit.mid", Spirit()) && WriteSong("data/sfx/Busy.mid", Busy()) &&
         WriteSong("data/sfx/Entree.mid", Entree()) && WriteSong("data/sfx/Spring.mid", Spring());
}

}  // namespace

MKDATA_GENERATOR("music", 42, WriteMusic);
