#pragma once
// AI_PROJECT: the one construction project of a computer player's town builder, a 38-byte
// record inside the builder's record and saved raw with it (every offset below is part of
// the savegame format).
//
// A project turns a house type into a house: it searches a site near the town (moving its
// search rectangle further out after every failed try), orders the house plan, then the
// road that joins the site to the town, then the fields of the two farm types, and waits
// until a house of the player is finished. Each builder turn runs one Step.
#include <cstddef>
#include <cstdint>

constexpr uint8_t AI_PROJECT_NONE = 255;

// Project states (the record's state field).
enum AI_PROJECT_STATE : int32_t {
  AI_STATE_FIND_SITE = 0,
  AI_STATE_PLAN_ORDERED = 1,
  AI_STATE_PLAN_WAIT = 2,  // a second waiting state; nothing enters it
  AI_STATE_ORDER_ROAD = 3,
  AI_STATE_ROAD_ORDERED = 4,
  AI_STATE_FIELDS = 5,
  AI_STATE_WAIT_HOUSE = 6,
  AI_STATE_DONE = 7,
  AI_STATE_FAILED = 8,
};

// What Step and its parts answer.
enum AI_STEP_RESULT : int {
  AI_STEP_GOING = 0,        // the project goes on
  AI_STEP_DONE = 1,         // the project ends
  AI_STEP_NO_SITE = 2,      // nothing suitable found (or no road): try elsewhere
  AI_STEP_NO_AREA = 3,      // no resource area of the kind left
  AI_STEP_ROAD_ORDERED = 4,
  AI_STEP_FAILED = 5,       // the house type is given up
  AI_STEP_QUEUE_FULL = 6,   // the command queue took nothing; the same step runs again
  AI_STEP_NO_TOWN_NEAR = 7, // no house of the player near the site to lead a road to
};

// Search offsets exist for retry counts 1 to 75; a search that fails at 75 gives up.
constexpr uint8_t AI_LAST_RETRY = 75;
// Deposit-house projects walk through the resource areas of their kind, nearest first.
constexpr uint8_t AI_LAST_AREA = 100;
// The site search keeps at most this many candidates.
constexpr int AI_SITE_CANDIDATES = 15;
// The block value of a house type given up for good.
constexpr uint16_t AI_BLOCKED = 70;

struct AI_SITE {
  uint8_t x, y;  // the entrance tile
};

#pragma pack(push, 1)
struct AI_PROJECT {
  uint8_t retries;        // 0: selects the search rectangle (0-75)
  uint8_t houseType;      // 1
  int32_t state;          // 2: AI_PROJECT_NONE none, else AI_PROJECT_STATE
  uint8_t area;           // 6: resource area number for the deposit houses and the quarry
  uint8_t player;         // 7
  uint16_t steps;         // 8: counted, nothing reads it
  int32_t searchLeft, searchTop, searchRight, searchBottom;  // 10: right and bottom exclusive
  uint8_t siteX, siteY;   // 26: entrance tile of the ordered plan
  uint8_t targetX, targetY;  // 28
  uint16_t roadNeeded;    // 30
  uint16_t roadPlaced;    // 32
  int16_t house;          // 34: -1 none
  int16_t plan;           // 36: -1 none

  // --- The project's course (ai_project.cpp).
  // A fresh project: counters 0, no house or plan yet, state find a site.
  void Start(uint8_t owner, uint8_t type, uint8_t x, uint8_t y);
  bool IsRunning() const { return state != AI_PROJECT_NONE; }
  // Whether a record (a loaded one, say) holds a project this code can run.
  bool IsSound() const;
  // One builder turn: an AI_STEP_RESULT, of which the builder acts on DONE, ROAD_ORDERED
  // and FAILED.
  int Step();
  // The executor's answer to the house plan command.
  void OnHousePlanResult(bool placed, uint16_t planIndex);
  // The next search: the next rectangle, or the next resource area. False when an ordinary
  // type has used its last rectangle.
  bool NextTry();
  // The types that stand on a resource area of their kind: three mines and the quarry.
  bool IsDepositType() const;

  // --- Placing the house (ai_project_place.cpp).
  // Searches the rectangle of the current try and orders the best site's plan and its
  // front roads. AI_STEP_GOING, NO_SITE, NO_AREA or QUEUE_FULL.
  int PlaceHouse();
  // Plans of `kind` (1 fields, 2 vineyards) on the tiles found around (x, y); false when
  // no tile was found.
  bool PlaceFields(uint8_t x, uint8_t y, uint8_t kind) const;
  // Withdraws the project's own plan or unfinished house directly (no command). The retry
  // count and area number survive the restart that the demolition triggers.
  void CancelPlan();

  // --- The site search (ai_project_sites.cpp).
  // Up to `max` entrance tiles in the search rectangle where a house of the type fits, in
  // scan order (middle row outwards). The search marks of the map are overwritten.
  int FindSites(AI_SITE* out, int max) const;

 private:
  int BuildRoad();
  void SetSearchRect();
  bool AcceptsSite(const AI_SITE& site) const;
  void OrderFrontRoads() const;
};
#pragma pack(pop)
static_assert(sizeof(AI_PROJECT) == 38);
static_assert(offsetof(AI_PROJECT, state) == 2);
static_assert(offsetof(AI_PROJECT, area) == 6);
static_assert(offsetof(AI_PROJECT, player) == 7);
static_assert(offsetof(AI_PROJECT, steps) == 8);
static_assert(offsetof(AI_PROJECT, searchLeft) == 10);
static_assert(offsetof(AI_PROJECT, siteX) == 26);
static_assert(offsetof(AI_PROJECT, targetX) == 28);
static_assert(offsetof(AI_PROJECT, roadNeeded) == 30);
static_assert(offsetof(AI_PROJECT, roadPlaced) == 32);
static_assert(offsetof(AI_PROJECT, house) == 34);
static_assert(offsetof(AI_PROJECT, plan) == 36);
