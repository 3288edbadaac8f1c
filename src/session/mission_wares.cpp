// Mission keywords of wares: the first or second store of the player, the first store of
// every active player, and weapons straight into the player's barracks.
#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_reader.h"
#include "session/mission_run.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"

namespace {

constexpr uint8_t BARRACKS = 21;
constexpr int32_t FIRST_WEAPON = 16;

bool IsWare(int32_t ware) { return ware >= 0 && ware < WARE_KINDS; }
// Clamps to 16 bits instead of wrapping: -5 becomes 0 and 70000 becomes 65535.
uint16_t WareCount(int32_t count) { return count < 0 ? 0 : count > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(count); }

// storeNumber counts from 1, so 2 means the player's second store.
void AddWare(MISSION_RUN& run, int storeNumber) {
  const int32_t ware = run.Number(), count = run.Number();
  if (!run.HasPlayer() || !g_stocks || !IsWare(ware)) return;
  g_stocks->AddWareToNth(run.Player(), static_cast<uint8_t>(ware), WareCount(count), storeNumber);
}

// Needs no current player. Only players already active at this line receive wares; one enabled
// further down the script gets none from it.
void AddWareToAll(MISSION_RUN& run) {
  const int32_t ware = run.Number(), count = run.Number();
  if (!g_stocks || !IsWare(ware)) return;
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p)
    if (g_session.players[p].active) g_stocks->AddWareToNth(p, static_cast<uint8_t>(ware), WareCount(count), 1);
}

}  // namespace

// Takes the player's barracks with the lowest pool index and leaves any others alone. The weapon
// slot is the ware number less FIRST_WEAPON, so ware 18 goes to weapons[2].
int MISSION_READER::AddWeapon(uint8_t player, int32_t ware, int32_t amount) {
  if (ware < FIRST_WEAPON || ware >= FIRST_WEAPON + BARRACKS_WEAPONS || !g_houses) return 0;
  // Highest() is itself a valid index to test, hence the inclusive bound.
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    if (!g_houses->IsOwnedBy(static_cast<int32_t>(i), player)) continue;
    HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (house.type != BARRACKS) continue;
    uint8_t& stock = house.a.barracks.weapons[ware - FIRST_WEAPON];
    stock = static_cast<uint8_t>(stock + amount);  // a byte: it wraps at 256
    return 1;
  }
  return 0;
}

// Answers true even when nothing was added, because a false answer would make the keyword loop
// skip the rest of an open IF block.
bool RunWareKeyword(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_ADD_WARE: AddWare(run, 1); break;
    case MK_ADD_WARE_TO_SECOND: AddWare(run, 2); break;
    case MK_ADD_WARE_TO_ALL: AddWareToAll(run); break;
    case MK_ADD_WEAPON: {
      const int32_t ware = run.Number(), amount = run.Number();
      if (run.HasPlayer()) MISSION_READER::AddWeapon(run.Player(), ware, amount);
      break;
    }
    default: break;
  }
  return true;
}
