// Jobs: creation, ending, cancelling, and the savegame block.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "wares_world.h"

namespace {

// Follows jobs through their life: creation, reopening, removal, cancelling, and saving and
// loading the pool. The fixture sets up a supplier and a consumer on one road, and tests put jobs
// into later states by hand instead of running serfs. What is watched throughout is the
// bookkeeping beside the jobs: a delivery raises the incoming count at its destination and the
// promised count at its supplier, and each must be given back exactly once. JOB_BLOCK builds on
// the same fixture and adds one job of each kind for the savegame tests.
class JOBS : public ::testing::Test {
 protected:
  void SetUp() override {
    w.RoadRow(20, 0, 63);
    supplier = w.Producer(10, 19);
    consumer = w.House(CONSUMER, 30, 19);
  }
  // A job as a serf leaves it: walking to the supplier (2), or carrying (0, holder -1).
  void Fetching(int16_t job) { w.J(job).state = JS_FETCHING; }
  // Does what a pick-up does to the counts: the ware leaves the stock and its promise is given
  // back. Both need the supplier, so the holder is cleared only afterwards. Jobs without a holder,
  // such as open food demands, skip the house part.
  void Carried(int16_t job) {
    JOB& j = w.J(job);
    if (HOUSE* from = w.houses.IsHouse(j.holder) ? w.houses.Get(j.holder) : nullptr) {
      from->TakeOutputWare(j.ware);
      from->UnpromiseOutputWare(j.ware);
    }
    j.holder = NO_HOUSE;
    j.state = JS_CARRIED;
  }

  WARES_WORLD w;
  int16_t supplier = NO_HOUSE;
  int16_t consumer = NO_HOUSE;
};

// Four kinds are covered by five jobs, since a delivery to a guest house starts at the urgent age
// and other deliveries at 0. Demands start open and without a holder, the other jobs start
// waiting.
TEST_F(JOBS, EachKindStartsWithItsStateHolderAndAge) {
  const int16_t guests = w.House(HT_GUEST_HOUSE, 40, 19);
  const uint16_t soldier = w.Soldier(5, 5, 2);
  const int16_t delivery = w.jobs.AddDelivery(supplier, consumer, WARE);
  const int16_t meal = w.jobs.AddDelivery(supplier, guests, WARE);
  const int16_t worker = w.jobs.AddWorkerRequest(consumer, 9);
  const int16_t site = w.jobs.AddSiteDemand(7, 8, 3, 2);
  const int16_t food = w.jobs.AddFoodDemand(soldier);
  struct EXPECTED {
    int16_t job;
    uint8_t state, kind, ware, player;
    int16_t holder, owner;
    uint16_t age;
  };
  // The owner field depends on the kind: a house index, a unit index, or a tile packed as x + 256
  // y. For the site at (7, 8) that is 7 + 2048 = 2055, which TargetX and TargetY take apart again.
  const EXPECTED table[] = {
      {delivery, JS_WAITING, JK_DELIVERY, WARE, 0, supplier, consumer, 0},
      {meal, JS_WAITING, JK_DELIVERY, WARE, 0, supplier, guests, JOB_AGE_URGENT},
      {worker, JS_WAITING, JK_WORKER_REQUEST, 9, 0, NO_HOUSE, consumer, JOB_AGE_URGENT},
      {site, JS_OPEN, JK_SITE_DEMAND, 2, 3, NO_HOUSE, 7 | (8 << 8), 20},
      {food, JS_OPEN, JK_SOLDIER_FOOD, 10, 2, NO_HOUSE, static_cast<int16_t>(soldier), JOB_AGE_URGENT},
  };
  for (const EXPECTED& e : table) {
    SCOPED_TRACE(e.job);
    ASSERT_TRUE(w.jobs.IsJob(e.job));
    const JOB& job = w.J(e.job);
    EXPECT_EQ(job.state, e.state);
    EXPECT_EQ(job.kind, e.kind);
    EXPECT_EQ(job.ware, e.ware);
    EXPECT_EQ(job.player, e.player);
    EXPECT_EQ(Value(job.holder), e.holder);
    EXPECT_EQ(Value(job.owner), e.owner);
    EXPECT_EQ(Value(job.age), e.age);
  }
  EXPECT_EQ(w.J(site).TargetX(), 7);
  EXPECT_EQ(w.J(site).TargetY(), 8);
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 1);
  EXPECT_EQ(Value(w.H(guests).p.stocks.incoming[0]), 0) << "ware 3 is no input of the guest house";
  // Both deliveries promise a ware at the supplier, even the one whose destination has no input
  // slot to count it in.
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 2);
}

// A refusal must leave no trace in the house counts. This is checked for bad arguments and for a
// full pool, where the refused delivery would otherwise leave an incoming ware that never arrives.
TEST_F(JOBS, CreationRefusesBadArgumentsAndAFullPool) {
  EXPECT_EQ(w.jobs.AddFoodDemand(77), NO_JOB) << "no such unit";
  EXPECT_EQ(w.jobs.AddDelivery(supplier, 400, WARE), NO_JOB);
  EXPECT_EQ(w.jobs.AddDelivery(supplier, consumer, 27), NO_JOB);
  EXPECT_EQ(w.jobs.AddWorkerRequest(consumer, 35), NO_JOB);
  EXPECT_EQ(w.jobs.AddSiteDemand(1, 1, 8, 2), NO_JOB);
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 0) << "a refused delivery counts nothing";

  JOB_POOL small;
  ASSERT_TRUE(small.Init(2));
  JOB_POOL* saved = g_jobs;
  // The small pool is the world's job pool while it creates jobs; the saved pointer goes back at
  // the end of the test.
  g_jobs = &small;
  EXPECT_NE(small.AddDelivery(supplier, consumer, WARE), NO_JOB);
  EXPECT_NE(small.AddSiteDemand(1, 1, 0, 2), NO_JOB);
  // The pool holds two records, and one delivery and one site demand already fill it.
  EXPECT_EQ(small.AddDelivery(supplier, consumer, WARE), NO_JOB);
  EXPECT_EQ(small.AddWorkerRequest(consumer, 3), NO_JOB);
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 1) << "only the delivery that was made counts";
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 1);
  g_jobs = saved;
}

// Picking up has already given the promise back, so only the incoming count is left to undo.
// Remove also sets the caller's index to NO_JOB, even when the index named no job, so a stale
// index cannot be used twice.
TEST_F(JOBS, RemoveUndoesTheIncomingCountOfADelivery) {
  int16_t job = w.jobs.AddDelivery(supplier, consumer, WARE);
  Carried(job);
  w.jobs.Remove(job);
  EXPECT_EQ(job, NO_JOB);
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 0);
  EXPECT_EQ(w.jobs.Records().Used(), 0u);
  w.jobs.Remove(job);  // removing nothing changes nothing
  int16_t stale = 5;
  w.jobs.Remove(stale);
  EXPECT_EQ(stale, NO_JOB);
}

// What happens depends on where the ware is. While it is still being fetched, the job waits again
// at the same supplier. Once it was carried, a delivery has nothing left to deliver and is
// removed, but a demand still has its need and opens again without a holder.
TEST_F(JOBS, ReopenPutsEachKindBackWhereItCanBeServed) {
  const uint16_t soldier = w.Soldier(5, 5);
  struct CASE {
    const char* name;
    int16_t job;
    uint8_t stateBefore;
    bool gone;
    uint8_t stateAfter;
    int16_t holderAfter;
  };
  std::vector<CASE> cases;
  auto delivery = [&] { return w.jobs.AddDelivery(supplier, consumer, WARE); };
  auto claimedSite = [&] {
    int16_t job = w.jobs.AddSiteDemand(12, 22, 0, WARE);
    w.J(job).state = JS_WAITING;
    w.J(job).holder = supplier;
    return job;
  };
  cases.push_back({"delivery fetching", delivery(), JS_FETCHING, false, JS_WAITING, supplier});
  // The job is expected to be gone, so the last two values of this row are not looked at.
  cases.push_back({"delivery carried", delivery(), JS_CARRIED, true, 0, NO_HOUSE});
  cases.push_back({"site demand fetching", claimedSite(), JS_FETCHING, false, JS_WAITING, supplier});
  cases.push_back({"site demand carried", claimedSite(), JS_CARRIED, false, JS_OPEN, NO_HOUSE});
  cases.push_back({"food carried", w.jobs.AddFoodDemand(soldier), JS_CARRIED, false, JS_OPEN, NO_HOUSE});
  cases.push_back({"food open", w.jobs.AddFoodDemand(soldier), JS_OPEN, false, JS_OPEN, NO_HOUSE});
  cases.push_back({"worker request", w.jobs.AddWorkerRequest(consumer, 4), JS_WAITING, false, JS_WAITING, NO_HOUSE});
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Set well above any expected result, so the check for 0 below shows that reopening resets the
    // age.
    w.J(c.job).age = 300;
    if (c.stateBefore == JS_CARRIED)
      Carried(c.job);
    else
      w.J(c.job).state = c.stateBefore;
    w.jobs.Reopen(c.job);
    if (c.gone) {
      EXPECT_FALSE(w.jobs.IsJob(c.job));
      continue;
    }
    ASSERT_TRUE(w.jobs.IsJob(c.job));
    EXPECT_EQ(w.J(c.job).state, c.stateAfter);
    EXPECT_EQ(Value(w.J(c.job).holder), c.holderAfter);
    EXPECT_EQ(Value(w.J(c.job).age), 0);
  }
}

// The age stays at its maximum; wrapping round to 0 would put the longest waiting job behind all
// others.
TEST_F(JOBS, AgesStopAtTheTop) {
  JOB job{};
  job.age = JOB_AGE_MAX - 1;
  job.Age();
  EXPECT_EQ(Value(job.age), JOB_AGE_MAX);
  job.Age();
  EXPECT_EQ(Value(job.age), JOB_AGE_MAX) << "a food job never turns young";
}

// The supplier's and the destination's end are cancelled in turn. A delivery needs both houses and
// is removed when either goes; a demand loses only its supplier and can be served by another.
TEST_F(JOBS, CancellingForADemolishedSupplierOrDestination) {
  const int16_t other = w.Producer(50, 19);
  const int16_t bySupplier = w.jobs.AddDelivery(supplier, consumer, WARE);
  const int16_t toConsumer = w.jobs.AddDelivery(other, consumer, WARE);
  const int16_t worker = w.jobs.AddWorkerRequest(consumer, 4);
  const int16_t demand = w.jobs.AddSiteDemand(3, 3, 0, WARE);
  w.J(demand).state = JS_FETCHING;
  w.J(demand).holder = other;
  // The demand was given its holder by hand, so its promise is made by hand too. With the two
  // deliveries the other producer now has three promised, and two remain after the consumer's
  // delivery is cancelled.
  w.H(other).PromiseOutputWare(WARE);
  const int16_t unrelated = w.jobs.AddDelivery(other, w.House(CONSUMER, 60, 19), WARE);

  w.jobs.CancelForHouse(bySupplier, other);  // names neither end of it: stays
  EXPECT_TRUE(w.jobs.IsJob(bySupplier));
  w.jobs.CancelForHouse(bySupplier, supplier);
  EXPECT_FALSE(w.jobs.IsJob(bySupplier));
  // Two deliveries were under way to the consumer; cancelling one leaves one.
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 1);

  w.houses.CancelJobsOfHouse(consumer);
  EXPECT_FALSE(w.jobs.IsJob(toConsumer));
  EXPECT_FALSE(w.jobs.IsJob(worker));
  EXPECT_EQ(Value(w.H(other).p.stocks.promised[0]), 2) << "the destination's delivery gave its promise back";
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 0);

  w.houses.CancelJobsOfHouse(other);
  ASSERT_TRUE(w.jobs.IsJob(demand)) << "a demand is opened again, not removed";
  EXPECT_EQ(w.J(demand).state, JS_OPEN);
  EXPECT_EQ(Value(w.J(demand).holder), NO_HOUSE);
  EXPECT_FALSE(w.jobs.IsJob(unrelated));
}

// A serf leaving the supplier takes the ware along and the job still names the supplier;
// its promise was given back at the pick-up, so cancelling must not give it back again.
TEST_F(JOBS, ACarriedWareHoldsNoPromiseEvenWhereItsSupplierIsStillNamed) {
  const int16_t taken = w.jobs.AddDelivery(supplier, consumer, WARE);
  const int16_t waiting = w.jobs.AddDelivery(supplier, w.House(CONSUMER, 40, 19), WARE);
  w.H(supplier).TakeOutputWare(WARE);
  w.H(supplier).UnpromiseOutputWare(WARE);
  w.J(taken).state = JS_CARRIED;
  // Two deliveries were promised and one was picked up, so the single remaining promise belongs to
  // the waiting job.
  ASSERT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 1);
  w.houses.CancelJobsOfHouse(consumer);
  EXPECT_FALSE(w.jobs.IsJob(taken));
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 1) << "the waiting job's promise stays";
  const uint16_t soldier = w.Soldier(5, 5);
  const int16_t food = w.jobs.AddFoodDemand(soldier);
  // The same for a food demand: whether a promise is still held is told by the state, not by the
  // holder.
  w.J(food).holder = supplier;
  w.J(food).state = JS_CARRIED;
  w.jobs.CancelFoodOfUnit(soldier);
  EXPECT_EQ(Value(w.H(supplier).p.stocks.promised[0]), 1);
  EXPECT_TRUE(w.jobs.IsJob(waiting));
}

TEST_F(JOBS, CancellingTheFoodOfARemovedSoldier) {
  const uint16_t soldier = w.Soldier(5, 5);
  const uint16_t comrade = w.Soldier(6, 5);
  const int16_t baker = w.House(BAKER, 20, 10);
  // Ware 10 is the baker's second output, so stock and promises are both counted in slot 1.
  w.H(baker).p.stocks.output[1] = 3;
  const int16_t open = w.jobs.AddFoodDemand(soldier);
  const int16_t claimed = w.jobs.AddFoodDemand(soldier);
  const int16_t carried = w.jobs.AddFoodDemand(soldier);
  const int16_t others = w.jobs.AddFoodDemand(comrade);
  // Three promises are made, one for the comrade. The pick-up gives back one, cancelling the
  // claimed job another, and the comrade's is left.
  for (int16_t job : {claimed, carried, others}) {
    w.J(job).state = JS_WAITING;
    w.J(job).holder = baker;
    w.H(baker).PromiseOutputWare(10);
  }
  Carried(carried);
  ASSERT_EQ(Value(w.H(baker).p.stocks.promised[1]), 2);
  w.jobs.CancelFoodOfUnit(soldier);
  EXPECT_FALSE(w.jobs.IsJob(open));
  EXPECT_FALSE(w.jobs.IsJob(claimed));
  EXPECT_FALSE(w.jobs.IsJob(carried));
  EXPECT_TRUE(w.jobs.IsJob(others));
  EXPECT_EQ(Value(w.H(baker).p.stocks.promised[1]), 1) << "only the claimed job held a promise";
}

// --- The savegame block.

class JOB_BLOCK : public JOBS {
 protected:
  // The order of creation matters: delivery, worker request, site demand and soldier food get the
  // indexes 0 to 3, and the damage table below addresses them by those numbers.
  void SetUp() override {
    JOBS::SetUp();
    w.jobs.AddDelivery(supplier, consumer, WARE);
    w.jobs.AddWorkerRequest(consumer, 12);
    w.jobs.AddSiteDemand(4, 5, 1, 2);
    w.jobs.AddFoodDemand(w.Soldier(5, 5));
  }
  std::vector<uint8_t> Saved() {
    SYS_FILE file;
    file.Open("jobs.bin");
    EXPECT_TRUE(w.jobs.Save(file));
    file.Close();
    return Read("jobs.bin");
  }
  static std::vector<uint8_t> Read(const char* name) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(name));
    FILE* f = std::fopen(name, "rb");
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
  }
  static void Write(const char* name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(name, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // Returns -1 if the file could not be opened; otherwise 1 for a loaded block and 0 for a refused
  // one, as Load reports it.
  int LoadFrom(const std::vector<uint8_t>& bytes, JOB_POOL& into) {
    Write("load.bin", bytes);
    SYS_FILE file;
    if (!file.OpenExisting("load.bin")) return -1;
    return into.Load(file);
  }
  // The byte of job `index`'s field at `offset` inside the block.
  static size_t At(int index, size_t offset) { return 20 + static_cast<size_t>(index) * sizeof(JOB) + offset; }

  TempWorkDir dir;
};

TEST_F(JOB_BLOCK, RoundTripRestoresEveryRecord) {
  const std::vector<uint8_t> block = Saved();
  // The whole pool is written, free records included, so the size does not depend on the number of
  // jobs.
  ASSERT_EQ(block.size(), 20u + 3000u * 10u);
  JOB_POOL loaded;
  ASSERT_TRUE(loaded.Init());
  ASSERT_EQ(LoadFrom(block, loaded), 1) << loaded.LoadError();
  EXPECT_EQ(std::memcmp(loaded.Records().Data(), w.jobs.Records().Data(), 3000 * sizeof(JOB)), 0);
  EXPECT_EQ(loaded.Records().Used(), 4u);
  EXPECT_EQ(loaded.Highest(), 3u);
  // The callbacks are back: freeing and allocating works on the loaded pool.
  int16_t first = 0;
  loaded.Release(first);
  EXPECT_FALSE(loaded.IsJob(0));
  g_jobs = &loaded;
  // The freed record 0 is handed out again, so the new demand gets index 0.
  EXPECT_EQ(loaded.AddSiteDemand(1, 1, 0, 2), 0);
  g_jobs = &w.jobs;
}

// Each case changes a single byte of a good block. Loading must refuse it, give a reason and leave
// the pool as it was, so the checks have to come before the old records are replaced.
TEST_F(JOB_BLOCK, ADamagedBlockIsRefusedAndThePoolKept) {
  const std::vector<uint8_t> good = Saved();
  struct DAMAGE {
    const char* name;
    size_t at;
    uint8_t value;
  };
  // The 16-bit holder and owner take bytes 1-2 and 3-4 of a record, and the changes at 2 and 4 hit
  // the high byte: 0x7F there makes at least 32512. The last two rows change the header, where 4
  // used records and highest index 3 are correct.
  const DAMAGE damages[] = {
      {"unknown kind", At(1, 6), 9},
      {"unknown state", At(0, 0), 3},
      {"player 8", At(2, 5), 8},
      {"supplier beyond the house pool", At(0, 2), 0x02},  // holder 0x0200 + low byte
      {"destination beyond the house pool", At(0, 4), 0x7F},
      {"soldier beyond the unit pool", At(3, 4), 0x7F},
      {"ware 27", At(0, 7), 27},
      {"unit type 35", At(1, 7), 35},
      {"used count off", 4, 5},
      {"highest below a used record", 12, 2},
  };
  for (const DAMAGE& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> bad = good;
    bad[d.at] = d.value;
    JOB_POOL target;
    ASSERT_TRUE(target.Init());
    g_jobs = &target;
    // Gives the target a job of its own with ware 5, by which the old contents are recognised
    // after the refused load.
    target.AddSiteDemand(9, 9, 0, 5);
    g_jobs = &w.jobs;
    EXPECT_EQ(LoadFrom(bad, target), 0);
    EXPECT_STRNE(target.LoadError(), "");
    ASSERT_TRUE(target.IsJob(0)) << "the old pool stays";
    EXPECT_EQ(target.Get(0)->ware, 5);
    EXPECT_EQ(target.Records().Used(), 1u);
  }
  // A block that is one byte short is refused as well, and the pool keeps its capacity of 3000.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  JOB_POOL target;
  ASSERT_TRUE(target.Init());
  EXPECT_EQ(LoadFrom(truncated, target), 0);
  EXPECT_EQ(target.Records().Capacity(), 3000u);
}

}  // namespace
