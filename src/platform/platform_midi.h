#pragma once
// MIDI music: a software synthesiser with the General MIDI soundfont playing one MIDI file
// at a time, rendered as an extra source of the audio mixer (platform_audio.h). When a file
// plays to its natural end the synthesiser reports it once through its end notice (by
// default a TRACK_FINISHED event for the main loop); stopping or replacing a file reports
// nothing.
//
// Threads: Play, Stop, SetVolume and IsPlaying run on the main thread; Render runs on the
// audio thread. A lock of the synthesiser's own keeps them apart.
#include <memory>

#include "platform/platform_audio.h"

class PLATFORM_MIDI_SYNTH : public PLATFORM_AUDIO_SOURCE {
 public:
  using END_NOTICE = void (*)();

  // A synthesiser with the soundfont loaded (the file named by OSTRA_SOUNDFONT, else the
  // system's General MIDI soundfont); null when there is none or it does not load.
  static std::unique_ptr<PLATFORM_MIDI_SYNTH> Create();
  ~PLATFORM_MIDI_SYNTH() override;
  PLATFORM_MIDI_SYNTH(const PLATFORM_MIDI_SYNTH&) = delete;
  PLATFORM_MIDI_SYNTH& operator=(const PLATFORM_MIDI_SYNTH&) = delete;

  // Stops the current file (without a notice) and starts `path` (a real file system path);
  // false when the file is no MIDI file the player accepts (nothing plays then).
  bool Play(const char* path);
  // Stops the current file and silences every note; no notice.
  void Stop();
  // True from a successful Play until the file's end or Stop.
  bool IsPlaying() const;
  // Linear output gain, 0 (silent) to 1 (full).
  void SetVolume(float gain);
  // Replaces the end notice (null: none). Called on the audio thread.
  void SetEndNotice(END_NOTICE notice);

  // Adds `frames` stereo frames of the music into `mix`.
  void Render(float* mix, int frames) override;

 private:
  struct STATE;
  explicit PLATFORM_MIDI_SYNTH(std::unique_ptr<STATE> state);
  std::unique_ptr<STATE> state_;
};
