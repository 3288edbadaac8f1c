#include "ingame/ggui_desktop.h"

#include "gfx/gfx_bob.h"
#include "gui/gui_window.h"
#include "ingame/command_cursor.h"
#include "ingame/command_panel.h"
#include "ingame/ggui_resources.h"
#include "ingame/message_store.h"
#include "session/game_session.h"
#include "session/session_world_events.h"
#include "sys/settings.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"
#include "view/minimap.h"
#include "world/world_events.h"

GGUI_DESKTOP* g_gameDesktop = nullptr;

namespace {

constexpr RECT kScreen{0, 0, 800, 600};

// Draws a GUI sprite with the rect as the surface, the sprite's origin at (x, y) of the
// screen; nothing outside the rect is touched.
void DrawSpriteInRect(GFX_SURFACE* surface, const RECT& rect, uint16_t sprite, int32_t x, int32_t y) {
  const GFX_BOB* picture = GetGuiSprite(sprite);
  if (!picture || !surface) return;
  const int32_t left = rect.left < 0 ? 0 : rect.left, top = rect.top < 0 ? 0 : rect.top;
  const int32_t right = rect.right > surface->width ? surface->width : rect.right;
  const int32_t bottom = rect.bottom > surface->height ? surface->height : rect.bottom;
  if (right <= left || bottom <= top) return;
  GFX_SURFACE view;
  view.width = static_cast<uint16_t>(right - left);
  view.height = static_cast<uint16_t>(bottom - top);
  view.pitch = surface->pitch;
  view.pixels = surface->pixels + left + top * surface->pitch;
  picture->Draw(&view, x - left, y - top);
}

SYS_KEYBOARD* Keyboard() { return g_input ? g_input->Keyboard() : nullptr; }
SYS_MOUSE* Mouse() { return g_input ? g_input->Mouse() : nullptr; }

}  // namespace

GGUI_DESKTOP::~GGUI_DESKTOP() {
  Clear();
  if (g_gameDesktop == this) g_gameDesktop = nullptr;
}

void GGUI_DESKTOP::Clear() {
  quit_ = 0;
  fullRedraw_ = 1;
  helpLine_ = nullptr;
  helpShown_ = GUI_NO_HELP;
  window_ = nullptr;
  for (int i = 0; i < MESSAGE_ICONS; ++i) icons_[i] = nullptr;
}

void GGUI_DESKTOP::Init(int32_t x, int32_t y, int32_t width, int32_t height) {
  Clear();
  GUI_DESKTOP::Init(x, y, x + width, y + height);
  FillStyles();
  // Only the desktop's own background picture is drawn behind the root.
  Root()->SetWindowFlags(static_cast<uint16_t>(Root()->WindowFlags() | GUI_WINDOW_NO_BACKGROUND));
  CreateHelpLine();
  CreateMessageIcons();
}

void GGUI_DESKTOP::FillStyles() {
  GUI_TEXT_STYLE textStyles[GGUI_TEXT_STYLES];
  GUI_WINDOW_STYLE windowStyles[GGUI_WINDOW_STYLES];
  BuildInGameStyles(textStyles, windowStyles);
  for (int i = 0; i < GGUI_TEXT_STYLES; ++i) SetTextStyle(i, textStyles[i]);
  for (int i = 0; i < GGUI_WINDOW_STYLES; ++i) SetWindowStyle(i, windowStyles[i]);
}

void GGUI_DESKTOP::Invalidate() {
  fullRedraw_ = 1;
  GUI_DESKTOP::Invalidate();
}

void GGUI_DESKTOP::Draw(GFX_SURFACE* surface) {
  if (fullRedraw_) {
    DrawBackgroundRect(surface, kScreen);
    fullRedraw_ = 0;
  }
  GUI_DESKTOP::Draw(surface);
}

void GGUI_DESKTOP::DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect) {
  DrawSpriteInRect(surface, rect, GUI_DESKTOP_BACKGROUND, 0, 0);
  if (window_) DrawSpriteInRect(surface, rect, GUI_MESSAGE_WINDOW_BACKGROUND, MESSAGE_ICON_X, MESSAGE_WINDOW_TOP);
}

int GGUI_DESKTOP::ProcessInput() {
  // The help line shows the help of the element the last pass found under the mouse.
  if (HelpId() != helpShown_) {
    helpShown_ = HelpId();
    SetHelpLineText(helpShown_ == GUI_NO_HELP ? 0 : helpShown_);
  }
  if (SYS_KEYBOARD* keyboard = Keyboard()) {
    const uint8_t typed = keyboard->TakeTypedKey();
    if (typed == SCAN_F11) g_session.screenshotRequest = 1;
    if (typed == SCAN_F12 && !g_session.IsNetworkGame() && pauseFlag_) {
      *pauseFlag_ = 1;
      g_session.minimapRowMark = 1;
    }
    ScrollByArrowKeys();
  }
  if (SYS_MOUSE* mouse = Mouse()) DispatchInput(mouse, Keyboard());
  TakeDemolishQuestion();
  FollowMessageStore();
  return quit_ ? 0 : 1;
}

void GGUI_DESKTOP::FollowMessageStore() {
  // Whoever added or removed a message, the icons show the store as it is now.
  const uint32_t number = g_messageStore.RunningNumber(), count = g_messageStore.Count();
  if (number == seenRunningNumber_ && count == seenMessageCount_) return;
  seenRunningNumber_ = number;
  seenMessageCount_ = count;
  RefreshMessageIcons();
}

void GGUI_DESKTOP::ScrollView(int32_t dx, int32_t dy) {
  if (!g_minimap) return;
  // With SCROLLING on every step is taken twice.
  g_minimap->MoveView(dx, dy);
  if (g_settings.scrolling) g_minimap->MoveView(dx, dy);
}

void GGUI_DESKTOP::ScrollByArrowKeys() {
  // While a text input (the chat line) holds the keyboard the arrows edit the text.
  SYS_KEYBOARD* keyboard = Keyboard();
  if (!keyboard || ModalWindow()) return;
  if (keyboard->IsDown(SCAN_RIGHT)) ScrollView(1, 0);
  if (keyboard->IsDown(SCAN_LEFT)) ScrollView(-1, 0);
  if (keyboard->IsDown(SCAN_UP)) ScrollView(0, -1);
  if (keyboard->IsDown(SCAN_DOWN)) ScrollView(0, 1);
}

void GGUI_DESKTOP::TakeDemolishQuestion() {
  auto* events = dynamic_cast<SESSION_WORLD_EVENTS*>(g_worldEvents);
  if (!events || !g_commandCursor) return;
  const int16_t house = events->TakeDemolishQuestion();
  if (house < 0) return;
  // The question replaces the build page, so the build mode ends with it.
  g_commandCursor->Cancel();
  if (COMMAND_PANEL* panel = g_commandCursor->Panel()) panel->ShowDemolishQuestion(house);
}
