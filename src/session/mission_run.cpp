/*
 * Sets up the state a script run starts from and gives the keyword functions guarded access to it.
 * Numbers and words come from one scanner, so the order of calls must follow the order in the
 * text. A failure is only recorded here; the keyword loop sees it before taking the next keyword.
 */
#include "session/mission_run.h"

#include <cstring>

#include "ai/ai_player.h"
#include "session/game_session.h"
#include "world/map/world_map.h"
#include "world/world.h"

MISSION_RUN::MISSION_RUN(const char* text, int32_t length, uint16_t& currentPlayer, const MISSION_LOBBY* lobbyView)
    : current(currentPlayer), lobby(lobbyView) {
  scanner.Init(text, length);
  // 255 marks a slot without a position, so a lookup of position 0 cannot match an unfilled slot.
  std::memset(positions, 255, sizeof positions);
  std::memset(&attack, 0, sizeof attack);
  attack.range = 200;
  std::memset(&goal, 0, sizeof goal);
  goal.type = GAME_GOAL::FREE;
}

int32_t MISSION_RUN::Number() {
  int32_t value = 0;
  if (!scanner.ReadInt(&value)) return 0;
  return value;
}

std::string MISSION_RUN::Word() {
  char word[MISSION_WORD_CAPACITY];
  if (!scanner.ReadWord(word, sizeof word)) return std::string();
  return word;
}

bool MISSION_RUN::HasPlayer() const { return current < GAME_SESSION::PLAYERS; }

AI_PLAYER* MISSION_RUN::Computer() const { return HasPlayer() && IsComputer() ? AiPlayerOf(Player()) : nullptr; }

bool MISSION_RUN::IsComputer() const { return HasPlayer() && g_session.players[Player()].computer != 0; }

void MISSION_RUN::Fail(const std::string& reason) {
  failed = true;
  error = reason;
}

bool IsMissionCondition(uint16_t id) { return id >= 59 && id <= 61; }

bool MissionTileInside(int32_t x, int32_t y) { return g_map && !g_map->IsEmpty() && g_map->IsInsideSigned(x, y); }
