/*
 * Keeps the name of one MIDI file and a synthesiser that is made only when playing or setting the
 * volume first needs it. Play closes the open piece, gets the synthesiser, sets its end notice and
 * then starts the file; deviceId_ records only that a piece was started. The volume lives here
 * too, so it can be applied as soon as the synthesiser is made.
 */
#include "sys/sys_midi_player.h"

#include "platform/platform_audio.h"
#include "platform/platform_events.h"
#include "platform/platform_midi.h"
#include "sys/file_path.h"
#include "sys/sys_file.h"

SYS_MIDI_PLAYER::SYS_MIDI_PLAYER() { Clear(); }
SYS_MIDI_PLAYER::~SYS_MIDI_PLAYER() { Release(); }

void SYS_MIDI_PLAYER::Clear() {
  notify_ = false;
  fileName_.clear();
  deviceId_ = kNoDevice;
}

void SYS_MIDI_PLAYER::Create(const char* fileName, bool notify, bool playNow) {
  Clear();
  enabled_ = 1;
  notify_ = notify;
  SetFile(fileName);
  if (playNow) Play();
}

int SYS_MIDI_PLAYER::SetFile(const char* fileName) {
  if (!fileName) return 0;
  SYS_FILE file;
  if (!file.OpenExisting(fileName) || file.Size() == 0) return 0;
  fileName_ = fileName;
  return 1;
}

bool SYS_MIDI_PLAYER::OpenSynth() {
  // One attempt is made; after a failure later calls return false at once, until Release clears
  // synthTried_.
  if (!synth_ && !synthTried_) {
    synthTried_ = true;
    synth_ = PLATFORM_MIDI_SYNTH::Create();
    if (synth_) {
      synth_->SetVolume(static_cast<float>(volume_) / 65535.0f);
      PlatformAudioAddSource(synth_.get());
    }
  }
  return synth_ != nullptr;
}

int SYS_MIDI_PLAYER::Play() {
  if (fileName_.empty() || !enabled_) return 0;
  Close();
  if (!OpenSynth()) return 0;
  // Set before each start, because Create may have changed notify_ while the synthesiser stayed.
  synth_->SetEndNotice(notify_ ? &PlatformPostTrackFinished : nullptr);
  if (!synth_->Play(ResolveGamePath(fileName_.c_str()).c_str())) return 0;
  deviceId_ = 1;
  return 1;
}

int SYS_MIDI_PLAYER::Close() {
  // An open piece stays open after reaching its end, so IsOpen can be true while IsPlaying is
  // false.
  if (deviceId_ != kNoDevice && enabled_) {
    deviceId_ = kNoDevice;
    if (synth_) synth_->Stop();
  }
  return 1;
}

bool SYS_MIDI_PLAYER::IsPlaying() const { return IsOpen() && synth_ && synth_->IsPlaying(); }

int SYS_MIDI_PLAYER::SetVolume(uint32_t value) {
  volume_ = value > 65535 ? 65535 : value;
  if (!OpenSynth()) return 0;
  synth_->SetVolume(static_cast<float>(volume_) / 65535.0f);
  return 1;
}

int32_t SYS_MIDI_PLAYER::GetVolume() const { return synth_ ? static_cast<int32_t>(volume_) : -1; }

void SYS_MIDI_PLAYER::Release() {
  Close();
  if (synth_) {
    // After this the audio thread no longer renders the synthesiser, so it may go.
    PlatformAudioRemoveSource(synth_.get());
    synth_.reset();
  }
  synthTried_ = false;
  Clear();
}
