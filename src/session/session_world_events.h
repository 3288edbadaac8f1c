#pragma once
// SESSION_WORLD_EVENTS: the session's answers to the world's calls out of the simulation
// (sounds, player messages, the session's counters, and the rules kept in the session
// record: players, alliances, computer players, distribution limits). GAME_SESSION::Start
// installs one; headless tools derive from it to keep the rules and drop the devices.
#include <cstdint>

#include "world/world_events.h"

// The in-game interface's refresh of its message window, installed by the shell while the
// game screen exists; without one the world's refresh request is dropped.
using MESSAGE_WINDOW_REFRESH_HOOK = void (*)();
void SetMessageWindowRefreshHook(MESSAGE_WINDOW_REFRESH_HOOK hook);

class SESSION_WORLD_EVENTS : public WORLD_EVENTS {
 public:
  void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) override;
  void PlayEffect(uint16_t sound) override;
  void PlayUnitSpeech(uint8_t unitType, uint8_t word, uint8_t x, uint8_t y) override;
  int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) override;
  void NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) override;
  void NotifyGroupRemoved(uint16_t group) override;
  uint32_t GameTick() override;
  bool IsLocalPlayer(uint8_t player) override;
  bool IsComputerPlayer(uint8_t player) override;
  bool IsAllied(uint8_t player, uint8_t other) override;
  void CountHouseBuilt() override;
  void CountWareMade() override;
  void CountUnitTrained() override;
  void CountSoldierEquipped() override;
  int PlayerCount() override;
  bool IsPlayerActive(uint8_t player) override;
  void CountUnitLost(uint8_t owner) override;
  void CountEnemyKilled(uint8_t killer) override;
  void CountHouseLost(uint8_t owner) override;
  void CountHouseDestroyed(uint8_t attacker) override;
  uint8_t DistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware) override;
  bool IsNetworkGame() override;
  void SetDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware, uint8_t value) override;
  void SetAlliance(uint8_t player, uint8_t other, int32_t value) override;
  void PlayerLeft(uint8_t player) override;
  // An own alliance changed: the message window's alliance switches show it at once.
  void RefreshMessageWindow() override;
  const GFX_BOB* GuiSprite(uint16_t id) override;

  // A computer player's builder and army hear of its plans, sites, houses and workshop
  // orders (session_computer_hooks.cpp).
  void ComputerHouseFinished(uint8_t player, int16_t house) override;
  void ComputerWidenArea(uint8_t player, uint8_t x, uint8_t y) override;
  void ComputerSiteRemoved(uint8_t player, int16_t house) override;
  void ComputerWorkshopLost(uint8_t player, int16_t house) override;
  void ComputerRestartProject(uint8_t player, uint8_t houseType, uint8_t x, uint8_t y) override;
  void ComputerSetProjectHouse(uint8_t player, int16_t house) override;
  void ComputerWaresOrdered(uint8_t player, uint8_t ware, int amount) override;
  void ComputerPlanPlaced(uint8_t player, uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan) override;

  // The remove tool hit a house of the own player: the demolish question waits here until
  // the in-game interface takes it (TakeDemolishQuestion gives the house once, else -1).
  void AskDemolishHouse(uint8_t player, int16_t house) override;
  int16_t TakeDemolishQuestion();

 private:
  int16_t demolishQuestion_ = -1;
};
