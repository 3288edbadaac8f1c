/*
 * Scrambles a copy of a mission script in memory, then writes it out whole.
 */
#include "mission_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "session/mission_scramble.h"
#include "sys/sys_file.h"

bool WriteScrambledMission(const std::string& name, const std::string& script) {
  // Scrambling happens in place, so the caller's const script needs this copy to stay plain.
  std::vector<uint8_t> bytes(script.begin(), script.end());
  ScrambleMission(bytes.data(), bytes.size());
  SYS_FILE file;
  if (file.Open(name.c_str()) && file.Rewrite() && file.Write(bytes.data(), bytes.size())) return true;
  std::fprintf(stderr, "mkdata: cannot write %s\n", name.c_str());
  return false;
}
