/*
 * Puts the two animation records into their empty state and finds a frame's sound by scanning the
 * slots in order.
 */
#include "world/definitions/animation.h"

void ANIMATION::Reset() {
  for (size_t i = 0; i < sizeof sprites / sizeof sprites[0]; ++i) sprites[i] = NO_SPRITE;  // no references into a packed record
  frameCount = 0;
  offsetX = 0;
  offsetY = 0;
}

void FRAME_SOUND_TABLE::Reset() {
  for (int i = 0; i < FRAME_SOUND_SLOTS; ++i) {
    sounds[i] = NO_FRAME_SOUND;
    frames[i] = FRAME_SOUND_END;
  }
}

uint8_t FRAME_SOUND_TABLE::Find(uint16_t frame) const {
  if (frame == FRAME_SOUND_END) return NO_FRAME_SOUND;
  for (int i = 0; i < FRAME_SOUND_SLOTS; ++i) {
    // Slots behind the first end mark are ignored, whatever they hold.
    if (frames[i] == FRAME_SOUND_END) return NO_FRAME_SOUND;
    if (frames[i] == frame) return sounds[i];
  }
  return NO_FRAME_SOUND;
}
