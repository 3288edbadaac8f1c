// MISSILE_POOL: the records, removal, and the savegame block.
#include "world/missiles/missile_pool.h"

#include "world/definitions/unit_type.h"
#include "world/map/world_map.h"
#include "world/record_pool.h"
#include "world/record_pool_check.h"
#include "world/world.h"

MISSILE_POOL::MISSILE_POOL() : records_(new RECORD_POOL) { arcs_.Build(); }

MISSILE_POOL::~MISSILE_POOL() {
  Release();
  delete records_;
}

int MISSILE_POOL::Init(uint32_t capacity) {
  arcs_.Build();
  return records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
}

void MISSILE_POOL::Release() { records_->Free(); }

MISSILE* MISSILE_POOL::Get(int32_t index) const { return static_cast<MISSILE*>(records_->Get(static_cast<uint32_t>(index))); }

bool MISSILE_POOL::IsMissile(int32_t index) const {
  return index >= 0 && records_->IsUsed(static_cast<uint32_t>(index));
}

uint32_t MISSILE_POOL::Highest() const { return records_->Highest(); }
uint32_t MISSILE_POOL::UsedCount() const { return records_->Used(); }

int MISSILE_POOL::IsUsed(const void* record) { return static_cast<const MISSILE*>(record)->IsUsed(); }

void MISSILE_POOL::ClearRecord(void* record) { static_cast<MISSILE*>(record)->kind = MISSILE_SLOT_FREE; }

void MISSILE_POOL::Remove(int32_t& index) {
  if (IsMissile(index)) records_->Release(static_cast<uint32_t>(index));
  index = NO_MISSILE;
}

int MISSILE_POOL::Save(SYS_FILE& file) const { return records_->Save(file); }

namespace {

bool IsShooterKind(uint8_t kind) {
  return kind == MISSILE_KIND_TOWER || (kind >= UNIT_TYPE_FIRST_SOLDIER && kind <= UNIT_TYPE_LAST_SOLDIER);
}

// What is wrong with a used record of a loaded block, or null. The flight divides by the
// step count and reads the arc table at steps done x 511 / step count, and the arrival
// reads the target tile and the shooter's type: each must be sound.
const char* CheckMissile(const MISSILE& missile) {
  if (missile.owner >= 8) return "a projectile has an unknown owner";
  if (!IsShooterKind(missile.kind)) return "a projectile has an unknown kind";
  if (missile.stepCount == 0) return "a projectile has no steps to fly";
  if (missile.stepsDone > missile.stepCount) return "a projectile has flown beyond its steps";
  if (missile.frame >= MISSILE_FRAME_COUNT || missile.heading > 7) return "a projectile has an unknown frame or heading";
  if (!g_map || g_map->IsEmpty() || !g_map->IsInside(missile.targetX, missile.targetY))
    return "a projectile's target lies outside the map";
  return nullptr;
}

}  // namespace

int MISSILE_POOL::Load(SYS_FILE& file) {
  loadError_ = LoadCheckedPool<MISSILE>(file, CAPACITY, records_, IsUsed, ClearRecord, CheckMissile,
                                        "the projectile block is incomplete");
  if (loadError_) return 0;
  loadError_ = "";
  arcs_.Build();
  return 1;
}
