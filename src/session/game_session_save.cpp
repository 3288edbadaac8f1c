// Saving the running game to a slot and loading a slot back (GAME_SESSION::SaveGame,
// GAME_SESSION::LoadGame and the file operations behind them).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ai/ai_player.h"
#include "ingame/message_store.h"
#include "session/game_alert.h"
#include "session/game_session.h"
#include "session/savegame.h"
#include "session/session_view.h"
#include "sys/atomic_file.h"
#include "sys/file_path.h"
#include "sys/sys_clock.h"
#include "sys/sys_file.h"
#include "world/world_events.h"
#include "world/world_set.h"

namespace {

constexpr uint8_t SAVEGAME_SLOTS = 10;

GAME_LOADED_HOOK g_gameLoadedHook = nullptr;

// A savegame could not be written or read: the player reads why among the messages.
void TellPlayer(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (g_messageStore.Add(text.c_str(), 0) != MESSAGE_STORE::NONE && g_worldEvents)
    g_worldEvents->RefreshMessageIcons();
}

// The session record as it is written: the fields that hold a live object (network
// session, worker thread, message payloads, computer players) mean nothing in a file and
// are written as 0.
void ClearLiveFields(GAME_SESSION& record) {
  record.netObject = 0;
  record.workerThread = 0;
  record.workerThreadId = 0;
  for (NET_MESSAGE& message : record.messages) {
    message.payload = 0;
    message.payloadSize = 0;
  }
  for (GAME_PLAYER& player : record.players) player.aiPlayer = 0;
}

// The folder of the savegames is made on the first save.
void MakeFolderOf(const char* name) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(ResolveGamePath(name)).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
}

int WriteComputerPlayers(SYS_FILE& file, const GAME_SESSION& record) {
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) {
    if (!record.players[p].computer) continue;
    // A computer flag without a computer player still gets its block, so the file stays
    // readable; it holds the start values.
    const AI_PLAYER* computer = AiPlayerOf(p);
    if (!(computer ? computer->Save(file) : AI_PLAYER(p).Save(file))) return 0;
  }
  return 1;
}

// Everything a savegame holds, read beside the running game.
struct STAGED_GAME {
  std::unique_ptr<GAME_SESSION> session = std::make_unique<GAME_SESSION>();
  std::unique_ptr<AI_PLAYER> computers[AI_PLAYER_SLOTS];
  WORLD_SET world;
  std::unique_ptr<MESSAGE_STORE> messages = std::make_unique<MESSAGE_STORE>();
};

const char* CheckSessionRecord(const GAME_SESSION& record) {
  if (record.playerCount > GAME_SESSION::PLAYERS) return "the session names more than 8 players";
  if (record.ownPlayer >= GAME_SESSION::PLAYERS) return "the session's own player does not exist";
  return nullptr;
}

// Reads and checks every block; null when the whole file is good, else the reason.
const char* ReadStagedGame(SYS_FILE& file, STAGED_GAME& staged) {
  GAME_SESSION& record = *staged.session;
  if (!file.Read(&record, sizeof record)) return "the session record is truncated";
  if (const char* reason = CheckSessionRecord(record)) return reason;
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) {
    if (!record.players[p].computer) continue;
    staged.computers[p] = std::make_unique<AI_PLAYER>(p);
    if (!staged.computers[p]->Load(file)) return "a computer player's block is truncated or belongs to another player";
  }
  if (!staged.world.Create()) return "out of memory for the world";
  const char* reason = nullptr;
  if (!LoadWorld(file, staged.world, &reason)) return reason;
  if (!staged.messages->Load(file)) return staged.messages->LoadError();
  if (file.Tell() != file.Size()) return "the file holds more than a savegame";
  return nullptr;
}

// The loaded session record, made ready to run: every loaded game is a single-player game,
// its clocks restart now, and the computer players are the staged ones.
void PrepareLoadedSession(STAGED_GAME& staged) {
  GAME_SESSION& record = *staged.session;
  ClearLiveFields(record);
  record.mode = GAME_SESSION::MODE_SINGLE;
  const uint32_t now = GetTickCount();
  record.lastStep = now;
  record.nextMinimapTime = now;
  record.tickBase = now;
  record.reserved12 = now;
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) record.players[p].aiPlayer = staged.computers[p] ? 1 : 0;
}

void InstallStagedGame(STAGED_GAME& staged) {
  PrepareLoadedSession(staged);
  std::memcpy(static_cast<void*>(&g_session), staged.session.get(), sizeof(GAME_SESSION));
  ReplaceAllAiPlayers(staged.computers);
  InstallWorldSet(staged.world);
  g_messageStore.Swap(*staged.messages);
  if (g_worldEvents) g_worldEvents->RefreshMessageIcons();
  GAME_ALERT::Clear();
  SetSessionViewPosition(g_session.viewX, g_session.viewY);
  if (g_gameLoadedHook) g_gameLoadedHook();
}

}  // namespace

std::string SavegameName(uint8_t slot, bool network) {
  char name[40];
  std::snprintf(name, sizeof name, network ? "data\\save\\gamem%3.3d.sav" : "data\\save\\game%3.3d.sav", slot);
  return name;
}

void SetGameLoadedHook(GAME_LOADED_HOOK hook) { g_gameLoadedHook = hook; }

int SaveGameFile(const char* name, std::string& error) {
  MakeFolderOf(name);
  ATOMIC_FILE out;
  if (!out.Begin(name)) {
    error = "the savegame file cannot be created";
    return 0;
  }
  SYS_FILE& file = out.File();
  auto record = std::make_unique<GAME_SESSION>();
  std::memcpy(static_cast<void*>(record.get()), &g_session, sizeof(GAME_SESSION));
  ClearLiveFields(*record);
  const char* reason = "writing the file failed";
  if (!file.Write(record.get(), sizeof(GAME_SESSION)) || !WriteComputerPlayers(file, g_session) ||
      !SaveWorld(file, &reason) || !g_messageStore.Save(file)) {
    error = reason;
    return 0;  // the destructor drops the temporary; the old file stays
  }
  if (!out.Commit()) {
    error = "the savegame could not be written to the disk";
    return 0;
  }
  return 1;
}

SAVEGAME_LOAD LoadGameFile(const char* name, std::string& error) {
  SYS_FILE file;
  if (!file.OpenExisting(name) || file.Size() == 0) return SAVEGAME_LOAD::MISSING;
  STAGED_GAME staged;
  if (const char* reason = ReadStagedGame(file, staged)) {
    error = reason;
    return SAVEGAME_LOAD::REFUSED;
  }
  file.Close();
  InstallStagedGame(staged);
  return SAVEGAME_LOAD::LOADED;
}

int GAME_SESSION::SaveGame(uint8_t slot) {
  if (slot >= SAVEGAME_SLOTS) return 0;
  const std::string name = SavegameName(slot, IsNetworkGame());
  std::string error;
  if (SaveGameFile(name.c_str(), error)) return 1;
  TellPlayer("The game could not be saved: " + error + ".");
  return 0;
}

int GAME_SESSION::LoadGame(uint8_t slot) {
  if (slot >= SAVEGAME_SLOTS) return 0;
  const std::string name = SavegameName(slot, false);
  std::string error;
  switch (LoadGameFile(name.c_str(), error)) {
    case SAVEGAME_LOAD::LOADED: return 1;
    case SAVEGAME_LOAD::MISSING: return 0;
    case SAVEGAME_LOAD::REFUSED: break;
  }
  TellPlayer("The savegame could not be loaded: " + error + ". The game goes on as it was.");
  return 0;
}
