#pragma once
// The mission scripts a game start reads: "data\mission\mission%d.dat" for a single-player
// mission, "data\mission\mmission%d.dat" for a network map.
#include <cstdint>
#include <string>

struct MISSION_LOBBY;

std::string MissionFileName(int32_t mission);
std::string NetworkMissionFileName(int32_t map);

// Runs the script on the session's new world. False with a reason when the script is
// missing, empty or unreadable or names a map that cannot be read: a game must not start
// on an empty world without goals (it would be won at the first check).
bool RunMissionScript(const std::string& fileName, std::string& error, const MISSION_LOBBY* lobby = nullptr);
