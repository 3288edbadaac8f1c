// Feeding: the hungry members of a group ask for food to be carried to them.
#include "world/groups/group.h"
#include "world/groups/group_rules.h"
#include "world/units/unit_pool.h"
#include "world/wares/job_pool.h"
#include "world/world.h"

namespace {

// Members above this condition are not hungry enough to ask.
constexpr uint8_t FOOD_REQUEST_CONDITION = 200;

}  // namespace

void GROUP::RequestFood() {
  if (!g_jobs) return;
  for (int position = 0; position < GROUP_MAX_MEMBERS; ++position) {
    UNIT* member = MemberAt(position);
    if (!member || !TakesOrders(*member) || member->condition > FOOD_REQUEST_CONDITION ||
        member->t.soldier.foodRequest != 0)
      continue;
    if (g_jobs->AddFoodDemand(static_cast<uint16_t>(members[position])) != NO_JOB) member->t.soldier.foodRequest = 1;
  }
}
