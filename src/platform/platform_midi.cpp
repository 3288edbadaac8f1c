// The MIDI synthesiser over FluidSynth. The player is timed by the synthesiser's own sample
// count, so the music advances exactly as fast as the mixer renders it, and nothing runs
// on a thread of FluidSynth's own.
#include "platform/platform_midi.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/platform_events.h"

namespace {

constexpr const char* kSoundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};
// The synthesiser's own gain: General MIDI pieces with several voices stay below full scale.
constexpr float kSynthGain = 0.5f;

void SilenceFluidLog() {
  for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
}

const char* SoundfontPath() {
  const char* chosen = std::getenv("OSTRA_SOUNDFONT");
  if (chosen && *chosen) return chosen;
  for (const char* path : kSoundfonts)
    if (fluid_is_soundfont(path)) return path;
  return nullptr;
}

// The piece has ended when the player is past its last event (the player itself reports
// its end only once the last notes have faded out, seconds later).
bool PieceEnded(fluid_player_t* player) {
  if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
  const int total = fluid_player_get_total_ticks(player);
  return total > 0 && fluid_player_get_current_tick(player) >= total;
}

}  // namespace

struct PLATFORM_MIDI_SYNTH::STATE {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;  // the current file; null when none
  bool endReported = false;          // the current file's end has been reported
  float volume = 1.0f;
  END_NOTICE endNotice = &PlatformPostTrackFinished;
  std::vector<float> left, right;    // render scratch
  mutable std::mutex lock;

  ~STATE() {
    DeletePlayer();
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }

  void DeletePlayer() {
    if (!player) return;
    fluid_player_stop(player);
    delete_fluid_player(player);
    player = nullptr;
    if (synth) fluid_synth_all_sounds_off(synth, -1);
  }
};

std::unique_ptr<PLATFORM_MIDI_SYNTH> PLATFORM_MIDI_SYNTH::Create() {
  SilenceFluidLog();
  const char* soundfont = SoundfontPath();
  if (!soundfont) return nullptr;
  auto state = std::make_unique<STATE>();
  state->settings = new_fluid_settings();
  if (!state->settings) return nullptr;
  fluid_settings_setnum(state->settings, "synth.sample-rate", PLATFORM_AUDIO_RATE);
  fluid_settings_setnum(state->settings, "synth.gain", kSynthGain);
  fluid_settings_setstr(state->settings, "player.timing-source", "sample");
  fluid_settings_setint(state->settings, "synth.threadsafe-api", 0);
  state->synth = new_fluid_synth(state->settings);
  if (!state->synth || fluid_synth_sfload(state->synth, soundfont, 1) == FLUID_FAILED) return nullptr;
  return std::unique_ptr<PLATFORM_MIDI_SYNTH>(new PLATFORM_MIDI_SYNTH(std::move(state)));
}

PLATFORM_MIDI_SYNTH::PLATFORM_MIDI_SYNTH(std::unique_ptr<STATE> state) : state_(std::move(state)) {}
PLATFORM_MIDI_SYNTH::~PLATFORM_MIDI_SYNTH() = default;

bool PLATFORM_MIDI_SYNTH::Play(const char* path) {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->DeletePlayer();
  if (!path || !fluid_is_midifile(path)) return false;
  fluid_player_t* player = new_fluid_player(state_->synth);
  if (!player) return false;
  if (fluid_player_add(player, path) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
    delete_fluid_player(player);
    return false;
  }
  state_->player = player;
  state_->endReported = false;
  return true;
}

void PLATFORM_MIDI_SYNTH::Stop() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->DeletePlayer();
}

bool PLATFORM_MIDI_SYNTH::IsPlaying() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->player && !state_->endReported;
}

void PLATFORM_MIDI_SYNTH::SetVolume(float gain) {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->volume = gain < 0 ? 0 : gain > 1 ? 1 : gain;
}

void PLATFORM_MIDI_SYNTH::SetEndNotice(END_NOTICE notice) {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->endNotice = notice;
}

void PLATFORM_MIDI_SYNTH::Render(float* mix, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> guard(state_->lock);
  STATE& s = *state_;
  s.left.assign(static_cast<size_t>(frames), 0.0f);
  s.right.assign(static_cast<size_t>(frames), 0.0f);
  // Rendering drives the player too, so the synthesiser runs even without a file: the
  // release of the last notes fades out after the end.
  fluid_synth_write_float(s.synth, frames, s.left.data(), 0, 1, s.right.data(), 0, 1);
  for (int i = 0; i < frames; ++i) {
    mix[2 * i] += s.left[static_cast<size_t>(i)] * s.volume;
    mix[2 * i + 1] += s.right[static_cast<size_t>(i)] * s.volume;
  }
  if (s.player && !s.endReported && PieceEnded(s.player)) {
    s.endReported = true;
    if (s.endNotice) s.endNotice();
  }
}
