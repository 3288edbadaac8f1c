#include "net/net_settings.h"

#include <cstdlib>

NET_SETTINGS g_netSettings;

void NetSettingsUseLoopback(uint16_t basePort) {
  g_netSettings.port = basePort;
  g_netSettings.portRange = 16;
  g_netSettings.lanBroadcast = false;
  g_netSettings.loopbackOnly = true;
  // Short enough that a vanished peer is noticed in seconds, long enough that a test machine
  // under load does not lose healthy links.
  g_netSettings.peerTimeoutMinMs = 2000;
  g_netSettings.peerTimeoutMaxMs = 6000;
  g_netSettings.joinTimeoutMs = 10000;
  g_netSettings.discoveryExpiryMs = 3000;
}

void NetSettingsApplyEnvironment() {
  const char* value = std::getenv("OSTRA_NET_LOOPBACK");
  if (!value || !*value) return;
  long port = std::strtol(value, nullptr, 10);
  if (port <= 0 || port > 65535 - 16) return;
  NetSettingsUseLoopback(static_cast<uint16_t>(port));
}
