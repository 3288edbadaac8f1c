// Mission keywords of goals: ADD_GOAL and ADD_LOST_GOAL fill the goal template and add it
// to the current player's record.
//
// The argument by type: 1 (hint chain) none, it starts at step 0 waiting for nothing;
// 2 (time) the tick; 3 and 4 a player; 0 (house count) the house type and the needed
// count, so that a script can ask for houses of its own choice instead of taking what the
// line before left in the template.
#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_run.h"
#include "session/player_stats.h"

namespace {

bool FillArgument(MISSION_RUN& run, GAME_GOAL& goal) {
  switch (goal.type) {
    case GAME_GOAL::HOUSE_COUNT: {
      const int32_t houseType = run.Number(), count = run.Number();
      if (houseType < 0 || houseType >= STATS_HOUSE_TYPES || count < 0 || count > 255) return false;
      goal.argument[0] = static_cast<uint8_t>(houseType);
      goal.argument[1] = static_cast<uint8_t>(count);
      return true;
    }
    case GAME_GOAL::HINT_CHAIN:
      goal.argument[0] = 0;
      goal.argument[1] = 255;
      return true;
    case GAME_GOAL::TIME: goal.SetTick(static_cast<uint32_t>(run.Number())); return true;
    case GAME_GOAL::PLAYER_DESTROYED:
    case GAME_GOAL::PLAYER_WITHOUT_GROUPS: {
      const int32_t player = run.Number();
      // A goal about no real player would fire at once and decide the game.
      if (player < 0 || player >= GAME_SESSION::PLAYERS) return false;
      goal.argument[0] = static_cast<uint8_t>(player);
      return true;
    }
    default: return true;  // other types never fire
  }
}

void AddGoal(MISSION_RUN& run, bool defeat) {
  const int32_t type = run.Number(), victory = run.Number(), text = run.Number();
  GAME_GOAL& goal = run.goal;
  goal = GAME_GOAL{};
  goal.type = static_cast<uint8_t>(type);
  goal.victory = victory;
  goal.defeat = defeat ? 1 : 0;
  goal.player = static_cast<uint8_t>(run.current);
  goal.text = static_cast<uint16_t>(text);
  const bool valid = FillArgument(run, goal);
  if (!run.HasPlayer() || !valid || goal.type == GAME_GOAL::FREE) return;
  g_session.players[run.Player()].AddGoal(goal);
}

}  // namespace

bool RunGoalKeyword(MISSION_RUN& run, uint16_t id) {
  AddGoal(run, id == MK_ADD_LOST_GOAL);
  return true;
}
