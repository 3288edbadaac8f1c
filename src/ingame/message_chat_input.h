#pragma once
// G_CHAT_INPUT_WINDOW: the chat page's text-entry line. Enter and Esc both leave a
// text-entry window with its result event; this one remembers that it was Esc, so the
// message window can close the page without sending the line.
#include <cstdint>

#include "menu/main_input_window.h"

class G_CHAT_INPUT_WINDOW : public Z_MAIN_INPUT_WINDOW {
 public:
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;

  // True once after the line was left with Esc.
  bool TakeCancelled() {
    const bool was = cancelled_;
    cancelled_ = false;
    return was;
  }

 private:
  bool cancelled_ = false;
};
