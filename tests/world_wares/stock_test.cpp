// Storehouse stocks: the record, the pool, offering, script additions and the savegame block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "support/temp_dir.h"
#include "sys/sys_file.h"
#include "wares_world.h"

namespace {

// Each TEST_F gets its own STOCKS and so a fresh world, which installs its pools as the globals
// and clears them when it is destroyed. A test must not build a second WARES_WORLD beside this
// one.
class STOCKS : public ::testing::Test {
 protected:
  WARES_WORLD w;
};

TEST_F(STOCKS, ANewStockAcceptsEveryWareAndHoldsNothing) {
  const int16_t store = w.House(HT_STOREHOUSE, 10, 10, HS_IDLE, 3);
  const STOCK& stock = w.Store(store);
  // Value hands back a copy. EXPECT_EQ takes its arguments by reference, and a field of this
  // 111-byte record need not be aligned for that.
  EXPECT_EQ(Value(stock.house), store);
  EXPECT_EQ(stock.owner, 3);
  for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) {
    EXPECT_EQ(Value(stock.count[ware]), 0);
    EXPECT_EQ(stock.Promised(ware), 0);
    EXPECT_TRUE(stock.Accepts(ware));
  }
  EXPECT_EQ(w.stocks.Create(123), NO_STOCK) << "no such house";
}

TEST_F(STOCKS, CountsStopAtTheirCeilingAndKeepTheAcceptBit) {
  const int16_t store = w.House(HT_STOREHOUSE, 10, 10);
  STOCK& stock = w.Store(store);
  EXPECT_FALSE(stock.TakeWare(4));
  stock.AddWare(4);
  EXPECT_TRUE(stock.TakeWare(4));
  stock.count[4] = 0xFFFF;
  stock.AddWare(4);
  EXPECT_EQ(Value(stock.count[4]), 0xFFFF) << "a full count does not wrap to an empty store";
  // A new stock accepts everything, so one toggle switches ware 6 off, and the promises are then
  // counted with the accept bit clear.
  stock.ToggleAccept(6);
  stock.PromiseWare(6);
  stock.PromiseWare(6);
  EXPECT_EQ(stock.Promised(6), 2);
  EXPECT_FALSE(stock.Accepts(6));
  stock.UnpromiseWare(6);
  stock.UnpromiseWare(6);
  // One more than was promised: at zero the count must stay put, neither wrapping round nor
  // touching the accept bit that shares its byte.
  stock.UnpromiseWare(6);
  EXPECT_EQ(stock.Promised(6), 0);
  EXPECT_FALSE(stock.Accepts(6));
  // Sets the accept bit and the highest possible count by hand, so one more promise would carry
  // into the bit if it were simply added.
  stock.promised[7] = STOCK_ACCEPTS | STOCK_PROMISED_MASK;
  stock.PromiseWare(7);
  EXPECT_EQ(stock.Promised(7), STOCK_PROMISED_MASK) << "the count never spills into the accept bit";
  EXPECT_TRUE(stock.Accepts(7));
}

TEST_F(STOCKS, WaresOutsideTheTableAreIgnored) {
  const int16_t store = w.House(HT_STOREHOUSE, 10, 10);
  STOCK& stock = w.Store(store);
  const STOCK before = stock;
  for (uint8_t ware : {uint8_t{27}, uint8_t{200}, uint8_t{255}}) {
    stock.AddWare(ware);
    stock.PromiseWare(ware);
    stock.UnpromiseWare(ware);
    stock.ToggleAccept(ware);
    EXPECT_FALSE(stock.TakeWare(ware));
    EXPECT_FALSE(stock.Accepts(ware));
    EXPECT_EQ(stock.Promised(ware), 0);
  }
  // Comparing the whole record also catches a stray write into a neighbouring field, which checks
  // of single counts would miss.
  EXPECT_EQ(std::memcmp(&before, &stock, sizeof stock), 0);
  // Player 0 does have a first storehouse here, so only the ware number can be the reason that
  // nothing is added.
  w.stocks.AddWareToNth(0, 27, 5, 1);
  EXPECT_EQ(std::memcmp(&before, &stock, sizeof stock), 0);
}

TEST_F(STOCKS, AStorehouseWithoutAFreeStockIsRefused) {
  const int16_t holder = w.House(CONSUMER, 5, 5);
  // Create accepts the same house again and again, whatever its type, so a single consumer is
  // enough to use up the pool.
  for (uint32_t k = 0; k < STOCK_POOL::CAPACITY; ++k) ASSERT_NE(w.stocks.Create(holder), NO_STOCK);
  EXPECT_EQ(w.stocks.Create(holder), NO_STOCK);
  const uint32_t housesBefore = w.houses.UsedCount();
  EXPECT_EQ(w.houses.PlaceFinishedHouse(30, 30, HT_STOREHOUSE, 0), NO_HOUSE);
  EXPECT_EQ(w.houses.UsedCount(), housesBefore) << "no storehouse is kept with stock -1";
  // Remove takes its argument by reference and sets it to NO_STOCK, which is why the second call
  // below has nothing to free. Record 7 is now the only free one, so the next storehouse must get
  // it.
  int16_t index = 7;
  w.stocks.Remove(index);
  EXPECT_EQ(index, NO_STOCK);
  w.stocks.Remove(index);  // -1: nothing
  const int16_t placed = w.houses.PlaceFinishedHouse(30, 30, HT_STOREHOUSE, 0);
  ASSERT_NE(placed, NO_HOUSE);
  EXPECT_EQ(Value(w.H(placed).a.storehouse.stock), 7) << "the freed record is used again";
}

TEST_F(STOCKS, OneOfferPerWarePerTickUpToThreePromised) {
  w.RoadRow(20, 0, 63);
  const int16_t store = w.HouseOnRoad(HT_STOREHOUSE, 10, 20);
  const int16_t consumer = w.HouseOnRoad(CONSUMER, 30, 20);
  STOCK& stock = w.Store(store);
  stock.count[WARE] = 10;
  const int16_t index = w.H(store).a.storehouse.stock;
  for (int tick = 1; tick <= 3; ++tick) {
    ASSERT_TRUE(w.stocks.OfferWares(index));
    EXPECT_EQ(stock.Promised(WARE), tick);
    // An offer raises two counters together: the promise in the store and the wares on their way
    // in the consumer's slot for this ware.
    EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), tick);
  }
  // Ten wares are still in store, so it is the limit on promises that stops the fourth offer, not
  // a lack of wares.
  EXPECT_FALSE(w.stocks.OfferWares(index)) << "three are promised";
  // A serf picks one up: the storehouse offers again.
  ASSERT_TRUE(stock.TakeWare(WARE));
  // Taking a ware does not lower the promise, so a pickup needs both calls. Promised goes from 3
  // to 2, which leaves room for one more offer.
  stock.UnpromiseWare(WARE);
  EXPECT_TRUE(w.stocks.OfferWares(index));
  EXPECT_EQ(stock.Promised(WARE), 3);
  // Four, not three: the ware picked up has not arrived yet and still counts as incoming beside
  // the three promised.
  EXPECT_EQ(Value(w.H(consumer).p.stocks.incoming[0]), 4);
}

TEST_F(STOCKS, NeverMoreOffersThanWaresInStore) {
  w.RoadRow(20, 0, 63);
  const int16_t store = w.HouseOnRoad(HT_STOREHOUSE, 10, 20);
  w.HouseOnRoad(CONSUMER, 30, 20);
  // Two is below the limit of three promises, so the third offer can fail only because both wares
  // are already spoken for.
  w.Store(store).count[WARE] = 2;
  const int16_t index = w.H(store).a.storehouse.stock;
  EXPECT_TRUE(w.stocks.OfferWares(index));
  EXPECT_TRUE(w.stocks.OfferWares(index));
  EXPECT_FALSE(w.stocks.OfferWares(index));
  EXPECT_EQ(w.Store(store).Promised(WARE), 2);
}

TEST_F(STOCKS, AtMostFiveOffersPerTickDemandsFirst) {
  // There is no road and no consumer here, so only the site demands added below can take wares.
  const int16_t store = w.House(HT_STOREHOUSE, 10, 10);
  const int16_t index = w.H(store).a.storehouse.stock;
  std::vector<int16_t> demands;
  for (uint8_t ware = 0; ware < 8; ++ware) {
    w.Store(store).count[ware] = 10;
    demands.push_back(w.jobs.AddSiteDemand(12, 12, 0, ware));
  }
  ASSERT_TRUE(w.stocks.OfferWares(index));
  // The first tick serves wares 0 to 4 and reaches its limit of five, so the demands for 5, 6 and
  // 7 stay open until the second.
  for (uint8_t ware = 0; ware < 8; ++ware)
    EXPECT_EQ(w.J(demands[ware]).state, ware < 5 ? JS_WAITING : JS_OPEN) << "ware " << int(ware);
  ASSERT_TRUE(w.stocks.OfferWares(index));
  for (uint8_t ware = 5; ware < 8; ++ware) EXPECT_EQ(Value(w.J(demands[ware]).holder), store);
  EXPECT_FALSE(w.stocks.OfferWares(index)) << "no demand and no house takes anything";
}

TEST_F(STOCKS, AddWareToNthCountsTheOwnersStorehousesInIndexOrder) {
  const int16_t first = w.House(HT_STOREHOUSE, 10, 10);
  // Player 1's storehouse lies between the two of player 0, so counting without regard to the
  // owner would pick the wrong one as second.
  const int16_t foreign = w.House(HT_STOREHOUSE, 12, 10, HS_IDLE, 1);
  const int16_t second = w.House(HT_STOREHOUSE, 14, 10);
  w.stocks.AddWareToNth(0, 5, 7, 2);
  EXPECT_EQ(Value(w.Store(second).count[5]), 7);
  EXPECT_EQ(Value(w.Store(first).count[5]), 0);
  w.stocks.AddWareToNth(1, 5, 3, 1);
  EXPECT_EQ(Value(w.Store(foreign).count[5]), 3);
  w.stocks.AddWareToNth(0, 5, 9, 3);  // no third storehouse
  w.stocks.AddWareToNth(4, 5, 9, 1);  // none at all
  w.stocks.AddWareToNth(0, 5, 9, 0);
  // 7 + 3 = 10, so none of the three refused calls added its 9 to any store.
  EXPECT_EQ(Value(w.Store(first).count[5]) + Value(w.Store(second).count[5]) + Value(w.Store(foreign).count[5]), 10);
}

// --- The savegame block.

std::vector<uint8_t> SaveBlock(const STOCK_POOL& pool) {
  {
    // The inner scope ends the SYS_FILE before the size is asked for, so no bytes are still
    // waiting to be written when the file is read back.
    SYS_FILE file;
    file.Open("stocks.bin");
    EXPECT_TRUE(pool.Save(file));
  }
  std::vector<uint8_t> bytes(std::filesystem::file_size("stocks.bin"));
  FILE* f = std::fopen("stocks.bin", "rb");
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return bytes;
}

// Returns -1 if the file cannot be opened, otherwise what Load returns: 1 for a block taken over,
// 0 for one refused. A failure of the test's own file is thus not mistaken for a refusal.
int LoadBlock(const std::vector<uint8_t>& bytes, STOCK_POOL& into) {
  FILE* f = std::fopen("load.bin", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  SYS_FILE file;
  if (!file.OpenExisting("load.bin")) return -1;
  return into.Load(file);
}

TEST_F(STOCKS, TheSavegameBlockRoundTripsAndADamagedOneIsRefused) {
  // Must come before the first SaveBlock or LoadBlock, as both use bare file names in the current
  // directory.
  TempWorkDir dir;
  const int16_t a = w.House(HT_STOREHOUSE, 10, 10);
  const int16_t b = w.House(HT_STOREHOUSE, 12, 10, HS_IDLE, 2);
  w.Store(a).count[3] = 40;
  w.Store(b).ToggleAccept(9);
  w.Store(b).PromiseWare(9);
  const std::vector<uint8_t> block = SaveBlock(w.stocks);
  // A header of 20 bytes and all 60 records of 111 bytes, used or not: 20 + 6660 = 6680.
  ASSERT_EQ(block.size(), 20u + 60u * 111u);

  STOCK_POOL loaded;
  ASSERT_TRUE(loaded.Init());
  ASSERT_EQ(LoadBlock(block, loaded), 1) << loaded.LoadError();
  EXPECT_EQ(std::memcmp(loaded.Records().Data(), w.stocks.Records().Data(), 60 * sizeof(STOCK)), 0);
  EXPECT_TRUE(loaded.IsStock(1));
  EXPECT_FALSE(loaded.IsStock(2));

  struct DAMAGE {
    const char* name;
    size_t at;
    uint8_t value;
  };
  // The second record starts at 20 + 111 = 131. Its house is the low byte at 131 and the high byte
  // at 132, its owner is at 133. House b has index 1, so a high byte of 0x02 makes 0x0201 = 513.
  // Offsets 4 and 12 lie in the header.
  const size_t second = 20 + sizeof(STOCK);
  const DAMAGE damages[] = {
      {"owner 8", second + 2, 8},
      {"house beyond the pool", second + 1, 0x02},  // house 0x0201
      {"house below -1", second + 1, 0xFF},          // house 0xFF01 = -255
      {"used count off", 4, 1},
      {"highest below a used record", 12, 0},
  };
  for (const DAMAGE& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> bad = block;
    bad[d.at] = d.value;
    STOCK_POOL target;
    ASSERT_TRUE(target.Init());
    // The good block goes in first, so that the 40 wares found after the refusal prove the pool
    // was left as it was.
    ASSERT_EQ(LoadBlock(block, target), 1);
    EXPECT_EQ(LoadBlock(bad, target), 0);
    EXPECT_STRNE(target.LoadError(), "");
    EXPECT_EQ(Value(target.Get(0)->count[3]), 40) << "the old pool stays";
  }
  // 30 bytes hold the whole header but only 10 bytes of the first record.
  std::vector<uint8_t> truncated(block.begin(), block.begin() + 30);
  EXPECT_EQ(LoadBlock(truncated, loaded), 0);
  EXPECT_TRUE(loaded.IsStock(0));
}

}  // namespace
