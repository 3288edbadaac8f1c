#pragma once
// The runner's report: a header and one line per report tick.
#include <cstdio>

class SIM_WORLD;

void PrintReportHeader(FILE* out);
void PrintReportLine(FILE* out, const SIM_WORLD& sim);
// Every ware with its stored and produced counts per player.
void PrintWareTable(FILE* out, const SIM_WORLD& sim);
// How a mission stands: won or lost and at which tick, or undecided; then every goal
// that has not fired yet.
void PrintGoalState(FILE* out, const SIM_WORLD& sim);
