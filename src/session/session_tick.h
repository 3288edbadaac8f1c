#pragma once
// The world work of one simulation tick, in the order GAME_SESSION::RunTick calls it.
// The default steps drive the world managers that exist; a test may install its own steps
// to watch the order and cadence of the tick.
#include <cstdint>

class SESSION_TICK_STEPS {
 public:
  virtual ~SESSION_TICK_STEPS() = default;
  virtual void PollSounds();
  virtual void ClearRedrawMarks();
  virtual void MoveProjectiles();
  virtual void UpdateUnits();
  virtual void AdvanceGroups();
  virtual void AnimateHouses();
  virtual void ExecuteCommands();
  virtual void HousesWork();                    // tick modulo 10 = 0
  virtual void ComputerPlayersThink();          // 3, single-player games only
  virtual void IdleUnitsTakeJobs();             // 5
  virtual void GrowMapRow(uint32_t tickTenth);  // 8
  virtual void SpreadRedrawMarks();
  virtual void ShrinkResourceArea();            // tick modulo 100 = 20
  virtual void UpdateUnitConditions();          // 20 as well
  virtual void Autosave();                      // 20, at multiples of 2520, AUTOSAVE on
};

// The steps the tick runs; never null (the default steps unless a test installed others).
SESSION_TICK_STEPS& SessionTickSteps();
// Installs other steps (null restores the defaults). The caller keeps ownership.
void SetSessionTickSteps(SESSION_TICK_STEPS* steps);
