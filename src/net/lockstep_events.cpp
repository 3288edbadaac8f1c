// What the exchange does in the real game at the points where it meets the rest of it.
#include "ingame/message_store.h"
#include "net/lockstep.h"
#include "net/network_notice.h"
#include "platform/platform_events.h"
#include "session/session_resources.h"
#include "text/text_library.h"
#include "world/commands/command_queue.h"
#include "world/world_events.h"

namespace {

constexpr uint16_t SOUND_CHAT_LINE = 32;

}  // namespace

void LOCKSTEP::EVENTS::RunCommands(COMMAND_QUEUE& queue) { queue.Execute(); }

bool LOCKSTEP::EVENTS::ShowNotice(int reason, const std::string& text, const std::atomic<bool>& stop) {
  return ShowNetworkNotice(reason, text, stop);
}

// The frame reads LOCKSTEP::QuitRequested and leaves the game at its next input pass.
void LOCKSTEP::EVENTS::LeaveGame() {}

void LOCKSTEP::EVENTS::ServiceWait() { PlatformServiceWait(); }

void LOCKSTEP::EVENTS::ChatLine(const std::string& line) {
  if (g_messageStore.Add(line.c_str(), MESSAGE_STORE::KIND_CHAT_LINE) == MESSAGE_STORE::NONE) return;
  WorldRefreshMessageIcons();
  WorldPlayEffect(SOUND_CHAT_LINE);
}

const char* LOCKSTEP::EVENTS::Text(uint16_t id) { return g_gameText ? g_gameText->GetText(id) : nullptr; }
