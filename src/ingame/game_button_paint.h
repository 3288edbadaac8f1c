#pragma once
// The drawing conventions of the game's widgets. Their look comes from the game palette's
// shading rather than from fixed colours: frames and highlights push the pixels already on
// screen through the five shade remaps of the graphics tables (GetGuiColour), so a widget
// reads right on any background:
//   remap 0 darkens strongly, 1 lightens, 2 darkens slightly (a tinted inner area),
//   3 lightens (the hover highlight), 4 darkest.
// The bevels of the textured buttons use the neighbouring shade rows (20 - k lighter,
// 4 + k darker). Selected and highlight frames are palette colour 224.
//
// Every helper here keeps its writes inside the surface, so a widget placed partly off
// screen loses the part that is off screen instead of writing beside the frame.
#include <cstdint>

#include "gfx/gfx_surface.h"
#include "sys/rect.h"

class GFX_BOB;
struct GUI_TEXT_STYLE;

constexpr uint8_t GAME_REMAP_DARK = 0;
constexpr uint8_t GAME_REMAP_LIGHT = 1;
constexpr uint8_t GAME_REMAP_TINT = 2;
constexpr uint8_t GAME_REMAP_HOVER = 3;
constexpr uint8_t GAME_REMAP_DARKEST = 4;
constexpr uint8_t GAME_HIGHLIGHT_COLOUR = 224;

// GUI sprites the widgets draw themselves.
constexpr uint16_t GUI_SPRITE_NOT_AVAILABLE = 40;  // a disabled or locked entry
constexpr uint16_t GUI_SPRITE_MARKER = 48;         // the mark in a button's top-right corner
constexpr uint16_t GUI_SPRITE_SLIDER_KNOB = 131;
constexpr uint16_t GUI_SPRITE_MESSAGE_FIRST = 490;  // + message kind

// Pixels x0 <= x < x1 of row y, or y0 <= y < y1 of column x, through the table; the parts
// outside the surface and a null table change nothing.
void RemapRow(GFX_SURFACE* surface, int32_t x0, int32_t x1, int32_t y, const uint8_t* table);
void RemapColumn(GFX_SURFACE* surface, int32_t y0, int32_t y1, int32_t x, const uint8_t* table);
// The rectangle (x, y, width, height) through the table, cut to the surface.
void RemapBox(GFX_SURFACE* surface, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* table);
void RemapBox(GFX_SURFACE* surface, const RECT& rect, const uint8_t* table);
// The rectangle (x, y, width, height) in one colour, cut to the surface.
void FillBox(GFX_SURFACE* surface, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);
// A one-pixel outline just inside the rectangle, cut to the surface.
void OutlineBox(GFX_SURFACE* surface, const RECT& rect, uint8_t colour);

// The sunken frame of the icon buttons and views: a dark top and left edge, a light bottom
// and right edge, and the inside darkened slightly.
void PaintSunkenFrame(GFX_SURFACE* surface, const RECT& rect);

// Widget text: in the glyphs' own colours when the style asks for them, else in style colour
// 4. Nothing without a style or font.
void DrawStyleText(const GFX_SURFACE* surface, const GUI_TEXT_STYLE* style, int32_t x, int32_t y, const char* text);
// The text's width and the font's height in the style's font (0 without one).
int32_t StyleTextWidth(const GUI_TEXT_STYLE* style, const char* text);
int32_t StyleFontHeight(const GUI_TEXT_STYLE* style);
int32_t StyleLineHeight(const GUI_TEXT_STYLE* style);

// A count as the widgets show it: "-" for 0, else the number.
const char* CountText(int32_t count, char (&buffer)[16]);
