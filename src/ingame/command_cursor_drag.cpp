// The mouse command mode's group orders: the order at a tile (from the minimap or the map)
// and the direction drag that aims a walk order's facing with the frozen mouse.
#include "ingame/command_cursor.h"
#include "ingame/command_cursor_world.h"
#include "ingame/command_panel.h"
#include "ingame/ggui_resources.h"
#include "world/commands/command.h"
#include "world/groups/group.h"
#include "world/groups/group_pool.h"

using namespace command_cursor_detail;

uint8_t DirectionOfDrag(int32_t sumX, int32_t sumY) {
  const int sx = Sign(sumX / DIRECTION_DRAG_STEP), sy = Sign(sumY / DIRECTION_DRAG_STEP);
  // Rows: north (sy < 0), level, south; columns: west (sx < 0), none, east.
  static const uint8_t kDirections[3][3] = {{7, 0, 1}, {6, NO_DRAG_DIRECTION, 2}, {5, 4, 3}};
  return kDirections[sy + 1][sx + 1];
}

int G_COMMAND_CURSOR::OrderGroupAt(int32_t tileX, int32_t tileY, int direct) {
  if (!panel_ || !g_groups || !g_units) return 1;
  const int16_t group = panel_->SelectedGroupIdForOrder();
  if (group < 0 || !g_groups->IsGroup(group)) return 1;
  const uint16_t leader = g_groups->Get(static_cast<uint16_t>(group))->leader;
  if (!UnitAt(leader)) return 1;
  if (!direct) {
    const PICK pick = PickUnderMouse();
    if (pick.found && IsEnemyTarget(pick.id, pick.kind)) {
      leader_ = leader;
      if (PushOrder(CMD_ATTACK_AT, group, tileX, tileY, 0)) ConcludeOrder(SPEECH_ATTACK);
      return 1;
    }
  }
  if (!TileWalkable(tileX, tileY)) {
    Refuse();
    return 1;
  }
  if (direct) {
    if (PushOrder(CMD_WALK, group, tileX, tileY, NO_DRAG_DIRECTION)) PlaySpeech(UnitAt(leader)->type, SPEECH_WALK);
    return 1;
  }
  // The walk is given when the drag that aims its facing ends.
  SetMode(CM_ATTACK, leader);
  BeginDirectionDrag();
  ShowPage(PANEL_PAGE_UNIT, leader);
  return 1;
}

void G_COMMAND_CURSOR::BeginDirectionDrag() {
  dragOn_ = 1;
  if (SYS_MOUSE* mouse = Mouse()) mouse->Freeze();
  dragSumX_ = dragSumY_ = 0;
  direction_ = NO_DRAG_DIRECTION;
  SetCursorImage(GetGuiSprite(CURSOR_DIRECTION_NONE));
}

void G_COMMAND_CURSOR::UpdateDirectionDrag() {
  SYS_MOUSE* mouse = Mouse();
  if (mouse) AddDragMotion(mouse->Dx(), mouse->Dy());
}

void G_COMMAND_CURSOR::AddDragMotion(int32_t dx, int32_t dy) {
  dragSumX_ += dx;
  dragSumY_ += dy;
  const uint8_t direction = DirectionOfDrag(dragSumX_, dragSumY_);
  if (direction == direction_) return;
  // The sums restart at the threshold of the new direction, so turning back needs as much
  // motion as went before.
  dragSumX_ = Sign(dragSumX_ / DIRECTION_DRAG_STEP) * DIRECTION_DRAG_STEP;
  dragSumY_ = Sign(dragSumY_ / DIRECTION_DRAG_STEP) * DIRECTION_DRAG_STEP;
  direction_ = direction;
  const uint16_t picture =
      direction == NO_DRAG_DIRECTION ? CURSOR_DIRECTION_NONE : static_cast<uint16_t>(CURSOR_DIRECTION_FIRST + direction);
  SetCursorImage(GetGuiSprite(picture));
}

void G_COMMAND_CURSOR::FinishDirectionDrag() {
  dragOn_ = 0;
  if (SYS_MOUSE* mouse = Mouse()) mouse->Unfreeze();
  const int16_t group = LeaderGroup();
  if (group < 0) {
    Refuse();
    Cancel();
    return;
  }
  if (PushOrder(CMD_WALK, group, HoverX(), HoverY(), direction_))
    ConcludeOrder(SPEECH_WALK);
  else
    SetCursorImage(DefaultCursor());  // the arrows end with the drag; the mode stays
}

