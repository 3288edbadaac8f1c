#pragma once
// A writer of standard MIDI files (format 0, one track): the sample data's music and the
// tests' short pieces are written with it; the synthesiser reads them back.
#include <cstdint>
#include <vector>

struct MIDI_NOTE {
  uint32_t start = 0;   // in ticks
  uint32_t length = 0;  // in ticks, above 0
  uint8_t channel = 0;  // 0-15 (9 is percussion)
  uint8_t key = 60;     // 0-127 (60 is middle C)
  uint8_t velocity = 90;
};

struct MIDI_PROGRAM {
  uint8_t channel = 0;
  uint8_t program = 0;  // General MIDI instrument 0-127
};

struct MIDI_SONG {
  uint16_t ticksPerBeat = 480;
  uint32_t microsecondsPerBeat = 500000;  // 120 beats per minute
  std::vector<MIDI_PROGRAM> programs;
  std::vector<MIDI_NOTE> notes;
};

// The file's bytes: header, tempo, program changes, the notes in time order (a note's end
// before another's start at the same tick), end of track.
std::vector<uint8_t> WriteMidiFile(const MIDI_SONG& song);
// The song's length in seconds up to its last note's end.
double MidiSongSeconds(const MIDI_SONG& song);
