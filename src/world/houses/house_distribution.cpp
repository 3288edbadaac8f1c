// Where wares go: a house's offer of what it made, the choice of the house that receives a
// ware (the distribution rule), the cancelling of a demolished house's jobs, and the two
// house searches of the unit code (building work, a meal).
#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/tile_distance.h"
#include "world/paths/path_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

constexpr int DESTINATION_CHOICES = 5;
// Penalties added to the distance: a storehouse takes a ware only when nothing else near
// does; a barracks comes after houses close by.
constexpr int32_t STOREHOUSE_PENALTY = 50000;
constexpr int32_t BARRACKS_PENALTY = 40;
constexpr int32_t PENALTY_PER_WARE_HELD = 20;
constexpr uint8_t BARRACKS_STOCK_LIMIT = 201;
// The distribution sliders go from 0 to 5; a larger value (a peer's or a savegame's) is
// read as the slider's maximum.
constexpr uint8_t DISTRIBUTION_LIMIT_MAX = 5;
constexpr int32_t GUEST_COST_FACTOR = 60;
constexpr int NO_PENALTY = -1;

struct DESTINATION_CHOICE {
  int16_t house;
  int32_t cost;
};

// The penalty for sending `ware` from `supplier` to `house`, or NO_PENALTY when the house
// does not take it now.
int32_t DestinationPenalty(HOUSE& house, const HOUSE& supplier, uint8_t ware) {
  if (house.state == HS_SITE) return NO_PENALTY;
  if (house.state == HS_CONSTRUCTION) {
    const HOUSE_CONSTRUCTION& c = house.p.construction;
    for (int stage = 0; stage < 2; ++stage) {
      if (CONSTRUCTION_WARE[stage] != ware) continue;
      const int held = c.delivered[stage] + c.onTheWay[stage];
      return held < house.Type().constructionWares[stage] ? 0 : NO_PENALTY;
    }
    return NO_PENALTY;
  }
  if (!house.acceptsDeliveries) return NO_PENALTY;
  if (house.type == HT_STOREHOUSE) {
    const STOCK* stock = house.GetStore();
    if (supplier.type == HT_STOREHOUSE || !stock || !stock->Accepts(ware)) return NO_PENALTY;
    return STOREHOUSE_PENALTY;
  }
  if (house.type == HT_BARRACKS) {
    if (ware < FIRST_WEAPON_WARE) return NO_PENALTY;
    return house.a.barracks.weapons[ware - FIRST_WEAPON_WARE] < BARRACKS_STOCK_LIMIT ? BARRACKS_PENALTY : NO_PENALTY;
  }
  const int slot = house.InputSlotOf(ware);
  if (slot < 0) return NO_PENALTY;
  // Summed as int: two counters near 255 must not wrap round to look nearly empty.
  const int held = house.p.stocks.input[slot] + house.p.stocks.incoming[slot];
  uint8_t limit = WorldDistributionLimit(house.owner, house.type, ware);
  if (limit > DISTRIBUTION_LIMIT_MAX) limit = DISTRIBUTION_LIMIT_MAX;
  if (held >= limit) return NO_PENALTY;
  return (held + 1) * PENALTY_PER_WARE_HELD;
}

// Keeps the list sorted by cost; on equal cost the house tested first stays ahead.
void InsertChoice(DESTINATION_CHOICE* list, const DESTINATION_CHOICE& choice) {
  int position = 0;
  while (position < DESTINATION_CHOICES && list[position].house != NO_HOUSE && list[position].cost <= choice.cost)
    ++position;
  if (position == DESTINATION_CHOICES) return;
  for (int k = DESTINATION_CHOICES - 1; k > position; --k) list[k] = list[k - 1];
  list[position] = choice;
}

enum class ROUTE { FOUND, NONE, NO_PATH_RECORD };

// Whether serfs can carry a ware by road from (fromX, fromY) to (toX, toY).
ROUTE FindRoadRoute(uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY) {
  int16_t path = g_paths->Alloc();
  if (path == NO_PATH) return ROUTE::NO_PATH_RECORD;
  const int found = g_paths->Get(path)->Search(fromX, fromY, toX, toY, PATH_MODE_ROAD, true, PATH_WALK_LIMIT);
  g_paths->Free(path);
  return found ? ROUTE::FOUND : ROUTE::NONE;
}

}  // namespace

bool HOUSE_POOL::OfferOutput(int16_t house) {
  if (!IsHouse(house) || !g_jobs) return false;
  const uint8_t ware = Get(house)->FirstOfferableOutput();
  if (ware == NO_WARE_ID) return false;
  if (g_jobs->ClaimNearestDemand(house, ware)) return true;
  const int16_t destination = ChooseDestination(house, ware);
  return destination != NO_HOUSE && g_jobs->AddDelivery(house, destination, ware) != NO_JOB;
}

// The five cheapest houses of the supplier's owner that take the ware, cost being the
// distance between the two front tiles plus a penalty; the first of them that serfs can
// reach by road gets it.
int16_t HOUSE_POOL::ChooseDestination(int16_t supplierIndex, uint8_t ware) {
  if (!IsHouse(supplierIndex) || ware >= WARE_KINDS || !g_paths) return NO_HOUSE;
  const HOUSE& supplier = *Get(supplierIndex);
  uint8_t fromX, fromY;
  supplier.FrontTile(fromX, fromY);
  if (g_mapCursor) g_mapCursor->SetPosition(fromX, fromY);

  DESTINATION_CHOICE list[DESTINATION_CHOICES];
  for (DESTINATION_CHOICE& entry : list) entry = {NO_HOUSE, 0};
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (index == supplierIndex || !IsHouse(index)) continue;
    HOUSE& house = *Get(index);
    if (house.owner != supplier.owner) continue;
    const int32_t penalty = DestinationPenalty(house, supplier, ware);
    if (penalty == NO_PENALTY) continue;
    uint8_t toX, toY;
    house.FrontTile(toX, toY);
    InsertChoice(list, {index, TileDistance(fromX, fromY, toX, toY) + penalty});
  }

  for (const DESTINATION_CHOICE& entry : list) {
    if (entry.house == NO_HOUSE) break;
    uint8_t toX, toY;
    Get(entry.house)->FrontTile(toX, toY);
    if (g_mapCursor) g_mapCursor->SavePosition();
    const ROUTE route = FindRoadRoute(fromX, fromY, toX, toY);
    if (route == ROUTE::FOUND) return entry.house;
    if (g_mapCursor) g_mapCursor->RestorePosition();
    if (route == ROUTE::NO_PATH_RECORD) return NO_HOUSE;
  }
  return NO_HOUSE;
}

// Every job that names the house as supplier, destination or requester.
void HOUSE_POOL::CancelJobsOfHouse(int16_t house) {
  if (!g_jobs) return;
  for (uint32_t i = 0; i <= g_jobs->Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!g_jobs->IsJob(index)) continue;
    const JOB& job = *g_jobs->Get(index);
    bool names = false;
    switch (job.kind) {
      case JK_DELIVERY:
        names = job.holder == house || job.owner == house;
        break;
      case JK_WORKER_REQUEST:
        names = job.owner == house;
        break;
      default:
        names = job.holder == house;
        break;
    }
    if (names) g_jobs->CancelForHouse(index, house);
  }
}

// The nearest site that can be built on now, or built house that wants repair. Asking a
// site whether it needs work may move it on to its second stage, so every site is asked.
int16_t HOUSE_POOL::FindNearestBuildWork(uint8_t player, uint8_t x, uint8_t y) {
  int16_t best = NO_HOUSE;
  int32_t bestDistance = 0;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsHouse(index)) continue;
    HOUSE& house = *Get(index);
    if (house.owner != player) continue;
    bool wanted = false;
    if (house.state == HS_CONSTRUCTION)
      wanted = house.NeedsBuildWork();
    else if (house.IsBuilt())
      wanted = house.repair && house.hitPoints < house.Type().maxHitPoints;
    if (!wanted) continue;
    const int32_t distance = TileDistance(x, y, house.x, house.y);
    if (best == NO_HOUSE || distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

// The guest house where a hungry unit does best: much food and close by. The walk stops
// once every guest house the statistics count has been seen, and in any case at the
// pool's highest index (the count may be off after a bad savegame).
int16_t HOUSE_POOL::FindGuestHouse(uint8_t x, uint8_t y, uint8_t player) const {
  const PLAYER_STATS* stats = g_stats ? g_stats->Player(player) : nullptr;
  const int count = stats ? stats->houses[HT_GUEST_HOUSE] : 0;
  if (count <= 0) return NO_HOUSE;
  int16_t best = NO_HOUSE;
  int32_t bestCost = 0;
  int seen = 0;
  for (uint32_t i = 0; i <= Highest() && seen < count; ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsHouse(index)) continue;
    const HOUSE& house = *Get(index);
    if (house.type != HT_GUEST_HOUSE || house.owner != player || !house.IsBuilt()) continue;
    ++seen;
    int32_t food = 0;
    for (uint8_t stock : house.p.stocks.input) food += stock;
    if (food == 0 || house.a.guest.guestCount >= GUEST_SEATS) continue;
    int32_t distance = TileDistance(x, y, house.x, house.y);
    if (distance < 1) distance = 1;
    const int32_t cost = distance * GUEST_COST_FACTOR / food;
    if (best == NO_HOUSE || cost < bestCost) {
      best = index;
      bestCost = cost;
    }
  }
  return best;
}
