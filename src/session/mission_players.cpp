// Mission keywords of the players: who is human, how many take part, whose lines follow,
// computer players, colours, alliances, the multiplayer set-up and the three conditions.
#include "ai/ai_player.h"
#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_lobby.h"
#include "session/mission_run.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {

bool IsPlayerIndex(int32_t p) { return p >= 0 && p < GAME_SESSION::PLAYERS; }

// Without multiplayer the number is the player index itself: 3 selects player 3, while 9 selects
// nobody. With it, the number is a start position looked up in run.positions, and the slot holding
// it becomes current. With positions 2, 0 in the first two slots, position 0 selects slot 1.
void SetCurrentPlayer(MISSION_RUN& run, int32_t p) {
  if (!run.multiplayer) {
    run.current = IsPlayerIndex(p) ? static_cast<uint16_t>(p) : MISSION_NO_PLAYER;
    return;
  }
  // Cleared first so that a position no slot holds leaves no player; the lines that follow then
  // fail HasPlayer instead of acting on the previous player.
  run.current = MISSION_NO_PLAYER;
  for (uint16_t slot = 0; slot < MISSION_LOBBY::SLOTS; ++slot)
    if (run.positions[slot] == p) {
      run.current = slot;
      return;
    }
}

// The slot stays marked as computer and active even when CreateAiPlayer fails; aiPlayer is set
// only when it succeeds.
void MakeComputerPlayer(MISSION_RUN& run) {
  if (!run.HasPlayer()) return;
  GAME_PLAYER& player = g_session.players[run.Player()];
  player.computer = 1;
  player.active = 1;
  if (CreateAiPlayer(run.Player())) player.aiPlayer = 1;
  if (g_map && !g_map->IsEmpty()) g_map->RevealAll(run.Player());
}

// The lobby's taken slots get their player positions and take part; the slot of this
// machine becomes the own player.
void DistributePositions(MISSION_RUN& run) {
  if (!g_session.IsNetworkGame() || !run.lobby) return;
  const MISSION_LOBBY& lobby = *run.lobby;
  for (int slot = 0; slot < MISSION_LOBBY::SLOTS; ++slot) {
    if (!lobby.taken[slot]) continue;
    // Slots not taken keep the 255 set by MISSION_RUN. With positionOption 0, slot 4 simply stands
    // at position 4.
    run.positions[slot] = lobby.positionOption > 0 ? lobby.startPosition[slot] : static_cast<uint8_t>(slot);
  }
  for (uint8_t slot = 0; slot < MISSION_LOBBY::SLOTS; ++slot) {
    if (!lobby.taken[slot]) continue;
    // The player index is the slot number; the position only decides which script lines address
    // it.
    g_session.players[slot].active = 1;
    if (lobby.own[slot]) g_session.SetOwnPlayer(slot);
  }
}

// With no lobby the option is 0, so both ware conditions are false.
uint8_t WareOption(const MISSION_RUN& run) { return run.lobby ? run.lobby->wareOption : 0; }

}  // namespace

bool RunPlayerKeyword(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_SET_HUMAN_PLAYER: {
      const int32_t p = run.Number();
      // In multiplayer the own player comes from DistributePositions instead.
      if (!run.multiplayer && IsPlayerIndex(p)) g_session.SetOwnPlayer(static_cast<uint8_t>(p));
      return true;
    }
    case MK_SET_MAX_PLAYER: {
      const int32_t count = run.Number();
      if (count >= 0 && count <= GAME_SESSION::PLAYERS) g_session.SetPlayerCount(static_cast<uint8_t>(count));
      return true;
    }
    case MK_SET_CURR_PLAYER: SetCurrentPlayer(run, run.Number()); return true;
    case MK_SET_AI_PLAYER: MakeComputerPlayer(run); return true;
    case MK_SET_MAP_COLOR: {
      const int32_t colour = run.Number();
      if (run.HasPlayer()) g_session.playerMapColour[run.Player()] = static_cast<uint8_t>(colour);
      return true;
    }
    case MK_SET_NEW_REMAP: {
      uint8_t ramp[8];
      for (uint8_t& entry : ramp) entry = static_cast<uint8_t>(run.Number());
      if (run.HasPlayer())
        for (int i = 0; i < 8; ++i) g_session.playerRemap[run.Player()][i] = ramp[i];
      return true;
    }
    case MK_SET_TACTIC: g_session.tactic = 1; return true;
    case MK_ENABLE_PLAYER: {
      const int32_t p = run.Number();
      if (!run.multiplayer && IsPlayerIndex(p)) g_session.players[p].active = 1;
      return true;
    }
    // Later SET_CURR_PLAYER lines now go through run.positions, which must be filled by
    // DistributePositions before they can find a slot.
    case MK_SET_MULTIPLAYER: run.multiplayer = true; return true;
    case MK_DISTRIBUTE_MULTIPLAYER_POSITIONS: DistributePositions(run); return true;
    case MK_SET_ALLIANCE: {
      const int32_t other = run.Number();
      const int32_t value = run.Number();
      if (run.HasPlayer() && IsPlayerIndex(other)) g_session.players[run.Player()].alliance[other] = value;
      return true;
    }
    // The options build on each other: 1 satisfies only this condition, 2 satisfies this one and
    // MK_MANY_WARES.
    case MK_MEDIUM_WARES: return WareOption(run) != 0;
    case MK_MANY_WARES: return WareOption(run) >= 2;
    case MK_VALID_PLAYER: return run.current < g_session.playerCount && run.HasPlayer();
    default: return true;
  }
}
