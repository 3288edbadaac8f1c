// The in-game text and window styles: every text style starts as a copy of style 0 and
// changes its font, the font-colours flag, a few colours and its texture; colours are the
// game palette's nearest entries to the RGB values the look was designed in.
#include "gfx/gfx_palette.h"
#include "ingame/ggui_desktop.h"
#include "ingame/ggui_resources.h"
#include "session/session_resources.h"

namespace {

struct RGB {
  uint8_t r, g, b;
};

// A colour change of a style: colour slot and value.
struct COLOUR_CHANGE {
  int slot;
  RGB rgb;
};

struct TEXT_STYLE_LOOK {
  GFX_FONT** font;
  int32_t fontColours;
  COLOUR_CHANGE changes[3];
  int changeCount;
  uint16_t texture;
};

constexpr RGB kBaseColours[8] = {{190, 190, 190}, {100, 100, 100}, {25, 25, 25},   {20, 20, 20},
                                 {180, 180, 180}, {170, 0, 0},     {250, 250, 150}, {180, 180, 180}};
constexpr uint16_t kPlainTexture = 401;
constexpr uint16_t kPanelPicture = 402;
constexpr uint16_t kParchment = 404;

const TEXT_STYLE_LOOK kLooks[GGUI_TEXT_STYLES] = {
    {&g_fontGame, 0, {}, 0, kPlainTexture},
    {&g_fontMini, 0, {{2, {40, 40, 40}}, {4, {240, 180, 130}}, {5, {250, 60, 60}}}, 3, kPlainTexture},
    {&g_fontAntiqua, 0, {}, 0, kPlainTexture},
    {&g_fontGame, 0, {{4, {220, 220, 200}}, {5, {180, 50, 0}}}, 2, kPlainTexture},
    {&g_fontOutline, 1, {}, 0, kPlainTexture},
    {&g_fontAntiqua, 1, {{4, {50, 25, 0}}, {5, {60, 45, 10}}}, 2, kParchment},
    {&g_fontGrey, 1, {}, 0, kPlainTexture},
    {&g_fontMetal, 1, {}, 0, kPlainTexture},
};

uint16_t Nearest(const RGB& rgb) { return g_gamePalette ? g_gamePalette->Nearest(rgb.r, rgb.g, rgb.b) : 0; }

}  // namespace

void BuildInGameStyles(GUI_TEXT_STYLE textStyles[GGUI_TEXT_STYLES], GUI_WINDOW_STYLE windowStyles[GGUI_WINDOW_STYLES]) {
  GUI_TEXT_STYLE base;
  for (int c = 0; c < 8; ++c) base.colours[c] = Nearest(kBaseColours[c]);
  for (int s = 0; s < GGUI_TEXT_STYLES; ++s) {
    const TEXT_STYLE_LOOK& look = kLooks[s];
    GUI_TEXT_STYLE& style = textStyles[s];
    style = base;
    style.font = *look.font;
    style.fontColours = look.fontColours;
    for (int k = 0; k < look.changeCount; ++k) style.colours[look.changes[k].slot] = Nearest(look.changes[k].rgb);
    style.texture = GetGuiSprite(look.texture);
  }
  for (int w = 0; w < GGUI_WINDOW_STYLES; ++w) windowStyles[w].Clear();
  windowStyles[0].backgroundColour = textStyles[0].colours[1];
  for (int w = 1; w <= 4; ++w) windowStyles[w].picture = GetGuiSprite(kPanelPicture);
  windowStyles[5].picture = GetGuiSprite(kParchment);
}
