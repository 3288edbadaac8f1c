// The job pool block of a savegame: 3000 job records behind a pool header. The block is
// loaded into a small running town (houses of two players, serfs, a storehouse), whose
// houses the jobs name by index. A block that loads is used the way the game uses it: the
// oldest deliveries and worker requests listed for every player, a job picked at every
// house, a few seconds of the town with serfs taking jobs, and then every job cancelled
// for its houses, reopened and removed.
#include <cstddef>
#include <cstdint>

#include "fuzz_economy.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"

namespace {

constexpr int LIST_LENGTH = 8;

uint32_t ListJobs(JOB_POOL& jobs) {
  uint32_t sum = 0;
  for (uint8_t player = 0; player < 8; ++player) {
    JOB_LIST_ENTRY list[LIST_LENGTH];
    const int listed = jobs.ListOldestDeliveries(LIST_LENGTH, player, list);
    for (int k = 0; k < listed && k < LIST_LENGTH; ++k) sum += static_cast<uint32_t>(list[k].job + list[k].x + list[k].y);
    int16_t idle[JOB_POOL::UNIT_TYPES], requests[JOB_POOL::UNIT_TYPES];
    for (int t = 0; t < JOB_POOL::UNIT_TYPES; ++t) idle[t] = t % 3 == 0 ? static_cast<int16_t>(t) : -1;
    sum += static_cast<uint32_t>(jobs.OldestWorkerRequests(player, idle, requests));
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_ECONOMY economy;
  economy.BuildTown();
  JOB_POOL& jobs = economy.world.jobs;
  if (!jobs.Load(file)) return 0;
  uint32_t sum = ListJobs(jobs);
  for (int16_t house : economy.town) sum += static_cast<uint32_t>(jobs.PickJobAtHouse(house));
  for (int second = 0; second < 3; ++second) economy.RunSecond();
  sum += ListJobs(jobs);
  for (uint32_t i = 0; i <= jobs.Highest(); ++i) {
    int16_t index = static_cast<int16_t>(i);
    if (!jobs.IsJob(index)) continue;
    if (i % 3 == 0) jobs.CancelForHouse(index, jobs.Get(index)->owner);
    if (i % 3 == 1) jobs.CancelForHouse(index, jobs.Get(index)->holder);
    jobs.Reopen(index);
    if (i % 2 == 0) jobs.Remove(index);
  }
  economy.RunSecond();
  volatile uint32_t sink = sum;
  (void)sink;
  return 0;
}
