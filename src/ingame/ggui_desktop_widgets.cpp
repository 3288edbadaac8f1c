// The in-game desktop's own widgets: the help line at the bottom of the map and the
// column of message icons at its left edge, both lying over the map and repainted after it.
#include "gfx/gfx_bob.h"
#include "ingame/game_view_desktop.h"
#include "ingame/ggui_desktop.h"
#include "ingame/ggui_resources.h"
#include "session/game_session.h"

namespace {

constexpr RECT kHelpLineRect{231, 580, 231 + 560, 600};
constexpr uint8_t kHelpLineStyle = 4;
constexpr uint8_t kIconStyle = 0;
constexpr int32_t kWindowEdgeY = 410;  // the message window's top edge picture, over the map

}  // namespace

void GGUI_DESKTOP::CreateHelpLine() {
  auto* help = new G_DESKTOP_HELP_VIEW();
  help->Init(kHelpLineRect, kHelpLineStyle);
  AddElement(help);
  helpLine_ = help;
}

void GGUI_DESKTOP::CreateMessageIcons() {
  for (int i = 0; i < MESSAGE_ICONS; ++i) {
    auto* icon = new G_MESSAGE_ELEMENT();
    const int32_t top = MESSAGE_ICON_BOTTOM_Y - i * MESSAGE_ICON_HEIGHT;
    icon->Init(RECT{MESSAGE_ICON_X, top, MESSAGE_ICON_X + MESSAGE_ICON_WIDTH, top + MESSAGE_ICON_HEIGHT},
               static_cast<uint16_t>(GID_FIRST_MESSAGE_ICON + i), kIconStyle);
    AddElement(icon);
    icons_[i] = icon;
  }
  // In a network game Return opens the chat page (icon 1).
  if (g_session.IsNetworkGame()) icons_[1]->SetHotkey(SCAN_RETURN);
}

void GGUI_DESKTOP::SetHelpLineText(uint16_t textId) {
  if (helpLine_) static_cast<G_DESKTOP_HELP_VIEW*>(helpLine_)->SetTextId(textId);
}

void GGUI_DESKTOP::SetIconMessage(int icon, uint16_t message) {
  if (icon < 0 || icon >= MESSAGE_ICONS) return;
  if (icons_[icon]) icons_[icon]->SetMessage(message);
}

GUI_ELEMENT* GGUI_DESKTOP::MessageIcon(int i) const { return i >= 0 && i < MESSAGE_ICONS ? icons_[i] : nullptr; }

uint16_t GGUI_DESKTOP::IconMessage(int i) const {
  const G_MESSAGE_ELEMENT* icon = i >= 0 && i < MESSAGE_ICONS ? icons_[i] : nullptr;
  return icon ? icon->Message() : NO_MESSAGE;
}

void GGUI_DESKTOP::DrawMapOverlay(GFX_SURFACE* surface) {
  if (window_)
    if (const GFX_BOB* edge = GetGuiSprite(GUI_MESSAGE_WINDOW_TOP_EDGE)) edge->Draw(surface, MESSAGE_ICON_X, kWindowEdgeY);
  for (int i = 0; i < MESSAGE_ICONS; ++i)
    if (IconMessage(i) != NO_MESSAGE) icons_[i]->Draw(surface);
  if (helpLine_) helpLine_->Draw(surface);
}
