#include "ingame/message_chat_input.h"

#include "gui/gui_events.h"

int G_CHAT_INPUT_WINDOW::OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) {
  // Set before the result event goes up, so whoever handles it can ask.
  if (event == GUI_EVENT_KEY && (id == INPUT_ID_ESCAPE || id == INPUT_ID_ENTER)) cancelled_ = id == INPUT_ID_ESCAPE;
  return Z_MAIN_INPUT_WINDOW::OnEvent(id, event, modifiers);
}
