#pragma once
// Writing the sample mission scripts: each is scrambled as the game stores it.
#include <string>

// Writes the script to the file (a path below the game directory); false with a message.
bool WriteScrambledMission(const std::string& name, const std::string& script);
// The opening of the first town on small.map with the hint chain through its first
// buildings, without goals of victory or defeat: the tutorial and the campaign's first
// mission add their own.
const char* FirstTownScript();
