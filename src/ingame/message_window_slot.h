#pragma once
// G_MESSAGE_WINDOW_SLOT: what the in-game desktop needs of the message window at the bottom
// of the map (the window shows one stored message with its buttons, or the chat and
// alliance pages of a network game). The message window derives from it and installs its
// factory; without one the desktop opens no window and the message icons only sound.
#include <cstdint>

#include "gui/gui_window.h"

class G_MESSAGE_WINDOW_SLOT : public GUI_WINDOW {
 public:
  // Rebuilds the window for message `index` of the message store.
  virtual void SetMessage(uint16_t index) = 0;
  // The message shown, 0xFFFF when none.
  virtual uint16_t ShownMessage() const = 0;
  // The alliance switches show the alliances again.
  virtual void RefreshSwitches() {}
  // The chat page's input line: its text (null without a chat input) and the six recipient
  // switches (non-zero = on).
  virtual const char* InputText() const { return nullptr; }
  virtual void RecipientFlags(uint8_t flags[6]) const {
    for (int i = 0; i < 6; ++i) flags[i] = 0;
  }
  // True once when the chat input was left with Esc rather than Enter: its result event
  // then closes the window without sending.
  virtual bool TakeInputCancelled() { return false; }
};

// Makes a new, not yet initialised message window; the desktop initialises and places it.
using MESSAGE_WINDOW_FACTORY = G_MESSAGE_WINDOW_SLOT* (*)();
void SetMessageWindowFactory(MESSAGE_WINDOW_FACTORY factory);
MESSAGE_WINDOW_FACTORY MessageWindowFactory();

// Sends a chat line to the players whose flag is set; 0 when it could not be sent.
using CHAT_SENDER = int (*)(const char* text, const uint8_t recipients[6]);
void SetChatSender(CHAT_SENDER sender);
CHAT_SENDER ChatSender();
