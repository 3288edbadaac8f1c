#pragma once
// The two direct actions of a store page in a game that is not a network game: when the
// store's 27 accept switches stand exactly as STORE_ACTIONS_ACCEPT_PATTERN (1 accepted),
// the toggle of ware 25 (button 205) adds ten of every ware to the store, and the toggle of
// ware 26 (button 206) clears the ten goals of the first player record, instead of
// toggling. The pattern is an unlikely setting, so a player does not meet it by chance.
#include <cstdint>

#include "world/houses/house.h"

constexpr uint8_t STORE_ACTIONS_ACCEPT_PATTERN[WARE_KINDS] = {1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0,
                                                              1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1};
constexpr int STORE_ACTIONS_FILL_COUNT = 10;
