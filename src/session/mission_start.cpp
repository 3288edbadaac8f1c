/*
 * Builds the script paths and reduces a MISSION_READER run to true or false with a reason.
 */
#include "session/mission_start.h"

#include <cstdio>

#include "session/mission_reader.h"

std::string MissionFileName(int32_t mission) {
  char name[48];
  std::snprintf(name, sizeof name, "data\\mission\\mission%d.dat", static_cast<int>(mission));
  return name;
}

std::string NetworkMissionFileName(int32_t map) {
  char name[48];
  std::snprintf(name, sizeof name, "data\\mission\\mmission%d.dat", static_cast<int>(map));
  return name;
}

// Leaves error untouched on success; a failed run whose reader gives no reason still gets a
// general message.
bool RunMissionScript(const std::string& fileName, std::string& error, const MISSION_LOBBY* lobby) {
  MISSION_READER reader(fileName.c_str(), lobby);
  if (reader.Result()) return true;
  error = reader.Error().empty() ? "the mission script \"" + fileName + "\" cannot be run" : reader.Error();
  return false;
}
