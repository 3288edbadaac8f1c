#pragma once
// What the definition harnesses do with a table that loaded: walk every animation the way
// the renderer does (frames below the frame count) and look up every frame sound, so an
// animation whose frame count was not cut to the sprite array is read out of bounds.
#include <cstdint>

#include "world/definitions/animation.h"

// Sum of the sprite ids of every frame; the sum is returned so the reads are not optimised away.
inline uint32_t WalkAnimation(const ANIMATION& animation) {
  uint32_t sum = 0;
  for (uint32_t frame = 0; frame < animation.frameCount; ++frame) sum += animation.sprites[frame];
  // The renderer shows the frame "counter modulo frameCount" for any running counter.
  if (animation.frameCount > 0) sum += animation.sprites[0xFFFFu % animation.frameCount];
  return sum;
}

inline uint32_t WalkFrameSounds(const FRAME_SOUND_TABLE& table) {
  uint32_t sum = 0;
  for (uint32_t frame = 0; frame <= ANIMATION_MAX_FRAMES; ++frame) sum += table.Find(static_cast<uint16_t>(frame));
  return sum + table.Find(FRAME_SOUND_END);
}

template <typename T, int N>
uint32_t WalkAnimations(const T (&animations)[N]) {
  uint32_t sum = 0;
  for (const T& animation : animations) sum += WalkAnimation(animation);
  return sum;
}
