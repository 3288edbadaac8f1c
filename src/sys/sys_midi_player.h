#pragma once
// SYS_MIDI_PLAYER: plays one MIDI file at a time through the platform's synthesiser, which
// the audio mixer renders. With notification on, a piece that plays to its end posts a
// "track finished" event to the main loop (the shell then moves the music on); closing the
// player or playing another file posts none.
#include <cstdint>
#include <memory>
#include <string>

class PLATFORM_MIDI_SYNTH;

class SYS_MIDI_PLAYER {
 public:
  static constexpr uint32_t kNoDevice = 4095;

  SYS_MIDI_PLAYER();
  ~SYS_MIDI_PLAYER();
  SYS_MIDI_PLAYER(const SYS_MIDI_PLAYER&) = delete;
  SYS_MIDI_PLAYER& operator=(const SYS_MIDI_PLAYER&) = delete;

  // Clears, enables the player, keeps `notify`, takes the file and plays it when `playNow`.
  void Create(const char* fileName, bool notify, bool playNow);
  // Takes `fileName` (a game file name, "data\sfx\...") when the file exists and is not
  // empty: 1. Otherwise 0 and the old name stays, so the next Play plays the old file again.
  int SetFile(const char* fileName);
  // Closes what plays and starts the file; 0 without a file name, when disabled, or when
  // the file does not play (the device stays closed).
  int Play();
  // Stops the piece without a notice; returns 1.
  int Close();
  // The synthesiser's volume, 0-65535; 0 when there is no synthesiser.
  int SetVolume(uint32_t value);
  // The volume set last, or -1 without a synthesiser.
  int32_t GetVolume() const;
  // Close, drop the synthesiser, forget the name.
  void Release();

  const std::string& FileName() const { return fileName_; }
  bool IsOpen() const { return deviceId_ != kNoDevice; }
  // True while a piece plays (it has not reached its end).
  bool IsPlaying() const;
  // The synthesiser, for tests and benchmarks that render the music themselves; null when
  // none could be made.
  PLATFORM_MIDI_SYNTH* Synth() const { return synth_.get(); }

 private:
  void Clear();
  // Makes the synthesiser and adds it to the mixer on first use; false when there is none.
  bool OpenSynth();

  bool notify_ = false;
  std::string fileName_;  // empty: none
  int32_t enabled_ = 0;
  uint32_t deviceId_ = kNoDevice;
  std::unique_ptr<PLATFORM_MIDI_SYNTH> synth_;
  bool synthTried_ = false;
  uint32_t volume_ = 0;
};
