#pragma once
// The command executor: what each command code does to the world. Every parameter is
// checked at execution time (the target may have gone or changed hands since the command
// was pushed, and records from savegames and network messages are outside input); a
// record that fails a check does nothing.
#include <cstdint>

#include "world/commands/command.h"

// Runs one record by its code; codes 0, 2, 6 and anything above 31 do nothing.
void ExecuteCommand(const COMMAND& command);

// The executors by what the codes reach.
void ExecuteHouseCommand(const COMMAND& command);    // 1, 15-26
void ExecuteGroupCommand(const COMMAND& command);    // 3-5, 7-14
void ExecuteSessionCommand(const COMMAND& command);  // 27, 28, 31
void ExecutePlanCommand(const COMMAND& command);     // 29, 30

// Sounds that confirm a command to the player who gave it.
constexpr uint16_t SOUND_PLAN_PLACED = 7;
constexpr uint16_t SOUND_COMMAND_DONE = 8;

// Whether a parameter is an index below `limit` (the whole 32-bit value: a sender never
// sets bits above an index, so a value with such bits is refused, not cut down).
inline bool IsIndexBelow(int32_t value, int32_t limit) { return value >= 0 && value < limit; }
// Whether a parameter is a tile coordinate byte.
inline bool IsCoordinate(int32_t value) { return IsIndexBelow(value, 256); }

// A sound for the command's player, played only when that is the own player.
void PlayCommandSound(const COMMAND& command, uint16_t sound);
