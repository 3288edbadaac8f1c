// Mission keywords of the map and the view: the map file the world is built on, the land
// revealed to the player, and where the own player's view starts.
#include <cctype>
#include <string>
#include <vector>

#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_run.h"
#include "session/session_view.h"
#include "world/map/world_map.h"
#include "world/terrain/terrain_editor.h"
#include "world/world.h"

namespace {

constexpr int32_t REVEAL_ALL = 255;

// Map files must lie in the game's data directory: a relative name whose first folder is
// "data", with no "." or ".." folders and no drive. Scripts are outside input.
bool IsDataPath(const std::string& name) {
  if (name.find(':') != std::string::npos || name.find('/') != std::string::npos) return false;
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '\\')
      parts.emplace_back();
    else
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (parts.size() < 2 || parts.front() != "data") return false;
  for (const std::string& part : parts)
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

void SetMap(MISSION_RUN& run) {
  char name[MISSION_WORD_CAPACITY];
  if (!run.scanner.ReadFileName(name, sizeof name)) {
    run.Fail("SET_MAP names no map file");
    return;
  }
  if (!IsDataPath(name)) {
    run.Fail(std::string("the map \"") + name + "\" lies outside the data directory");
    return;
  }
  if (!g_session.ReloadMap(name)) run.Fail(std::string("the map \"") + name + "\" cannot be read");
}

void ClearUp(MISSION_RUN& run) {
  const int32_t x = run.Number();
  if (x == REVEAL_ALL) {
    if (run.HasPlayer() && g_map && !g_map->IsEmpty()) g_map->RevealAll(run.Player());
    return;
  }
  const int32_t y = run.Number(), radius = run.Number();
  if (!run.HasPlayer() || !g_terrainEditor || !MissionTileInside(x, y) || radius < 0) return;
  g_terrainEditor->Reveal(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                          static_cast<uint16_t>(radius > 0xFFFF ? 0xFFFF : radius), run.Player());
}

}  // namespace

bool RunMapKeyword(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_SET_MAP: SetMap(run); break;
    case MK_CLEAR_UP: ClearUp(run); break;
    case MK_CENTER_SCREEN: {
      const int32_t x = run.Number(), y = run.Number();
      if (run.HasPlayer() && run.Player() == g_session.ownPlayer) CentreSessionView(x, y);
      break;
    }
    default: break;
  }
  return true;
}
