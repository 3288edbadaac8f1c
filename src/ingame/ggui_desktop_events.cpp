// The in-game desktop's event dispatch: the events of the root elements (map view,
// minimap, Space key, scroll zones, message icons) and of the message window's buttons,
// which climb up to the desktop, become work of the mouse command mode, the minimap's
// view, the alert and the chat.
#include "gfx/gfx_bob.h"
#include "gui/gui_element.h"
#include "ingame/command_cursor.h"
#include "ingame/game_view_desktop.h"
#include "ingame/ggui_desktop.h"
#include "ingame/map_view_element.h"
#include "ingame/message_store.h"
#include "ingame/message_window_slot.h"
#include "session/game_alert.h"
#include "session/session_resources.h"
#include "sys/sys_devices.h"
#include "sys/sys_input.h"
#include "view/minimap.h"
#include "world/map/world_map.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

SYS_MOUSE* Mouse() { return g_input ? g_input->Mouse() : nullptr; }

struct ZONE_STEP {
  int32_t dx, dy;
};
// Zones 19-26: left, right, top, bottom, then the corners top-left, top-right,
// bottom-left, bottom-right.
constexpr ZONE_STEP kZoneSteps[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

}  // namespace

int GGUI_DESKTOP::OnEvent(uint16_t id, uint16_t event, uint32_t) {
  SYS_MOUSE* mouse = Mouse();
  // A drag ends at the first event that finds both buttons up.
  if (g_commandCursor && g_commandCursor->IsDragging() && mouse && !mouse->Left() && !mouse->Right())
    g_commandCursor->FinishDirectionDrag();
  switch (event) {
    case GUI_EVENT_LEFT_CLICK:
    case GUI_EVENT_KEY: return OnClick(id);
    case GUI_EVENT_RIGHT_CLICK: return OnRightClick(id);
    case GUI_EVENT_HOVER: return OnHover(id);
    case GUI_EVENT_LEAVE:
      if (id == GID_MAP && g_commandCursor) g_commandCursor->SetCursorImage(g_guiPictures[0]);
      return 1;
    default: return 0;
  }
}

int GGUI_DESKTOP::OnClick(uint16_t id) {
  SYS_MOUSE* mouse = Mouse();
  if (id >= GID_FIRST_MESSAGE_ICON && id < GID_FIRST_MESSAGE_ICON + MESSAGE_ICONS)
    return OnMessageIcon(id - GID_FIRST_MESSAGE_ICON);
  switch (id) {
    case GID_MINIMAP:
      if (g_minimap && mouse) g_minimap->CentreViewAt(mouse->X(), mouse->Y());
      return 1;
    case GID_MAP:
      if (!g_commandCursor) return 1;
      if (g_commandCursor->IsDragging()) {
        g_commandCursor->UpdateDirectionDrag();
        return 1;
      }
      // The click belongs to the message icon lying over the map.
      if (OverMessageIcon()) return 0;
      g_commandCursor->OnMouse(1, 0);
      return 1;
    case GID_SPACE_KEY: GAME_ALERT::JumpToLast(); return 1;
    case GID_QUIT: quit_ = 1; return 1;
    case GID_MESSAGE_DELETE:
      if (window_ && window_->ShownMessage() != NO_MESSAGE) {
        g_messageStore.Remove(window_->ShownMessage());
        CloseMessageWindow();
        RefreshMessageIcons();
        WorldPlayEffect(SOUND_WINDOW_CLOSE);
      }
      return 1;
    case GID_CHAT_SEND:
    case GID_CHAT_INPUT_RESULT: SendChat(id); return 1;
    case GID_MESSAGE_CLOSE:
      CloseMessageWindow();
      WorldPlayEffect(SOUND_WINDOW_CLOSE);
      return 1;
    case GID_MESSAGE_GO_TO:
      if (window_) {
        const MESSAGE_ENTRY* message = g_messageStore.Get(window_->ShownMessage());
        if (message && g_map && !g_map->IsEmpty() && g_map->IsInside(message->x, message->y) && g_minimap)
          g_minimap->SetViewPosition(message->x - g_minimap->ViewWidth() / 2, message->y - g_minimap->ViewHeight() / 2);
      }
      return 1;
    case GID_OPEN_SECOND_ICON: return OnMessageIcon(1);
    default: return 0;
  }
}

int GGUI_DESKTOP::OnMessageIcon(int icon) {
  const uint16_t message = IconMessage(icon);
  if (message == NO_MESSAGE) return 1;
  ShowMessageWindow(1, message);
  WorldPlayEffect(SOUND_WINDOW_OPEN);
  return 1;
}

void GGUI_DESKTOP::SendChat(uint16_t id) {
  if (!window_) return;
  // Esc in the input line leaves it like Enter does; it cancels, it does not send.
  if (id == GID_CHAT_INPUT_RESULT && window_->TakeInputCancelled()) {
    CloseMessageWindow();
    WorldPlayEffect(SOUND_WINDOW_CLOSE);
    return;
  }
  const char* text = window_->InputText();
  if (text && text[0] != '\0') {
    uint8_t recipients[6];
    window_->RecipientFlags(recipients);
    const CHAT_SENDER send = ChatSender();
    // A line that could not be sent stays in the window, so it can be sent again.
    if (!send || !send(text, recipients)) {
      WorldPlayEffect(SOUND_REFUSED);
      return;
    }
  }
  CloseMessageWindow();
  WorldPlayEffect(SOUND_WINDOW_CLOSE);
}

int GGUI_DESKTOP::OnRightClick(uint16_t id) {
  SYS_MOUSE* mouse = Mouse();
  if (id == GID_MINIMAP) {
    int32_t tileX = 0, tileY = 0;
    if (g_minimap && mouse && g_commandCursor && g_minimap->PointToTile(mouse->X(), mouse->Y(), &tileX, &tileY))
      g_commandCursor->OrderGroupAt(tileX, tileY, 1);
    return 1;
  }
  if (id != GID_MAP || !g_commandCursor) return 0;
  if (g_commandCursor->IsDragging()) {
    g_commandCursor->UpdateDirectionDrag();
    return 1;
  }
  return g_commandCursor->OnMouse(0, 1) ? 1 : 0;
}

int GGUI_DESKTOP::OnHover(uint16_t id) {
  SYS_MOUSE* mouse = Mouse();
  if (!mouse) return 0;
  if (id >= GID_LEFT_ZONE && id <= GID_BOTTOM_RIGHT_ZONE) {
    const int zone = id - GID_MAP_AREA_ZONE;
    if (g_guiPictures[zone] && mouse->Cursor() != g_guiPictures[zone]) mouse->SetCursor(g_guiPictures[zone]);
    ScrollView(kZoneSteps[zone - 1].dx, kZoneSteps[zone - 1].dy);
    return 0;
  }
  if (id == GID_MAP_AREA_ZONE) {
    if (g_commandCursor && g_commandCursor->CursorImage() != mouse->Cursor()) {
      if (g_commandCursor->CursorImage())
        mouse->SetCursor(g_commandCursor->CursorImage());
      else {
        mouse->SetCursor(g_guiPictures[0]);
        g_commandCursor->SetCursorImage(g_guiPictures[0]);
      }
    }
    return 0;
  }
  if (id != GID_MAP || !g_commandCursor || g_commandCursor->IsDragging()) return 0;
  if (mapElement_) mapElement_->SetCursorTile(mouse->X(), mouse->Y());
  if (OverMessageIcon()) return 0;
  return g_commandCursor->OnMouse(mouse->Left(), mouse->Right()) ? 1 : 0;
}

bool GGUI_DESKTOP::OverMessageIcon() const {
  for (int i = 0; i < MESSAGE_ICONS; ++i)
    if (IconMessage(i) != NO_MESSAGE && icons_[i]->HasFlags(GUI_FLAG_HOVER | GUI_FLAG_LEFT_DOWN))
      return true;
  return false;
}
