// The job and store pools as parts of the world: made with it, counted in its checksum.
#include <gtest/gtest.h>

#include "world/record_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_checksum.h"

namespace {

TEST(WorldWares, TheWorldMakesBothPoolsAndTheChecksumSeesThem) {
  ASSERT_TRUE(CreateWorld(nullptr));
  ASSERT_NE(g_jobs, nullptr);
  ASSERT_NE(g_stocks, nullptr);
  EXPECT_EQ(g_jobs->Records().Capacity(), JOB_POOL::CAPACITY);
  EXPECT_EQ(g_stocks->Records().Capacity(), STOCK_POOL::CAPACITY);
  const uint64_t empty = WorldChecksum();
  int16_t job = g_jobs->AddSiteDemand(3, 4, 0, 2);
  ASSERT_NE(job, NO_JOB);
  const uint64_t withJob = WorldChecksum();
  EXPECT_NE(withJob, empty);
  g_jobs->Get(job)->age = 21;
  EXPECT_NE(WorldChecksum(), withJob) << "every byte of a job counts";
  g_jobs->Remove(job);
  const uint64_t beforeStock = WorldChecksum();
  g_stocks->Get(5)->owner = 3;  // a free record's bytes count as well (they are saved)
  EXPECT_NE(WorldChecksum(), beforeStock);
  DestroyWorld();
  EXPECT_EQ(g_jobs, nullptr);
  EXPECT_EQ(g_stocks, nullptr);
}

}  // namespace
