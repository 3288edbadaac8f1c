#pragma once
// GAME_SESSION: the one record that describes the running game (8800 bytes, also the first
// block of every savegame): clocks and tick counter, players, own player, mode, mission,
// network and lockstep state and the eight player records. Its operations start a game,
// run every frame (present, input, timers, the 100 ms simulation tick, victory, autosave)
// and end it.
#include <cstddef>
#include <cstdint>

#include "net/net_message.h"
#include "session/game_player.h"

struct GFX_SURFACE;

#pragma pack(push, 1)
class GAME_SESSION {
 public:
  enum Mode : uint8_t { MODE_SINGLE = 0, MODE_LOADING = 1, MODE_NETWORK = 2 };
  enum StartKind : uint8_t { START_MISSION = 0, START_LOAD = 1, START_NETWORK = 2 };
  enum VictoryResult : uint8_t { VICTORY_NOTHING = 1, VICTORY_WON = 2, VICTORY_LOST = 3 };
  enum FrameResult : uint8_t { FRAME_GO_ON = 0, FRAME_LOST_OR_LEFT = 1, FRAME_WON = 2 };
  static constexpr int PLAYERS = 8;
  static constexpr int MESSAGE_SLOTS = 12;
  static constexpr uint32_t AUTOSAVE_PERIOD = 2520;
  static constexpr uint8_t AUTOSAVE_SLOT = 9;

  uint32_t now;                // tick count read at the start of the current frame
  uint32_t stepCount;          // 100 ms steps elapsed (colour cycling)
  uint32_t tick;               // game tick counter
  uint32_t reserved12;         // a load stores its tick count here; nothing reads it
  uint32_t lastStep;           // time stamp of the last 100 ms step
  uint32_t tickBase;           // time stamp + 50 of the last game tick
  uint32_t nextMinimapTime;    // when the minimap is next marked for a row
  int32_t screenshotRequest;   // F11
  uint8_t desktopRedraw;       // set every 100 ms, read by the draw callbacks
  uint8_t minimapRowMark;
  uint8_t playerRemap[PLAYERS][8];  // SET_NEW_REMAP ramps (first byte 255: none)
  uint8_t playerMapColour[PLAYERS]; // SET_MAP_COLOR (255: none)
  uint16_t ownUnitsLost;
  uint16_t enemyUnitsKilled;
  uint16_t ownHousesLost;
  uint16_t enemyHousesDestroyed;
  uint16_t housesBuilt;
  uint16_t unitsTrained;
  uint16_t waresProduced;
  uint16_t soldiersEquipped;
  int32_t tactic;              // SET_TACTIC
  uint8_t viewX;               // top-left tile of the main view, stored by SaveGame
  uint8_t viewY;
  uint8_t playerCount;
  uint8_t ownPlayer;
  uint8_t mode;
  uint8_t schoolChoice;
  uint8_t barracksChoice;
  uint8_t mission;
  uint32_t netObject;          // non-zero while a network session object is held
  uint32_t nextSyncTick;
  uint32_t turnSequence;
  uint32_t workerThread;       // non-zero keeps the worker running
  uint32_t workerThreadId;
  int32_t commandArrived;
  int32_t go;
  int32_t build;
  int32_t resend;
  int32_t lagNotice;
  int32_t workerPass;
  int32_t reserved178;
  NET_MESSAGE messages[MESSAGE_SLOTS];
  uint16_t workerState;
  GAME_PLAYER players[PLAYERS];

  void Reset();
  int Start(uint8_t kind, int32_t parameter);
  void End();
  uint8_t Frame();
  // Runs one simulation tick (the steps of Frame's game tick). Returns a frame result.
  uint8_t RunTick();
  int ReloadMap(const char* mapFile);
  void SetOwnPlayer(uint8_t player) { ownPlayer = player; }
  void SetPlayerCount(uint8_t count) { playerCount = count; }
  uint8_t CheckVictory();
  int ShowPlayerMessage(uint8_t player, uint16_t text, uint8_t kind, uint8_t x, uint8_t y);
  void NotifyAttack(uint8_t player, uint16_t group, uint8_t x, uint8_t y, uint8_t kind);
  void NotifyGroupRemoved(uint16_t group);
  void SaveScreenshot(const GFX_SURFACE& surface);
  void PlaySoundAt(uint16_t sound, uint8_t x, uint8_t y);
  int SaveGame(uint8_t slot);
  int LoadGame(uint8_t slot);
  bool IsNetworkGame() const { return mode == MODE_NETWORK; }
};
#pragma pack(pop)
static_assert(sizeof(GAME_SESSION) == 8800);
static_assert(offsetof(GAME_SESSION, screenshotRequest) == 28);
static_assert(offsetof(GAME_SESSION, desktopRedraw) == 32);
static_assert(offsetof(GAME_SESSION, playerRemap) == 34);
static_assert(offsetof(GAME_SESSION, playerMapColour) == 98);
static_assert(offsetof(GAME_SESSION, ownUnitsLost) == 106);
static_assert(offsetof(GAME_SESSION, soldiersEquipped) == 120);
static_assert(offsetof(GAME_SESSION, tactic) == 122);
static_assert(offsetof(GAME_SESSION, viewX) == 126);
static_assert(offsetof(GAME_SESSION, playerCount) == 128);
static_assert(offsetof(GAME_SESSION, mode) == 130);
static_assert(offsetof(GAME_SESSION, mission) == 133);
static_assert(offsetof(GAME_SESSION, netObject) == 134);
static_assert(offsetof(GAME_SESSION, nextSyncTick) == 138);
static_assert(offsetof(GAME_SESSION, workerThread) == 146);
static_assert(offsetof(GAME_SESSION, commandArrived) == 154);
static_assert(offsetof(GAME_SESSION, workerPass) == 174);
static_assert(offsetof(GAME_SESSION, reserved178) == 178);
static_assert(offsetof(GAME_SESSION, messages) == 182);
static_assert(offsetof(GAME_SESSION, workerState) == 854);
static_assert(offsetof(GAME_SESSION, players) == 856);

// The one session record.
extern GAME_SESSION g_session;
