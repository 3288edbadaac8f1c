#pragma once
// Checked lookups of the houses and jobs a unit names by index. A unit record may name a
// house that was demolished or a job that was done since, and a savegame may name anything:
// the unit code reaches those records only through these, which answer null for an index
// that is no used record (or while the world has no such pool).
#include <cstdint>

#include "world/houses/house_pool.h"
#include "world/wares/job_pool.h"
#include "world/world.h"

inline HOUSE* HouseOrNull(int32_t index) {
  return g_houses && g_houses->IsHouse(index) ? g_houses->Get(static_cast<int16_t>(index)) : nullptr;
}

inline JOB* JobOrNull(int32_t index) {
  return g_jobs && g_jobs->IsJob(index) ? g_jobs->Get(static_cast<int16_t>(index)) : nullptr;
}

// A supplier that cannot give the ware of job `job` (it no longer holds it): its promise is
// withdrawn, a delivery is removed and a ware wanted at a tile is open again.
void DropJobWithoutWare(HOUSE& supplier, int16_t job);
