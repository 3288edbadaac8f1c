// The store block of a savegame: 60 storehouse stock records behind a pool header. The
// block is loaded into a small running town whose houses the records name by index. A block
// that loads is used the way the game uses it: every store offers its wares, mission
// scripts add wares to the players' storehouses, the town runs a few seconds (storehouses
// offering on their house tick, serfs carrying) and at the end the house of every store is
// demolished, which takes its store with it.
#include <cstddef>
#include <cstdint>

#include "fuzz_economy.h"
#include "fuzz_input_file.h"
#include "sys/sys_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SYS_FILE file;
  FUZZ_INPUT_FILE::Open(file, data, size);
  FUZZ_ECONOMY economy;
  economy.BuildTown();
  STOCK_POOL& stocks = economy.world.stocks;
  if (!stocks.Load(file)) return 0;
  for (uint32_t i = 0; i <= stocks.Highest(); ++i) stocks.OfferWares(static_cast<int16_t>(i));
  for (uint8_t player = 0; player < 8; ++player) stocks.AddWareToNth(player, static_cast<uint8_t>(player * 3), 5, 1);
  for (int second = 0; second < 3; ++second) economy.RunSecond();
  for (uint32_t i = 0; i <= stocks.Highest(); ++i) {
    if (!stocks.IsStock(static_cast<int32_t>(i))) continue;
    STOCK& stock = *stocks.Get(static_cast<int16_t>(i));
    for (uint8_t ware = 0; ware < WARE_KINDS; ++ware) {
      stock.PromiseWare(ware);
      stock.TakeWare(ware);
      stock.UnpromiseWare(ware);
      stock.ToggleAccept(ware);
    }
    economy.world.houses.Demolish(stock.house);
  }
  economy.RunSecond();
  return 0;
}
