// The course of a construction project, one step per builder turn.
#include "ai/ai_project.h"

#include "ai/ai_builder_roads.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"

namespace {

constexpr uint8_t FIELDS_OF_CROPS = 1;
constexpr uint8_t FIELDS_OF_VINES = 2;

}  // namespace

void AI_PROJECT::Start(uint8_t owner, uint8_t type, uint8_t x, uint8_t y) {
  houseType = type;
  player = owner;
  targetX = x;
  targetY = y;
  retries = 0;
  area = 0;
  steps = 0;
  house = -1;
  plan = -1;
  state = AI_STATE_FIND_SITE;
}

bool AI_PROJECT::IsSound() const {
  if (!IsRunning()) return true;
  return state >= AI_STATE_FIND_SITE && state <= AI_STATE_FAILED && houseType < HOUSE_TYPE_COUNT &&
         retries <= AI_LAST_RETRY && area <= AI_LAST_AREA;
}

bool AI_PROJECT::IsDepositType() const {
  return houseType == 3 || houseType == 4 || houseType == 5 || houseType == 14;
}

bool AI_PROJECT::NextTry() {
  if (IsDepositType()) {
    // These never give up here: they fail when no further area of their kind exists.
    area = static_cast<uint8_t>(area >= AI_LAST_AREA ? 0 : area + 1);
    return true;
  }
  if (retries >= AI_LAST_RETRY) return false;
  ++retries;
  return true;
}

void AI_PROJECT::OnHousePlanResult(bool placed, uint16_t planIndex) {
  if (placed) {
    state = AI_STATE_ORDER_ROAD;
    plan = static_cast<int16_t>(planIndex);
    return;
  }
  state = NextTry() ? AI_STATE_FIND_SITE : AI_STATE_FAILED;
}

// State 3 orders the road from the site's front tile to the town; state 4 checks that
// every piece was placed.
int AI_PROJECT::BuildRoad() {
  if (state == AI_STATE_ORDER_ROAD) {
    roadPlaced = 0;
    const int needed = RoadToTown(player, siteX, static_cast<uint8_t>(siteY + 1));
    if (needed == AI_ROAD_NO_HOUSE_NEAR) return AI_STEP_NO_TOWN_NEAR;
    if (needed == AI_ROAD_NONE) return AI_STEP_NO_SITE;
    // The queue had no room for the road: nothing was ordered, the next turn tries again.
    if (needed == AI_ROAD_QUEUE_FULL) return AI_STEP_QUEUE_FULL;
    roadNeeded = static_cast<uint16_t>(needed);
    state = AI_STATE_ROAD_ORDERED;
    return AI_STEP_ROAD_ORDERED;
  }
  if (roadPlaced < roadNeeded) return AI_STEP_NO_SITE;
  state = AI_STATE_FIELDS;
  return AI_STEP_GOING;
}

int AI_PROJECT::Step() {
  ++steps;
  switch (state) {
    case AI_STATE_FIND_SITE: {
      const int result = PlaceHouse();
      if (result == AI_STEP_NO_SITE) return NextTry() ? AI_STEP_GOING : AI_STEP_FAILED;
      if (result == AI_STEP_NO_AREA) return AI_STEP_FAILED;
      return result;
    }
    case AI_STATE_PLAN_ORDERED:
    case AI_STATE_PLAN_WAIT:
      return AI_STEP_GOING;
    case AI_STATE_ORDER_ROAD:
    case AI_STATE_ROAD_ORDERED: {
      const int result = BuildRoad();
      if (result == AI_STEP_NO_TOWN_NEAR) {
        CancelPlan();
        return AI_STEP_FAILED;
      }
      if (result != AI_STEP_NO_SITE) return result;
      CancelPlan();
      if (!NextTry()) return AI_STEP_FAILED;
      state = AI_STATE_FIND_SITE;
      return AI_STEP_GOING;
    }
    case AI_STATE_FIELDS: {
      const uint8_t kind = houseType == HT_GATHERER_A ? FIELDS_OF_CROPS : FIELDS_OF_VINES;
      if ((houseType == HT_GATHERER_A || houseType == HT_GATHERER_D) && !PlaceFields(siteX, siteY, kind)) {
        CancelPlan();
        if (!NextTry()) return AI_STEP_FAILED;
        state = AI_STATE_FIND_SITE;
        return AI_STEP_GOING;
      }
      state = AI_STATE_WAIT_HOUSE;
      return AI_STEP_GOING;
    }
    case AI_STATE_WAIT_HOUSE:
      return AI_STEP_GOING;
    case AI_STATE_DONE:
      return AI_STEP_DONE;
    case AI_STATE_FAILED:
      return AI_STEP_FAILED;
    default:
      // A state no project enters: the project ends without blocking its type.
      return AI_STEP_DONE;
  }
}
