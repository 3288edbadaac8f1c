// HOUSE_POOL: the records, the build-up pictures kept beside them, and the savegame block.
#include "world/houses/house_pool.h"

#include "gfx/gfx_bob.h"
#include "sys/sys_file.h"
#include "world/definitions/house_type.h"
#include "world/map/world_map.h"
#include "world/record_pool.h"
#include "world/units/unit_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

// Owns the house records and, under the same index, their build-up pictures, and moves both to and
// from a savegame. Save writes the record stream first and then one picture for each house in
// HS_CONSTRUCTION, and Load reads them back in that order. Load works on local copies, which
// replace the current houses only after CheckBlock and every picture read have succeeded.
HOUSE_POOL::HOUSE_POOL() : records_(new RECORD_POOL) {}

// Free still uses the record pool, so the pool object is deleted after it.
HOUSE_POOL::~HOUSE_POOL() {
  Free();
  delete records_;
}

int HOUSE_POOL::Init(uint32_t capacity) {
  Free();
  if (capacity > CAPACITY) capacity = CAPACITY;  // the pictures beside the pool have room for CAPACITY
  // The two callbacks teach the general pool what a free house record looks like.
  int ok = records_->Init(capacity, RECORD_SIZE, IsUsed, ClearRecord);
  ClearOwnFields();
  return ok;
}

void HOUSE_POOL::Free() {
  for (GFX_BOB*& picture : pictures_) {
    delete picture;
    picture = nullptr;
  }
  records_->Free();
  ClearOwnFields();
}


bool HOUSE_POOL::IsOwnedBy(int32_t index, uint8_t player) const {
  return IsHouse(index) && Get(static_cast<int16_t>(index))->owner == player;
}

uint32_t HOUSE_POOL::Highest() const { return records_->Highest(); }
uint32_t HOUSE_POOL::UsedCount() const { return records_->Used(); }

int HOUSE_POOL::IsUsed(const void* record) { return static_cast<const HOUSE*>(record)->type != HOUSE_SLOT_FREE; }

// Only the type marks a slot as free. The other bytes keep their old values until CreateHouse
// zeroes the record.
void HOUSE_POOL::ClearRecord(void* record) { static_cast<HOUSE*>(record)->type = HOUSE_SLOT_FREE; }

GFX_BOB* HOUSE_POOL::BuildPicture(int16_t index) const {
  return index >= 0 && index < static_cast<int16_t>(CAPACITY) ? pictures_[index] : nullptr;
}

// Takes ownership of the picture, and deletes it when the index is out of range. It must not be
// the picture the slot already holds, since that one is deleted first.
void HOUSE_POOL::SetBuildPicture(int16_t index, GFX_BOB* picture) {
  if (index < 0 || index >= static_cast<int16_t>(CAPACITY)) {
    delete picture;
    return;
  }
  delete pictures_[index];
  pictures_[index] = picture;
  // The construction bytes share their place with the ware counters, so this write is only right
  // for a house that is not built yet.
  Get(index)->p.construction.buildPicture = picture ? 1 : 0;
}

void HOUSE_POOL::DeleteBuildPicture(int16_t index) {
  // Leaving early without a picture also keeps the write below away from the ware counters of a
  // built house, for which Remove calls this too.
  if (index < 0 || index >= static_cast<int16_t>(CAPACITY) || !pictures_[index]) return;
  delete pictures_[index];
  pictures_[index] = nullptr;
  Get(index)->p.construction.buildPicture = 0;
}

int HOUSE_POOL::Save(SYS_FILE& file) const {
  if (!records_->Save(file)) return 0;
  for (uint32_t i = 0; i < records_->Capacity(); ++i) {
    const HOUSE& house = *Get(static_cast<int16_t>(i));
    // Load applies the same condition in the same index order; changing only one of them would
    // shift every later picture in the stream.
    if (!house.IsUsed() || house.state != HS_CONSTRUCTION) continue;
    // Every house under construction holds a picture; an empty record keeps the stream in
    // step should one ever be missing.
    GFX_BOB empty;
    const GFX_BOB* picture = pictures_[i] ? pictures_[i] : &empty;
    if (!picture->Write(&file)) return 0;
  }
  return 1;
}

namespace {

// What is wrong with a used record of a loaded block, or null. The map is loaded before
// the houses, so the centre tile must already name the house.
const char* CheckHouse(const HOUSE& house, uint32_t index) {
  if (house.type >= HOUSE_TYPE_COUNT) return "a house has an unknown type";
  if (house.owner >= 8) return "a house has an unknown owner";
  // Has to come before the tile lookup below, which needs a map and a position inside it.
  if (!g_map || g_map->IsEmpty() || !g_map->IsInside(house.x, house.y)) return "a house stands outside the map";
  if (house.state > HS_STOPPED) return "a house has an unknown state";
  if (house.index != static_cast<int16_t>(index)) return "a house names another record as its own";
  if (g_map->TileAt(house.x, house.y)->house != static_cast<int16_t>(index))
    return "a house's centre tile does not name it";
  // The state decides which meaning of the shared bytes is valid, so built houses and sites are
  // checked for different fields.
  if (house.IsBuilt()) {
    auto unitOk = [](int16_t head) {
      // Only the range is checked, not whether the unit is in use.
      return head == NO_CHAIN_LINK || (head >= 0 && head < static_cast<int16_t>(UNIT_POOL::CAPACITY));
    };
    if (!unitOk(house.visitorHead) || !unitOk(house.occupantHead))
      return "a house's unit list starts outside the unit pool";
    if (house.type == HT_STOREHOUSE &&
        (house.a.storehouse.stock < NO_STOCK || house.a.storehouse.stock >= static_cast<int16_t>(STOCK_POOL::CAPACITY)))
      return "a storehouse names a store record outside the pool";
  } else if (house.p.construction.stage > 1) {
    return "a house under construction is in an unknown stage";
  }
  return nullptr;
}

// Every tile naming a house names a used house standing there.
const char* CheckTileHouses(const RECORD_POOL& records) {
  if (!g_map || g_map->IsEmpty()) return nullptr;  // no map: only an empty block got this far
  for (int32_t t = 0; t < g_map->TileCount(); ++t) {
    const int16_t id = g_map->Tiles()[t].house;
    if (id == NO_TILE_HOUSE) continue;
    if (id < 0 || !records.IsUsed(static_cast<uint32_t>(id))) return "a tile names a house that does not exist";
    const HOUSE& house = *static_cast<const HOUSE*>(records.Get(static_cast<uint32_t>(id)));
    // Tiles are numbered row by row: on a map 100 wide, a house at 5, 3 belongs to tile 305.
    // Together with the centre tile test in CheckHouse this pairs each house with exactly one
    // tile.
    if (house.x + house.y * g_map->Width() != t) return "a tile names a house that stands elsewhere";
  }
  return nullptr;
}

const char* CheckBlock(const RECORD_POOL& records) {
  uint32_t used = 0;
  for (uint32_t i = 0; i < records.Capacity(); ++i) {
    if (!records.IsUsed(i)) continue;
    ++used;
    // Loops over houses stop at the highest index, so a house beyond it would never be visited.
    if (i > records.Highest()) return "a house lies beyond the pool's highest index";
    if (const char* error = CheckHouse(*static_cast<const HOUSE*>(records.Get(i)), i)) return error;
  }
  if (used != records.Used()) return "the house count does not match the records";
  return CheckTileHouses(records);
}

}  // namespace

int HOUSE_POOL::Load(SYS_FILE& file) {
  RECORD_POOL* loaded = new RECORD_POOL;
  GFX_BOB* pictures[CAPACITY] = {};
  // Drops everything read so far and returns 0. The pool's own records and pictures are untouched
  // at this point, and deleting the null entries does nothing.
  auto refuse = [&](const char* reason) {
    for (GFX_BOB* picture : pictures) delete picture;
    delete loaded;
    loadError_ = reason;
    return 0;
  };
  if (!loaded->Read(file, CAPACITY, RECORD_SIZE)) return refuse("the house block is incomplete or malformed");
  // Set before CheckBlock, which asks the pool which records are used.
  loaded->SetCallbacks(IsUsed, ClearRecord);
  if (const char* error = CheckBlock(*loaded)) return refuse(error);
  for (uint32_t i = 0; i < CAPACITY; ++i) {
    HOUSE& house = *static_cast<HOUSE*>(loaded->Get(i));
    if (!loaded->IsUsed(i) || house.state != HS_CONSTRUCTION) continue;
    pictures[i] = new GFX_BOB;
    // The picture is already in the local array while it is read, so refuse also deletes a
    // half-read one.
    if (!pictures[i]->Read(&file)) return refuse("a build-up picture is incomplete");
    house.p.construction.buildPicture = 1;  // the stored pointer means nothing here
  }
  // Nothing can be refused from here on. The old pictures must go before their pointers are
  // overwritten below.
  Free();
  delete records_;
  records_ = loaded;
  for (uint32_t i = 0; i < CAPACITY; ++i) pictures_[i] = pictures[i];
  loadError_ = "";
  return 1;
}
