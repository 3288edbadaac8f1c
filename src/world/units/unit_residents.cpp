// Units and houses: the two chains in which a house keeps the units inside it and the
// units waiting at its door, and the clean-ups that run when a house or a job goes away.
#include "world/map/map_tile.h"
#include "world/searches/resource_search.h"
#include "world/units/unit_pool.h"
#include "world/units/unit_world_links.h"
#include "world/world.h"
#include "world/map/world_map.h"

namespace {

// The two chains in which a house keeps units: those waiting at the door to step out,
// and those inside.
enum class HOUSE_CHAIN { VISITORS, OCCUPANTS };

constexpr uint8_t BARRACKS_RECRUIT_TYPE = 13;
constexpr uint16_t LEAVE_FIRST_WAIT = 15;

// One link of a house chain: the house's head (unit NO_UNIT) or a chained unit's link to
// the next one (visitors link through bytes 34-35, occupants through bytes 36-37).
struct CHAIN_LINK {
  int16_t house;
  HOUSE_CHAIN chain;
  uint16_t unit;

  // The chain's head lives in the house record (a packed field: read and written by value).
  bool Read(int16_t& next) const {
    if (unit == NO_UNIT) {
      const HOUSE* h = HouseOrNull(house);
      if (!h) return false;
      next = chain == HOUSE_CHAIN::VISITORS ? h->visitorHead : h->occupantHead;
      return true;
    }
    const UNIT& u = *g_units->Get(unit);
    next = chain == HOUSE_CHAIN::VISITORS ? u.s.leaving.nextVisitor : u.s.inside.nextOccupant;
    return true;
  }
  void Write(int16_t next) const {
    if (unit == NO_UNIT) {
      HOUSE* h = HouseOrNull(house);
      if (!h) return;
      if (chain == HOUSE_CHAIN::VISITORS)
        h->visitorHead = next;
      else
        h->occupantHead = next;
      return;
    }
    UNIT& u = *g_units->Get(unit);
    if (chain == HOUSE_CHAIN::VISITORS)
      u.s.leaving.nextVisitor = next;
    else
      u.s.inside.nextOccupant = next;
  }
};

// Appends `unit` at the end of the chain. A chain that leads to no unit (a damaged
// savegame) is cut there; a chain is never walked further than the pool is long.
void AppendToChain(int16_t house, HOUSE_CHAIN chain, uint16_t unit) {
  CHAIN_LINK link{house, chain, NO_UNIT};
  int16_t next;
  if (!link.Read(next)) return;
  for (uint32_t guard = 0; next != NO_CHAIN_LINK && g_units->IsUnit(next) && guard < UNIT_POOL::CAPACITY; ++guard) {
    link.unit = static_cast<uint16_t>(next);
    link.Read(next);
  }
  link.Write(static_cast<int16_t>(unit));
}

// Replaces the link that points to `unit` (the head or the previous unit's link) by `next`.
void UnlinkFromChain(int16_t house, HOUSE_CHAIN chain, uint16_t unit, int16_t replacement) {
  CHAIN_LINK link{house, chain, NO_UNIT};
  int16_t next;
  if (!link.Read(next)) return;
  for (uint32_t guard = 0; next != NO_CHAIN_LINK && guard < UNIT_POOL::CAPACITY; ++guard) {
    if (next == static_cast<int16_t>(unit)) {
      link.Write(replacement);
      return;
    }
    if (!g_units->IsUnit(next)) return;
    link.unit = static_cast<uint16_t>(next);
    link.Read(next);
  }
}

}  // namespace

void UNIT_POOL::AddResident(int16_t house, uint16_t index) {
  UNIT& unit = *Get(index);
  HOUSE* home = unit.home == house ? HouseOrNull(house) : nullptr;
  if (home && home->type == HOUSE_TYPE_BARRACKS) {
    ++home->a.barracks.recruits;
    // The next recruit is asked for at once, ahead of older requests.
    if (unit.subState != USS_GOING_TO_EAT && g_jobs) {
      if (JOB* request = JobOrNull(g_jobs->AddWorkerRequest(house, BARRACKS_RECRUIT_TYPE))) request->age = 0;
    }
  } else if (home) {
    home->workerPresent = 1;
    home->cleared40 = 1;
  }
  unit.state = US_INSIDE;
  unit.ClearStateTargets();
  unit.s.inside.house = house;
  unit.s.inside.nextOccupant = NO_CHAIN_LINK;
  AppendToChain(house, HOUSE_CHAIN::OCCUPANTS, index);
  ForgetTile(index);
}

void UNIT_POOL::RemoveResident(int16_t house, uint16_t index) {
  UNIT& unit = *Get(index);
  UnlinkFromChain(house, HOUSE_CHAIN::OCCUPANTS, index, unit.s.inside.nextOccupant);
  unit.ResetJobByType();
  StartLeaving(house, index);
}

void UNIT_POOL::StartLeaving(int16_t house, uint16_t index) {
  UNIT& unit = *Get(index);
  unit.state = US_LEAVING;
  unit.ClearStateTargets();
  unit.s.leaving.nextVisitor = NO_CHAIN_LINK;
  AppendToChain(house, HOUSE_CHAIN::VISITORS, index);
  unit.s.leaving.house = house;
  unit.s.leaving.waitTicks = LEAVE_FIRST_WAIT;
  ForgetTile(index);
}

void UNIT_POOL::UnlinkLeaving(int16_t house, uint16_t unit, int16_t next) {
  UnlinkFromChain(house, HOUSE_CHAIN::VISITORS, unit, next);
}

void UNIT_POOL::UnlinkFromHouse(uint16_t index, UNIT& unit) {
  if (unit.state == US_LEAVING)
    UnlinkLeaving(unit.s.leaving.house, index, unit.s.leaving.nextVisitor);
  else if (unit.state == US_INSIDE)
    UnlinkFromChain(unit.s.inside.house, HOUSE_CHAIN::OCCUPANTS, index, unit.s.inside.nextOccupant);
}

void UNIT_POOL::ForgetHome(int16_t house) {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (unit.IsPerson() && unit.home == house) unit.home = NO_HOUSE_INDEX;
  }
}

namespace {

// The first tile of search `kind` around (x, y) for `player`.
bool FindFreeTile(uint8_t kind, uint8_t x, uint8_t y, uint8_t player, uint8_t& foundX, uint8_t& foundY) {
  uint8_t hits[SEARCH_MAX_HITS * 2];
  if (FindResourceTiles(kind, x, y, hits, player) == 0) return false;
  foundX = hits[0];
  foundY = hits[1];
  return true;
}

}  // namespace

bool UNIT_POOL::PlaceEvictedUnit(uint16_t index, uint8_t searchKind) {
  UNIT& unit = *Get(index);
  uint8_t x = 0, y = 0;
  bool found = g_map->IsInside(unit.x, unit.y) &&
               FindFreeTile(searchKind, unit.x, unit.y, unit.owner, x, y) && g_map->IsInside(x, y);
  if (!found) {
    // The unit may still hold a job, a group or a home request: the full clean-up
    // releases them, where plain removal would leave them pointing at a freed slot.
    KillUnit(index);
    return false;
  }
  unit.x = x;
  unit.y = y;
  g_map->TileAt(x, y)->unit = static_cast<int16_t>(index);
  if (unit.IsSerf()) {
    CarryOnOrDropJob(unit);
    return true;
  }
  if (unit.subState == USS_GOING_TO_EAT && unit.GoHome()) return true;
  unit.StopAndIdle();
  return true;
}

void UNIT_POOL::ReleaseDoorwayUnits(int16_t house) {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    uint16_t index = static_cast<uint16_t>(i);
    UNIT& unit = *Get(index);
    if (unit.state != US_DOORWAY || unit.s.doorway.house != house) continue;
    if (unit.subState == USS_GOING_TO_EAT || unit.subState == USS_GOING_HOME) {
      if (!unit.GoHome()) unit.StopAndIdle();
    } else if (unit.IsSerf()) {
      CarryOnOrDropJob(unit);
    } else {
      unit.StopAndIdle();
    }
  }
}

void UNIT_POOL::RecallEaters(int16_t house) {
  const HOUSE* eatery = HouseOrNull(house);
  if (!eatery) return;
  uint8_t ex, ey;
  eatery->FrontTile(ex, ey);
  const uint8_t owner = eatery->owner;
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    uint16_t index = static_cast<uint16_t>(i);
    UNIT& unit = *Get(index);
    if (unit.owner != owner || unit.state != US_WALKING || unit.subState != USS_GOING_TO_EAT) continue;
    if (unit.s.walk.targetX != ex || unit.s.walk.targetY != ey) continue;
    if (unit.GoHome()) continue;
    // Idling does not free the path; without this the record would stay taken for good.
    unit.FreePath();
    unit.StopAndIdle();
  }
}

void UNIT_POOL::CancelBuildersOfHouse(int16_t house) {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (!unit.IsBuilder() || unit.subState != USS_BUILDER_HOUSE_WORK || unit.t.builder.target != house) continue;
    unit.t.builder.target = NO_JOB_INDEX;
    if (unit.IsWalking()) unit.FreePath();
    unit.StopAndIdle();
  }
}

void UNIT_POOL::CancelDeliveryOfSerf(int16_t job, uint8_t player) {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (!unit.IsSerf() || unit.owner != player || unit.state == US_IDLE || unit.t.serf.job != job) continue;
    unit.t.serf.job = NO_JOB_INDEX;
    unit.t.serf.ware = NO_CARRIED_WARE;
    // Without its path the walk ends at the unit's next turn.
    if (unit.IsWalking()) unit.FreePath();
    return;
  }
}

void UNIT_POOL::ForgetJobOfSerf(uint8_t player, int16_t job) {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    if (!IsUnit(i)) continue;
    UNIT& unit = *Get(static_cast<uint16_t>(i));
    if (!unit.IsSerf() || unit.owner != player || unit.t.serf.job != job) continue;
    unit.t.serf.job = NO_JOB_INDEX;
    return;
  }
}
