// Where the message window meets the rest of the game: the in-game desktop's factory for
// it, and the chat sender that hands a typed line to the network game's command exchange.
#include "ingame/message_window.h"
#include "net/lockstep.h"
#include "net/network_game.h"

static_assert(G_MESSAGE_WINDOW::SLOTS == LOCKSTEP::PLAYER_SLOTS);

G_MESSAGE_WINDOW_SLOT* NewMessageWindow() { return new G_MESSAGE_WINDOW(); }

int SendChatToNetwork(const char* text, const uint8_t recipients[G_MESSAGE_WINDOW::SLOTS]) {
  LOCKSTEP* lockstep = NetworkLockstep();
  if (!lockstep || !text) return 0;
  int32_t flags[LOCKSTEP::PLAYER_SLOTS];
  for (int slot = 0; slot < LOCKSTEP::PLAYER_SLOTS; ++slot) flags[slot] = recipients[slot] ? 1 : 0;
  return lockstep->SendChat(text, flags);
}

void InstallMessageWindow() {
  SetMessageWindowFactory(NewMessageWindow);
  SetChatSender(SendChatToNetwork);
}
