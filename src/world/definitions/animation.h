#pragma once
// ANIMATION and FRAME_SOUND_TABLE: the two small records shared by every definition table.
// Both are stored raw inside the definition files, so their layouts are file formats.
#include <cstddef>
#include <cstdint>

constexpr int ANIMATION_MAX_FRAMES = 30;
constexpr uint16_t NO_SPRITE = 0xFFFF;

#pragma pack(push, 1)
// A picture or an animation: the frame shown is a running counter modulo frameCount.
struct ANIMATION {
  uint16_t sprites[ANIMATION_MAX_FRAMES];  // sprite ids of the frames, NO_SPRITE none
  uint16_t frameCount;                     // 0 = no animation
  int32_t offsetX;                         // pixels added to the draw position
  int32_t offsetY;

  // Start value before any definition file is read: no sprites, no frames, no offset.
  void Reset();
  // A frame count above the sprite array would make the renderer read past it.
  void ClampFrameCount() {
    if (frameCount > ANIMATION_MAX_FRAMES) frameCount = ANIMATION_MAX_FRAMES;
  }
  uint16_t FirstSprite() const { return sprites[0]; }
};

constexpr int FRAME_SOUND_SLOTS = 12;
constexpr uint8_t NO_FRAME_SOUND = 255;
constexpr uint16_t FRAME_SOUND_END = 0xFFFF;

// Sounds played when an animation reaches given frames.
struct FRAME_SOUND_TABLE {
  uint8_t sounds[FRAME_SOUND_SLOTS];    // sound ids, NO_FRAME_SOUND none
  uint16_t frames[FRAME_SOUND_SLOTS];   // frame indices; FRAME_SOUND_END ends the list

  void Reset();
  // The sound of the first slot whose frame index equals `frame`, or NO_FRAME_SOUND.
  uint8_t Find(uint16_t frame) const;
};
#pragma pack(pop)

static_assert(sizeof(ANIMATION) == 70);
static_assert(offsetof(ANIMATION, frameCount) == 60);
static_assert(offsetof(ANIMATION, offsetX) == 62);
static_assert(offsetof(ANIMATION, offsetY) == 66);
static_assert(sizeof(FRAME_SOUND_TABLE) == 36);
static_assert(offsetof(FRAME_SOUND_TABLE, frames) == 12);
