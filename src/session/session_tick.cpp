#include "session/session_tick.h"

#include "ai/ai_player.h"
#include "net/network_game.h"
#include "session/game_session.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"
#include "world/commands/command_queue.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/missiles/missile_pool.h"
#include "world/world.h"
#include "world/units/unit_pool.h"
#include "world/map/map_area.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"

// Each step drives the manager that does its work. Steps whose manager the world does not
// have (no sound manager in a headless run) do nothing.

void SESSION_TICK_STEPS::PollSounds() {
  if (g_soundManager) g_soundManager->Poll();
}
void SESSION_TICK_STEPS::ClearRedrawMarks() {
  if (g_map) g_map->ClearRedrawMarks();
}
void SESSION_TICK_STEPS::MoveProjectiles() {
  if (g_missiles) g_missiles->Tick();
}
void SESSION_TICK_STEPS::UpdateUnits() {
  if (g_units) g_units->Update();
}
void SESSION_TICK_STEPS::AdvanceGroups() {
  if (g_groups) g_groups->Update();
}
void SESSION_TICK_STEPS::AnimateHouses() {
  if (g_houses) g_houses->AnimateAll();
}
void SESSION_TICK_STEPS::ExecuteCommands() {
  // A network game runs the queue in the lockstep wait instead, at the sync ticks only, when
  // every machine has the same list.
  if (g_session.IsNetworkGame()) {
    NetworkLockstepWait();
  } else if (g_commands) {
    g_commands->Execute();
  }
}
void SESSION_TICK_STEPS::HousesWork() {
  if (g_houses) g_houses->Tick();
}
// The session's tick calls this step in single-player games only.
void SESSION_TICK_STEPS::ComputerPlayersThink() {
  TickComputerPlayers(g_session.playerCount, [](uint8_t player) { return g_session.players[player].computer != 0; });
}
void SESSION_TICK_STEPS::IdleUnitsTakeJobs() {
  if (g_units) g_units->AssignJobsAllPlayers();
}
void SESSION_TICK_STEPS::GrowMapRow(uint32_t tickTenth) {
  if (g_terrainEditor) g_terrainEditor->GrowRow(tickTenth);
}
void SESSION_TICK_STEPS::SpreadRedrawMarks() {
  if (g_map) g_map->SpreadRedrawMarks();
}
void SESSION_TICK_STEPS::ShrinkResourceArea() {
  if (g_map && g_map->Areas()) g_map->Areas()->Tick();
}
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
