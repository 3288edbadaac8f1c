#include "ai/ai_builder.h"

#include <cstring>

#include "sys/sys_file.h"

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

int AI_BUILDER::Save(SYS_FILE& file) const { return file.Write(&record_, sizeof record_); }

int AI_BUILDER::Load(SYS_FILE& file) {
  AI_BUILDER_RECORD image;
  if (!file.Read(&image, sizeof image)) return 0;
  record_ = image;
  return 1;
}
