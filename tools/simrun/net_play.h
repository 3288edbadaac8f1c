#pragma once
// The runner's network play: this process hosts or joins a session, plays a network map in
// lockstep with the other runners for a number of ticks, each player giving scripted
// commands, and prints the world checksum of every sync tick. Runners started on several
// machines (or in several network namespaces) must print the same lines; a runner that is
// killed leaves the others playing on.
//
// A player may end the game as quitting does: a client leaves at once; the host first asks
// its exchange to stop (the host end request), plays on until it has stopped, then leaves.
// The others go on without it. A player left alone wins at the next victory check, which
// ends the game for it as for any host: exchange stopped first, the game left at the next.
//
// Without the lobby: the host waits until the wanted number of players are in, fills the
// lobby table with them in id order (itself first) and sends it to everyone; the game
// starts on each machine as soon as it has the table. The host may save the network game
// at a tick; a later game of the same players may resume it: the table then names the saved
// game, the host sends the file to everyone as the menu's transfer screen does, and each
// machine resumes from its copy.
#include <cstdint>
#include <string>

struct NET_PLAY_OPTIONS {
  bool host = false;
  std::string session = "Simrun";  // the typed session name
  std::string player;              // empty: "Host" or "Client"
  std::string address;             // joining: discovery asks this host directly, without broadcast
  long players = 3;                // hosting: the game starts with this many players
  long ticks = 5000;
  long port = 0;                   // above 0: the first UDP port of the session range
  bool loopback = false;           // sessions on the loopback address only, no broadcast
  long peerTimeoutMs = 0;          // above 0: a silent peer is taken for gone after this
  long waitMs = 60000;             // how long to wait for the session, the players, the table
  long endTick = 0;                // above 0: this player ends the game at this tick, as quitting does
  long saveTick = 0;               // hosting, above 0: saves the game as saved network game 0 then
  bool resume = false;             // hosting: the players resume saved network game 0
};

// Plays the network game; the process's exit code (0 when every tick ran).
int RunNetPlay(const NET_PLAY_OPTIONS& options);
