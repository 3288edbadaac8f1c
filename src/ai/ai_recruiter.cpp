#include "ai/ai_recruiter.h"

#include "ai/ai_player.h"
#include "session/player_stats.h"
#include "world/commands/command_queue.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/wares/job_pool.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr uint8_t SERF = 0;
constexpr uint8_t BUILDER = 9;
constexpr uint8_t RECRUIT = 13;

const PLAYER_STATS* StatsOf(uint8_t player) { return g_stats ? g_stats->Player(player) : nullptr; }

bool IsBarracksRecruitRequest(const JOB& job) {
  if (job.ware != RECRUIT || !g_houses || !g_houses->IsHouse(job.owner)) return false;
  return g_houses->Get(job.owner)->type == HT_BARRACKS;
}

}  // namespace

void AI_RECRUITER::Reset() {
  choice = AI_NO_UNIT;
  owner = nullptr;
}

bool AI_RECRUITER::Tick(uint16_t buildersWanted, uint16_t workerFactor) {
  const PLAYER_STATS* stats = StatsOf(player);
  if (!stats || stats->houses[HT_SCHOOL] == 0) return false;
  if (choice != AI_NO_UNIT) return FollowFirstSchool();
  choice = ChooseUnit();
  if (choice == AI_NO_UNIT) choice = ChooseByTown(buildersWanted, workerFactor);
  if (choice == AI_NO_UNIT) return false;
  if (g_commands) g_commands->Push(player, CMD_SCHOOL_TRAIN, choice, 0, 0, 0);
  return true;
}

// Serfs while there are fewer than ten per worker factor of houses, then builders.
uint8_t AI_RECRUITER::ChooseByTown(uint16_t buildersWanted, uint16_t workerFactor) const {
  const PLAYER_STATS& stats = *StatsOf(player);
  // A factor of 0 would divide by zero; 1, the smallest divisor, asks for the most serfs.
  const uint32_t factor = workerFactor == 0 ? 1 : workerFactor;
  if (stats.units[SERF] < stats.totalHouses * 10u / factor) return SERF;
  if (stats.units[BUILDER] < buildersWanted) return BUILDER;
  return AI_NO_UNIT;
}

// The first school of the player tells whether the last order was taken up: an idle
// school has trained it (the choice is free again), a busy one still trains.
bool AI_RECRUITER::FollowFirstSchool() {
  if (!g_houses) return true;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsHouse(static_cast<int32_t>(i))) continue;
    const HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (house.owner != player || house.type != HT_SCHOOL) continue;
    if (!house.IsBuilt()) return false;
    if (!house.a.school.busy) choice = AI_NO_UNIT;
    return true;
  }
  return true;
}

uint8_t AI_RECRUITER::ChooseUnit() const {
  if (!g_jobs) return AI_NO_UNIT;
  const bool recruitsWanted = owner && owner->army.Record().recruits < owner->parameters.recruits &&
                              static_cast<int64_t>(WorldGameTick()) >= owner->parameters.recruitTick;
  int32_t best = -1;
  uint16_t bestAge = 0;
  for (uint32_t i = 0; i <= g_jobs->Highest(); ++i) {
    if (!g_jobs->IsJob(static_cast<int32_t>(i))) continue;
    const JOB& job = *g_jobs->Get(static_cast<int16_t>(i));
    if (job.kind != JK_WORKER_REQUEST || job.state != JS_WAITING || job.player != player) continue;
    if (!recruitsWanted && IsBarracksRecruitRequest(job)) continue;
    // A later request wins on equal age.
    if (best < 0 || job.age >= bestAge) {
      best = static_cast<int32_t>(i);
      bestAge = job.age;
    }
  }
  return best < 0 ? AI_NO_UNIT : g_jobs->Get(static_cast<int16_t>(best))->ware;
}
