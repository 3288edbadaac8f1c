#pragma once
// Mission scripts are stored scrambled: every byte of the file is XORed with one key, the
// same for every mission file. Scrambling and unscrambling are the same operation.
#include <cstddef>
#include <cstdint>

constexpr uint8_t MISSION_SCRAMBLE_KEY = 0xA7;

void ScrambleMission(uint8_t* bytes, size_t count);
