/*
 * Runs the background music on the shared settings record, which holds the music type, an untyped
 * player pointer and the next track's index. Start creates the player, NextTrack gives it another
 * piece and Stop deletes it. MidiPlayer and CdPlayer cast the pointer by the music type alone, so
 * Stop has to run before the type changes and Start after it.
 */
#include "sys/music.h"

#include <string>

#include "sys/settings.h"
#include "sys/sys_cd_player.h"
#include "sys/sys_devices.h"
#include "sys/sys_midi_player.h"
#include "sys/sys_sound_device.h"

namespace {

constexpr uint8_t kMusicNone = 0;
constexpr uint8_t kMusicMidi = 1;
constexpr uint8_t kMusicCd = 2;

std::string MidiPath(int track) { return std::string(MUSIC::kMidiFolder) + MUSIC::kTracks[track].midiFile; }

// SETTINGS::Load takes volumes unchecked, so they are held to 0-65535 here: -5 gives 0 and 70000
// gives 65535.
uint32_t VolumeValue(int32_t setting) { return setting < 0 ? 0 : setting > 65535 ? 65535 : static_cast<uint32_t>(setting); }

}  // namespace

const MUSIC_TRACK MUSIC::kTracks[MUSIC::kTrackCount] = {
    {"Spirit", "Spirit.mid", 2},
    {"Busy", "Busy.mid", 3},
    {"Entree", "Entree.mid", 4},
    {"Spring", "Spring.mid", 5},
};

SYS_MIDI_PLAYER* MUSIC::MidiPlayer() {
  return g_settings.musicType == kMusicMidi ? static_cast<SYS_MIDI_PLAYER*>(g_settings.musicPlayer) : nullptr;
}

SYS_CD_PLAYER* MUSIC::CdPlayer() {
  return g_settings.musicType == kMusicCd ? static_cast<SYS_CD_PLAYER*>(g_settings.musicPlayer) : nullptr;
}

void MUSIC::Clear() {
  g_settings.musicPlayer = nullptr;
  g_settings.track = 0;
}

void MUSIC::Start() {
  // Only drops the pointer, so a player that still exists must have gone through Stop first.
  Clear();
  if (g_settings.musicType == kMusicMidi) {
    auto* player = new SYS_MIDI_PLAYER();
    g_settings.musicPlayer = player;
    player->Create(MidiPath(kFirstTrack).c_str(), true, true);
  } else if (g_settings.musicType == kMusicCd) {
    // CD music starts the same way as MIDI music, with the first track's CD track; without
    // a drive the player exists and stays silent.
    auto* player = new SYS_CD_PLAYER();
    g_settings.musicPlayer = player;
    player->Create(true, false);
    player->PlayTrack(kTracks[kFirstTrack].cdTrack);
  }
  // A fixed 1, not derived from kFirstTrack, which is why Busy follows the opening piece.
  g_settings.track = 1;
  ApplyVolumes();
}

void MUSIC::Stop() {
  if (SYS_MIDI_PLAYER* midi = MidiPlayer()) {
    midi->Release();
    delete midi;
  } else if (SYS_CD_PLAYER* cd = CdPlayer()) {
    cd->Release();
    delete cd;
  }
  // Forgets the pointer just deleted, so a second Stop finds no player.
  Clear();
}

void MUSIC::ApplyVolumes() {
  if (SYS_MIDI_PLAYER* midi = MidiPlayer()) midi->SetVolume(VolumeValue(g_settings.midiVolume));
  if (SYS_CD_PLAYER* cd = CdPlayer()) cd->SetVolume(VolumeValue(g_settings.cdVolume));
  // Effects volume does not depend on the music type, so it is set even when there is no player.
  if (g_soundDevice) g_soundDevice->SetVolume(VolumeValue(g_settings.soundVolume));
}

void MUSIC::NextTrack() {
  if (g_settings.musicType == kMusicNone) return;
  // The modulo keeps the table index in range whatever the field holds; index 3 plays Spring and
  // stores 0.
  const int track = g_settings.track % kTrackCount;
  if (SYS_MIDI_PLAYER* midi = MidiPlayer()) {
    // A missing file keeps the old name, so the old piece plays again and the music goes on.
    midi->SetFile(MidiPath(track).c_str());
    midi->Play();
  } else if (SYS_CD_PLAYER* cd = CdPlayer()) {
    cd->Stop();
    cd->PlayTrack(kTracks[track].cdTrack);
  }
  g_settings.track = static_cast<uint16_t>((track + 1) % kTrackCount);
}

void MUSIC::CloseMidi() {
  if (SYS_MIDI_PLAYER* midi = MidiPlayer()) midi->Close();
}

void MUSIC::NextMidiTrack() {
  if (g_settings.musicType == kMusicMidi) NextTrack();
}
