#pragma once
// Unit hooks that write down every call into the rest of the world, with a few made-up
// houses and jobs for the unit code to read. Installed for the object's life.
#include <map>
#include <string>
#include <vector>

#include "world/units/unit_hooks.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

class RECORDING_HOOKS : public UNIT_HOOKS {
 public:
  struct HOUSE {
    UNIT_HOUSE_VIEW view;
    uint8_t entranceX = 0, entranceY = 0;
    int16_t visitors = -1;   // head of the visitor list
    int16_t occupants = -1;  // head of the occupant list
  };

  RECORDING_HOOKS() { g_unitHooks = this; }
  ~RECORDING_HOOKS() override { g_unitHooks = DefaultUnitHooks(); }
  RECORDING_HOOKS(const RECORDING_HOOKS&) = delete;
  RECORDING_HOOKS& operator=(const RECORDING_HOOKS&) = delete;

  void AddHouse(int16_t id, uint8_t type, uint8_t owner, uint8_t state, uint8_t ex, uint8_t ey) {
    HOUSE& house = houses[id];
    house.view = {type, owner, state, ex, ey};
    house.entranceX = ex;
    house.entranceY = ey;
  }

  std::vector<std::string> calls;
  std::map<int16_t, HOUSE> houses;
  std::map<int16_t, UNIT_JOB_VIEW> jobs;
  struct STORE {
    uint8_t player, x, y;
  };
  std::map<uint16_t, STORE> stores;
  int16_t nextGroup = NO_GROUP_INDEX;  // what CreateGroupForUnit hands out
  bool freeTileFound = false;
  uint8_t freeTileX = 0, freeTileY = 0;

  void OnUnitCreated(uint8_t owner, uint8_t type) override { Log("created", owner, type); }
  void OnUnitLost(uint8_t owner, uint8_t type) override { Log("lost", owner, type); }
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
  void AddWorkerRequest(int16_t house, uint8_t type, bool restartAge) override {
    Log("worker-request", house, type, restartAge);
  }
  void ReopenJob(int16_t job) override { Log("reopen-job", job); }
  void RemoveJob(int16_t job) override { Log("remove-job", job); }
  void CancelFoodOfUnit(uint16_t unit) override { Log("cancel-food", unit); }
  bool GetJob(int16_t job, UNIT_JOB_VIEW& view) override {
    auto found = jobs.find(job);
    if (found == jobs.end()) return false;
    view = found->second;
    return true;
  }
  bool GetStorePosition(uint16_t store, uint8_t player, uint8_t& x, uint8_t& y) override {
    auto found = stores.find(store);
    if (found == stores.end() || found->second.player != player) return false;
    x = found->second.x;
    y = found->second.y;
    return true;
  }
  void ClearPlanBuilderMark(int16_t plan) override { Log("plan-unmarked", plan); }
  bool GetHouse(int16_t id, UNIT_HOUSE_VIEW& view) override {
    auto found = houses.find(id);
    if (found == houses.end()) return false;
    view = found->second.view;
    return true;
  }
  bool GetHouseEntrance(int16_t id, uint8_t& x, uint8_t& y) override {
    auto found = houses.find(id);
    if (found == houses.end()) return false;
    x = found->second.entranceX;
    y = found->second.entranceY;
    return true;
  }
  bool ReadChainHead(int16_t id, HOUSE_CHAIN chain, int16_t& head) override {
    auto found = houses.find(id);
    if (found == houses.end()) return false;
    head = chain == HOUSE_CHAIN::VISITORS ? found->second.visitors : found->second.occupants;
    return true;
  }
  void WriteChainHead(int16_t id, HOUSE_CHAIN chain, int16_t head) override {
    auto found = houses.find(id);
    if (found == houses.end()) return;
    (chain == HOUSE_CHAIN::VISITORS ? found->second.visitors : found->second.occupants) = head;
  }
  void HouseAwaitWorker(int16_t house) override { Log("await-worker", house); }
  void HouseWorkerPresent(int16_t house) override { Log("worker-present", house); }
  void HouseCountRecruit(int16_t house) override { Log("count-recruit", house); }
  void UnpromiseOutputWare(int16_t house, uint8_t ware) override { Log("unpromise", house, ware); }
  void DemolishHouse(int16_t house) override { Log("demolish", house); }
  void HousesForgetUnit(uint16_t unit) override { Log("towers-forget", unit); }
  bool FindFreeTile(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t& x, uint8_t& y) override {
    x = freeTileX;
    y = freeTileY;
    return freeTileFound;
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
