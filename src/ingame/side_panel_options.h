#pragma once
// What the options of the game menu do to the settings record and the devices: the palette
// brightness, the mouse speed, the sound and music volumes, the music type, autosave and
// fast scrolling. Every change but the mouse speed rewrites "setup.cfg" at once; the mouse
// speed is written with the next change of another option. The options page calls these
// with its sliders' positions (0-20) and shows the settings through the helpers below.
#include <cstdint>

// Slider positions 0-20; a volume is the position x 3276 (20 x 3276 = 65520, full scale).
constexpr int32_t OPTION_SLIDER_RANGE = 20;
constexpr int32_t VOLUME_PER_POSITION = 3276;
constexpr uint8_t MUSIC_TYPE_NONE = 0;
constexpr uint8_t MUSIC_TYPE_MIDI = 1;
constexpr uint8_t MUSIC_TYPE_CD = 2;

// PALETTE one step darker (-1) or brighter (+1) within 0-5; the game palette of the new
// brightness is loaded and shown on the display. 0 (and nothing written) at either end.
int StepPaletteOption(int32_t step);
// MOUSE_SPEED := the position; the mouse moves at position x 10 + 5 percent. Not saved.
void SetMouseSpeedOption(int32_t position);
void SetSoundVolumeOption(int32_t position);
// MIDI_VOLUME with MIDI music, CD_VOLUME with any other music type.
void SetMusicVolumeOption(int32_t position);
// Stops the music, switches no music <-> MIDI music (CD music switches it off) and starts it.
void ToggleMusicTypeOption();
void ToggleAutosaveOption();
void ToggleScrollingOption();

// The slider positions the settings stand for (integer division, within 0-20).
int32_t MouseSpeedPosition();
int32_t SoundVolumePosition();
int32_t MusicVolumePosition();
