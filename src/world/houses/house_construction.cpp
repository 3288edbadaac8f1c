// Construction: the builder's side (starting, build steps, whether there is work), the
// build-up picture that grows with the steps, and finishing the house.
#include <algorithm>

#include "gfx/gfx_bob.h"
#include "session/player_stats.h"
#include "world/definitions/house_type.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/plans/plan_pool.h"
#include "world/terrain/terrain_editor.h"
#include "world/wares/job_pool.h"
#include "world/world.h"
#include "world/world_events.h"
#include "world/world_sprites.h"

namespace {

constexpr uint16_t HIT_POINTS_PER_WARE = 50;
constexpr uint16_t REPAIR_HIT_POINTS = 5;

// A canvas of the finished picture's size and offsets, every pixel transparent. Without
// the finished picture (no house pack installed) the canvas is empty; it is never null.
GFX_BOB* NewBuildCanvas(const HOUSE_TYPE& houseType) {
  GFX_BOB* canvas = new GFX_BOB;
  const GFX_BOB* finished = WorldHouseSprite(houseType.finishedSprite);
  if (finished && canvas->Create(finished->width, finished->height, nullptr)) {
    canvas->xOffset = finished->xOffset;
    canvas->yOffset = finished->yOffset;
  }
  return canvas;
}

// Stage 0 is done: stage 1 begins and the site marks of the levelling leave the footprint.
void EnterStageOne(HOUSE& house) {
  house.p.construction.stage = 1;
  house.p.construction.stepsDone = 1;
  if (g_terrainEditor) g_terrainEditor->MarkFootprint(house.type, house.owner, house.x, house.y, false);
}

void AddWorkerRequests(const HOUSE& house, int count) {
  if (!g_jobs) return;
  for (int i = 0; i < count; ++i) g_jobs->AddWorkerRequest(house.index, house.Type().workerType);
}

}  // namespace

void HOUSE::StartConstruction() {
  TakeFootprint();
  SetState(HS_CONSTRUCTION);
  HOUSE_CONSTRUCTION& c = p.construction;
  c.stage = 0;
  c.stepsDone = 1;
  c.stepCountdown = static_cast<int16_t>(Type().constructionPause);
  g_houses->SetBuildPicture(index, NewBuildCanvas(Type()));
  for (int stage = 0; stage < 2; ++stage) c.delivered[stage] = c.onTheWay[stage] = c.usedUp[stage] = 0;
}

int HOUSE::BuildStep() {
  const HOUSE_TYPE& houseType = Type();
  if (IsBuilt()) {
    const uint16_t maximum = houseType.maxHitPoints;
    if (hitPoints >= maximum) return 0;
    hitPoints = static_cast<uint16_t>(std::min<int>(hitPoints + REPAIR_HIT_POINTS, maximum));
    UpdateDamageStage();
    return 1;
  }
  HOUSE_CONSTRUCTION& c = p.construction;
  if (c.stepCountdown != 0) {
    --c.stepCountdown;
    return 1;
  }
  const uint8_t stage = c.stage ? 1 : 0;
  if (c.stepsDone < houseType.constructionSteps[stage]) {
    RevealBuildStep(c.stepsDone);
    ++c.stepsDone;
    c.stepCountdown = static_cast<int16_t>(houseType.constructionPause);
    return 1;
  }
  if (stage == 1) {
    FinishConstruction();
    return 0;
  }
  EnterStageOne(*this);
  return 1;
}

bool HOUSE::NeedsBuildWork() {
  const HOUSE_TYPE& houseType = Type();
  if (IsBuilt()) return repair && hitPoints < houseType.maxHitPoints;
  HOUSE_CONSTRUCTION& c = p.construction;
  const uint8_t stage = c.stage ? 1 : 0;
  const int needed = houseType.constructionWares[stage];
  const int steps = houseType.constructionSteps[stage];
  const int allowed = needed == 0 ? steps : c.delivered[stage] * steps / needed;
  if (allowed != 0) {
    const uint8_t used = static_cast<uint8_t>(c.stepsDone * needed / steps);
    if (used != c.usedUp[stage]) {
      c.usedUp[stage] = used;
      hitPoints = static_cast<uint16_t>(hitPoints + HIT_POINTS_PER_WARE);
    }
    if (c.stepsDone < allowed) return true;
  }
  if (c.stepsDone < steps) return false;
  if (stage == 1) return true;
  EnterStageOne(*this);
  // A stage 1 that needs no wares needs only the builder.
  return c.delivered[1] > 0 || houseType.constructionWares[1] == 0;
}

void HOUSE::RevealBuildStep(uint16_t step) {
  const HOUSE_TYPE& houseType = Type();
  const uint8_t stage = p.construction.stage ? 1 : 0;
  const GFX_BOB* mask =
      houseType.buildMaskSprites[stage] == NO_SPRITE ? nullptr : WorldHouseSprite(houseType.buildMaskSprites[stage]);
  const GFX_BOB* full = WorldHouseSprite(houseType.finishedSprite);
  const GFX_BOB* source = stage == 1 ? full : WorldHouseSprite(houseType.stage0Sprite);
  GFX_BOB* canvas = g_houses->BuildPicture(index);
  if (!mask || !full || !source || !canvas || !mask->pixels || !source->pixels || !canvas->pixels) return;
  const int mx = std::max(0, mask->xOffset - source->xOffset);
  const int my = std::max(0, mask->yOffset - source->yOffset);
  const int sx = std::max(0, source->xOffset - full->xOffset);
  const int sy = std::max(0, source->yOffset - full->yOffset);
  // Mask row i, column j: source pixel (my + i, mx + j) goes to canvas pixel
  // (sy + my + i, sx + mx + j); whatever falls outside the source or the canvas is skipped.
  const int rows = std::min({static_cast<int>(mask->height), source->height - my, canvas->height - sy - my});
  const int columns = std::min({static_cast<int>(mask->width), source->width - mx, canvas->width - sx - mx});
  for (int i = 0; i < rows; ++i) {
    const uint8_t* maskRow = mask->pixels + static_cast<size_t>(i) * mask->width;
    const uint8_t* sourceRow = source->pixels + static_cast<size_t>(my + i) * source->width + mx;
    uint8_t* canvasRow = canvas->pixels + static_cast<size_t>(sy + my + i) * canvas->width + sx + mx;
    for (int j = 0; j < columns; ++j)
      if (maskRow[j] == step) canvasRow[j] = sourceRow[j];
  }
}

void HOUSE::FinishConstruction() {
  const HOUSE_TYPE& houseType = Type();
  // A storehouse without a free store record cannot open: it stays a finished site and
  // its builder tries again later.
  if (!InitTypeState()) return;
  g_houses->DeleteBuildPicture(index);
  if (g_terrainEditor) g_terrainEditor->RevealAroundHouse(index, owner);
  if (houseType.workerType == NO_WORKER_TYPE) {
    SetState(HS_IDLE);
    animStep = 0;
  } else if (type == HT_BARRACKS) {
    AddWorkerRequests(*this, 3);
    SetState(HS_IDLE);
  } else {
    AddWorkerRequests(*this, 1);
    SetState(HS_AWAIT_WORKER);
  }
  workTimer = static_cast<int16_t>(houseType.timer);
  uint8_t doorX, doorY;
  DoorTile(doorX, doorY);
  PLAN_POOL::MarkHouseSite(doorX, doorY, type, owner, false);
  if (g_stats) {
    g_stats->OnSiteEnded(owner, type);
    g_stats->OnHouseBuilt(owner, type);
  }
  if (WorldIsComputerPlayer(owner)) {
    WorldComputerHouseFinished(owner, index);
    WorldComputerWidenArea(owner, x, y);
  }
  if (WorldIsLocalPlayer(owner)) WorldCountHouseBuilt();
}
