// The menu desktop's life: building it with its resources, one frame, the per-frame screen
// logic, and taking it down again.
#include "menu/main_desktop.h"

#include <cstring>

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "gui/gui_window.h"
#include "menu/lobby_screens.h"
#include "menu/main_scroll_view.h"
#include "menu/main_text_view.h"
#include "net/sys_net_dplay.h"
#include "sys/memory.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_file.h"
#include "sys/sys_input.h"
#include "sys/sys_keyboard_keys.h"
#include "text/text_library.h"

Z_MAIN_DESKTOP* g_menuDesktop = nullptr;

namespace {

constexpr const char* kFontFiles[MENU_FONT_COUNT] = {
    "data\\gfx\\fonts\\maina.fnt",
    "data\\gfx\\fonts\\mainb.fnt",
    "data\\gfx\\fonts\\won.fnt",
    "data\\gfx\\fonts\\briefing.fnt",
};
constexpr size_t kRemapTableSize = 256;

}  // namespace

Z_MAIN_DESKTOP::~Z_MAIN_DESKTOP() {
  if (initialised_) Destroy();
}

void Z_MAIN_DESKTOP::Init(uint8_t entryCode) {
  g_menuDesktop = this;
  ClearFields();
  initialised_ = true;
  if (g_display) g_display->Present(ClearCallback);
  GUI_DESKTOP::Init(0, 0, 640, 480);  // the nominal rect; elements lie anywhere on the screen
  LoadResources();
  InstallResources();
  lobby_ = new Z_MAIN_LOBBY(*this);
  keepRunning_ = 1;
  backgroundDirty_ = 1;
  IffLoadPaletteOnly("data\\gfx\\setup.bbm", *palette_);
  SetTextStyles();
  if (entryCode == 1)
    BuildScreen(MENU_SCREEN_DEFEAT);
  else if (entryCode == 2)
    BuildScreen(MENU_SCREEN_VICTORY);
  else
    BuildScreen(MENU_SCREEN_PUBLISHER_SPLASH);
  if (Root()) Root()->SetWindowFlags(static_cast<uint16_t>(Root()->WindowFlags() | GUI_WINDOW_NO_BACKGROUND));
  if (g_input) g_input->Poll();
}

// A resource that does not load stays null: the screens then show nothing for it.
void Z_MAIN_DESKTOP::LoadResources() {
  palette_ = new GFX_PALETTE();
  texts_ = new TEXT_LIBRARY();
  if (!texts_->LoadFile("data\\misc\\setup.lib")) {
    delete texts_;
    texts_ = nullptr;
  }
  for (int i = 0; i < MENU_FONT_COUNT; ++i) {
    fonts_[i] = new GFX_FONT();
    if (fonts_[i]->LoadFile(kFontFiles[i])) continue;
    delete fonts_[i];
    fonts_[i] = nullptr;
  }
  pictures_ = new GFX_BOB_LIST();
  if (!pictures_->LoadFile("data\\gfx\\res\\guimain.rx")) {
    delete pictures_;
    pictures_ = nullptr;
  }
  for (uint8_t*& table : remapTables_) {
    table = static_cast<uint8_t*>(MemAlloc(kRemapTableSize));
    // Until a remap file is read every colour maps to itself.
    if (table)
      for (size_t i = 0; i < kRemapTableSize; ++i) table[i] = static_cast<uint8_t>(i);
  }
}

// The widgets take their texts, pictures, fonts and remap tables from here.
void Z_MAIN_DESKTOP::InstallResources() {
  resources_ = MENU_RESOURCES{};
  resources_.texts = texts_;
  for (int i = 0; i < MENU_REMAP_TABLE_COUNT; ++i) resources_.remapTables[i] = remapTables_[i];
  resources_.pictures = pictures_;
  for (int i = 0; i < MENU_FONT_COUNT; ++i) resources_.fonts[i] = fonts_[i];
  resources_.desktop = this;
  SetMenuResources(&resources_);
}

void Z_MAIN_DESKTOP::Destroy() {
  if (!initialised_) return;
  // The screen's elements go first: they point at the pictures and fonts released below.
  Release();
  delete palette_;
  delete texts_;
  delete pictures_;
  for (GFX_FONT* font : fonts_) delete font;
  // With kind 2 the network session belongs to the shell now.
  if (resultKind_ != MENU_RESULT_NETWORK) CloseSession();
  delete lobby_;
  lobby_ = nullptr;
  for (uint8_t* table : remapTables_) MemFree(table);
  delete quitPicture_;
  if (MenuResources() == &resources_) SetMenuResources(nullptr);
  if (g_menuDesktop == this) g_menuDesktop = nullptr;
  ClearFields();
  initialised_ = false;
}

void Z_MAIN_DESKTOP::ClearFields() {
  palette_ = nullptr;
  texts_ = nullptr;
  pictures_ = nullptr;
  for (GFX_FONT*& font : fonts_) font = nullptr;
  for (uint8_t*& table : remapTables_) table = nullptr;
  netSession_ = nullptr;
  screenshotRequested_ = 0;
  quitPicture_ = nullptr;
  statusLine_ = nullptr;
  scrollView_ = nullptr;
}

int Z_MAIN_DESKTOP::Frame() {
  if (g_display) g_display->Present(DrawCallback);
  SYS_MOUSE* mouse = g_input ? g_input->Mouse() : nullptr;
  SYS_KEYBOARD* keyboard = g_input ? g_input->Keyboard() : nullptr;
  if (mouse) DispatchInput(mouse, keyboard);
  Update();
  if (g_input) g_input->Poll();
  if (keyboard && keyboard->TakeTypedKey() == SCAN_F12) screenshotRequested_ = 1;
  // The screen goes black before the game starts or the program ends.
  if (!keepRunning_ && g_display) g_display->Present(ClearCallback);
  return keepRunning_;
}

void Z_MAIN_DESKTOP::OnActivate(int active) {
  if (!active) return;
  backgroundDirty_ = 1;
  Invalidate();
}

void Z_MAIN_DESKTOP::ResetTimer() {
  timerBase_ = GetTickCount();
  elapsed_ = 0;
}

void Z_MAIN_DESKTOP::ClearScreen() {
  if (Root()) {
    Root()->DeleteChildren();
    Root()->DeleteElements();
  }
  statusLine_ = nullptr;
  scrollView_ = nullptr;
  if (lobby_) lobby_->ClearViews();
  backgroundDirty_ = 1;
}

void Z_MAIN_DESKTOP::CloseSession() {
  // Leaving the session (and telling the other players) is the object's own destructor.
  delete netSession_;
  netSession_ = nullptr;
  if (lobby_) lobby_->CloseSession();  // a host tells the room first
}

void Z_MAIN_DESKTOP::Update() {
  const uint32_t now = GetTickCount();
  elapsed_ = static_cast<int32_t>(now - timerBase_);
  if (requestedScreen_ != currentScreen_) {
    BuildScreen(requestedScreen_);
    return;
  }
  switch (currentScreen_) {
    case MENU_SCREEN_CREDITS:
      if (scrollView_ && !scrollView_->Tick()) RequestScreen(MENU_SCREEN_MAIN);
      break;
    case MENU_SCREEN_PUBLISHER_SPLASH: UpdateSplash(MENU_SCREEN_STUDIO_SPLASH); break;
    case MENU_SCREEN_STUDIO_SPLASH: UpdateSplash(MENU_SCREEN_MAIN); break;
    default: break;
  }
  // The network screens: their timers, the transfer and the message pump; the lobby hands
  // the session to the game when it starts.
  if (lobby_ && currentScreen_ >= MENU_SCREEN_PLAYER_NAME && currentScreen_ <= MENU_SCREEN_LAST) {
    lobby_->Update();
    if (lobby_->GameStarts()) {
      resultKind_ = MENU_RESULT_NETWORK;
      resultParameter_ = 1;
      EndMenu();
    }
  }
}

// A splash picture moves on once its time is exceeded; the main menu shows the cursor again.
void Z_MAIN_DESKTOP::UpdateSplash(uint8_t next) {
  if (!TickAfter(GetTickCount(), splashStart_ + MENU_SPLASH_MS)) return;
  RequestScreen(next);
  if (next == MENU_SCREEN_MAIN && g_input && g_input->Mouse()) g_input->Mouse()->SetHidden(0);
}

void Z_MAIN_DESKTOP::ShowStatus(const char* text) {
  if (statusLine_) statusLine_->SetText(text);
}

const uint8_t* Z_MAIN_DESKTOP::RemapTable(int index) const {
  return index >= 0 && index < MENU_REMAP_TABLE_COUNT ? remapTables_[index] : nullptr;
}

void Z_MAIN_DESKTOP::LoadRemapTables(const char* fileName) {
  SYS_FILE file;
  if (!file.OpenExisting(fileName)) return;
  for (uint8_t* table : remapTables_) {
    if (!table) continue;
    // A table is taken only when it was read whole, so a short file cannot leave one half
    // old and half new.
    uint8_t buffer[kRemapTableSize];
    if (!file.Read(buffer, sizeof buffer)) break;
    std::memcpy(table, buffer, sizeof buffer);
  }
  file.Close();
}
