// The statistics panel of the victory and defeat screens: nine rows of a label and a value.
#include "menu/statistics_panel.h"

#include <cstdio>

#include "menu/main_desktop.h"
#include "menu/main_text_view.h"
#include "session/game_session.h"

// Rows 3, 6, 7 and 9 keep 10 pixels of space above them.
const STATISTICS_ROW STATISTICS_LAYOUT[STATISTICS_ROWS] = {
    {200, 56}, {224, 57}, {258, 58}, {282, 59}, {306, 60}, {340, 61}, {374, 62}, {398, 63}, {432, 64},
};

void FormatPlayTime(uint32_t ticks, char* text, size_t capacity) {
  // Whole hours come first, then the whole minutes of the remainder; what is left below a minute
  // is dropped. The .2 precision sets the leading zeros, so 3 hours and 7 minutes give "03:07".
  // Hours do not wrap at a day: 120 of them give "120:00".
  std::snprintf(text, capacity, "%2.2d:%2.2d", static_cast<int>(ticks / TICKS_PER_HOUR),
                static_cast<int>(ticks % TICKS_PER_HOUR / TICKS_PER_MINUTE));
}

namespace {

void AddRow(GUI_DESKTOP& desktop, const STATISTICS_ROW& row, const char* value) {
  auto* label = new Z_MAIN_TEXT_VIEW();
  // The label column ends at 290, where the value column begins.
  label->Init(RECT{60, row.top, 60 + 230, row.top + 24}, MenuText(row.label), 0, 0, MAIN_ALIGN_LEFT);
  desktop.AddElement(label);
  auto* figure = new Z_MAIN_TEXT_VIEW();
  figure->Init(RECT{290, row.top, 290 + 60, row.top + 24}, value, 0, 0, MAIN_ALIGN_CENTRE);
  desktop.AddElement(figure);
}

}  // namespace

void Z_MAIN_DESKTOP::BuildStatisticsPanel() {
  // Entry n goes to layout row n, so the order here must follow the labels: ownHousesLost, entry
  // 2, lands at top 258 beside text 58.
  const uint16_t counters[STATISTICS_ROWS - 1] = {
      g_session.ownUnitsLost, g_session.enemyUnitsKilled, g_session.ownHousesLost, g_session.enemyHousesDestroyed,
      g_session.housesBuilt,  g_session.unitsTrained,     g_session.waresProduced, g_session.soldiersEquipped,
  };
  char value[24];
  for (int row = 0; row < STATISTICS_ROWS - 1; ++row) {
    std::snprintf(value, sizeof value, "%d", counters[row]);
    AddRow(*this, STATISTICS_LAYOUT[row], value);
  }
  // The ninth row has no counter and takes the play time.
  FormatPlayTime(g_session.tick, value, sizeof value);
  AddRow(*this, STATISTICS_LAYOUT[STATISTICS_ROWS - 1], value);
}
