#include "ai/ai_player.h"

#include <cstring>
#include <memory>
#include <utility>

#include "sys/sys_file.h"

namespace {

constexpr AI_PARAMETERS DEFAULTS = {
    9, 7, 2, 2, 2, 15, 10, 10, 6, 7, 10, 0, 50, {9, 9, 6, 12}, {3, 3, 3, 4}, 250,
};

std::unique_ptr<AI_PLAYER> g_aiPlayers[AI_PLAYER_SLOTS];

}  // namespace

AI_PLAYER::AI_PLAYER(uint8_t owner) : player(owner), parameters(DEFAULTS), builder(owner), army(owner) { Reset(); }

void AI_PLAYER::Reset() {
  listIndex = 0;
  busy = 0;
  buildCountdown = recruitCountdown = armyCountdown = 0;
  buildEnabled = 1;
}

const AI_PARAMETERS& AI_PLAYER::DefaultParameters() { return DEFAULTS; }

int AI_PLAYER::Save(SYS_FILE& file) const {
  AI_PLAYER_BLOCK block;
  std::memset(&block, 0, sizeof block);
  block.builder = builder.Record();
  block.wishlistPlayer = player;
  block.recruiterPlayer = player;
  block.recruiterChoice = recruiterChoice;
  block.army = army.Record();
  block.army.owner = 0;
  block.player = player;
  block.parameters = parameters;
  block.listIndex = listIndex;
  block.busy = busy;
  block.buildCountdown = buildCountdown;
  block.recruitCountdown = recruitCountdown;
  block.armyCountdown = armyCountdown;
  return file.Write(&block, sizeof block);
}

int AI_PLAYER::Load(SYS_FILE& file) {
  AI_PLAYER_BLOCK block;
  if (!file.Read(&block, sizeof block)) return 0;
  if (block.player != player || block.builder.player != player || block.army.player != player) return 0;
  builder.Record() = block.builder;
  recruiterChoice = block.recruiterChoice;
  army.Record() = block.army;
  army.Record().owner = 0;
  parameters = block.parameters;
  listIndex = block.listIndex;
  busy = block.busy;
  buildCountdown = block.buildCountdown;
  recruitCountdown = block.recruitCountdown;
  armyCountdown = block.armyCountdown;
  buildEnabled = 1;  // not part of the block: a loaded game builds again
  return 1;
}

AI_PLAYER* AiPlayerOf(uint8_t player) { return player < AI_PLAYER_SLOTS ? g_aiPlayers[player].get() : nullptr; }

AI_PLAYER* CreateAiPlayer(uint8_t player) {
  if (player >= AI_PLAYER_SLOTS) return nullptr;
  if (!g_aiPlayers[player]) g_aiPlayers[player] = std::make_unique<AI_PLAYER>(player);
  return g_aiPlayers[player].get();
}

void DeleteAllAiPlayers() {
  for (auto& slot : g_aiPlayers) slot.reset();
}

void ReplaceAllAiPlayers(std::unique_ptr<AI_PLAYER> (&players)[AI_PLAYER_SLOTS]) {
  for (uint8_t p = 0; p < AI_PLAYER_SLOTS; ++p) g_aiPlayers[p] = std::move(players[p]);
}
