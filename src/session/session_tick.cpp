#include "session/session_tick.h"

#include "session/game_session.h"
#include "world/houses/house_pool.h"
#include "world/world.h"
#include "world/units/unit_pool.h"
#include "world/map/world_map.h"

// Each step drives the manager that does its work. Steps whose manager the world does not
// have yet (sounds, projectiles, groups, houses, commands, computer players, growth,
// resource areas) do nothing until it exists.

void SESSION_TICK_STEPS::PollSounds() {}
void SESSION_TICK_STEPS::ClearRedrawMarks() {
  if (g_map) g_map->ClearRedrawMarks();
}
void SESSION_TICK_STEPS::MoveProjectiles() {}
void SESSION_TICK_STEPS::UpdateUnits() {
  if (g_units) g_units->Update();
}
void SESSION_TICK_STEPS::AdvanceGroups() {}
void SESSION_TICK_STEPS::AnimateHouses() {
  if (g_houses) g_houses->AnimateAll();
}
void SESSION_TICK_STEPS::ExecuteCommands() {}
void SESSION_TICK_STEPS::HousesWork() {
  if (g_houses) g_houses->Tick();
}
void SESSION_TICK_STEPS::ComputerPlayersThink() {}
void SESSION_TICK_STEPS::IdleUnitsTakeJobs() {
  if (g_units) g_units->AssignJobsAllPlayers();
}
void SESSION_TICK_STEPS::GrowMapRow(uint32_t) {}
void SESSION_TICK_STEPS::SpreadRedrawMarks() {
  if (g_map) g_map->SpreadRedrawMarks();
}
void SESSION_TICK_STEPS::ShrinkResourceArea() {}
void SESSION_TICK_STEPS::UpdateUnitConditions() {
  if (g_units) g_units->UpdateConditions();
}
void SESSION_TICK_STEPS::Autosave() { g_session.SaveGame(GAME_SESSION::AUTOSAVE_SLOT); }

namespace {
SESSION_TICK_STEPS g_defaultSteps;
SESSION_TICK_STEPS* g_steps = nullptr;
}  // namespace

SESSION_TICK_STEPS& SessionTickSteps() { return g_steps ? *g_steps : g_defaultSteps; }

void SetSessionTickSteps(SESSION_TICK_STEPS* steps) { g_steps = steps; }
