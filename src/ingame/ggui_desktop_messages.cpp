// The in-game desktop's message window and message icons: opening the window cuts the map
// view (and both renderers) to the part above it; the icons show the twelve oldest stored
// messages, the oldest at the bottom.
#include "ingame/ggui_desktop.h"
#include "ingame/map_view_element.h"
#include "ingame/message_store.h"
#include "ingame/message_window.h"
#include "ingame/message_window_slot.h"
#include "view/object_renderer.h"
#include "view/terrain_renderer.h"

namespace {

// The game's message window and its network chat, unless a test installs its own.
MESSAGE_WINDOW_FACTORY g_messageWindowFactory = NewMessageWindow;
CHAT_SENDER g_chatSender = SendChatToNetwork;

// The map view above the message window, or at full height again.
void CutMapView(bool cut) {
  const int32_t height = cut ? MESSAGE_WINDOW_TOP : 0;
  if (g_terrainRenderer) g_terrainRenderer->SetFixedHeight(cut, height);
  if (g_mapRenderer) g_mapRenderer->SetFixedHeight(cut, height);
}

}  // namespace

void SetMessageWindowFactory(MESSAGE_WINDOW_FACTORY factory) { g_messageWindowFactory = factory; }
MESSAGE_WINDOW_FACTORY MessageWindowFactory() { return g_messageWindowFactory; }
void SetChatSender(CHAT_SENDER sender) { g_chatSender = sender; }
CHAT_SENDER ChatSender() { return g_chatSender; }

void GGUI_DESKTOP::ShowMessageWindow(int open, uint16_t message) {
  if (!open) {
    CloseMessageWindow();
    return;
  }
  if (!window_) {
    // Without a message window on this game screen there is nothing to open.
    if (!g_messageWindowFactory) return;
    G_MESSAGE_WINDOW_SLOT* window = g_messageWindowFactory();
    if (!window) return;
    CutMapView(true);
    if (mapElement_) mapElement_->SetReducedHeight(1, MESSAGE_WINDOW_TOP);
    window->Init(MESSAGE_ICON_X, MESSAGE_WINDOW_TOP, 800, 600, MESSAGE_WINDOW_STYLE);
    AddWindow(window);
    window_ = window;
  }
  window_->SetMessage(message);
}

void GGUI_DESKTOP::CloseMessageWindow() {
  if (!window_) return;
  if (mapElement_) mapElement_->SetReducedHeight(0, 0);
  CutMapView(false);
  G_MESSAGE_WINDOW_SLOT* window = window_;
  window_ = nullptr;
  RemoveWindow(window);
  // The window's place shows the map again, and the desktop's background under its edge.
  fullRedraw_ = 1;
}

void GGUI_DESKTOP::RefreshMessageIcons() {
  seenRunningNumber_ = g_messageStore.RunningNumber();
  seenMessageCount_ = g_messageStore.Count();
  // Icon j takes the used message with the smallest running number not below the bound;
  // the bound then moves past it.
  uint32_t bound = 0;
  bool more = true;
  for (int icon = 0; icon < MESSAGE_ICONS; ++icon) {
    uint16_t chosen = NO_MESSAGE;
    if (more) {
      uint32_t best = 0;
      for (uint32_t i = 0; i <= g_messageStore.Highest() && i < g_messageStore.Capacity(); ++i) {
        const MESSAGE_ENTRY* entry = g_messageStore.Get(static_cast<uint16_t>(i));
        if (!entry || entry->number < bound) continue;
        if (chosen == NO_MESSAGE || entry->number < best) {
          chosen = static_cast<uint16_t>(i);
          best = entry->number;
        }
      }
      if (chosen == NO_MESSAGE)
        more = false;
      else
        bound = best + 1;
    }
    SetIconMessage(icon, chosen);
  }
}

void GGUI_DESKTOP::UpdateMessageWindow() {
  if (window_) window_->RefreshSwitches();
}
