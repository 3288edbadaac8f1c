// What the placing keywords put into the world: groups in formation (PlaceGroup), units,
// houses and stores, wares and weapons, releases, and the computer players' blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ai/ai_player.h"
#include "mission_fixture.h"
#include "session/player_stats.h"
#include "sys/sys_file.h"
#include "world/wares/stock.h"
#include "world/game_random.h"
#include "world/groups/group_pool.h"
#include "world/houses/house.h"
#include "world/houses/house_pool.h"
#include "world/map/map_cursor.h"
#include "world/map/world_map.h"
#include "world/units/unit_pool.h"
#include "world/world.h"

namespace {

// Runs mission script lines, or calls the reader's placing functions directly, on a blank 64 x 64
// map and then reads the result from the global pools, statistics and map. Script keywords depend
// on their order: the current player, the group or house placed last and the attack template carry
// over to the lines that follow. A line that cannot be carried out is skipped and the script still
// returns 1, so the tests judge by what the world contains. The last test needs no world and sends
// one computer player's block through a file.
constexpr uint8_t SWORDSMAN = 14;

struct TILE {
  int x, y;
};

using PlaceGroup = MissionWorld;

TEST_F(PlaceGroup, FormationTilesAndOneDrawOfTheGenerator) {
  struct CASE {
    uint8_t facing;
    // The row starts columns / 2 tiles before the requested position. Three or two columns put the
    // leader on 19, one column on 20. Seven soldiers in three columns make two full rows and one
    // soldier in a third.
    int columns, count;
    std::vector<TILE> tiles;  // leader first
  };
  // Facing 0: a row runs east (+1, 0), rows stack south (0, +1); facing 2: a row runs
  // south, rows stack west; facing 9 is taken as 0.
  const CASE cases[] = {
      {0, 3, 7, {{19, 20}, {20, 20}, {21, 20}, {19, 21}, {20, 21}, {21, 21}, {19, 22}}},
      {2, 3, 5, {{20, 19}, {20, 20}, {20, 21}, {19, 19}, {19, 20}}},
      {9, 2, 3, {{19, 20}, {20, 20}, {19, 21}}},
      {0, 1, 1, {{20, 20}}},
      {0, 0, 3, {{20, 20}, {20, 21}, {20, 22}}},  // no column: one
  };
  for (const CASE& c : cases) {
    // The test framework has already called SetUp once and calls TearDown after the test. Each
    // case builds a world of its own on top of that, so the unit and group counts start at zero.
    SetUp();
    // The copy is taken before the group is placed and makes the same draw, which predicts the
    // condition that all members share.
    GAME_RANDOM expected = *g_random;
    const uint8_t condition = static_cast<uint8_t>(expected.Next(150) + 104);
    const uint16_t group = MISSION_READER::PlaceGroup(SWORDSMAN, 1, 20, 20, c.facing, c.columns, c.count);
    ASSERT_NE(Val(group), 0xFFFF) << int(c.facing) << " " << c.columns;
    // The whole state of the generator is compared, so one draw too many or too few inside
    // PlaceGroup shows up here.
    EXPECT_EQ(std::memcmp(g_random, &expected, sizeof expected), 0) << "one draw for the whole group";
    const GROUP& g = *g_groups->Get(group);
    EXPECT_EQ(Val(g.count), c.tiles.size());
    EXPECT_EQ(Val(g.facing), c.facing < 8 ? c.facing : 0);
    EXPECT_EQ(Val(g.pendingOrder), GO_HALT);
    EXPECT_EQ(g_groups->GroupCount(1), 1) << "the members' own groups are gone";
    for (const TILE& tile : c.tiles) {
      const uint16_t unit = g_units->UnitOnTile(static_cast<uint8_t>(tile.x), static_cast<uint8_t>(tile.y));
      ASSERT_NE(Val(unit), NO_UNIT) << tile.x << "," << tile.y;
      const UNIT& soldier = *g_units->Get(unit);
      EXPECT_EQ(Val(soldier.t.soldier.group), static_cast<int16_t>(group));
      EXPECT_EQ(Val(soldier.condition), condition);
      EXPECT_EQ(Val(soldier.owner), 1);
    }
    // Together with the tile checks above, this shows that no soldier was placed anywhere else.
    EXPECT_EQ(g_units->UsedCount(), c.tiles.size());
    TearDown();
  }
}

TEST_F(PlaceGroup, TakenTilesSearchTheNeighboursInDirectionOrder) {
  // A unit on the second member's tile: that member goes to the first free neighbour in
  // direction order 0-7, found with the map cursor as the reader searches.
  ASSERT_NE(g_units->CreateUnit(0, 0, 20, 20), NO_UNIT);
  // A copy, so that this search does not move the shared map cursor.
  MAP_CURSOR cursor = *g_mapCursor;
  cursor.SetPosition(20, 20);
  uint8_t expectX = 0, expectY = 0;
  for (uint8_t direction = 0; direction < 8; ++direction) {
    // A refused step leaves the cursor where it was, so there is nothing to step back from.
    if (!cursor.Step(direction)) continue;
    const MAP_TILE& tile = *g_map->TileAt(cursor.X(), cursor.Y());
    if (tile.IsWalkable() && tile.unit == NO_TILE_UNIT) {
      expectX = cursor.X();
      expectY = cursor.Y();
      break;
    }
    // Returns to (20, 20), because each direction must be tried from the wanted tile and not from
    // the last neighbour.
    cursor.StepBack(direction);
  }
  // Three columns around (20, 20) put the leader on (19, 20) and the second member on (20, 20),
  // the tile that is already taken.
  const uint16_t group = MISSION_READER::PlaceGroup(SWORDSMAN, 0, 20, 20, 0, 3, 2);
  ASSERT_NE(Val(group), 0xFFFF);
  const uint16_t member = g_units->UnitOnTile(expectX, expectY);
  ASSERT_NE(Val(member), NO_UNIT);
  EXPECT_EQ(Val(g_units->Get(member)->t.soldier.group), static_cast<int16_t>(group));
  EXPECT_EQ(Val(g_groups->Get(group)->count), 2);
}

TEST_F(PlaceGroup, RefusedGroupsAndTheKeywordsAfterThem) {
  ASSERT_NE(g_units->CreateUnit(0, 0, 19, 20), NO_UNIT);
  // The leader of three columns stands one tile left of the requested position, on the occupied
  // (19, 20).
  EXPECT_EQ(MISSION_READER::PlaceGroup(SWORDSMAN, 0, 20, 20, 0, 3, 6), 0xFFFF) << "leader tile taken";
  EXPECT_EQ(MISSION_READER::PlaceGroup(0, 0, 30, 30, 0, 3, 6), 0xFFFF) << "no soldier type";
  EXPECT_EQ(MISSION_READER::PlaceGroup(24, 0, 30, 30, 0, 3, 6), 0xFFFF) << "an animal";
  // Here the leader would stand at 0 - 3 / 2 = -1.
  EXPECT_EQ(MISSION_READER::PlaceGroup(SWORDSMAN, 0, 0, 30, 0, 3, 6), 0xFFFF) << "leader left of the map";
  // One column keeps the leader exactly on x 63, the last column of the 64 wide map.
  EXPECT_EQ(MISSION_READER::PlaceGroup(SWORDSMAN, 0, 63, 30, 0, 1, 6), 0xFFFF) << "the last column carries no units";
  EXPECT_EQ(g_groups->UsedCount(), 0u);
  // The food, walk and attack lines after a refused group do nothing.
  EXPECT_EQ(Run("!SET_GROUP 14 20 20 0 3 6 !SET_GROUP_FOOD !SEND_GROUP 30 30 2 !ATTACK_POSITION 40 40"), 1);
  EXPECT_EQ(g_groups->UsedCount(), 0u);
  // Only the blocking unit from the start is left: a refused group leaves no soldiers behind.
  EXPECT_EQ(g_units->UsedCount(), 1u);
}

TEST_F(PlaceGroup, NoFreeGroundEndsTheSearch) {
  // Only the leader's tile is walkable: the members find no place and the group is the
  // leader alone (the search must end by itself).
  for (int y = 0; y < 63; ++y)
    for (int x = 0; x < 63; ++x) g_map->TileAt(static_cast<uint8_t>(x), static_cast<uint8_t>(y))->moveFlags = 0;
  // The leader's tile is opened again after the loop has closed the ground around it.
  g_map->TileAt(20, 20)->moveFlags = MOVE_WALKABLE;
  // One column keeps the leader on (20, 20) itself. Forty soldiers are asked for and only one
  // finds a place, which still counts as a successful group.
  const uint16_t group = MISSION_READER::PlaceGroup(SWORDSMAN, 0, 20, 20, 0, 1, 40);
  ASSERT_NE(Val(group), 0xFFFF);
  EXPECT_EQ(Val(g_groups->Get(group)->count), 1);
  EXPECT_EQ(g_units->UsedCount(), 1u);
}

TEST_F(PlaceGroup, ScriptGroupFoodAndOrders) {
  EXPECT_EQ(Run("!SET_CURR_PLAYER 2 !SET_GROUP 14 20 20 0 3 6 !SET_GROUP_FOOD !SEND_GROUP 30 31 4"), 1);
  ASSERT_EQ(g_groups->GroupCount(2), 1);
  // Position 20 with three columns puts the leader on 19, as in the formation table above.
  const uint16_t leader = g_units->UnitOnTile(19, 20);
  ASSERT_NE(Val(leader), NO_UNIT);
  const GROUP& group = *g_groups->Get(static_cast<uint16_t>(g_units->Get(leader)->t.soldier.group));
  EXPECT_EQ(Val(group.count), 6);
  // The food keyword reaches every member and replaces the drawn condition with 250.
  for (int k = 0; k < group.count; ++k) EXPECT_EQ(Val(g_units->Get(static_cast<uint16_t>(group.members[k]))->condition), 250);
  // The walk order takes the place of the halt that placing a group leaves pending.
  EXPECT_EQ(Val(group.pendingOrder), GO_WALK);
  EXPECT_EQ(Val(group.args[0]), 30);
  EXPECT_EQ(Val(group.args[1]), 31);
}

using MissionUnits = MissionWorld;

TEST_F(MissionUnits, SetUnitChecksTileTypeAndAnimals) {
  ASSERT_NE(g_units->CreateUnit(0, 0, 10, 10), NO_UNIT);
  g_map->TileAt(12, 12)->moveFlags = 0;
  EXPECT_EQ(Run("!SET_UNIT 0 10 10 !SET_UNIT 0 12 12 !SET_UNIT 0 200 5 !SET_UNIT 35 5 5 !SET_UNIT -1 5 5"), 1);
  EXPECT_EQ(g_units->UsedCount(), 1u) << "taken, blocked, off the map, no such type";
  // Animals (24 and up) stand even on taken and blocked tiles.
  EXPECT_EQ(Run("!SET_UNIT 24 10 10 !SET_UNIT 30 12 12 !SET_UNIT 1 14 14"), 1);
  // The unit from the start, two animals and the type 1 unit make four.
  EXPECT_EQ(g_units->UsedCount(), 4u);
  EXPECT_EQ(Val(g_units->Get(g_units->UnitOnTile(14, 14))->type), 1);
}

using MissionHouses = MissionWorld;

TEST_F(MissionHouses, StoreHousesDamageWaresAndReleases) {
  // The ground is explored first, because houses are refused on unexplored tiles. The damage line
  // acts on the house placed just before it, and the block and release lines come after the
  // building on purpose of order: they act on what building has already released.
  EXPECT_EQ(Run("!CLEAR_UP 255 !SET_STOCK 20 20 !ADD_WARE 5 30 !ADD_WARE 99 3 !ADD_WARE_TO_SECOND 5 7 "
                "!SET_HOUSE 21 30 20 !ADD_WEAPON 16 3 !ADD_WEAPON 15 3 !ADD_WEAPON 27 1 !ADD_WEAPON 26 250 !ADD_WEAPON 26 10 "
                "!SET_HOUSE 8 40 20 !SET_HOUSE_DAMAGE 60000 !SET_HOUSE_DAMAGE 1 !SET_HOUSE 29 40 30 "
                "!BLOCK_HOUSE 13 !RELEASE_HOUSE 2 !RELEASE_HOUSE 29"),
            1);
  EXPECT_EQ(Val(g_session.players[0].startX), 20);
  EXPECT_EQ(Val(g_session.players[0].startY), 20);
  const PLAYER_STATS& stats = *g_stats->Player(0);
  EXPECT_EQ(Val(stats.houses[11]), 1);
  EXPECT_EQ(Val(stats.houses[21]), 1);
  EXPECT_EQ(Val(stats.houses[8]), 0) << "destroyed by its damage";
  // The store and the house of type 21 remain; type 8 fell to its damage and the line with type 29
  // added none.
  EXPECT_EQ(Val(stats.totalHouses), 2);
  // The store's roads: left of the door and along the front.
  for (const TILE& road : {TILE{18, 21}, TILE{19, 21}, TILE{20, 21}, TILE{19, 20}})
    EXPECT_TRUE(g_map->TileAt(static_cast<uint8_t>(road.x), static_cast<uint8_t>(road.y))->HasRoad())
        << road.x << "," << road.y;
  int16_t barracks = -1, store = -1;
  for (uint32_t i = 0; i <= g_houses->Highest(); ++i) {
    // Slots up to the highest one may be free, so each is checked before it is read.
    if (!g_houses->IsHouse(static_cast<int32_t>(i))) continue;
    const HOUSE& house = *g_houses->Get(static_cast<int16_t>(i));
    if (house.type == 21) barracks = static_cast<int16_t>(i);
    if (house.type == 11) store = house.a.storehouse.stock;
  }
  ASSERT_GE(Val(barracks), 0);
  ASSERT_GE(Val(store), 0);
  // There is no second store, so the 7 wares meant for it do not raise the first store's 30.
  EXPECT_EQ(Val(g_stocks->Get(store)->count[5]), 30);
  const HOUSE& b = *g_houses->Get(barracks);
  // A weapon's slot is its ware number minus 16, so 16 goes to slot 0 and 26 to slot 10. The
  // script also tries 15 and 27, the numbers just outside that range.
  EXPECT_EQ(Val(b.a.barracks.weapons[0]), 3);
  // 250 + 10 = 260, and 260 - 256 leaves 4.
  EXPECT_EQ(Val(b.a.barracks.weapons[10]), 4) << "250 + 10 wraps in its byte";
  // Building the store released 11 and 13, but 13 was blocked only afterwards.
  EXPECT_EQ(Val(stats.released[13]), 1);
  // Blocking does not take back a release that has already happened, so both flags are set
  // together.
  EXPECT_EQ(Val(stats.blocked[13]), 1);
  EXPECT_EQ(Val(stats.released[2]), 1);
  EXPECT_EQ(Val(stats.available[0]), 1);
  EXPECT_EQ(Val(stats.available[9]), 1);
  EXPECT_EQ(MISSION_READER::AddWeapon(3, 16, 1), 0) << "no barracks";
}

TEST_F(MissionHouses, HousesNeedExploredGround) {
  // Nothing has been explored yet, so the store is refused, although the script itself succeeds.
  EXPECT_EQ(Run("!SET_STOCK 20 20"), 1);
  EXPECT_EQ(Val(g_stats->Player(0)->totalHouses), 0);
  EXPECT_EQ(Run("!CLEAR_UP 20 20 12 !SET_STOCK 20 20 !SET_HOUSE 0 200 200 !SET_HOUSE 40 30 30"), 1);
  // Only the store counts: (200, 200) lies outside the 64 wide map, and the line with house type
  // 40 adds nothing.
  EXPECT_EQ(Val(g_stats->Player(0)->totalHouses), 1);
}

TEST_F(MissionHouses, ReleaseAllAndFields) {
  EXPECT_EQ(Run("!SET_CURR_PLAYER 4 !RELEASE_ALL_HOUSES !SET_FIELD 10 10 !SET_WINEFIELD 12 10 !SET_FIELD 300 3"), 1);
  const PLAYER_STATS& stats = *g_stats->Player(4);
  for (int t = 0; t < STATS_HOUSE_TYPES; ++t) EXPECT_EQ(Val(stats.released[t]), 1);
  // Despite its name the keyword opens the unit types as well as the houses.
  for (int t = 0; t < STATS_UNIT_TYPES; ++t) EXPECT_EQ(Val(stats.available[t]), 1);
  EXPECT_EQ(Val(g_map->TileAt(10, 10)->FieldKind()), FIELD_CROP);
  EXPECT_EQ(Val(g_map->TileAt(12, 10)->FieldKind()), FIELD_WINE);
  EXPECT_EQ(Val(g_map->TileAt(12, 10)->terrain), 55);
}

using MissionComputer = MissionWorld;

TEST_F(MissionComputer, CharacterDefenceAndAttacks) {
  // Order matters throughout: settings for a player who is not yet a computer player are dropped,
  // and attack fields collect in one template until a copy line stores them in a slot.
  const char* script =
      "!SET_CURR_PLAYER 1 !SET_AI_CHARACTER TOWN_DEFENSE 80 "  // no computer player yet: nothing
      "!SET_AI_PLAYER !SET_AI_START_POSITION 30 31 !SET_AI_NO_BUILD "
      "!SET_AI_CHARACTER TOWN_DEFENSE 70 !SET_AI_CHARACTER RECRUTS 12 !SET_AI_CHARACTER CONSTRUCTORS 4 "
      "!SET_AI_CHARACTER WORKER_FACTOR 9 !SET_AI_CHARACTER ATTACK_FACTOR 300 !SET_AI_CHARACTER RECRUT_COUNT 5000 "
      "!SET_AI_CHARACTER TROUP_PARAM 2 11 5 !SET_AI_CHARACTER TROUP_PARAM 4 1 1 !SET_AI_CHARACTER NOTHING 3 "
      "!SET_AI_DEFENSE 20 21 9 5 5 1 !SET_AI_DEFENSE 22 23 3 2 40 0 "
      "!SET_AI_ATTACK COUNTER 77 !SET_AI_ATTACK TYPE 1 !SET_AI_ATTACK COUNTER 4000 "
      "!SET_AI_ATTACK POSITION 9 9 !SET_AI_ATTACK TARGET 3 !SET_AI_ATTACK POSITION 40 41 "
      "!SET_AI_ATTACK TROUP_AMOUNT 1 2 !SET_AI_ATTACK TROUP_AMOUNT 4 9 !SET_AI_ATTACK TOTAL_AMOUNT 12 "
      "!SET_AI_ATTACK REMOVE !SET_AI_ATTACK MISC !COPY_AI_ATTACK 0 "
      "!SET_AI_ATTACK RANGE 50 !COPY_AI_ATTACK 3 !COPY_AI_ATTACK 10 "
      "!ADD_ATTACK_MAIN_POS 2 5 6 !ADD_ATTACK_MAIN_POS 15 1 1 !ADD_ATTACK_SUB_POS 2 9 7 8 !ADD_ATTACK_SUB_POS 2 10 1 1";
  EXPECT_EQ(Run(script), 1);
  EXPECT_TRUE(Val(g_session.players[1].computer));
  EXPECT_TRUE(Val(g_session.players[1].active));
  AI_PLAYER* ai = AiPlayerOf(1);
  ASSERT_NE(Val(ai), nullptr);
  EXPECT_EQ(Val(ai->buildEnabled), 0);
  EXPECT_EQ(Val(g_session.players[1].startX), 30);
  EXPECT_EQ(Val(ai->builder.Record().targetY), 31);
  // The area reaches beyond the start position (30, 31): its left edge is 30 - 1 = 29 and its
  // bottom edge 31 + 2 = 33.
  EXPECT_EQ(Val(ai->army.Record().areaLeft), 29);
  EXPECT_EQ(Val(ai->army.Record().areaBottom), 33);
  // The character block, by its stored offsets.
  const uint8_t* block = reinterpret_cast<const uint8_t*>(&ai->parameters);
  // Joins two bytes with the low one first. Reading bytes also works at odd offsets such as 35.
  auto u16 = [&](int offset) { return static_cast<uint16_t>(block[offset] | block[offset + 1] << 8); };
  // The 80 given before the player became a computer player has left no trace.
  EXPECT_EQ(Val(block[26]), 70);
  EXPECT_EQ(u16(20), 12);
  EXPECT_EQ(u16(16), 4);
  EXPECT_EQ(u16(18), 9);
  // 300 is 0x012C; only 0x2C, which is 44, is kept, and the byte after it reads as 0.
  EXPECT_EQ(u16(35), 44) << "the low byte of 300";
  EXPECT_EQ(Val(ai->parameters.recruitTick), 5000);
  // The first number after TROUP_PARAM is an index into two byte rows of four, starting at 27 and
  // 31. Index 2 therefore writes bytes 29 and 33.
  EXPECT_EQ(Val(block[27 + 2]), 11);
  EXPECT_EQ(Val(block[31 + 2]), 5);
  // Index 3 is the last of its row and keeps its default; index 4 would already reach byte 31, the
  // start of the second row.
  EXPECT_EQ(Val(block[27 + 3]), 12) << "TROUP_PARAM 4 is ignored";
  EXPECT_EQ(u16(0), 9) << "untouched defaults";
  // Defence positions: facing 9 and kind 5 become 0, radius at least 12.
  const AI_ARMY_RECORD& army = ai->army.Record();
  ASSERT_EQ(Val(army.defenceCount), 2);
  EXPECT_EQ(Val(army.scriptDefence), 1);
  EXPECT_EQ(Val(army.defence[0].facing), 0);
  EXPECT_EQ(Val(army.defence[0].kind), 0);
  EXPECT_EQ(Val(army.defence[0].radius), 12);
  EXPECT_EQ(Val(army.defence[0].attack), 1);
  EXPECT_EQ(Val(army.defence[1].kind), 2);
  EXPECT_EQ(Val(army.defence[1].radius), 40);
  // The template keeps its fields from line to line; COUNTER needs type 1, POSITION target 3.
  const AI_ATTACK& first = army.attacks[0];
  EXPECT_EQ(Val(first.type), 1);
  // The 77 came before the type was set and was dropped; the 4000 after it counts.
  EXPECT_EQ(Val(first.counter), 4000u);
  EXPECT_EQ(Val(first.target), 3);
  // Position (9, 9) was given before target 3 and was dropped, so the later (40, 41) is the one
  // stored.
  EXPECT_EQ(Val(first.targetX), 40);
  EXPECT_EQ(Val(first.targetY), 41);
  EXPECT_EQ(Val(first.groups[1]), 2);
  EXPECT_EQ(Val(first.total), 12u);
  // Slot 0 was copied before the line with range 50, so it keeps the 200 the template held until
  // then. A copy is not touched by later template lines.
  EXPECT_EQ(Val(first.range), 200);
  EXPECT_EQ(Val(army.attacks[3].range), 50);
  // Slot 3 was filled from the same template without a new total line, so the 12 is carried over.
  EXPECT_EQ(Val(army.attacks[3].total), 12u);
  EXPECT_EQ(Val(army.attacks[1].type), AI_ATTACK_FREE);
  EXPECT_EQ(Val(army.mainPositions[2].x), 5);
  EXPECT_EQ(Val(army.subPositions[2][9].y), 8);
  // The line with index 15 must not end up in the entry before it.
  EXPECT_EQ(Val(army.mainPositions[14].x), AI_POSITION_UNSET);
  // The end of the script gave the army its three first turns.
  EXPECT_EQ(Val(army.tickCounter), 3);
}

TEST_F(MissionComputer, HumanPlayersIgnoreComputerKeywords) {
  // No line chooses a player or makes one a computer player, so all of these meet human player 0
  // and are skipped without failing the script.
  EXPECT_EQ(Run("!SET_AI_START_POSITION 30 30 !SET_AI_DEFENSE 1 1 1 1 20 1 !COPY_AI_ATTACK 0 !SET_AI_NO_BUILD"), 1);
  EXPECT_EQ(AiPlayerOf(0), nullptr);
  EXPECT_EQ(Val(g_session.players[0].startX), 0);
}

TEST(AiPlayerBlock, SavesAndLoadsItsBlock) {
  AI_PLAYER ai(3);
  ai.parameters.townDefence = 77;
  ai.army.AddDefencePosition(5, 6, 1, 2, 30, 1);
  ai.builder.SetTarget(9, 10);
  ai.busy = 140;
  ai.armyCountdown = 2;
  ai.army.Record().owner = 0x12345678;  // a pointer slot is never written
  const std::string name = ::testing::TempDir() + "ai_block.bin";
  {
    // The writing file object ends with this inner scope, before another one opens the same path
    // for reading.
    SYS_FILE file;
    ASSERT_TRUE(file.Open(name.c_str()));
    ASSERT_TRUE(file.Rewrite());
    ASSERT_TRUE(ai.Save(file));
    EXPECT_EQ(file.Size(), static_cast<uint32_t>(AI_PLAYER_BLOCK_SIZE));
  }
  SYS_FILE file;
  ASSERT_TRUE(file.OpenExisting(name.c_str()));
  std::vector<uint8_t> bytes(AI_PLAYER_BLOCK_SIZE);
  ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
  // Byte 1493 holds the player's number, and the character block starts right behind it at 1494.
  // Offset 26 in that block is the same town defence byte the script test reads.
  EXPECT_EQ(Val(bytes[1493]), 3);
  EXPECT_EQ(Val(bytes[1494 + 26]), 77);
  EXPECT_EQ(Val(bytes[1]), 9);
  // The army record starts at 109 and its owner field 65 bytes into it. The field was set before
  // saving, yet four zero bytes must be in the file.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Val(bytes[109 + 65 + i]), 0);
  // Reading the raw bytes moved the file position to the end of the block, so it has to go back
  // before Load.
  ASSERT_TRUE(file.Seek(0));
  AI_PLAYER loaded(3);
  // Differs from the saved player, so that the later 1 can only come from Load.
  loaded.buildEnabled = 0;
  ASSERT_TRUE(loaded.Load(file));
  EXPECT_EQ(Val(loaded.parameters.townDefence), 77);
  EXPECT_EQ(Val(loaded.busy), 140u);
  EXPECT_EQ(Val(loaded.armyCountdown), 2);
  EXPECT_EQ(Val(loaded.buildEnabled), 1);
  EXPECT_EQ(Val(loaded.army.Record().defenceCount), 1);
  EXPECT_EQ(Val(loaded.builder.Record().targetY), 10);
  // Another player's block, and a short one, are refused and change nothing.
  ASSERT_TRUE(file.Seek(0));
  AI_PLAYER other(4);
  // The block carries number 3 and this player is 4. The town defence stays at its default of 50,
  // so nothing may be taken over before the number is checked.
  EXPECT_FALSE(other.Load(file));
  EXPECT_EQ(Val(other.parameters.townDefence), 50);
  // From byte 100 on, less than a full block is left in the file, and the values loaded earlier
  // must survive the failed attempt.
  ASSERT_TRUE(file.Seek(100));
  EXPECT_FALSE(loaded.Load(file));
  EXPECT_EQ(Val(loaded.parameters.townDefence), 77);
}

}  // namespace
