#include "world/definitions/sine_table.h"

#include <cmath>

uint16_t SINE_TABLE[SINE_TABLE_SIZE];

void BuildSineTable() {
  // pi as the table was defined with; the truncation makes the ends exactly 0.
  const double pi = 3.1415926535;
  for (int i = 0; i < SINE_TABLE_SIZE; ++i) {
    double value = std::sin(i * pi / SINE_TABLE_STEPS) * 9.0;
    SINE_TABLE[i] = static_cast<uint16_t>(value > 0.0 ? static_cast<int>(value) : 0);
  }
}
