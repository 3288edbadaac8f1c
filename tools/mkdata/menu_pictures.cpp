// The main menu's pictures, drawn by code: the picture pack "data\gfx\res\guimain.rx"
//   0  mouse cursor               9  flag of a mission not yet reached (30 x 30)
//   1  menu background (800x600)  10  flag of a mission reached
//   2  button texture             11  campaign map (800 x 600)
//   3  main-menu logo             12  briefing mouse cursor
//   4, 5  the side pictures       13  briefing button texture
//   6  result background          14  briefing paper (360 x 400)
//   7  result mouse cursor        15  path dot (20 x 20)
//   8  result button texture      16, 17  the two splash pictures
// and the menu screens' picture files: "data\gfx\setup.bbm" (the menu background),
// "setup2.bbm" (the result background), "map.bbm" (the campaign map), "publish.bbm" and
// "tervadun.bbm" (the splash pictures on a black screen), each with the menu palette.
//
// The menu puts the system's reserved colours into entries 0-9 and 246-255 and the player
// colours into 220-225, so the pictures use none of those entries.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "generator.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_palette.h"
#include "menu_canvas.h"
#include "sample_palette.h"
#include "sys/sys_file.h"

namespace {

using namespace sample_palette;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kPictureCount = 18;
constexpr uint8_t kMortar = kStone + 0;
constexpr uint8_t kDarkWood = kWood + 0;
constexpr uint8_t kGold = kGrain + 6;
constexpr uint8_t kPaleGold = kGrain + 7;
constexpr uint8_t kDeepGold = kFire + 4;

uint8_t Shade(int first, int count, int level) {
  return static_cast<uint8_t>(first + std::clamp(level, 0, count - 1));
}

// Darkens towards the edges of the screen by up to `depth` ramp steps, dithered so the
// steps show no bands.
int Vignette(int x, int y, int w, int h, int depth) {
  const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
  const double steps = depth * std::min(1.0, (dx * dx + dy * dy) * 0.6);
  return static_cast<int>(steps + MenuNoise(x, y, 99) / 1024.0);
}

// Picture 1: a wall of hewn stone blocks, darker towards the corners.
MENU_CANVAS MenuBackground() {
  MENU_CANVAS canvas(kScreenW, kScreenH);
  constexpr int kRow = 40;
  for (int y = 0; y < kScreenH; ++y) {
    const int row = y / kRow;
    for (int x = 0; x < kScreenW; ++x) {
      const int shifted = x + (row % 2) * 37 + row * 11;
      const int block = shifted / 75;
      const bool mortar = y % kRow < 2 || shifted % 75 < 2;
      const int tone = 2 + MenuNoise(block, row, 1) % 3 + (MenuNoise(x, y, 2) % 5 == 0 ? 1 : 0) -
                       Vignette(x, y, kScreenW, kScreenH, 3);
      canvas.Put(x, y, mortar ? kMortar : Shade(kStone, 8, tone));
    }
  }
  return canvas;
}

// Picture 6: a tapestry of purple cloth in a diamond pattern inside a golden border.
MENU_CANVAS ResultBackground() {
  MENU_CANVAS canvas(kScreenW, kScreenH);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const bool border = x < 12 || y < 12 || x >= kScreenW - 12 || y >= kScreenH - 12;
      const bool inner = x < 16 || y < 16 || x >= kScreenW - 16 || y >= kScreenH - 16;
      const bool diamond = (std::abs((x % 80) - 40) + std::abs((y % 80) - 40)) == 38;
      int tone = 2 + (MenuNoise(x / 2, y / 2, 3) % 4 == 0) - Vignette(x, y, kScreenW, kScreenH, 2);
      uint8_t colour = Shade(kCloth, 8, tone);
      if (diamond) colour = Shade(kCloth, 8, tone + 3);
      if (inner) colour = kDarkWood;
      if (border) colour = (x + y) % 7 == 0 ? kPaleGold : kGold;
      canvas.Put(x, y, colour);
    }
  return canvas;
}

// The campaign's mission places on the 800 x 600 map (the menu's flag table, scaled).
constexpr int kMissionPlaces[20][2] = {{178, 683}, {171, 468}, {331, 613}, {453, 639}, {408, 538}, {360, 433},
                                       {108, 360}, {153, 205}, {319, 306}, {395, 283}, {489, 303}, {561, 534},
                                       {748, 523}, {896, 564}, {592, 302}, {834, 190}, {711, 160}, {607, 54},
                                       {733, 92},  {834, 63}};

int CampaignLand(int x, int y) {
  int bonus = 0;
  for (const auto& place : kMissionPlaces) {
    const double d = std::hypot(x - place[0] * 800 / 1024, y - place[1] * 600 / 768);
    bonus = std::max(bonus, static_cast<int>(std::max(0.0, 150 - d) * 1.6));
  }
  return bonus;
}

// Picture 11: the land of the campaign: sea in the south-west, meadows and forests, hills
// and snowy mountains in the north, one river.
MENU_CANVAS CampaignMap() {
  MENU_CANVAS canvas(kScreenW, kScreenH);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const int noise = (MenuValueNoise(x, y, 200, 7) * 5 + MenuValueNoise(x, y, 70, 8) * 3 +
                         MenuValueNoise(x, y, 18, 9) * 2) / 10;
      // Higher in the north, falling to the sea in the south-west; the land rises around
      // the places of the campaign's missions, so every flag stands on land.
      const int coast = std::max(0, (260 - x) + (y - 420)) * 2;
      const int height = 420 + (noise - 512) * 13 / 10 + (300 - y) / 2 + CampaignLand(x, y) - coast;
      const double river = std::abs(x - (430 + 60 * std::sin(y / 70.0)));
      uint8_t colour;
      if (height < 330) colour = Shade(kDeepWater, 8, 1 + height / 70);
      else if (river < 2.5 && y > 110 && height < 720) colour = Shade(kDeepWater, 8, 6);
      else if (height < 355) colour = Shade(kSand, 8, 4 + MenuNoise(x, y, 4) % 2);
      else if (height < 690) colour = MenuValueNoise(x, y, 30, 10) > 650 ? Shade(kForest, 8, 2 + MenuNoise(x, y, 5) % 3)
                                                                           : Shade(kMeadow, 16, 5 + (height - 355) / 40);
      else if (height < 800) colour = Shade(kRock, 8, 2 + (height - 690) / 25 + MenuNoise(x, y, 6) % 2);
      else colour = Shade(kSnow, 8, 3 + MenuNoise(x, y, 7) % 3);
      canvas.Put(x, y, colour);
    }
  // A thin frame, as the border of a drawn map.
  for (int i = 0; i < 3; ++i) {
    canvas.Rect(i, i, kScreenW - 1 - i, i, kDarkWood);
    canvas.Rect(i, kScreenH - 1 - i, kScreenW - 1 - i, kScreenH - 1 - i, kDarkWood);
    canvas.Rect(i, i, i, kScreenH - 1 - i, kDarkWood);
    canvas.Rect(kScreenW - 1 - i, i, kScreenW - 1 - i, kScreenH - 1 - i, kDarkWood);
  }
  return canvas;
}

// Picture 14: a sheet of parchment with darker, ragged edges.
MENU_CANVAS BriefingPaper() {
  constexpr int kW = 360, kH = 400;
  MENU_CANVAS canvas(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int edge = std::min(std::min(x, kW - 1 - x), std::min(y, kH - 1 - y));
      const int rag = MenuNoise(x / 3, y / 3, 11) % 6;
      if (edge < rag / 2) continue;  // torn edge: transparent
      int tone = 6 + (MenuValueNoise(x, y, 24, 12) - 512) / 300 - (edge < 14 ? (14 - edge) / 4 : 0);
      canvas.Put(x, y, Shade(kParchment, 9, tone));
    }
  return canvas;
}

// A button texture: `kind` 0 wooden planks (menu), 1 polished stone (results), 2 rough
// parchment (briefing). Wider than any button, so a button can show any part of it.
MENU_CANVAS ButtonTexture(int kind) {
  constexpr int kW = 512, kH = 64;
  MENU_CANVAS canvas(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t colour;
      if (kind == 0) {
        const int grain = (MenuValueNoise(x, y * 12, 40, 13) + MenuNoise(x, y, 14) / 4) / 180;
        colour = y % 16 == 0 ? kDarkWood : Shade(kWood, 8, 2 + grain % 4);
      } else if (kind == 1) {
        colour = Shade(kRock, 8, 2 + MenuValueNoise(x, y, 12, 15) / 300 + (MenuNoise(x, y, 16) % 9 == 0));
      } else {
        colour = Shade(kParchment, 9, 3 + MenuValueNoise(x, y, 10, 17) / 260);
      }
      canvas.Put(x, y, colour);
    }
  return canvas;
}

// A mouse arrow with its tip, the hot spot, at the top-left pixel.
MENU_CANVAS Cursor(uint8_t body, uint8_t outline) {
  MENU_CANVAS canvas(20, 22);
  canvas.Polygon({{1, 1}, {1, 18}, {5.5, 14}, {8.5, 20.5}, {11.5, 19.2}, {8.5, 13}, {14, 13}}, body);
  canvas.Put(1, 1, body);
  canvas.Outline(outline);
  return canvas;
}

// Picture 3: a red banner with the game's name, under three castle towers.
MENU_CANVAS Logo(const GFX_FONT* title) {
  constexpr int kW = 460, kH = 200;
  MENU_CANVAS canvas(kW, kH);
  // The towers.
  for (int t = 0; t < 3; ++t) {
    const int cx = 150 + t * 80, top = t == 1 ? 10 : 30;
    canvas.Rect(cx - 22, top + 14, cx + 22, 110, Shade(kStone, 8, 3 + t % 2));
    for (int m = 0; m < 4; ++m) canvas.Rect(cx - 22 + m * 13, top, cx - 14 + m * 13, top + 14, Shade(kStone, 8, 4));
    canvas.Rect(cx - 5, top + 34, cx + 4, top + 52, kDarkWood);
  }
  // The banner with its swallow-tailed ends.
  canvas.Polygon({{0, 96}, {40, 90}, {420, 90}, {460, 96}, {440, 128}, {460, 160}, {420, 154}, {40, 154},
                  {0, 160}, {20, 128}},
                 Shade(kRoof, 8, 2));
  canvas.Rect(40, 94, 420, 150, Shade(kRoof, 8, 3));
  canvas.Rect(40, 94, 420, 96, kGold);
  canvas.Rect(40, 148, 420, 150, kGold);
  canvas.Outline(kDarkWood);
  if (title) canvas.Text(*title, kW / 2, 106, "Ostravelinquadorame", true);
  return canvas;
}

// Pictures 4 and 5: a heraldic shield, with a tower (left) or crossed swords (right).
MENU_CANVAS SideShield(bool swords) {
  constexpr int kW = 216, kH = 260;
  MENU_CANVAS canvas(kW, kH);
  const std::vector<MENU_POINT> shield = {{8, 8}, {208, 8}, {208, 130}, {180, 200}, {108, 252}, {36, 200}, {8, 130}};
  canvas.Polygon(shield, kGold);
  std::vector<MENU_POINT> field;
  for (const MENU_POINT& p : shield) field.push_back({108 + (p.x - 108) * 0.9, 126 + (p.y - 126) * 0.9});
  canvas.Polygon(field, swords ? Shade(kDeepWater, 8, 4) : Shade(kRoof, 8, 3));
  if (swords) {
    canvas.Line(50, 50, 166, 190, Shade(kStone, 8, 7), 9);
    canvas.Line(166, 50, 50, 190, Shade(kStone, 8, 7), 9);
    canvas.Line(70, 160, 100, 190, kDarkWood, 9);
    canvas.Line(146, 160, 116, 190, kDarkWood, 9);
  } else {
    canvas.Rect(78, 70, 138, 190, Shade(kStone, 8, 6));
    for (int m = 0; m < 4; ++m) canvas.Rect(78 + m * 17, 52, 88 + m * 17, 70, Shade(kStone, 8, 6));
    canvas.Rect(98, 140, 118, 190, kDarkWood);
  }
  canvas.Outline(kDarkWood);
  return canvas;
}

// Pictures 9 and 10: a flag on its pole; reached missions fly a red flag, the others white.
MENU_CANVAS Flag(bool reached) {
  MENU_CANVAS canvas(30, 30);
  canvas.Rect(6, 3, 7, 28, kDarkWood);
  canvas.Polygon({{8, 3}, {27, 7}, {20, 11}, {27, 16}, {8, 16}}, reached ? Shade(kRoof, 8, 4) : Shade(kGreys, 15, 13));
  canvas.Outline(kMortar);
  return canvas;
}

// Picture 15: a dot of red ink in the middle of its cell.
MENU_CANVAS PathDot() {
  MENU_CANVAS canvas(20, 20);
  canvas.Disc(10, 10, 3.5, Shade(kRoof, 8, 2));
  canvas.Outline(kDarkWood);
  return canvas;
}

// The splash pictures: 16 a sunrise over the hills, 17 a hammer over an anvil, each with
// its line of text.
MENU_CANVAS Splash(bool studio, const GFX_FONT* font) {
  constexpr int kW = 560, kH = 360;
  MENU_CANVAS canvas(kW, kH);
  if (!studio) {
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < kW; ++x) canvas.Put(x, y, Shade(kFire, 8, 7 - y / 40));
    for (int y = 160; y < 260; ++y)
      for (int x = 210; x < 350; ++x)
        if ((x - 280) * (x - 280) + (y - 230) * (y - 230) < 70 * 70) canvas.Put(x, y, kPaleGold);
    for (int x = 0; x < kW; ++x) {
      const int hill = 200 + static_cast<int>(30 * std::sin(x / 60.0) + 15 * std::sin(x / 23.0));
      for (int y = hill; y < 280; ++y) canvas.Put(x, y, Shade(kForest, 8, 1 + (y - hill) / 30));
    }
  } else {
    canvas.Polygon({{150, 200}, {410, 200}, {380, 230}, {320, 240}, {330, 270}, {230, 270}, {240, 240}, {180, 230}},
                   Shade(kStone, 8, 2));
    canvas.Line(200, 60, 330, 180, kDarkWood, 12);
    canvas.Polygon({{290, 150}, {350, 100}, {385, 140}, {325, 190}}, Shade(kStone, 8, 5));
    canvas.Outline(Shade(kStone, 8, 6));
  }
  if (font) canvas.Text(*font, kW / 2, 300, studio ? "Drawn, written and built by code" : "A game of towns and wares", true);
  return canvas;
}

// A splash picture in the middle of a black screen, as the menu shows it.
MENU_CANVAS OnBlackScreen(const MENU_CANVAS& picture) {
  MENU_CANVAS screen(kScreenW, kScreenH, 0);
  screen.Paste(picture, (kScreenW - picture.Width()) / 2, (kScreenH - picture.Height()) / 2);
  return screen;
}

bool WritePack(const MENU_CANVAS* const (&pictures)[kPictureCount]) {
  GFX_BOB_LIST pack;
  if (!pack.Allocate(kPictureCount)) return false;
  for (int i = 0; i < kPictureCount; ++i)
    if (!pictures[i]->PutInto(pack, i)) return false;
  SYS_FILE file;
  if (file.Open("data\\gfx\\res\\guimain.rx") && file.Rewrite() && pack.Write(&file)) return true;
  std::fprintf(stderr, "mkdata: cannot write data\\gfx\\res\\guimain.rx\n");
  return false;
}

bool GenerateMenuPictures() {
  GFX_PALETTE palette;
  Build(palette, kNeutralLevel);
  GFX_FONT won, maina;
  const bool haveWon = won.LoadFile("data\\gfx\\fonts\\won.fnt") != 0;
  const bool haveMaina = maina.LoadFile("data\\gfx\\fonts\\maina.fnt") != 0;

  const MENU_CANVAS background = MenuBackground(), results = ResultBackground(), map = CampaignMap();
  const MENU_CANVAS cursor = Cursor(kGold, kDarkWood), resultCursor = Cursor(Shade(kGreys, 15, 13), kDarkWood),
                    briefingCursor = Cursor(Shade(kWood, 8, 3), kMortar);
  const MENU_CANVAS buttons = ButtonTexture(0), resultButtons = ButtonTexture(1), paperButtons = ButtonTexture(2);
  const MENU_CANVAS logo = Logo(haveWon ? &won : nullptr), leftShield = SideShield(false), rightShield = SideShield(true);
  const MENU_CANVAS open = Flag(false), reached = Flag(true), paper = BriefingPaper(), dot = PathDot();
  const MENU_CANVAS publisher = Splash(false, haveMaina ? &maina : nullptr),
                    studio = Splash(true, haveMaina ? &maina : nullptr);
  const MENU_CANVAS* const pictures[kPictureCount] = {
      &cursor,        &background, &buttons, &logo, &leftShield,     &rightShield, &results,
      &resultCursor,  &resultButtons, &open, &reached, &map,  &briefingCursor, &paperButtons,
      &paper,         &dot,        &publisher, &studio};
  if (!WritePack(pictures)) return false;
  return background.WriteIff("data\\gfx\\setup.bbm", palette.colours) &&
         results.WriteIff("data\\gfx\\setup2.bbm", palette.colours) &&
         map.WriteIff("data\\gfx\\map.bbm", palette.colours) &&
         OnBlackScreen(publisher).WriteIff("data\\gfx\\publish.bbm", palette.colours) &&
         OnBlackScreen(studio).WriteIff("data\\gfx\\tervadun.bbm", palette.colours);
}

}  // namespace

// After the fonts (the logo and the splash pictures carry text); the palette files it
// rewrites keep the colours the fonts were matched against.
MKDATA_GENERATOR("menu pictures", 65, GenerateMenuPictures);
