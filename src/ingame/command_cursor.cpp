// The mouse command mode: modes, clicks by mode, hover cursors and what an order ends with.
#include "ingame/command_cursor.h"

#include "ingame/command_cursor_world.h"
#include "ingame/command_panel.h"
#include "ingame/ggui_resources.h"
#include "sys/sound_manager.h"
#include "view/object_renderer.h"
#include "world/commands/command.h"
#include "world/commands/command_queue.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/plans/plan_pool.h"
#include "world/world_events.h"

G_COMMAND_CURSOR* g_commandCursor = nullptr;

using namespace command_cursor_detail;

// Resets the fields only: the device's mouse pointer, the installed panel and speechHook are left
// alone. With cursorImage_ null, the next SetCursorImage call with a picture reaches the mouse
// whatever it shows now.
void G_COMMAND_CURSOR::Clear() {
  mode_ = CM_SELECT;
  previousLeft_ = previousRight_ = 0;
  dragOn_ = 0;
  cursorImage_ = nullptr;
  buildKind_ = 0;
  houseType_ = 0;
  leader_ = 0;
  direction_ = NO_DRAG_DIRECTION;
  dragSumX_ = dragSumY_ = 0;
}

// Leaves the build tool and leader_ as they were; they count again only once a mode that reads
// them is entered.
void G_COMMAND_CURSOR::Cancel() {
  mode_ = CM_SELECT;
  SetDefaultCursor();
}

void G_COMMAND_CURSOR::BeginBuildMode(uint8_t buildKind, uint8_t houseType) {
  mode_ = CM_BUILD;
  SetDefaultCursor();
  buildKind_ = buildKind;
  houseType_ = houseType;
}

void G_COMMAND_CURSOR::SetMode(uint8_t mode, uint16_t leader) {
  mode_ = mode;
  leader_ = leader;
}

void G_COMMAND_CURSOR::SetCursorImage(const GFX_BOB* picture) {
  // Pictures are compared by pointer, so the hover update can run at every step and reach the
  // mouse only on a change.
  if (picture == cursorImage_) return;
  cursorImage_ = picture;
  if (SYS_MOUSE* mouse = Mouse()) mouse->SetCursor(picture);
}

void G_COMMAND_CURSOR::SetDefaultCursor() { SetCursorImage(DefaultCursor()); }

// Turns held-button states into presses by comparing them with the previous step: left states 1,
// 1, 0, 1 give clicks at the first and fourth step. If both buttons go down together, the left one
// wins and the right press is not made up later. Build mode keeps its cursor, because hovering
// changes the picture in the other modes only.
int G_COMMAND_CURSOR::OnMouse(int left, int right) {
  // Only a press counts as a click, in every mode: a held button is no new order (and so
  // no error sound at every frame).
  const bool newLeft = left != 0 && previousLeft_ == 0;
  const bool newRight = right != 0 && previousRight_ == 0;
  int result = 0;
  if (newLeft)
    result = mode_ == CM_BUILD ? BuildClick(HoverX(), HoverY()) : PickClick();
  else if (newRight)
    result = RightPress(HoverX(), HoverY());
  else if (mode_ != CM_BUILD)
    UpdateHoverCursor();
  // Releases must be stored too, or the next press would still look like a held button.
  previousLeft_ = left;
  previousRight_ = right;
  return result;
}

// Returns 0 on every path, whether the click was queued or refused.
int G_COMMAND_CURSOR::BuildClick(int32_t x, int32_t y) {
  // The signed bounds test has to precede the uint8_t casts below: an x of -1 would otherwise
  // become column 255.
  if (!g_plans || !g_map || g_map->IsEmpty() || !g_map->IsInsideSigned(x, y)) {
    Refuse();
    return 0;
  }
  const uint8_t player = LocalPlayer();
  // The remove tool is settled before the plan comparison and the placement path, so it can end
  // only in CMD_REMOVE_PLAN or a refusal.
  if (buildKind_ == PK_REMOVE_CHECK) {
    if (g_plans->CanPlace(player, PK_REMOVE_CHECK, x, y, 0))
      PushOrder(CMD_REMOVE_PLAN, x, y, buildKind_, houseType_);
    else
      Refuse();
    return 0;
  }
  // A second click with a road or field tool on its own plan takes the plan away again.
  const MAP_TILE& tile = *g_map->Tile(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  // Only a plan of the tool's own kind is toggled: the road tool (1) removes a road plan, but over
  // a field plan (3) it goes on to CanPlace. House sites are left out, so the house tool always
  // goes to CanPlace.
  if (buildKind_ != PK_HOUSE_SITE && tile.GetPlanKind(player) == buildKind_) {
    PushOrder(CMD_REMOVE_PLAN, x, y, buildKind_, houseType_);
    return 0;
  }
  if (!g_plans->CanPlace(player, buildKind_, x, y, houseType_)) {
    Refuse();
    return 0;
  }
  // If the push fails, the tool stays selected and the player can click again.
  if (!PushOrder(CMD_PLACE_PLAN, x, y, buildKind_, houseType_)) return 0;
  // After a house the build page goes back to its road tool; road and field tools stay,
  // so several plans can be laid one after another.
  if (buildKind_ == PK_HOUSE_SITE) {
    // Cancel must come before the road tool is selected; the other way round it would throw the
    // new build mode back to select.
    Cancel();
    if (panel_)
      panel_->SelectDefaultBuildItem();
    else
      BeginBuildMode(PK_ROAD, 0);
  }
  return 0;
}

int G_COMMAND_CURSOR::PickClick() {
  const PICK pick = PickUnderMouse();
  // Nothing under the mouse is a click like any other: walk mode still judges the tile,
  // attack and join refuse it.
  switch (mode_) {
    case CM_WALK: return WalkClick(HoverX(), HoverY());
    case CM_ATTACK: return AttackClick(pick.found, pick.id, pick.kind);
    case CM_JOIN: return JoinClick(pick.found, pick.id, pick.kind);
    default: return SelectClick(pick.found, pick.id, pick.kind);
  }
}

// Queues nothing yet. The drag started here ends in FinishDirectionDrag, which pushes the walk
// with the tile hovered at that time and the chosen facing.
int G_COMMAND_CURSOR::WalkClick(int32_t x, int32_t y) {
  if (!TileWalkable(x, y)) {
    Refuse();
    return 0;
  }
  BeginDirectionDrag();
  return 1;
}

// Returns 0 for a refused target but 1 for a valid one even when the queue took nothing; in that
// case attack mode stays on for another try.
int G_COMMAND_CURSOR::AttackClick(bool picked, uint16_t id, uint8_t kind) {
  const int16_t group = LeaderGroup();
  if (!picked || group < 0 || !IsEnemyTarget(id, kind)) {
    Refuse();
    return 0;
  }
  // The order carries the hovered tile, not the id of the picked unit or house.
  if (PushOrder(CMD_ATTACK_AT, group, HoverX(), HoverY(), 0)) ConcludeOrder(SPEECH_ATTACK);
  return 1;
}

int G_COMMAND_CURSOR::JoinClick(bool picked, uint16_t id, uint8_t kind) {
  const int16_t group = LeaderGroup();
  // The kind is tested before CanJoin because the id of a picked house is no unit index.
  if (!picked || kind != PICK_UNIT || group < 0 || !CanJoin(id)) {
    Refuse();
    return 0;
  }
  // CanJoin has already found this unit through UnitAt, so g_units and the unit exist here. The
  // leader's group goes first, the clicked unit's group second.
  if (PushOrder(CMD_LINK_GROUPS, group, g_units->Get(id)->GroupIndex(), 0, 0)) ConcludeOrder(SPEECH_JOIN);
  return 1;
}

// Empty ground and own objects give 1, anything of another player 0. A kind other than PICK_UNIT
// is looked up as a house.
int G_COMMAND_CURSOR::SelectClick(bool picked, uint16_t id, uint8_t kind) {
  if (!picked) return 1;
  const uint8_t player = LocalPlayer();
  if (kind == PICK_UNIT) {
    if (const UNIT* unit = UnitAt(id); unit && unit->owner == player) {
      ShowPage(PANEL_PAGE_UNIT, id);
      return 1;
    }
    return 0;
  }
  if (g_houses && g_houses->IsHouse(id) && g_houses->Get(static_cast<int16_t>(id))->owner == player) {
    ShowPage(PANEL_PAGE_HOUSE, id);
    return 1;
  }
  return 0;
}

int G_COMMAND_CURSOR::RightPress(int32_t x, int32_t y) {
  if (mode_ == CM_BUILD) {
    ShowPage(PANEL_PAGE_BUILD, 0);
    // Cancelling after the page has opened makes select mode the final state, whatever mode the
    // panel sets while opening it.
    Cancel();
    return 0;
  }
  return OrderGroupAt(x, y, 0);
}

void G_COMMAND_CURSOR::UpdateHoverCursor() { SetCursorImage(HoverPicture()); }

// Applies the tile, target and join tests that the click handlers use, so the picture tells
// beforehand how a click will be judged. Modes without a case of their own fall through to the
// own-unit and own-house pictures.
const GFX_BOB* G_COMMAND_CURSOR::HoverPicture() {
  const uint8_t player = LocalPlayer();
  switch (mode_) {
    case CM_WALK: return GetGuiSprite(TileWalkable(HoverX(), HoverY()) ? CURSOR_WALK : CURSOR_BLOCKED);
    case CM_ATTACK: {
      const PICK pick = PickUnderMouse();
      return GetGuiSprite(pick.found && IsEnemyTarget(pick.id, pick.kind) ? CURSOR_ATTACK : CURSOR_BLOCKED);
    }
    case CM_JOIN: {
      const PICK pick = PickUnderMouse();
      const bool joinable = pick.found && pick.kind == PICK_UNIT && LeaderGroup() >= 0 && CanJoin(pick.id);
      return GetGuiSprite(joinable ? CURSOR_JOIN : CURSOR_JOIN_REFUSED);
    }
    default: break;
  }
  const PICK pick = PickUnderMouse();
  if (pick.found && pick.kind == PICK_UNIT) {
    if (const UNIT* unit = UnitAt(pick.id); unit && unit->owner == player) return GetGuiSprite(CURSOR_OWN_UNIT);
  }
  if (pick.found && pick.kind == PICK_HOUSE && g_houses && g_houses->IsHouse(pick.id) &&
      g_houses->Get(static_cast<int16_t>(pick.id))->owner == player)
    return GetGuiSprite(CURSOR_OWN_HOUSE);
  return DefaultCursor();
}

// The meaning of p1 to p4 depends on the code: plan orders pass x, y, plan kind and house type,
// group orders start with the group. A failed push has already sounded the refusal, so callers
// must not call Refuse again.
bool G_COMMAND_CURSOR::PushOrder(uint8_t code, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
  if (g_commands && g_commands->Push(LocalPlayer(), code, p1, p2, p3, p4)) return true;
  // A full queue (or no world) loses the order: the player hears that it was not taken.
  Refuse();
  return false;
}

// Runs only after a successful push. If the leader is gone by now, the speech is skipped but the
// mode still ends and the page is still requested.
void G_COMMAND_CURSOR::ConcludeOrder(uint8_t speech) {
  const uint16_t leader = leader_;
  if (const UNIT* unit = UnitAt(leader)) PlaySpeech(unit->type, speech);
  Cancel();
  ShowPage(PANEL_PAGE_UNIT, leader);
}

void G_COMMAND_CURSOR::Refuse() { WorldPlayEffect(SOUND_REFUSED); }

void G_COMMAND_CURSOR::PlaySpeech(uint8_t unitType, uint8_t word) {
  if (speechHook)
    speechHook(unitType, word);
  else if (g_soundManager)
    g_soundManager->PlayUnitSpeech(unitType, word, -1, -1);  // no position: heard at full volume
}

void G_COMMAND_CURSOR::ShowPage(uint8_t page, int32_t parameter) {
  if (panel_) panel_->SetPage(page, parameter);
}

// Looked up afresh on each call, because leader_ is only an index and its unit may have gone since
// SetMode stored it.
int16_t G_COMMAND_CURSOR::LeaderGroup() const {
  const UNIT* leader = UnitAt(leader_);
  return leader ? leader->GroupIndex() : NO_GROUP_INDEX;
}

bool G_COMMAND_CURSOR::IsEnemyTarget(uint16_t id, uint8_t kind) const {
  const uint8_t player = LocalPlayer();
  if (kind == PICK_UNIT) {
    const UNIT* unit = UnitAt(id);
    return unit && unit->IsHostileTo(player);
  }
  return g_houses && g_houses->IsHouse(id) && g_houses->Get(static_cast<int16_t>(id))->IsHostileTo(player);
}

bool G_COMMAND_CURSOR::CanJoin(uint16_t unit) const {
  const UNIT* candidate = UnitAt(unit);
  const UNIT* leader = UnitAt(leader_);
  if (!candidate || !leader || candidate->owner != LocalPlayer() || !candidate->IsSoldier()) return false;
  const int16_t group = candidate->GroupIndex();
  // Comparing the groups also rules out clicking the leader itself or a member of its group. A
  // leader without a group is not caught here; callers test LeaderGroup() for that.
  return group >= 0 && group != leader->GroupIndex() && candidate->SoldierClass() == leader->SoldierClass();
}

// Copies the values once, so it has to be called again after the mode, hovered tile or selection
// changes. No hovered tile is passed as -1, unlike HoverX and HoverY, which fall back to tile 0.
void ShowCommandModeOnMap() {
  if (!g_mapRenderer) return;
  PLACEMENT_PREVIEW& preview = g_mapRenderer->preview;
  const G_COMMAND_CURSOR* cursor = g_commandCursor;
  preview.mode = cursor ? cursor->Mode() : static_cast<uint8_t>(CM_SELECT);
  preview.buildKind = cursor ? cursor->BuildKind() : 0;
  preview.houseType = cursor ? cursor->HouseType() : 0;
  preview.tileX = g_hoverTile ? g_hoverTile->X() : -1;
  preview.tileY = g_hoverTile ? g_hoverTile->Y() : -1;
  // The banner of the group whose unit page is shown flashes.
  COMMAND_PANEL* panel = cursor ? cursor->Panel() : nullptr;
  g_mapRenderer->selectedGroup = panel ? panel->SelectedGroupIdForOrder() : -1;
}
