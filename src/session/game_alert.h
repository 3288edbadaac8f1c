#pragma once
// GAME_ALERT: speaks a warning to the own player when one of its soldiers, houses or other
// units is attacked away from the view, at most once every 300 game ticks, and remembers
// the place for the Space key. One record, cleared at every game start and load, not saved.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct GAME_ALERT {
  enum Kind : uint8_t { SOLDIER_ATTACKED = 0, HOUSE_ATTACKED = 1, CITIZEN_ATTACKED = 2 };
  static constexpr uint32_t QUIET_TICKS = 300;
  static constexpr int32_t ON_SCREEN_DISTANCE = 29;  // nearer attacks are seen, not spoken

  uint8_t x, y;         // the last alert's tile; (0, 0) none
  uint32_t quietUntil;  // game tick

  static void Clear();
  // An attack at (x, y), the attacker's tile.
  static void Raise(uint8_t kind, uint8_t x, uint8_t y);
  // Moves the view to the last alert; 1 when it moved.
  static int JumpToLast();
};
#pragma pack(pop)
static_assert(sizeof(GAME_ALERT) == 6);

extern GAME_ALERT g_alert;

// Plays a named speech file ("UNITS00" ...); false when it cannot be played. The sound
// device installs one; without it alerts are silent but still keep their place and quiet
// time.
using ALERT_SPEECH_PLAYER = bool (*)(const char* name);
void SetAlertSpeechPlayer(ALERT_SPEECH_PLAYER player);
