// The counters of wares on their way agree with the live jobs through offers, carrying,
// failures and random demolitions.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/ware_invariants.h"
#include "wares_world.h"

namespace {

// Drives the job lifecycle as the serfs would, without serfs: each step picks one thing
// to happen at random (from a fixed seed).
class ECONOMY_SHAKER {
 public:
  // Keeps a reference, so the world must outlive the shaker. The same seed repeats the same run,
  // so a failing step can be reached again.
  explicit ECONOMY_SHAKER(WARES_WORLD& world, uint32_t seed) : w(world), random(seed) {}

  void Build() {
    for (int row = 10; row <= 50; row += 10) w.RoadRow(row, 2, 60);
    // Columns 2, 31 and 60 join the five road rows, so wares can travel between houses on
    // different rows.
    for (int column = 2; column <= 60; column += 29) w.RoadColumn(column, 10, 50);
    for (int k = 0; k < 6; ++k) NewHouse();
  }

  // A house of a random kind on a random road tile (a few have no road and stay out of reach).
  void NewHouse() {
    // Repeated entries set the odds: three draws in ten give a CONSUMER, two a PRODUCER, and the
    // other types one each.
    const uint8_t kinds[] = {PRODUCER, PRODUCER, CONSUMER, CONSUMER, CONSUMER_B, BAKER,
                             HT_STOREHOUSE, HT_GUEST_HOUSE, HT_BARRACKS, CONSUMER};
    const uint8_t type = kinds[Draw(10)];
    const int x = 3 + static_cast<int>(Draw(57));
    // Gives rows 10 to 50, the ones Build lays. The house stands one row above, which puts its
    // front tile on the road.
    const int roadY = 10 * (1 + static_cast<int>(Draw(5)));
    const bool site = type == CONSUMER && Draw(3) == 0;
    if (w.map.TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(roadY - 1))->house != NO_TILE_HOUSE) return;
    // At 40 houses nothing more is built until Demolish makes room.
    if (w.houses.UsedCount() >= 40) return;
    const int16_t index = w.houses.CreateHouse(static_cast<uint8_t>(x), static_cast<uint8_t>(roadY - 1), type, 0);
    if (index == NO_HOUSE) return;
    HOUSE& house = w.H(index);
    if (site) {
      house.state = HS_CONSTRUCTION;
      house.p.construction.stepsDone = 1;
      return;
    }
    house.SetState(HS_IDLE);
    // This can fail, for instance when no stock is free for a storehouse. The house is then taken
    // out again instead of staying half set up.
    if (!house.InitTypeState()) {
      w.houses.Remove(index);
      return;
    }
    Restock(index);
  }

  // Raises only the wares in store, never the promised or incoming counters, so it cannot hide a
  // disagreement between those and the jobs.
  void Restock(int16_t index) {
    HOUSE& house = w.H(index);
    if (house.type == HT_STOREHOUSE) {
      for (uint8_t ware : {uint8_t{1}, uint8_t{2}, WARE, uint8_t{8}, uint8_t{16}}) house.GetStore()->count[ware] += 4;
    } else if (house.type == PRODUCER || house.type == BAKER) {
      for (uint8_t& stock : house.p.stocks.output) stock = static_cast<uint8_t>(stock + 2);
    }
  }

  void Step() {
    // The number of cases sets the odds out of 16: offering 4, carrying 5, building 2, and the
    // other five actions 1 each.
    switch (Draw(16)) {
      case 0:
      case 1:
      case 2:
      case 3: Offer(); break;
      case 4:
      case 5:
      case 6:
      case 7:
      case 8: CarryOn(); break;
      case 9: Reopen(); break;
      case 10: TakeOverAtHouse(); break;
      case 11: Demands(); break;
      case 12: Demolish(); break;
      case 13:
      case 14: NewHouse(); break;
      default: SoldierGone(); break;
    }
  }

  // Built anew for each pick, because any step may remove houses. Highest is itself a valid index,
  // hence the <=.
  std::vector<int16_t> Houses() const {
    std::vector<int16_t> list;
    for (uint32_t i = 0; i <= w.houses.Highest(); ++i)
      if (w.houses.IsHouse(static_cast<int32_t>(i))) list.push_back(static_cast<int16_t>(i));
    return list;
  }
  std::vector<int16_t> Jobs() const {
    std::vector<int16_t> list;
    for (uint32_t i = 0; i <= w.jobs.Highest(); ++i)
      if (w.jobs.IsJob(static_cast<int32_t>(i))) list.push_back(static_cast<int16_t>(i));
    return list;
  }

  int demolished = 0;
  int delivered = 0;

 private:
  // The plain remainder keeps a run the same on every platform, since the standard fixes the
  // output of mt19937 but not that of its distributions.
  uint32_t Draw(uint32_t n) { return static_cast<uint32_t>(random() % n); }

  // Returns false for an empty list and leaves out unset, so callers must check the result. The
  // early return also keeps Draw from dividing by zero.
  template <typename T>
  bool Pick(const std::vector<T>& list, T& out) {
    if (list.empty()) return false;
    out = list[Draw(static_cast<uint32_t>(list.size()))];
    return true;
  }

  void Offer() {
    int16_t index;
    if (!Pick(Houses(), index)) return;
    HOUSE& house = w.H(index);
    if (house.type == HT_STOREHOUSE)
      w.stocks.OfferWares(house.a.storehouse.stock);
    else
      while (w.houses.OfferOutput(index)) {}
    // One offer in four refills the house, so that supplies do not run dry during a long run.
    if (Draw(4) == 0) Restock(index);
  }

  // The next step of a job's serf: sent (1 to 2), picking up (2 to 0), handing over.
  void CarryOn() {
    int16_t index;
    if (!Pick(Jobs(), index)) return;
    JOB& job = w.J(index);
    // A worker request moves no ware, so it has nothing to fetch or hand over and simply ends.
    if (job.kind == JK_WORKER_REQUEST) {
      w.jobs.Remove(index);
      return;
    }
    if (job.state == JS_WAITING) {
      job.state = JS_FETCHING;
      job.age = 0;
    } else if (job.state == JS_FETCHING) {
      HOUSE& supplier = w.H(job.holder);
      // The ware may be gone by now, as a promise does not set it aside. The promise is withdrawn
      // on both paths, or the supplier would go on counting a job that no longer waits for it.
      if (!supplier.TakeOutputWare(job.ware)) {
        supplier.UnpromiseOutputWare(job.ware);
        w.jobs.Remove(index);
        return;
      }
      supplier.UnpromiseOutputWare(job.ware);
      job.holder = NO_HOUSE;
      job.state = JS_CARRIED;
    } else if (job.state == JS_CARRIED) {
      // Only a delivery names a house as its owner here; other jobs end without a house receiving
      // the ware. The job's fields must be read before Remove frees the record.
      if (job.kind == JK_DELIVERY) w.H(job.owner).AddWare(job.ware);
      w.jobs.Remove(index);
      ++delivered;
    }
  }

  // A serf leaving a house takes the house's job along, even one another serf was sent for.
  void TakeOverAtHouse() {
    int16_t house;
    if (!Pick(Houses(), house)) return;
    const int16_t index = w.jobs.PickJobAtHouse(house);
    if (index == NO_JOB) return;
    JOB& job = w.J(index);
    if (!w.H(house).TakeOutputWare(job.ware)) {
      // Without a ware to take, the job is not dropped but goes back to being offered.
      w.jobs.Reopen(index);
      return;
    }
    w.H(house).UnpromiseOutputWare(job.ware);
    job.state = JS_CARRIED;  // the holder stays named, as the unit code leaves it
  }

  void Reopen() {
    int16_t index;
    // Picks from all live jobs, whatever their state, so Reopen is also tried on jobs already open
    // or being carried.
    if (Pick(Jobs(), index)) w.jobs.Reopen(index);
  }

  void Demands() {
    if (Draw(2) == 0) {
      // The site demand goes to a random tile, with no construction site needed there.
      const uint8_t wares[] = {1, 2, WARE, 8, 13};
      w.jobs.AddSiteDemand(static_cast<uint8_t>(Draw(60)), static_cast<uint8_t>(Draw(60)), 0, wares[Draw(5)]);
      return;
    }
    const uint16_t soldier = w.units.CreateUnit(SOLDIER_TYPE, 0, static_cast<uint8_t>(Draw(60)), static_cast<uint8_t>(Draw(60)));
    if (soldier != NO_UNIT) w.jobs.AddFoodDemand(soldier);
  }

  void Demolish() {
    int16_t index;
    if (!Pick(Houses(), index)) return;
    // The house may be supplier or receiver of live jobs at this moment; the check after the step
    // shows whether their counters were put right.
    w.houses.Demolish(index);
    ++demolished;
  }

  void SoldierGone() {
    for (uint32_t i = 0; i <= w.units.Highest(); ++i) {
      uint16_t unit = static_cast<uint16_t>(i);
      // Each unit is passed over with even odds, so one call removes at most one soldier and
      // sometimes none.
      if (!w.units.IsUnit(unit) || Draw(2) == 0) continue;
      // Comes before RemoveUnit, so that no food demand is left naming a unit that is gone.
      w.jobs.CancelFoodOfUnit(unit);
      w.units.RemoveUnit(unit);
      return;
    }
  }

  WARES_WORLD& w;
  std::mt19937 random;
};

TEST(WareInvariant, CountersMatchTheLiveJobsThroughRandomDemolitions) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    WARES_WORLD w;
    ECONOMY_SHAKER shaker(w, seed);
    shaker.Build();
    // Checks the starting state too, so that a later report can be blamed on a step.
    ASSERT_EQ(CheckWareInvariants(), "");
    for (int step = 0; step < 3000; ++step) {
      shaker.Step();
      const std::string report = CheckWareInvariants();
      // Checking after every step and stopping at the first report names the very step that broke
      // the agreement.
      ASSERT_EQ(report, "") << "after step " << step;
    }
    // With one case in 16, about 187 of the 3000 steps try a demolition, well above 50.
    EXPECT_GT(shaker.demolished, 50) << "the run demolished houses";
    EXPECT_GT(shaker.delivered, 50) << "the run carried wares";
  }
}

// The checker itself notices a counter out of step, in either direction.
TEST(WareInvariant, TheCheckerReportsADisagreement) {
  WARES_WORLD w;
  w.RoadRow(20, 0, 63);
  const int16_t producer = w.Producer(10, 19);
  const int16_t consumer = w.House(CONSUMER, 30, 19);
  const int16_t store = w.House(HT_STOREHOUSE, 40, 19);
  // The delivery sets one counter to 1 at each end, promised at the producer and incoming at the
  // consumer.
  ASSERT_NE(w.jobs.AddDelivery(producer, consumer, WARE), NO_JOB);
  EXPECT_EQ(CheckWareInvariants(), "");
  w.H(consumer).p.stocks.incoming[0] = 0;
  EXPECT_NE(CheckWareInvariants(), "");
  // Puts the counter right again before the next is changed, so each report has one cause only.
  w.H(consumer).p.stocks.incoming[0] = 1;
  w.H(producer).p.stocks.promised[0] = 2;
  EXPECT_NE(CheckWareInvariants(), "");
  w.H(producer).p.stocks.promised[0] = 1;
  // Here the promise belongs to no job at all, which covers the storehouse's own counters as well.
  w.Store(store).PromiseWare(4);
  EXPECT_NE(CheckWareInvariants(), "");
}

}  // namespace
