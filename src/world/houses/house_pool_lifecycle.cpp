// A house's way into and out of the pool: a new site, a finished house placed by the
// mission script, and demolition with everything that hangs on the house.
#include <cstring>

#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/groups/group_pool.h"
#include "world/houses/house_pool.h"
#include "world/map/world_map.h"
#include "world/record_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// Brings houses into the pool and takes them out again, keeping the map, statistics, jobs, units
// and stores in step. CreateHouse fills a record and links the centre tile to it;
// PlaceFinishedHouse starts from such a site and completes it at once. Demolish first undoes what
// refers to the house and then calls Remove, which releases the record. Remove leaves the centre
// tile alone, so that link has to be cleared before it is called.
constexpr uint16_t SOUND_HOUSE_COLLAPSES = 70;
constexpr uint8_t SEARCH_FREE_TILE = 0;
constexpr int RECOMPUTE_AFTER_PLACING = 2;  // tiles around the plan grid

// The map tiles of the plan grid cells with `bit`, in grid order.
template <typename Visit>
void ForEachCell(const HOUSE& house, uint8_t bit, Visit visit) {
  // Reads only the type and position of the house, so a record outside the pool will do as well.
  const HOUSE_TYPE& houseType = house.Type();
  for (int row = 0; row < PLAN_GRID_SIZE; ++row)
    for (int column = 0; column < PLAN_GRID_SIZE; ++column) {
      if (!(houseType.PlanCell(column, row) & bit)) continue;
      const int tileX = house.x - PLAN_GRID_CENTRE + column, tileY = house.y - PLAN_GRID_CENTRE + row;
      if (g_map->IsInsideSigned(tileX, tileY)) visit(tileX, tileY);
    }
}

// Uses a temporary house with just the fields ForEachCell reads, so the test can run before any
// record is allocated.
bool FootprintHoldsUnit(uint8_t x, uint8_t y, uint8_t type) {
  HOUSE probe{};
  probe.type = type;
  probe.x = x;
  probe.y = y;
  bool held = false;
  ForEachCell(probe, PLAN_FOOTPRINT, [&](int tileX, int tileY) {
    if (g_map->TileAt(tileX, tileY)->unit != NO_TILE_UNIT) held = true;
  });
  return held;
}

// Puts every unit of a chain out next to the house; a unit with no free tile is removed.
// The next link is read before the unit leaves the chain's state.
void EvictChain(int16_t head, bool visitors, const HOUSE& house) {
  for (uint32_t guard = 0; head != NO_CHAIN_LINK && g_units->IsUnit(head) && guard < UNIT_POOL::CAPACITY; ++guard) {
    UNIT& unit = *g_units->Get(static_cast<uint16_t>(head));
    // Visitors and occupants are linked through different parts of the unit's state, so the flag
    // must match the chain that was passed in.
    const int16_t next = visitors ? unit.s.leaving.nextVisitor : unit.s.inside.nextOccupant;
    // The unit takes the house's position first, so that it is put out from there.
    unit.x = house.x;
    unit.y = house.y;
    g_units->PlaceEvictedUnit(static_cast<uint16_t>(head), SEARCH_FREE_TILE);
    head = next;
  }
}

void StopAttackers(int16_t index) {
  for (uint32_t i = 0; i <= g_units->Highest(); ++i) {
    if (!g_units->IsUnit(static_cast<int32_t>(i))) continue;
    UNIT& unit = *g_units->Get(static_cast<uint16_t>(i));
    // The state is tested before the attack target, because that field only has its meaning while
    // the unit attacks a house.
    if (unit.IsSoldier() && unit.state == US_ATTACK_HOUSE && unit.s.houseAttack.house == index) unit.StopAndIdle();
  }
}

}  // namespace

int16_t HOUSE_POOL::CreateHouse(uint8_t x, uint8_t y, uint8_t type, uint8_t owner) {
  // All arguments are checked before a slot is allocated, so a refusal has nothing to undo.
  if (type >= HOUSE_TYPE_COUNT || owner >= 8 || !g_map || !g_map->IsInside(x, y)) return NO_HOUSE;
  const uint32_t slot = records_->Allocate();
  if (slot == RECORD_POOL::NONE) return NO_HOUSE;
  const int16_t index = static_cast<int16_t>(slot);
  HOUSE& house = *Get(index);
  // Nothing of a former house may survive in the new record.
  std::memset(&house, 0, sizeof house);
  house.type = type;
  house.x = x;
  house.y = y;
  house.index = index;
  house.owner = owner;
  house.animation = NO_HOUSE_ANIMATION;
  // The zeroed heads would name unit 0, which is a valid index, so both chains are marked empty
  // explicitly.
  house.visitorHead = NO_CHAIN_LINK;
  house.occupantHead = NO_CHAIN_LINK;
  g_map->TileAt(x, y)->house = index;
  // Each started site is closed again by OnSiteEnded, either in PlaceFinishedHouse or in Remove.
  if (g_stats) g_stats->OnSiteStarted(owner, type);
  house.SetState(HS_SITE);
  return index;
}

int16_t HOUSE_POOL::PlaceFinishedHouse(uint8_t x, uint8_t y, uint8_t type, uint8_t owner) {
  if (type >= HOUSE_TYPE_COUNT || !g_map || !g_map->IsInside(x, y)) return NO_HOUSE;
  // Tested before CreateHouse, so a unit in the way leaves neither a record nor a tile link
  // behind.
  if (FootprintHoldsUnit(x, y, type)) return NO_HOUSE;
  const int16_t index = CreateHouse(x, y, type, owner);
  if (index == NO_HOUSE) return NO_HOUSE;
  HOUSE& house = *Get(index);
  const HOUSE_TYPE& houseType = house.Type();
  house.hitPoints = houseType.maxHitPoints;
  // A storehouse without a free store record is refused as a whole.
  if (!house.InitTypeState()) {
    // CreateHouse has already linked the tile and Remove does not clear it. Without this line the
    // tile would go on naming a released record.
    g_map->TileAt(x, y)->house = NO_TILE_HOUSE;
    Remove(index);
    return NO_HOUSE;
  }
  house.TakeFootprint();
  if (g_terrainEditor) g_terrainEditor->RevealAroundHouse(index, owner);
  if (houseType.workerType == NO_WORKER_TYPE) {
    house.SetState(HS_IDLE);
  } else {
    if (g_jobs) g_jobs->AddWorkerRequest(index, houseType.workerType);
    // Barracks request a worker like other houses with a worker type but start idle; the others
    // wait for theirs to arrive.
    house.SetState(type == HT_BARRACKS ? HS_IDLE : HS_AWAIT_WORKER);
  }
  const int grow = PLAN_GRID_CENTRE + RECOMPUTE_AFTER_PLACING;
  g_map->RecomputeRect(RECT{x - grow, y - grow, x + grow, y + grow}, owner);
  if (g_stats) {
    g_stats->OnHouseBuilt(owner, type);
    // CreateHouse counted this house as a started site, so the site is closed as the finished
    // house is counted.
    g_stats->OnSiteEnded(owner, type);
  }
  if (WorldIsComputerPlayer(owner)) {
    WorldComputerHouseFinished(owner, index);
    WorldComputerWidenArea(owner, x, y);
  }
  uint8_t doorX, doorY;
  house.DoorTile(doorX, doorY);
  // The door of a house at the map edge can lie outside the map, where no road can be placed.
  if (g_terrainEditor && g_map->IsInside(doorX, doorY)) g_terrainEditor->PlaceRoad(doorX, doorY, owner);
  return index;
}

// The order matters: homes, jobs, groups, builders and attackers let go of the index while the
// record is still valid, and the record is released last. An index without a used house is
// ignored.
void HOUSE_POOL::Demolish(int16_t index) {
  if (!IsHouse(index)) return;
  HOUSE& house = *Get(index);
  const uint8_t x = house.x, y = house.y, type = house.type, owner = house.owner;
  if (g_units) g_units->ForgetHome(index);
  CancelJobsOfHouse(index);
  if (g_terrainEditor) g_terrainEditor->ClearFootprint(x, y, type);
  if (g_groups) g_groups->OnHouseRemoved(index);
  if (g_units) {
    g_units->CancelBuildersOfHouse(index);
    StopAttackers(index);
  }
  if (!house.IsBuilt()) {
    if (WorldIsComputerPlayer(owner)) WorldComputerSiteRemoved(owner, index);
    // Remove would delete the picture as well; its later call then finds none and does nothing.
    DeleteBuildPicture(index);
    if (g_terrainEditor) g_terrainEditor->MarkFootprint(type, owner, x, y, false);
  } else {
    if (g_units) {
      EvictChain(house.visitorHead, true, house);
      EvictChain(house.occupantHead, false, house);
    }
    // EvictChain gets copies of the heads, so the house's own heads are emptied here.
    house.visitorHead = house.occupantHead = NO_CHAIN_LINK;
    if (g_units) {
      g_units->ReleaseDoorwayUnits(index);
      if (type == HT_GUEST_HOUSE) g_units->RecallEaters(index);
    }
    if (g_terrainEditor) g_terrainEditor->LeaveRubble(x, y, type);
    if (house.IsWorkshop() && WorldIsComputerPlayer(owner)) WorldComputerWorkshopLost(owner, index);
    if (type == HT_STOREHOUSE && g_stocks) {
      // Remove works on a local copy, and whatever it leaves there is written back to the record.
      int16_t stock = house.a.storehouse.stock;
      g_stocks->Remove(stock);
      house.a.storehouse.stock = stock;
    }
  }
  // A tile naming an unused record would also make CheckTileHouses refuse a savegame written
  // afterwards.
  g_map->TileAt(x, y)->house = NO_TILE_HOUSE;
  g_map->RecomputeMoveFlags(RECT{x - PLAN_GRID_CENTRE, y - PLAN_GRID_CENTRE, x + 6, y + 6});
  WorldPlaySoundAt(SOUND_HOUSE_COLLAPSES, x, y);
  Remove(index);
}

void HOUSE_POOL::Remove(int16_t index) {
  if (!IsHouse(index)) return;
  HOUSE& house = *Get(index);
  if (g_stats) {
    // The statistics need the owner, type and state from the record, so they come before the
    // release.
    if (house.IsBuilt())
      g_stats->OnHouseLost(house.owner, house.type);
    else
      g_stats->OnSiteEnded(house.owner, house.type);
  }
  // Deleting the picture also writes to the record, so it must precede the release. A picture left
  // behind would pass to the next house in this slot.
  DeleteBuildPicture(index);
  records_->Release(static_cast<uint32_t>(index));
}
