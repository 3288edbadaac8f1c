#pragma once
// G_MAP: the invisible element (id 2) over the terrain view. The renderers draw the map
// straight into the frame; this element only lets the map take part in the desktop's input
// pass: it reports hovers, clicks on press (again every pass while held) and bound keys on
// press, and it answers which tile lies under a screen point. While the
// message window is open it is cut to the map part above the window.
#include <cstdint>

#include "gui/gui_element.h"
#include "sys/rect.h"

class G_MAP : public GUI_ELEMENT {
 public:
  G_MAP() = default;
  ~G_MAP() override = default;

  // The terrain renderer's output rectangle (the main view's screen place), the id, text
  // style 0, no help; hover events and clicks on press.
  void Init(uint16_t id);
  void Draw(GFX_SURFACE* surface) override;
  // Full rectangle again; with the flag set, cut to `height` pixels.
  void SetReducedHeight(int flag, int32_t height);
  // The hovered tile follows the mouse.
  void SetCursorTile(int32_t mouseX, int32_t mouseY);

  static int ScreenToTile(int32_t x, int32_t y, int32_t* tileX, int32_t* tileY);

  const RECT& FullRect() const { return fullRect_; }
  int IsReduced() const { return reduced_; }

 private:
  RECT fullRect_{0, 0, 0, 0};
  int32_t reduced_ = 0;
};
