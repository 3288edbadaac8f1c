#include "ai/ai_army.h"

#include <algorithm>
#include <cstring>

#include "sys/sys_file.h"

AI_ARMY::AI_ARMY(uint8_t player) {
  Reset();
  record_.player = player;
}

void AI_ARMY::Reset() {
  const uint8_t player = record_.player;
  std::memset(&record_, 0, sizeof record_);
  record_.player = player;
  for (AI_SLOT& slot : record_.slots) slot.group = -1;
  for (AI_THREAT& threat : record_.threats) threat.group = -1;
  for (AI_ATTACK& attack : record_.attacks) attack.type = AI_ATTACK_FREE;
  for (AI_POSITION& position : record_.mainPositions) position = {AI_POSITION_UNSET, 0};
  for (auto& row : record_.subPositions)
    for (AI_POSITION& position : row) position = {AI_POSITION_UNSET, 0};
}

void AI_ARMY::Tick() { ++record_.tickCounter; }

void AI_ARMY::SetStartArea(uint8_t x, uint8_t y) {
  record_.areaLeft = x - 1;
  record_.areaTop = y - 1;
  record_.areaRight = x + 2;
  record_.areaBottom = y + 2;
}

void AI_ARMY::ExtendTownArea(uint8_t x, uint8_t y) {
  record_.areaLeft = std::min<int32_t>(record_.areaLeft, x);
  record_.areaRight = std::max<int32_t>(record_.areaRight, x);
  record_.areaTop = std::min<int32_t>(record_.areaTop, y);
  record_.areaBottom = std::max<int32_t>(record_.areaBottom, y);
}

void AI_ARMY::AddDefencePosition(uint8_t x, uint8_t y, uint8_t facing, uint8_t kind, uint16_t radius, int32_t attack) {
  record_.scriptDefence = 1;
  if (record_.defenceCount >= AI_DEFENCE_POSITIONS) return;
  AI_DEFENCE_POS& position = record_.defence[record_.defenceCount++];
  position.x = x;
  position.y = y;
  position.facing = facing;
  position.kind = kind;
  position.radius = std::max(radius, AI_MIN_DEFENCE_RADIUS);
  position.attack = attack;
}

bool AI_ARMY::SetAttack(uint32_t index, const AI_ATTACK& attack) {
  if (index >= AI_ATTACKS) return false;
  record_.attacks[index] = attack;
  return true;
}

bool AI_ARMY::SetMainPosition(uint32_t i, uint8_t x, uint8_t y) {
  if (i >= AI_MAIN_POSITIONS) return false;
  record_.mainPositions[i] = {x, y};
  return true;
}

bool AI_ARMY::SetSubPosition(uint32_t i, uint32_t j, uint8_t x, uint8_t y) {
  if (i >= AI_MAIN_POSITIONS || j >= AI_SUB_POSITIONS) return false;
  record_.subPositions[i][j] = {x, y};
  return true;
}

int AI_ARMY::Save(SYS_FILE& file) const {
  AI_ARMY_RECORD image = record_;
  image.owner = 0;
  return file.Write(&image, sizeof image);
}

int AI_ARMY::Load(SYS_FILE& file) {
  AI_ARMY_RECORD image;
  if (!file.Read(&image, sizeof image)) return 0;
  image.owner = 0;
  record_ = image;
  return 1;
}
