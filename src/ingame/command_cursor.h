#pragma once
// G_COMMAND_CURSOR: what a mouse click on the map means at the moment, and the mouse
// cursor picture that says so. In select mode a click opens the side-panel page of an own
// unit or house; in build mode it places or removes a road, field or house plan; in walk,
// attack and join mode it gives the group shown on the side panel its order. A click is
// checked against the world first (placement rules, ownership, hostility, walkability):
// a refused click plays the error sound and queues nothing; an accepted one becomes a
// command for the local player. The mode never changes the world itself.
//
// A walk order ends with a direction drag: the mouse pointer is frozen while its motion
// chooses the facing of the group at its goal, shown by the arrow cursors. One instance
// per game session (g_commandCursor). Main thread only.
#include <cstdint>

class COMMAND_PANEL;
class GFX_BOB;

enum COMMAND_MODE : uint8_t {
  CM_SELECT = 0,
  CM_BUILD = 1,
  CM_WALK = 3,
  CM_ATTACK = 4,  // also while the walk order of a right-drag is being aimed
  CM_JOIN = 7,
};

constexpr uint8_t NO_DRAG_DIRECTION = 255;
// Mouse motion in pixels before a drag counts in an axis.
constexpr int32_t DIRECTION_DRAG_STEP = 12;

// Sound effect of a refused click.
constexpr uint16_t SOUND_REFUSED = 29;
// Unit speech words of the orders.
constexpr uint8_t SPEECH_WALK = 1;
constexpr uint8_t SPEECH_ATTACK = 2;
constexpr uint8_t SPEECH_JOIN = 8;

// Cursor pictures of the GUI pack.
constexpr uint16_t CURSOR_JOIN_REFUSED = 449;
constexpr uint16_t CURSOR_OWN_HOUSE = 451;
constexpr uint16_t CURSOR_OWN_UNIT = 452;
constexpr uint16_t CURSOR_WALK = 454;
constexpr uint16_t CURSOR_ATTACK = 456;
constexpr uint16_t CURSOR_BLOCKED = 458;
constexpr uint16_t CURSOR_JOIN = 459;
constexpr uint16_t CURSOR_DIRECTION_FIRST = 510;  // + direction
constexpr uint16_t CURSOR_DIRECTION_NONE = 518;

class G_COMMAND_CURSOR {
 public:
  G_COMMAND_CURSOR() { Clear(); }
  G_COMMAND_CURSOR(const G_COMMAND_CURSOR&) = delete;
  G_COMMAND_CURSOR& operator=(const G_COMMAND_CURSOR&) = delete;

  // Select mode, no buttons remembered, no drag, no picture.
  void Clear();
  // Back to select mode with the default cursor.
  void Cancel();
  // Build mode with a plan kind (0 the eraser, 1 road, 2 house, 3 and 4 fields) and, for
  // houses, the house type. Called by the build page.
  void BeginBuildMode(uint8_t buildKind, uint8_t houseType);
  // Walk, attack or join mode for the group of `leader`. Called by the unit page.
  void SetMode(uint8_t mode, uint16_t leader);
  // Shows the picture as the mouse cursor when it differs from the current one.
  void SetCursorImage(const GFX_BOB* picture);
  void SetDefaultCursor();

  // One mouse step over the map: (1, 0) a left click, (0, 1) a right click, or the held
  // buttons on a hover. Non-zero when the step did something the caller should not pass on.
  int OnMouse(int left, int right);
  // A group order at a tile: from a right click on the minimap (direct 1: walk there at
  // once) or on the map (direct 0: an enemy there is attacked, else the walk is aimed by a
  // direction drag). Only while the side panel shows a soldier's unit page. Always 1.
  int OrderGroupAt(int32_t tileX, int32_t tileY, int direct);

  void BeginDirectionDrag();
  // Adds this pass's mouse motion and updates the chosen direction and its arrow.
  void UpdateDirectionDrag();
  // Adds the given motion (the mouse's relative motion of one pass).
  void AddDragMotion(int32_t dx, int32_t dy);
  // Ends the drag with the walk order to the hovered tile facing the chosen direction.
  void FinishDirectionDrag();

  void SetPanel(COMMAND_PANEL* panel) { panel_ = panel; }
  COMMAND_PANEL* Panel() const { return panel_; }

  uint8_t Mode() const { return mode_; }
  uint8_t BuildKind() const { return buildKind_; }
  uint8_t HouseType() const { return houseType_; }
  uint16_t Leader() const { return leader_; }
  uint8_t Direction() const { return direction_; }
  bool IsDragging() const { return dragOn_ != 0; }
  int32_t DragSumX() const { return dragSumX_; }
  int32_t DragSumY() const { return dragSumY_; }
  const GFX_BOB* CursorImage() const { return cursorImage_; }

  // Called instead of the sound manager for every order speech (tests listen); null normally.
  void (*speechHook)(uint8_t unitType, uint8_t word) = nullptr;

 private:
  int BuildClick(int32_t x, int32_t y);
  int PickClick();
  int WalkClick(int32_t x, int32_t y);
  int AttackClick(bool picked, uint16_t id, uint8_t kind);
  int JoinClick(bool picked, uint16_t id, uint8_t kind);
  int SelectClick(bool picked, uint16_t id, uint8_t kind);
  int RightPress(int32_t x, int32_t y);
  void UpdateHoverCursor();
  const GFX_BOB* HoverPicture();
  // The order's push for the local player; on a refused push the error sound.
  bool PushOrder(uint8_t code, int32_t p1, int32_t p2, int32_t p3, int32_t p4);
  // After an attack, join or walk order: speech of the leader, select mode, the unit page.
  void ConcludeOrder(uint8_t speech);
  void Refuse();
  void PlaySpeech(uint8_t unitType, uint8_t word);
  void ShowPage(uint8_t page, int32_t parameter);
  // The group of the leader unit, or -1 when it is no longer a grouped soldier.
  int16_t LeaderGroup() const;
  bool IsEnemyTarget(uint16_t id, uint8_t kind) const;
  bool CanJoin(uint16_t unit) const;

  uint8_t mode_;
  int32_t previousLeft_;
  int32_t previousRight_;
  int32_t dragOn_;
  const GFX_BOB* cursorImage_;
  uint8_t buildKind_;
  uint8_t houseType_;
  uint16_t leader_;
  uint8_t direction_;
  int32_t dragSumX_;
  int32_t dragSumY_;
  COMMAND_PANEL* panel_ = nullptr;
};

// The direction (0-7, NO_DRAG_DIRECTION) of a drag's summed motion: each axis counts once its
// sum reaches DIRECTION_DRAG_STEP pixels (truncating toward zero).
uint8_t DirectionOfDrag(int32_t sumX, int32_t sumY);

// Hands the command mode's build tool, the hovered tile and the selected group to the map
// object renderer, which previews the placement and flashes the group's banners.
void ShowCommandModeOnMap();

// The session's command mode while a game runs, null otherwise.
extern G_COMMAND_CURSOR* g_commandCursor;
