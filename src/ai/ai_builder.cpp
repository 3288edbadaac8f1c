#include "ai/ai_builder.h"

#include <cstring>

#include "sys/sys_file.h"
#include "world/plans/plan_pool.h"

AI_BUILDER::AI_BUILDER(uint8_t player) {
  std::memset(&record_, 0, sizeof record_);
  record_.player = player;
  Reset();
}

void AI_BUILDER::Reset() {
  record_.step = 0;
  record_.roadCursor = 0;
  record_.roadPending = 0;
  std::memset(&record_.project, 0, sizeof record_.project);
  record_.project.state = AI_PROJECT_NONE;
  record_.project.house = -1;
  record_.project.plan = -1;
  std::memset(record_.blocked, 0, sizeof record_.blocked);
}

void AI_BUILDER::SetTarget(uint8_t x, uint8_t y) {
  record_.targetX = x;
  record_.targetY = y;
}

bool AI_BUILDER::StartProject(uint8_t houseType) {
  if (HasProject() || houseType >= AI_BUILDER_HOUSE_TYPES) return false;
  record_.project.Start(record_.player, houseType, record_.targetX, record_.targetY);
  return true;
}

uint16_t AI_BUILDER::BlockValue(uint8_t houseType) const {
  return houseType < AI_BUILDER_HOUSE_TYPES ? record_.blocked[houseType] : 0;
}

void AI_BUILDER::Tick() {
  record_.step = static_cast<uint8_t>(record_.step + 1 >= AI_BUILDER_STEPS ? 0 : record_.step + 1);
  record_.roadPending = 0;
  AI_PROJECT& project = record_.project;
  // A project this code cannot run (the record is open to its owner) ends unblocked.
  if (project.IsRunning() && (!project.IsSound() || project.player != record_.player)) project.state = AI_PROJECT_NONE;
  if (project.IsRunning()) {
    switch (project.Step()) {
      case AI_STEP_DONE:
        project.state = AI_PROJECT_NONE;
        break;
      case AI_STEP_ROAD_ORDERED:
        record_.roadPending = 1;
        break;
      case AI_STEP_FAILED:
        record_.blocked[project.houseType] = AI_BLOCKED;
        project.state = AI_PROJECT_NONE;
        break;
      default:
        break;
    }
  }
  if (record_.step == AI_HOUSE_UPKEEP_STEP) HouseUpkeep();
  if (record_.step == AI_ROAD_REPAIR_STEP && !record_.roadPending) RoadRepair();
}

void AI_BUILDER::OnPlanPlaced(uint8_t kind, uint8_t, uint8_t, bool placed, uint16_t plan) {
  AI_PROJECT& project = record_.project;
  if (!project.IsRunning()) return;
  if (kind == PK_ROAD && placed && project.roadPlaced < 0xFFFF) ++project.roadPlaced;
  if (kind == PK_HOUSE_SITE) project.OnHousePlanResult(placed, plan);
}

void AI_BUILDER::SetProjectHouse(int16_t house) {
  if (HasProject()) record_.project.house = house;
}

void AI_BUILDER::OnHouseFinished() {
  if (HasProject()) record_.project.state = AI_STATE_DONE;
}

// A builder unit that cannot reach the project's site restarts the project. The tries made
// so far keep counting, as after a cancelled plan: otherwise a site no builder can reach
// would be chosen again for ever and the house type never given up.
void AI_BUILDER::RestartProject() {
  AI_PROJECT& project = record_.project;
  if (!project.IsRunning()) return;
  const uint8_t keptRetries = project.retries, keptArea = project.area;
  project.Start(project.player, project.houseType, project.targetX, project.targetY);
  project.retries = keptRetries;
  project.area = keptArea;
}

int AI_BUILDER::Save(SYS_FILE& file) const { return file.Write(&record_, sizeof record_); }

bool AI_BUILDER::IsSoundRecord(const AI_BUILDER_RECORD& record) {
  const AI_PROJECT& project = record.project;
  if (record.step >= AI_BUILDER_STEPS || !project.IsSound()) return false;
  // A running project pushes commands in its own player's name.
  return !project.IsRunning() || project.player == record.player;
}

int AI_BUILDER::Load(SYS_FILE& file) {
  AI_BUILDER_RECORD image;
  if (!file.Read(&image, sizeof image)) return 0;
  if (image.player != record_.player || !IsSoundRecord(image)) return 0;
  record_ = image;
  return 1;
}
