#pragma once
// COMMAND_PANEL: what the mouse command mode asks of the side panel. The side panel
// implements it and installs itself in the command mode; without one (a game screen built
// before the side panel, or a test) pages are not shown and group orders are not given,
// and a placed house plan switches the build tool to roads directly.
#include <cstdint>

// Side-panel page numbers the command mode opens.
constexpr uint8_t PANEL_PAGE_BUILD = 0;
constexpr uint8_t PANEL_PAGE_HOUSE = 1;
constexpr uint8_t PANEL_PAGE_UNIT = 3;

class COMMAND_PANEL {
 public:
  virtual ~COMMAND_PANEL() = default;
  // Shows page `page` for the object `parameter` (a unit or house index, 0 for none).
  virtual void SetPage(uint8_t page, int32_t parameter) = 0;
  // The build page selects its road tool (and so puts the command mode into road building).
  virtual void SelectDefaultBuildItem() = 0;
  // While a soldier's unit page is shown: its group, which receives orders; -1 otherwise.
  virtual int16_t SelectedGroupIdForOrder() = 0;
  // The remove tool hit an unfinished house of the own player: ask whether to demolish it.
  virtual void ShowDemolishQuestion(int16_t /*house*/) {}
};
