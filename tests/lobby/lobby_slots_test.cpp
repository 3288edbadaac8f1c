// The lobby table's slot rules: taking and freeing slots, the slots a map opens, a saved
// game's slots, the start button's condition and the start positions.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "menu/lobby_messages.h"
#include "menu/lobby_slots.h"

namespace {

// The slot functions write these texts into the name of a slot without a holder, so the tests can
// tell a free slot from a closed one by its name.
const LOBBY_SLOT_TEXTS kTexts{"free", "closed"};
constexpr int32_t kHost = 10;

// Resets first and then opens the slots below `players`, leaving the others closed. Nobody is
// seated, not even the host, so each test assigns the holders it needs.
LOBBY_TABLE FreshTable(int32_t players = 4) {
  LOBBY_TABLE table{};
  ResetLobbyTable(table, kTexts);
  OpenSlotsForPlayerCount(table, players, kTexts);
  return table;
}

// No slot is ever taken without a holder, and no player holds two slots.
void ExpectConsistent(const LOBBY_TABLE& table) {
  // Collects the holders' ids in a set, where a second insert of the same id fails and so reveals
  // a player in two slots. An empty slot must have -1 as its player, and a taken one must be open.
  std::set<int32_t> holders;
  for (const LOBBY_SLOT& slot : table.slots) {
    if (!slot.taken) {
      EXPECT_EQ(+slot.playerId, -1);
      continue;
    }
    EXPECT_NE(+slot.playerId, -1);
    EXPECT_TRUE(slot.open != 0);
    const int32_t holder = slot.playerId;  // a copy: a packed field may not be bound
    EXPECT_TRUE(holders.insert(holder).second) << "player " << holder << " holds two slots";
  }
}

}  // namespace

// Pins the byte layout that machines exchange. Six slots of 66 bytes fill 0 to 395, chosenMap
// takes 396 to 399, and the two options and the player count are the single bytes 400, 401 and
// 402, which gives 403. Moving or resizing a field breaks this test.
TEST(LobbyTableLayout, WireBytesSitAtTheirOffsets) {
  LOBBY_TABLE table = FreshTable(3);
  ASSERT_EQ(AssignLobbySlot(table, 77, 2, kHost, "Bert", kTexts), SLOT_CHANGE::TAKEN);
  table.chosenMap = 51;
  table.wareOption = 2;
  table.positionOption = 1;
  table.slots[2].startPosition = 1;
  const std::vector<uint8_t> block = BuildLobbyMessage(LOBBY_MSG_TABLE, &table, sizeof table);
  ASSERT_EQ(block.size(), 56u + 403u);
  const uint8_t* p = block.data() + 56;
  int32_t value;
  // Slot 2 starts at 66 * 2 = 132, so its name is at 140, its index at 184, its player id at 185,
  // its open flag at 189 and its start position at 197. Several of these are unaligned, hence the
  // memcpy into a local.
  std::memcpy(&value, p + 66 * 2 + 0, 4);
  EXPECT_EQ(value, 1);  // taken
  EXPECT_STREQ(reinterpret_cast<const char*>(p + 66 * 2 + 8), "Bert");
  EXPECT_EQ(p[66 * 2 + 52], 2);  // index
  std::memcpy(&value, p + 66 * 2 + 53, 4);
  EXPECT_EQ(value, 77);
  std::memcpy(&value, p + 66 * 2 + 57, 4);
  EXPECT_EQ(value, 1);  // open
  EXPECT_EQ(p[66 * 2 + 65], 1);  // start position
  std::memcpy(&value, p + 66 * 4 + 57, 4);
  EXPECT_EQ(value, 0);  // slot 4 closed on a three-player map
  EXPECT_STREQ(reinterpret_cast<const char*>(p + 66 * 4 + 8), "closed");
  std::memcpy(&value, p + 396, 4);
  EXPECT_EQ(value, 51);
  EXPECT_EQ(p[400], 2);
  EXPECT_EQ(p[401], 1);
  EXPECT_EQ(p[402], 3);
  int32_t size;
  // The header's size field counts the payload alone: 403, not the 459 bytes of the whole block.
  std::memcpy(&size, block.data() + 9, 4);
  EXPECT_EQ(size, 403);
}

TEST(LobbySlots, ClicksAndRequestsFollowTheRules) {
  struct CASE {
    const char* what;
    int32_t player;
    uint16_t slot;
    SLOT_CHANGE expected;
    int32_t holderAfter;  // of `slot`
  };
  // Start: the host in slot 0, player 20 in slot 1, a four-player map.
  const CASE cases[] = {
      {"own slot frees it", 20, 1, SLOT_CHANGE::FREED, -1},
      {"another player's slot stays", 30, 1, SLOT_CHANGE::NONE, 20},
      {"a free open slot is taken", 30, 3, SLOT_CHANGE::TAKEN, 30},
      {"a closed slot does nothing", 30, 4, SLOT_CHANGE::NONE, -1},
      {"slot 6 and above do nothing", 30, 6, SLOT_CHANGE::NONE, -1},
      {"no player id does nothing", -1, 2, SLOT_CHANGE::NONE, -1},
  };
  // Every case gets a new table, so the cases do not depend on their order and one can be added
  // anywhere.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    LOBBY_TABLE table = FreshTable(4);
    AssignLobbySlot(table, kHost, 0, kHost, "Host", kTexts);
    AssignLobbySlot(table, 20, 1, kHost, "Bert", kTexts);
    EXPECT_EQ(AssignLobbySlot(table, c.player, c.slot, kHost, "Name", kTexts), c.expected);
    // The request for slot 6 is past the end of the array, so only its result can be checked; its
    // holderAfter is not read.
    if (c.slot < LOBBY_TABLE::SLOTS) {
      EXPECT_EQ(+table.slots[c.slot].playerId, c.holderAfter);
    }
    ExpectConsistent(table);
  }
}

TEST(LobbySlots, MovingToAnotherSlotFreesTheOldOneInTheSameStep) {
  LOBBY_TABLE table = FreshTable(4);
  AssignLobbySlot(table, 20, 1, kHost, "Bert", kTexts);
  // Player 20 already holds slot 1. Taking slot 3 reports a single TAKEN, with no separate FREED
  // for the old slot, and at no point between calls does the player hold both.
  EXPECT_EQ(AssignLobbySlot(table, 20, 3, kHost, "Bert", kTexts), SLOT_CHANGE::TAKEN);
  EXPECT_FALSE(table.slots[1].taken != 0);
  EXPECT_STREQ(table.slots[1].name, "free");
  EXPECT_EQ(+table.slots[3].playerId, 20);
  // The host flag follows from comparing the player's id with the host's: 20 is not 10, so it is 0
  // here. In the name test below the host seats itself and gets 1.
  EXPECT_EQ(+table.slots[3].host, 0);
  ExpectConsistent(table);
}

TEST(LobbySlots, SlotNamesKeepTwentyFourCharacters) {
  LOBBY_TABLE table = FreshTable(2);
  AssignLobbySlot(table, kHost, 0, kHost, "ABCDEFGHIJKLMNOPQRSTUVWXY", kTexts);  // 25 characters
  EXPECT_STREQ(table.slots[0].name, "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(+table.slots[0].host, 1);
}

TEST(LobbySlots, DepartedPlayersLoseTheirSlots) {
  LOBBY_TABLE table = FreshTable(4);
  AssignLobbySlot(table, kHost, 0, kHost, "Host", kTexts);
  AssignLobbySlot(table, 20, 1, kHost, "Bert", kTexts);
  AssignLobbySlot(table, 30, 2, kHost, "Cara", kTexts);
  // The callback answers whether a player is still present. Only id 20 is reported gone, so slot 1
  // is freed and the result is 1; when everyone is present the result is 0.
  EXPECT_EQ(FreeDepartedSlots(table, [](int32_t id) { return id != 20; }, kTexts), 1);
  EXPECT_FALSE(table.slots[1].taken != 0);
  EXPECT_TRUE(table.slots[2].taken != 0);
  EXPECT_EQ(FreeDepartedSlots(table, [](int32_t) { return true; }, kTexts), 0);
}

TEST(LobbySlots, PlayerCountOpensSlotsAndClosesTheRest) {
  LOBBY_TABLE table = FreshTable(6);
  // Dora sits in the last slot while all six are open. Shrinking the map to two players must then
  // remove her as well as close the slot, or a closed slot would keep a holder.
  AssignLobbySlot(table, 40, 5, kHost, "Dora", kTexts);
  OpenSlotsForPlayerCount(table, 2, kTexts);
  EXPECT_EQ(+table.mapPlayerCount, 2);
  EXPECT_TRUE(table.slots[1].open != 0);
  EXPECT_FALSE(table.slots[2].open != 0);
  EXPECT_FALSE(table.slots[5].taken != 0) << "a closed slot loses its holder";
  EXPECT_STREQ(table.slots[5].name, "closed");
  OpenSlotsForPlayerCount(table, -1, kTexts);  // no SET_MAX_PLAYER in the script
  EXPECT_EQ(+table.mapPlayerCount, 1);
  // A map for eight players opens the six slots only.
  OpenSlotsForPlayerCount(table, 8, kTexts);
  for (const LOBBY_SLOT& slot : table.slots) EXPECT_TRUE(slot.open != 0);
  ExpectConsistent(table);
}

TEST(LobbySlots, SavedGameOpensItsActivePlayersAndLeavesNoGhostHolder) {
  std::vector<uint8_t> record(SAVED_RECORD_SIZE, 0);
  // The count is 4 but only players 0, 1 and 3 are active. The table's player count comes from
  // this byte, while each slot opens by its own active flag, so slot 2 stays closed between open
  // ones.
  record[SAVED_PLAYER_COUNT] = 4;
  for (int k : {0, 1, 3}) {
    const int32_t active = 1;
    std::memcpy(record.data() + SAVED_PLAYER_RECORDS + SAVED_PLAYER_RECORD_SIZE * k, &active, 4);
  }
  LOBBY_TABLE table = FreshTable(6);
  AssignLobbySlot(table, kHost, 0, kHost, "Host", kTexts);
  AssignLobbySlot(table, 20, 2, kHost, "Bert", kTexts);  // player 2 is not in the saved game
  ASSERT_EQ(OpenSlotsForSavedGame(table, record.data(), static_cast<uint32_t>(record.size()), kTexts), 1);
  EXPECT_EQ(+table.mapPlayerCount, 4);
  EXPECT_TRUE(table.slots[0].taken != 0) << "the host keeps its open slot";
  EXPECT_FALSE(table.slots[2].open != 0);
  EXPECT_FALSE(table.slots[2].taken != 0);
  EXPECT_EQ(+table.slots[2].playerId, -1);
  EXPECT_TRUE(table.slots[3].open != 0);
  ExpectConsistent(table);

  // A record one byte too short is refused with 0 before anything changes; the byte comparison
  // shows that the table was not left half updated.
  LOBBY_TABLE before = table;
  EXPECT_EQ(OpenSlotsForSavedGame(table, record.data(), SAVED_RECORD_SIZE - 1, kTexts), 0);
  EXPECT_EQ(std::memcmp(&before, &table, sizeof table), 0);
}

TEST(LobbySlots, StartNeedsTheHostAndAnotherPlayerInOpenSlots) {
  LOBBY_TABLE table = FreshTable(3);
  AssignLobbySlot(table, kHost, 0, kHost, "Host", kTexts);
  EXPECT_FALSE(LobbyStartAllowed(table, kHost)) << "the host alone";
  AssignLobbySlot(table, 20, 2, kHost, "Bert", kTexts);
  EXPECT_TRUE(LobbyStartAllowed(table, kHost));
  EXPECT_FALSE(LobbyStartAllowed(table, 20)) << "only the host starts";
  // Assigning a player to the slot it already holds frees that slot, so this second identical call
  // unseats the host. Bert alone does not satisfy the start condition.
  AssignLobbySlot(table, kHost, 0, kHost, "Host", kTexts);  // the host leaves its slot
  EXPECT_FALSE(LobbyStartAllowed(table, kHost));
}

TEST(LobbyStartPositions, TakenSlotsGetDistinctPositionsOfTheMap) {
  struct CASE {
    int mapPlayers;
    std::vector<int> taken;
  };
  // Each case takes no more slots than the map has positions, since distinct positions would be
  // impossible otherwise. The eight-player map is limited to the six slots, and in the last case
  // slot 5 must get a position below 2, so a position need not match its slot's index.
  const CASE cases[] = {{4, {0, 2, 3}}, {6, {0, 1, 2, 3, 4, 5}}, {8, {0, 1, 2, 3, 4, 5}}, {2, {0, 5}}};
  for (const CASE& c : cases) {
    for (int seed = 0; seed < 20; ++seed) {
      LOBBY_TABLE table{};
      ResetLobbyTable(table, kTexts);
      table.mapPlayerCount = static_cast<uint8_t>(c.mapPlayers);
      for (int k : c.taken) {
        // The slots are filled directly because AssignLobbySlot refuses a closed slot, and the
        // last case needs slot 5 on a two-player map.
        table.slots[k].taken = 1;
        table.slots[k].playerId = 100 + k;
      }
      // A small fixed generator makes each run repeatable from the seed shown on failure. Seed 0
      // starts at state 1, steps to 1103527590 and returns 551763795; the shift by one keeps every
      // value within a non-negative int.
      unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
      ChooseLobbyStartPositions(table, [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 1);
      });
      std::set<int> positions;
      for (int k : c.taken) {
        EXPECT_LT(+table.slots[k].startPosition, std::min(c.mapPlayers, 6));
        positions.insert(table.slots[k].startPosition);
      }
      EXPECT_EQ(positions.size(), c.taken.size()) << "map of " << c.mapPlayers << ", seed " << seed;
    }
  }
}

TEST(LobbyStartPositions, AMapWithoutPlayersEndsAndKeepsTheSlotIndexes) {
  LOBBY_TABLE table{};
  ResetLobbyTable(table, kTexts);
  table.mapPlayerCount = 0;
  table.slots[1].taken = 1;
  table.slots[4].taken = 1;
  // With no positions to give out, a search for an unused one could never succeed, so the call
  // must return without searching. The generator always yields 0, so ending cannot depend on a
  // lucky number, and slots 1 and 4 end with their own index as position.
  ChooseLobbyStartPositions(table, [] { return 0; });
  EXPECT_EQ(+table.slots[1].startPosition, 1);
  EXPECT_EQ(+table.slots[4].startPosition, 4);
}
