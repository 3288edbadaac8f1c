#pragma once
// The world's only way out to the screen and the speakers. The simulation never includes
// interface or platform code: where it must tell the player something or make a sound it
// calls this interface, which the game session installs (tests may install their own or
// none; with none installed the calls do nothing).
#include <cstdint>

class GFX_BOB;

class WORLD_EVENTS {
 public:
  virtual ~WORLD_EVENTS() = default;
  // A positional sound effect at a tile; played only where the own player can hear it.
  virtual void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y) = 0;
  // A text of the game text library shown to `player` (only the own player sees it).
  // 0 when the message could not be shown (text 0 or a full message store).
  virtual int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y) = 0;
  // A player's unit, soldier or house was attacked by a group standing at (x, y).
  virtual void NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind) = 0;
  virtual void NotifyGroupRemoved(uint16_t group) = 0;

  // The session's clock and players as the simulation's rules read them. The defaults
  // describe a world without a session: tick 0, no players, nobody local.
  virtual uint32_t GameTick() { return 0; }
  virtual bool IsLocalPlayer(uint8_t) { return false; }
  // Players whose idle units take jobs: indices below PlayerCount whose record is active.
  virtual int PlayerCount() { return 0; }
  virtual bool IsPlayerActive(uint8_t) { return false; }
  // A unit of `owner` starved; the session counts it when the owner is the own player.
  virtual void CountUnitLost(uint8_t) {}
  // Fights: a unit of `killer` killed an enemy unit; a house of `owner` was destroyed by
  // an enemy of `attacker`. The session counts those of the own player.
  virtual void CountEnemyKilled(uint8_t) {}
  virtual void CountHouseLost(uint8_t) {}
  virtual void CountHouseDestroyed(uint8_t) {}
  // The player's distribution limit of `ware` for houses of `houseType` (the sliders of
  // the distribution pages). Without a session: the start values of a new game.
  virtual uint8_t DistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware);

  // --- What the houses read and bump. Defaults: no computer players, no alliances.
  virtual bool IsComputerPlayer(uint8_t) { return false; }
  // Whether `player`'s alliance entry for `other` is set.
  virtual bool IsAllied(uint8_t, uint8_t) { return false; }
  // The session's count of houses the local player has built.
  virtual void CountHouseBuilt() {}
  // A message was added to the store: the desktop refreshes its message icons.
  virtual void RefreshMessageIcons() {}
  // A sound effect that belongs to no map position.
  virtual void PlayEffect(uint16_t) {}
  // A soldier's speech (storm, battle and death cries) by its unit type at a tile.
  virtual void PlayUnitSpeech(uint8_t, uint8_t, uint8_t, uint8_t) {}
  // A computer player's town builder and army hear of its houses.
  virtual void ComputerHouseFinished(uint8_t, int16_t) {}
  virtual void ComputerWidenArea(uint8_t, uint8_t, uint8_t) {}
  virtual void ComputerSiteRemoved(uint8_t, int16_t) {}
  virtual void ComputerWorkshopLost(uint8_t, int16_t) {}

  // --- What the work of houses counts. The session counts the local player's workshop
  // wares, trained units and equipped soldiers; every production is also announced with
  // its player and ware, for tools and tests that follow the economy.
  virtual void CountWareMade() {}
  virtual void CountUnitTrained() {}
  virtual void CountSoldierEquipped() {}
  virtual void WaresProduced(uint8_t, uint8_t, int) {}

  // --- Pictures the rules read: the sector masks (411-419) and the reveal masks (420-435)
  // of the session's GUI sprite pack. Default: none. The world reaches them through
  // WorldGuiSprite (world_sprites.h).
  virtual const GFX_BOB* GuiSprite(uint16_t) { return nullptr; }

  // --- Construction plans and builders.
  // The remove tool was used on a house of the local player: the side panel asks whether
  // to demolish it (the demolition itself is a command of its own).
  virtual void AskDemolishHouse(uint8_t, int16_t) {}
  // A computer player's planned house could not be built where planned: its town builder
  // starts the project again (type, x, y of the plan; all 0 when the site was refused).
  virtual void ComputerRestartProject(uint8_t, uint8_t, uint8_t, uint8_t) {}
  // A computer player's planned house became a construction site.
  virtual void ComputerSetProjectHouse(uint8_t, int16_t) {}

  // --- What the command executor reads and writes in the session. Defaults: a
  // single-player game whose player records nobody keeps.
  // In a network game commands wait in the local queue for the next turn message.
  virtual bool IsNetworkGame() { return false; }
  // Command 27: the player's distribution limit of `ware` for houses of `houseType`.
  virtual void SetDistributionLimit(uint8_t, uint8_t, uint8_t, uint8_t) {}
  // Command 28: the player's alliance entry for `other`.
  virtual void SetAlliance(uint8_t, uint8_t, int32_t) {}
  // Command 31: the player has left the network game; its record becomes inactive.
  virtual void PlayerLeft(uint8_t) {}
  // An alliance of the own player changed: the open message window shows it again.
  virtual void RefreshMessageWindow() {}
  // A computer player's army hears of `amount` more ordered wares of `ware`.
  virtual void ComputerWaresOrdered(uint8_t, uint8_t, int) {}
  // A computer player's builder hears how its plan command went: the kind and tile it
  // asked for, whether a plan was added and its index (0xFFFF when none).
  virtual void ComputerPlanPlaced(uint8_t, uint8_t, uint8_t, uint8_t, bool, uint16_t) {}
};

// Null when nothing is installed.
extern WORLD_EVENTS* g_worldEvents;

// Convenience wrappers that do nothing without an installed interface.
void WorldPlaySoundAt(uint16_t sound, uint8_t x, uint8_t y);
int WorldShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y);
void WorldNotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind);
void WorldNotifyGroupRemoved(uint16_t group);
uint32_t WorldGameTick();
bool WorldIsLocalPlayer(uint8_t player);
int WorldPlayerCount();
bool WorldIsPlayerActive(uint8_t player);
void WorldCountUnitLost(uint8_t owner);
// A unit of `victimOwner` killed by one of `killerOwner`: the own player's losses and kills.
void WorldCountUnitKilled(uint8_t victimOwner, uint8_t killerOwner);
// A house of `houseOwner` destroyed by `attackerOwner`: the own player's losses and wins.
void WorldCountHouseDestroyed(uint8_t houseOwner, uint8_t attackerOwner);
uint8_t WorldDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware);
bool WorldIsComputerPlayer(uint8_t player);
bool WorldIsAllied(uint8_t player, uint8_t other);
void WorldCountHouseBuilt();
void WorldRefreshMessageIcons();
void WorldPlayEffect(uint16_t sound);
void WorldPlayUnitSpeech(uint8_t unitType, uint8_t speech, uint8_t x, uint8_t y);
void WorldComputerHouseFinished(uint8_t player, int16_t house);
void WorldComputerWidenArea(uint8_t player, uint8_t x, uint8_t y);
void WorldComputerSiteRemoved(uint8_t player, int16_t house);
void WorldComputerWorkshopLost(uint8_t player, int16_t house);
void WorldCountWareMade();
void WorldCountUnitTrained();
void WorldCountSoldierEquipped();
void WorldWaresProduced(uint8_t player, uint8_t ware, int count);
bool WorldIsNetworkGame();
void WorldSetDistributionLimit(uint8_t player, uint8_t houseType, uint8_t ware, uint8_t value);
void WorldSetAlliance(uint8_t player, uint8_t other, int32_t value);
void WorldPlayerLeft(uint8_t player);
void WorldRefreshMessageWindow();
void WorldComputerWaresOrdered(uint8_t player, uint8_t ware, int amount);
void WorldComputerPlanPlaced(uint8_t player, uint8_t kind, uint8_t x, uint8_t y, bool placed, uint16_t plan);
void WorldAskDemolishHouse(uint8_t player, int16_t house);
void WorldComputerRestartProject(uint8_t player, uint8_t houseType, uint8_t x, uint8_t y);
void WorldComputerSetProjectHouse(uint8_t player, int16_t house);
