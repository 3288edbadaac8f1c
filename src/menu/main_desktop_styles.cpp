// The menu's text styles and window style, each colour the setup palette's nearest entry to
// the colour the menu is designed in.
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_palette.h"
#include "menu/main_desktop.h"

namespace {

struct RGB {
  int r, g, b;
};

constexpr RGB kBaseColours[8] = {
    {170, 120, 30}, {80, 80, 140}, {30, 30, 0}, {20, 20, 20}, {200, 200, 210}, {180, 140, 10}, {250, 250, 250}, {180, 180, 180},
};

// The palette index every text of the briefing paper is drawn (and shadowed) in.
constexpr uint16_t kBriefingInk = 223;

}  // namespace

void Z_MAIN_DESKTOP::SetTextStyles() {
  const auto nearest = [this](const RGB& c) -> uint16_t { return palette_ ? palette_->Nearest(c.r, c.g, c.b) : 0; };
  GUI_TEXT_STYLE style;
  style.font = fonts_[MENU_FONT_MAIN_A];
  style.fontColours = 1;
  for (int i = 0; i < 8; ++i) style.colours[i] = nearest(kBaseColours[i]);
  style.texture = pictures_ ? pictures_->Get(2) : nullptr;
  SetTextStyle(0, style);

  style.font = fonts_[MENU_FONT_MAIN_B];
  style.fontColours = 0;
  SetTextStyle(1, style);

  style.colours[4] = nearest({100, 70, 0});
  SetTextStyle(2, style);

  style.colours[4] = nearest({200, 200, 200});
  style.colours[5] = nearest({50, 50, 50});
  style.colours[0] = nearest({0, 0, 0});
  SetTextStyle(3, style);

  style.font = fonts_[MENU_FONT_BRIEFING];
  style.fontColours = 1;
  style.colours[4] = kBriefingInk;
  style.colours[0] = kBriefingInk;
  SetTextStyle(4, style);

  GUI_WINDOW_STYLE window;
  window.backgroundColour = nearest({80, 80, 140});
  window.word2 = nearest({170, 120, 30});
  SetWindowStyle(0, window);
}
