#include "session/game_alert.h"

#include <cstdlib>

#include "session/game_session.h"
#include "session/session_view.h"
#include "world/map/world_map.h"
#include "world/world.h"

GAME_ALERT g_alert;

namespace {

ALERT_SPEECH_PLAYER g_speech = nullptr;

const char* const SPEECH[3][2] = {{"UNITS00", "UNITS01"}, {"TOWN00", "TOWN01"}, {"CITIZ00", "CITIZ01"}};

int32_t DistanceFromViewCentre(uint8_t x, uint8_t y) {
  const int32_t dx = std::abs(x - SessionViewCentreX()), dy = std::abs(y - SessionViewCentreY());
  return static_cast<int32_t>((dx + dy) / 1.414213562373);
}

}  // namespace

void SetAlertSpeechPlayer(ALERT_SPEECH_PLAYER player) { g_speech = player; }

void GAME_ALERT::Clear() {
  g_alert.x = g_alert.y = 0;
  g_alert.quietUntil = 0;
}

void GAME_ALERT::Raise(uint8_t kind, uint8_t x, uint8_t y) {
  if (kind == SOLDIER_ATTACKED && g_session.tactic) return;
  if (g_session.tick <= g_alert.quietUntil) return;
  if (DistanceFromViewCentre(x, y) < ON_SCREEN_DISTANCE) return;
  // The variant is a presentation choice: the standard generator, never the game's.
  if (g_speech && kind < 3) g_speech(SPEECH[kind][std::rand() % 2]);
  // The place and the quiet time hold whether or not a sound device spoke.
  g_alert.x = x;
  g_alert.y = y;
  g_alert.quietUntil = g_session.tick + QUIET_TICKS;
}

int GAME_ALERT::JumpToLast() {
  if (g_alert.x == 0 && g_alert.y == 0) return 0;
  if (!g_map || g_map->IsEmpty() || !g_map->IsInside(g_alert.x, g_alert.y)) return 0;
  CentreSessionView(g_alert.x, g_alert.y);
  return 1;
}
