#pragma once
// MUSIC: the background music. It owns the music player of the settings' music type (MIDI
// files or CD audio), applies the three mixer volumes, and steps through a fixed list of
// four tracks, moving on whenever a track has ended by itself.
//
// With MIDI music the first track played is Entree, then Busy, Entree, Spring, Spirit,
// Busy and so on. The player and the next track's index live in the settings record.
// Main thread only.
#include <cstdint>

class SYS_CD_PLAYER;
class SYS_MIDI_PLAYER;

struct MUSIC_TRACK {
  const char* name;      // shown on the options page
  const char* midiFile;  // below "data\sfx\"
  uint16_t cdTrack;
};

struct MUSIC {
  static constexpr int kTrackCount = 4;
  static constexpr const char* kMidiFolder = "data\\sfx\\";
  static const MUSIC_TRACK kTracks[kTrackCount];
  // The track the music starts with.
  static constexpr int kFirstTrack = 2;

  // Creates the player for the music type and starts the first track.
  static void Start();
  // Deletes the player; Clear.
  static void Stop();
  // No player, track 0.
  static void Clear();
  // Hands the three volumes of the settings to the player and the sound device.
  static void ApplyVolumes();
  // Plays the track at the track index, then advances the index (after 3 comes 0).
  static void NextTrack();
  // With MIDI music: closes the playing piece (the player stays).
  static void CloseMidi();
  // NextTrack, only with MIDI music.
  static void NextMidiTrack();

  // The players (null when the music type has none or none was made).
  static SYS_MIDI_PLAYER* MidiPlayer();
  static SYS_CD_PLAYER* CdPlayer();
};
