#pragma once
// Unit hooks that write down every call into the parts of the world still behind hooks
// (groups, plans, builders, fighting). Installed for the object's life.
#include <string>
#include <vector>

#include "world/units/unit_hooks.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

class RECORDING_HOOKS : public UNIT_HOOKS {
 public:
  RECORDING_HOOKS() { g_unitHooks = this; }
  ~RECORDING_HOOKS() override { g_unitHooks = DefaultUnitHooks(); }
  RECORDING_HOOKS(const RECORDING_HOOKS&) = delete;
  RECORDING_HOOKS& operator=(const RECORDING_HOOKS&) = delete;

  std::vector<std::string> calls;
  int16_t nextGroup = NO_GROUP_INDEX;  // what CreateGroupForUnit hands out
  bool builderFindsWork = false;
  uint16_t adjacentEnemy = NO_UNIT;

  int16_t CreateGroupForUnit(uint16_t unit) override {
    Log("create-group", unit);
    if (nextGroup != NO_GROUP_INDEX) g_units->Get(unit)->t.soldier.group = nextGroup;
    return nextGroup;
  }
  bool JoinGroupWithRoom(uint16_t unit) override {
    Log("join-group", unit);
    return false;
  }
  void RemoveFromGroup(int16_t group, uint16_t unit) override { Log("leave-group", group, unit); }
  void GroupsForgetUnit(uint16_t unit) override { Log("groups-forget", unit); }
  void JoinNearbyGroup(uint16_t unit) override { Log("join-nearby-group", unit); }
  void ClearPlanBuilderMark(int16_t plan) override { Log("plan-unmarked", plan); }
  bool FindBuilderWork(uint16_t unit) override {
    Log("builder-looks", unit);
    return builderFindsWork;
  }
  void BuilderArriveAtPlan(uint16_t unit) override { Log("builder-at-plan", unit); }
  void BuilderDoWork(uint16_t unit) override { Log("builder-works", unit); }
  void UpdateBuilderWork(uint16_t unit) override { Log("builder-work-tick", unit); }
  uint16_t FindAdjacentEnemy(uint16_t unit) override {
    Log("look-for-enemy", unit);
    return adjacentEnemy;
  }
  bool AttackUnit(uint16_t unit, uint16_t enemy) override {
    Log("attack", unit, enemy);
    return true;
  }
  void Die(uint16_t unit) override {
    Log("die", unit);
    UNIT_HOOKS::Die(unit);
  }

  // The calls whose name is `name`, in order.
  std::vector<std::string> Only(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind(name + "(", 0) == 0) out.push_back(call);
    return out;
  }

 private:
  template <typename... ARGS>
  void Log(const char* name, ARGS... args) {
    std::string text = std::string(name) + "(";
    bool first = true;
    ((text += (first ? "" : ",") + std::to_string(static_cast<int>(args)), first = false), ...);
    calls.push_back(text + ")");
  }
};
