// "data\sfx\sounds.dat": one synthesised effect for every sound id the game plays (work
// strokes, blows, shots, animals, messages, house and tree sounds), each its own wave.
#include <cstring>
#include <functional>

#include "definitions_content.h"
#include "generator.h"
#include "sample_audio.h"
#include "sys/sound_manager.h"
#include "sys/sys_file.h"

namespace {
using namespace sample_audio;

constexpr uint16_t DEFINITION_CAPACITY = 128;
constexpr uint16_t SOUND_IDS = 80;  // every id the rules play is below 80

// A clank of metal on metal or wood: a noise hit and a few inharmonic partials.
SAMPLES Clank(double pitch, uint32_t seed) {
  SAMPLES out = Noise(0.05, 0.3, 60, seed);
  for (double ratio : {1.0, 2.76, 5.4}) Mix(out, Tone(pitch * ratio, pitch * ratio, 0.35, 12 * ratio), 0, 0.3 / ratio);
  return out;
}

// An animal's call: a tone sliding up and down with a little breath.
SAMPLES Call(double low, double high, uint32_t seed) {
  SAMPLES out = Tone(low, high, 0.25, 2);
  Mix(out, Tone(high, low, 0.35, 3), 0.25, 1.0);
  Mix(out, Noise(0.6, 0.9, 4, seed), 0, 0.15);
  return out;
}

SAMPLES Chime(double root) {
  SAMPLES out = Tone(root, root, 0.5, 5);
  Mix(out, Tone(root * 1.5, root * 1.5, 0.5, 5), 0.12, 0.8);
  return out;
}

SAMPLES Fanfare(double root) {
  SAMPLES out;
  const double steps[] = {1.0, 1.25, 1.5, 2.0};
  for (int i = 0; i < 4; ++i) Mix(out, Tone(root * steps[i], root * steps[i], 0.18, 3), i * 0.12, 0.6);
  return out;
}

SAMPLES Whoosh(double from, double to, uint32_t seed) {
  SAMPLES out = Noise(0.3, 0.7, 8, seed);
  Mix(out, Tone(from, to, 0.3, 6), 0, 0.3);
  return out;
}

SAMPLES Rumble(double seconds, uint32_t seed) {
  SAMPLES out = Noise(seconds, 0.97, 1.5, seed);
  Mix(out, Noise(0.2, 0.5, 20, seed + 1), 0.05, 0.6);
  return out;
}

// The effect of one sound id; ids without a special meaning get a short tone of their own.
SAMPLES EffectFor(uint16_t id) {
  using namespace sample;
  switch (id) {
    case 7: return Tone(880, 660, 0.08, 20);                  // plan placed
    case 8: {                                                 // command done
      SAMPLES out = Tone(660, 660, 0.07, 10);
      Mix(out, Tone(990, 990, 0.09, 10), 0.08, 1.0);
      return out;
    }
    case 15: case 16: case 17: case 18: case 20: return Call(110 + id * 8, 180 + id * 10, id);  // the first breeder's animals
    case 26: return Rumble(1.2, id);                          // a tree falls
    case 32: return Chime(784);                               // message
    case SOUND_CHOP: return Clank(180, id);
    case SOUND_HAMMER: return Clank(900, id);
    case SOUND_PICK: return Clank(1400, id);
    case SOUND_SAW: return Whoosh(300, 500, id);
    case 57: case 60: return Whoosh(1200, 400, id);           // a bow or crossbow drawn and loosed
    case 58: return Tone(1800, 600, 0.6, 2);                  // an incoming missile whistles down
    case 59: case 61: return Clank(500, id);                  // a shot hits
    case 65: case 66: case 67: case 68: return Call(300 + id * 4, 420 + id * 6, id);  // the second breeder's animals
    case 69: {                                                // a tower shoots
      SAMPLES out = Tone(90, 50, 0.4, 8);
      Mix(out, Noise(0.15, 0.6, 25, id), 0, 0.7);
      return out;
    }
    case 70: return Rumble(2.0, id);                          // a house collapses
    case 71: return Fanfare(523);                             // a unit trained
    default: break;
  }
  if (id >= 33 && id <= 56) return Clank(250 + (id - 33) * 45, id);  // blows
  return Tone(400 + id * 11, 400 + id * 11, 0.15, 12);
}

bool WriteSounds() {
  MakeDataDirectory("data/sfx");
  SOUND_MANAGER manager;
  if (!manager.InitEmpty(DEFINITION_CAPACITY, SOUND_IDS)) return false;
  for (uint16_t id = 0; id < SOUND_IDS; ++id) {
    uint8_t* image = nullptr;
    uint32_t size = 0;
    ToWaveImage(EffectFor(id), RATE, &image, &size);
    if (manager.AddWaveImage(id, image, size) < 0) return false;
    SOUND_DEFINITION values{};
    values.volume = 100;
    // Work strokes and blows vary a little from stroke to stroke.
    if (id >= 33 && id <= 56) {
      values.randomFrequency = 1;
      values.frequencySpread = 1500;
      values.randomVolume = 1;
      values.volumeSpread = 10;
    }
    if (manager.AddDefinition(values, id, nullptr) != id) return false;
  }
  SYS_FILE file;
  return file.Open("data/sfx/sounds.dat") && file.Rewrite() && manager.Write(file) && file.Flush();
}

}  // namespace

MKDATA_GENERATOR("sounds", 40, WriteSounds);
