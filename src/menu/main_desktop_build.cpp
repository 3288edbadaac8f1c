// Building a screen of the menu: the screen's own elements, then the tail that every screen
// but the quit screen and the splash pictures shares: the text style's font and texture,
// the remap tables, the cursor, the palette, the side logos, the status line and the
// version line.
#include <cstdio>
#include <cstring>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "gfx/system_palette.h"
#include "gui/gui_bob_view.h"
#include "gui/gui_virtual_button.h"
#include "gui/gui_window.h"
#include "menu/lobby_screens.h"
#include "menu/main_bob_view.h"
#include "menu/main_desktop.h"
#include "menu/main_desktop_ids.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"
#include "sys/sys_keyboard_keys.h"
#include "sys/video.h"

namespace {

constexpr const char* kSetupPalette = "data\\gfx\\setup.bbm";
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

RECT Box(int32_t left, int32_t top, int32_t width, int32_t height) {
  return RECT{left, top, left + width, top + height};
}

// The two bindings of Space and Esc with which a splash or the quit screen is left.
void AddSpaceAndEscape(GUI_DESKTOP& desktop, uint16_t id) {
  for (uint8_t key : {static_cast<uint8_t>(SCAN_SPACE), static_cast<uint8_t>(SCAN_ESCAPE)}) {
    auto* binding = new GUI_VIRTUAL_BUTTON();
    binding->Init(Box(0, 0, 1, 1), id, key);
    desktop.AddElement(binding);
  }
}

}  // namespace

// What a screen's tail uses: the defaults, changed by the screens that look different.
struct Z_MAIN_DESKTOP::SCREEN_CHOICES {
  int32_t cursorPicture = 0;
  const char* paletteFile = kSetupPalette;
  const char* remapFile = "data\\gfx\\remap.dat";
  int32_t texturePicture = 2;
  int font = MENU_FONT_MAIN_A;
  bool logo = true;
  int32_t logoOffset = 0;
  bool versionLine = true;
};

void Z_MAIN_DESKTOP::BuildScreen(uint8_t screen) {
  ClearScreen();
  ResetTimer();
  currentScreen_ = requestedScreen_ = screen;
  SCREEN_CHOICES choices;
  switch (screen) {
    case MENU_SCREEN_MAIN: BuildMainMenu(); break;
    case MENU_SCREEN_LOAD: BuildLoadScreen(); break;
    case MENU_SCREEN_CREDITS:
      BuildCredits();
      choices.logoOffset = 100;
      choices.versionLine = false;
      break;
    case MENU_SCREEN_VICTORY:
    case MENU_SCREEN_DEFEAT:
      choices.cursorPicture = 7;
      choices.paletteFile = "data\\gfx\\setup2.bbm";
      choices.remapFile = "data\\gfx\\remap2.dat";
      choices.texturePicture = 8;
      choices.font = MENU_FONT_WON;
      choices.logo = false;
      choices.versionLine = false;
      if (screen == MENU_SCREEN_VICTORY)
        BuildVictoryScreen();
      else
        BuildDefeatScreen();
      break;
    case MENU_SCREEN_BRIEFING:
      if (resultParameter_ == 1) {
        PlayVideo("Intro");
        Sleep(1000);
      }
      choices.paletteFile = "data\\gfx\\map.bbm";
      choices.logo = false;
      choices.versionLine = false;
      choices.cursorPicture = 12;
      choices.texturePicture = 13;
      choices.font = MENU_FONT_BRIEFING;
      BuildBriefing();
      break;
    case MENU_SCREEN_QUIT: BuildQuitScreen(); return;
    case MENU_SCREEN_PUBLISHER_SPLASH: BuildSplash("data\\gfx\\publish.bbm", 16); return;
    case MENU_SCREEN_STUDIO_SPLASH: BuildSplash("data\\gfx\\tervadun.bbm", 17); return;
    case MENU_SCREEN_PLAYER_NAME:
    case MENU_SCREEN_CONNECTION:
    case LOBBY_SCREEN_JOIN:
    case LOBBY_SCREEN_HOST:
    case MENU_SCREEN_LAST:
      if (lobby_) lobby_->BuildScreen(screen);
      break;
    case MENU_SCREEN_SETUP_ROOM:
      choices.logo = false;
      if (lobby_) lobby_->BuildScreen(screen);
      break;
    default: break;  // 1, 3, 4, 5 and the lobby screens not built yet: the tail alone
  }
  ApplyCommonTail(choices);
}

void Z_MAIN_DESKTOP::ApplyCommonTail(const SCREEN_CHOICES& choices) {
  const GFX_BOB* texture = pictures_ ? pictures_->Get(choices.texturePicture) : nullptr;
  if (const GUI_TEXT_STYLE* current = TextStyle(0)) {
    GUI_TEXT_STYLE style = *current;
    style.texture = texture;
    style.font = fonts_[choices.font];
    SetTextStyle(0, style);
  }
  LoadRemapTables(choices.remapFile);
  SYS_MOUSE* mouse = g_input ? g_input->Mouse() : nullptr;
  const GFX_BOB* cursor = pictures_ ? pictures_->Get(choices.cursorPicture) : nullptr;
  if (mouse && cursor && mouse->Cursor() != cursor) {
    mouse->SetCursor(cursor);
    if (g_display) g_display->Present(ClearCallback);
  }
  ApplyPalette(choices.paletteFile);
  if (choices.logo) {
    const int32_t top = 260 - choices.logoOffset;
    const int32_t lefts[2] = {30, 554};
    for (int i = 0; i < 2; ++i) {
      const GFX_BOB* picture = pictures_ ? pictures_->Get(4 + i) : nullptr;
      auto* logo = new Z_MAIN_BOB_VIEW();
      logo->Init(Box(lefts[i], top, picture ? picture->width : 0, picture ? picture->height : 0), picture);
      AddElement(logo);
    }
  }
  if (currentScreen_ >= MENU_SCREEN_PLAYER_NAME) {
    statusLine_ = new Z_MAIN_TEXT_VIEW();
    statusLine_->Init(Box(280, 580, 520, 15), "", 2, 0, MAIN_ALIGN_CENTRE);
    AddElement(statusLine_);
  }
  if (choices.versionLine) {
    char version[64];
    std::snprintf(version, sizeof version, "%s V%s %s", "DEMO", "4.6 K", "POL");
    auto* line = new Z_MAIN_TEXT_VIEW();
    line->Init(Box(30, 23, 300, 20), version, 2, 0, MAIN_ALIGN_TOP_LEFT);
    AddElement(line);
  }
}

// The palette file's colours; on the screens drawn in the setup palette the system's
// reserved colours and the six player colours go into their entries too (the lobby's colour
// squares rely on both).
void Z_MAIN_DESKTOP::ApplyPalette(const char* paletteFile) {
  if (!palette_) return;
  IffLoadPaletteOnly(paletteFile, *palette_);
  if (std::strcmp(paletteFile, kSetupPalette) == 0) {
    for (int i = 0; i < SYSTEM_COLOURS_LOW; ++i) {
      const SYSTEM_COLOUR& c = SYSTEM_PALETTE_LOW[i];
      palette_->SetEntry(i, c.r, c.g, c.b);
    }
    for (int i = SYSTEM_COLOURS_HIGH_FIRST; i < GFX_PALETTE::kEntries; ++i) {
      const SYSTEM_COLOUR& c = SYSTEM_PALETTE_HIGH[i - SYSTEM_COLOURS_HIGH_FIRST];
      palette_->SetEntry(i, c.r, c.g, c.b);
    }
    for (int i = 0; i < 6; ++i) {
      const SYSTEM_COLOUR& c = MENU_PLAYER_COLOURS[i];
      palette_->SetEntry(MENU_PLAYER_COLOUR_FIRST + i, c.r, c.g, c.b);
    }
  }
  if (g_display) g_display->SetPalette(*palette_);
}

void Z_MAIN_DESKTOP::BuildSplash(const char* paletteFile, int32_t picture) {
  splashStart_ = GetTickCount();
  if (g_input && g_input->Mouse()) g_input->Mouse()->SetHidden(1);
  if (g_display) g_display->Present(ClearCallback);
  if (palette_) {
    IffLoadPaletteOnly(paletteFile, *palette_);
    if (g_display) g_display->SetPalette(*palette_);
  }
  const GFX_BOB* bob = pictures_ ? pictures_->Get(picture) : nullptr;
  const int32_t width = bob ? bob->width : 0;
  const int32_t height = bob ? bob->height : 0;
  AddElement(new GUI_BOB_VIEW(Box((kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height), bob,
                              nullptr, GUI_BOB_TOP_LEFT));
  AddSpaceAndEscape(*this, MENU_ID_SPLASH_KEY);
}

void Z_MAIN_DESKTOP::BuildQuitScreen() {
  // A quit screen built twice frees the picture of the first.
  delete quitPicture_;
  quitPicture_ = IffLoadPicture("data\\gfx\\demo.lbm", 0);
  if (palette_) IffLoadPaletteOnly("data\\gfx\\demo.lbm", *palette_);
  if (g_input && g_input->Mouse()) g_input->Mouse()->SetHidden(1);
  if (g_display) {
    g_display->Present(ClearCallback);
    if (palette_) g_display->SetPalette(*palette_);
  }
  AddElement(new GUI_BOB_VIEW(Box(0, 0, kScreenWidth, kScreenHeight), quitPicture_, nullptr, GUI_BOB_TOP_LEFT));
  AddSpaceAndEscape(*this, MENU_ID_QUIT_SCREEN_KEY);
}

// The player-name screen until the lobby is built: only its way back (button 54, Esc); the
// status line of the tail says why there is nothing else.
void Z_MAIN_DESKTOP::BuildNetworkPlaceholder() {
  AddElement(new Z_MAIN_TEXT_BUTTON(Box(280, 475, 240, 33), MENU_ID_PLAYER_NAME_BACK, 18, 0, SCAN_ESCAPE));
}
