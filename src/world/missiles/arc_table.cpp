/*
 * Fills the table from both ends at once, so its two halves mirror.
 */
#include "world/missiles/arc_table.h"

#include <cmath>

void ARC_TABLE::Build() {
  for (int i = 0; i < SIZE / 2; ++i) {
    const int32_t lift = static_cast<int32_t>(std::sqrt(static_cast<double>(i + 1)) * 256.0 / 2.5);
    values_[i] = lift;
    values_[SIZE - 1 - i] = lift;
  }
}
