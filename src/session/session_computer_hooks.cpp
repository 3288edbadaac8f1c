// The world's hooks for computer players, routed to the player's AI_PLAYER. A player
// without one (a human player, or a computer flag without its object) hears nothing.
#include "ai/ai_player.h"
#include "session/game_session.h"
#include "session/session_world_events.h"

namespace {

AI_PLAYER* ComputerOf(uint8_t player) {
  if (player >= GAME_SESSION::PLAYERS || !g_session.players[player].computer) return nullptr;
  return AiPlayerOf(player);
}

}  // namespace

void SESSION_WORLD_EVENTS::ComputerHouseFinished(uint8_t player, int16_t) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->OnHouseFinished();
}

void SESSION_WORLD_EVENTS::ComputerWidenArea(uint8_t player, uint8_t x, uint8_t y) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->ExtendTownArea(x, y);
}

// An unfinished house of the player was demolished: its project starts again.
void SESSION_WORLD_EVENTS::ComputerSiteRemoved(uint8_t player, int16_t) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->RestartProject();
}

void SESSION_WORLD_EVENTS::ComputerWorkshopLost(uint8_t player, int16_t house) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->OnWorkshopRemoved(house);
}

// A builder unit could not reach the project's plan or could not start its site there.
void SESSION_WORLD_EVENTS::ComputerRestartProject(uint8_t player, uint8_t, uint8_t, uint8_t) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->RestartProject();
}

void SESSION_WORLD_EVENTS::ComputerSetProjectHouse(uint8_t player, int16_t house) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->SetProjectHouse(house);
}

void SESSION_WORLD_EVENTS::ComputerWaresOrdered(uint8_t player, uint8_t ware, int amount) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->AddOrderedWeapons(ware, amount);
}

void SESSION_WORLD_EVENTS::ComputerPlanPlaced(uint8_t player, uint8_t kind, uint8_t x, uint8_t y, bool placed,
                                              uint16_t plan) {
  if (AI_PLAYER* computer = ComputerOf(player)) computer->OnPlanPlaced(kind, x, y, placed, plan);
}
