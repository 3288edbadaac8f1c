/*
 * Turns a song into the bytes of a standard MIDI file in memory. WriteMidiFile needs the finished
 * track from TrackBytes before it can write the track's length, which stands ahead of the data.
 * TrackBytes splits each note into a start and an end event, sorts them by tick and stores the
 * gaps between them.
 */
#include "sys/midi_file.h"

#include <algorithm>

namespace {

struct MIDI_EVENT {
  uint32_t tick;
  bool noteOn;
  uint8_t channel;
  uint8_t key;
  uint8_t velocity;
};

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutVariable(std::vector<uint8_t>& out, uint32_t value) {
  // At seven bits a byte, a 32-bit value needs up to five bytes.
  uint8_t bytes[5];
  int count = 0;
  do {
    // The low bits are split off first and written last: 200 becomes 0x48 and 0x01 here and goes
    // out as 0x81 0x48.
    bytes[count++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value && count < 5);
  while (count > 1) out.push_back(static_cast<uint8_t>(bytes[--count] | 0x80));
  out.push_back(bytes[0]);
}

std::vector<uint8_t> TrackBytes(const MIDI_SONG& song) {
  std::vector<uint8_t> track;
  // Tempo.
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  // Three bytes, the highest first: 500000 goes out as 07 A1 20.
  for (int shift = 16; shift >= 0; shift -= 8) track.push_back(static_cast<uint8_t>(song.microsecondsPerBeat >> shift));
  for (const MIDI_PROGRAM& program : song.programs) {
    track.push_back(0x00);
    track.push_back(static_cast<uint8_t>(0xC0 | (program.channel & 0x0F)));
    track.push_back(static_cast<uint8_t>(program.program & 0x7F));
  }
  std::vector<MIDI_EVENT> events;
  for (const MIDI_NOTE& note : song.notes) {
    events.push_back({note.start, true, note.channel, note.key, note.velocity});
    // A length of 0 counts as one tick; otherwise the end would sort before its own start.
    events.push_back({note.start + std::max<uint32_t>(note.length, 1), false, note.channel, note.key, 0});
  }
  std::stable_sort(events.begin(), events.end(), [](const MIDI_EVENT& a, const MIDI_EVENT& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    // Ends go first within a tick, so a key struck again at once is not silenced by its earlier
    // note's end.
    return !a.noteOn && b.noteOn;
  });
  uint32_t now = 0;
  for (const MIDI_EVENT& event : events) {
    PutVariable(track, event.tick - now);
    now = event.tick;
    track.push_back(static_cast<uint8_t>((event.noteOn ? 0x90 : 0x80) | (event.channel & 0x0F)));
    track.push_back(static_cast<uint8_t>(event.key & 0x7F));
    track.push_back(static_cast<uint8_t>(event.velocity & 0x7F));
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  return track;
}

}  // namespace

std::vector<uint8_t> WriteMidiFile(const MIDI_SONG& song) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
  out.push_back(static_cast<uint8_t>(song.ticksPerBeat >> 8));
  out.push_back(static_cast<uint8_t>(song.ticksPerBeat));
  const std::vector<uint8_t> track = TrackBytes(song);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  PutBig32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

double MidiSongSeconds(const MIDI_SONG& song) {
  uint32_t end = 0;
  for (const MIDI_NOTE& note : song.notes) end = std::max(end, note.start + note.length);
  // With 480 ticks and 500000 microseconds a beat, an end at tick 960 is 2 beats, or 1 second.
  return static_cast<double>(end) / song.ticksPerBeat * song.microsecondsPerBeat / 1e6;
}
