#pragma once
// SINE_TABLE: half a sine wave of amplitude 9 in 64 steps, entry i = sin(i x pi / 64) x 9
// truncated; the object renderer reads it for swaying and bobbing. It has a 65th entry
// (0, the end of the half wave) because the renderer's index reaches 64.
#include <cstdint>

constexpr int SINE_TABLE_STEPS = 64;
constexpr int SINE_TABLE_SIZE = SINE_TABLE_STEPS + 1;

extern uint16_t SINE_TABLE[SINE_TABLE_SIZE];

// Fills SINE_TABLE; world creation calls it last.
void BuildSineTable();
