#include "ai/ai_player.h"

#include <cstring>
#include <memory>
#include <utility>

#include "ai/ai_build_rules.h"
#include "session/player_stats.h"
#include "sys/sys_file.h"
#include "world/definitions/unit_type.h"
#include "world/world.h"

namespace {

constexpr AI_PARAMETERS DEFAULTS = {
    9, 7, 2, 2, 2, 15, 10, 10, 6, 7, 10, 0, 50, {9, 9, 6, 12}, {3, 3, 3, 4}, 250,
};
// The busy counter runs from 0 to this and starts again; nothing reads it.
constexpr uint32_t BUSY_WRAP = 149;

std::unique_ptr<AI_PLAYER> g_aiPlayers[AI_PLAYER_SLOTS];

// A countdown at 0 reloads and lets its part work (true); otherwise it counts down.
bool CountDown(uint16_t& countdown, uint16_t reload) {
  if (countdown == 0) {
    countdown = reload;
    return true;
  }
  --countdown;
  return false;
}

uint16_t AtMost(uint16_t value, uint16_t limit) { return value > limit ? limit : value; }

}  // namespace

AI_PLAYER::AI_PLAYER(uint8_t owner)
    : player(owner), parameters(DEFAULTS), builder(owner), wishlist(owner), recruiter(owner), army(owner) {
  Reset();
  LinkParts();
}

void AI_PLAYER::Reset() {
  listIndex = 0;
  busy = 0;
  buildCountdown = recruitCountdown = armyCountdown = 0;
  buildEnabled = 1;
}

void AI_PLAYER::LinkParts() {
  recruiter.owner = this;
  army.SetOwner(this);
}

const AI_PARAMETERS& AI_PLAYER::DefaultParameters() { return DEFAULTS; }

void AI_PLAYER::Tick() {
  if (buildEnabled && CountDown(buildCountdown, parameters.buildReload)) BuildTurn();
  if (CountDown(recruitCountdown, parameters.recruitReload)) recruiter.Tick(parameters.builders, parameters.workerFactor);
  if (CountDown(armyCountdown, parameters.armyReload)) army.Tick();
}

// A new house is chosen only while no project runs and the player has fewer sites than
// its character allows; the builder takes its turn either way.
void AI_PLAYER::BuildTurn() {
  if (!builder.HasProject()) {
    busy = 0;
    const PLAYER_STATS* stats = g_stats ? g_stats->Player(player) : nullptr;
    if (stats && stats->totalSites < parameters.maxSites) ChooseHouse();
  } else if (++busy > BUSY_WRAP) {
    busy = 0;
  }
  builder.Tick();
}

void AI_PLAYER::ChooseHouse() {
  uint8_t wishes[AI_WISHES];
  wishlist.ChooseWares(wishes, AI_WISHES);
  const AI_TOWN_VIEW town{g_stats->Player(player), builder.Record().blocked, wishes};
  ChooseAiHouse(town, parameters, listIndex, [this](uint8_t type) { return builder.StartProject(type); });
}

void AI_PLAYER::OnAttacked(uint16_t group, uint8_t x, uint8_t y) { army.AddThreat(group, x, y); }
void AI_PLAYER::OnGroupRemoved(uint16_t group) { army.RemoveThreat(group); }

void AI_PLAYER::OnPlanPlaced(uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan) {
  builder.OnPlanPlaced(kind, x, y, placed, plan);
}
void AI_PLAYER::SetProjectHouse(int16_t house) { builder.SetProjectHouse(house); }
void AI_PLAYER::RestartProject() { builder.RestartProject(); }

void AI_PLAYER::OnHouseFinished() { builder.OnHouseFinished(); }
void AI_PLAYER::ExtendTownArea(uint8_t x, uint8_t y) { army.ExtendTownArea(x, y); }

void AI_PLAYER::OnWorkshopRemoved(int16_t house) { army.OnWorkshopRemoved(house); }

void AI_PLAYER::AddOrderedWeapons(uint8_t ware, int amount) { army.AddOrderedWeapons(ware, amount); }

int AI_PLAYER::Save(SYS_FILE& file) const {
  AI_PLAYER_BLOCK block;
  std::memset(&block, 0, sizeof block);
  block.builder = builder.Record();
  block.wishlistPlayer = wishlist.player;
  block.recruiterPlayer = recruiter.player;
  block.recruiterChoice = recruiter.choice;
  block.army = army.Record();
  block.army.owner = 0;  // a pointer slot: meaningless in a file
  block.player = player;
  block.parameters = parameters;
  block.listIndex = listIndex;
  block.busy = busy;
  block.buildCountdown = buildCountdown;
  block.recruitCountdown = recruitCountdown;
  block.armyCountdown = armyCountdown;
  return file.Write(&block, sizeof block);
}

// The parts are read in block order through their own loaders (which refuse what they
// cannot run) into a staged player, so a refused block leaves this one as it was.
int AI_PLAYER::Load(SYS_FILE& file) {
  AI_PLAYER staged(player);
  AI_PLAYER_BLOCK block;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&block);
  constexpr size_t PARTS = offsetof(AI_PLAYER_BLOCK, army) - offsetof(AI_PLAYER_BLOCK, wishlistPlayer);
  constexpr size_t FIELDS = AI_PLAYER_BLOCK_SIZE - offsetof(AI_PLAYER_BLOCK, player);
  if (!staged.builder.Load(file) || !file.Read(bytes + offsetof(AI_PLAYER_BLOCK, wishlistPlayer), PARTS) ||
      !staged.army.Load(file) || !file.Read(bytes + offsetof(AI_PLAYER_BLOCK, player), FIELDS))
    return 0;
  if (block.player != player || staged.builder.Record().player != player || staged.army.Record().player != player ||
      block.wishlistPlayer != player || block.recruiterPlayer != player)
    return 0;
  builder.Record() = staged.builder.Record();
  recruiter.choice = block.recruiterChoice < UNIT_TYPE_COUNT ? block.recruiterChoice : AI_NO_UNIT;
  army.Record() = staged.army.Record();
  army.Record().owner = 0;
  parameters = block.parameters;
  listIndex = block.listIndex;
  busy = block.busy;
  // A build countdown above its reload value is one that wrapped round while building was
  // off (a game saved so would wait up to 65535 AI ticks): it starts from the reload value.
  buildCountdown = AtMost(block.buildCountdown, parameters.buildReload);
  recruitCountdown = block.recruitCountdown;
  armyCountdown = block.armyCountdown;
  buildEnabled = 1;  // not part of the block: a loaded game builds again
  LinkParts();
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

void TickComputerPlayers(uint8_t playerCount, bool (*isComputer)(uint8_t player)) {
  for (uint8_t p = 0; p < playerCount && p < AI_PLAYER_SLOTS; ++p)
    if (isComputer(p) && g_aiPlayers[p]) g_aiPlayers[p]->Tick();
}
