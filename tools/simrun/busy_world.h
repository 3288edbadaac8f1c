#pragma once
// The busy world: the pools as full as a game fills them, for the simulation benchmarks.
// On a flat 256 x 256 map, four players own 500 houses of the producing types along
// streets joined at both ends, each staffed, with inputs and outputs in stock and
// storehouses among them full of wares; 2000 units in all (the workers and serfs on the
// streets); and the job pool topped up to its 3000 records with wares wanted on the
// streets. Built through the pools' own calls.
#include <string>

class SIM_WORLD;

constexpr int BUSY_HOUSES = 500;
constexpr int BUSY_UNITS = 2000;
constexpr int BUSY_JOBS = 3000;
constexpr int BUSY_PLAYERS = 4;

bool StartBusyWorld(SIM_WORLD& sim, std::string& error);
// Stocks filled again and the job pool topped up to BUSY_JOBS, so a long run stays busy.
void RefreshBusyWorld();
