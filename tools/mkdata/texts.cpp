// The two text libraries and the default settings file.
//
// "data\misc\text.lib" holds the in-game texts, "data\misc\setup.lib" the main menu's texts;
// both are looked up by number only. The numbers below are the ones the game's code asks for.
// Texts that the code formats keep their format tokens (%s, %d); a '|' breaks the line in text
// views. To add a text, add a row to the table of its library: a number used twice, or one
// beyond the library's slot count, makes the generator fail.
#include <cstdint>
#include <cstdio>

#include "generator.h"
#include "sys/settings.h"
#include "text/text_library.h"

namespace {

// One numbered text. AddRows walks arrays of these, so the order of the rows in a table has no
// effect on the result: the number alone decides where a text is stored. Texts whose numbers
// simply count upwards live in plain name arrays instead and go through AddRange.
struct TextRow {
  // Must be unique within its own library only. Number 180, for example, is "Leave the game" in
  // the in-game table and the first briefing in the menu table, which is fine because the two go
  // into different libraries.
  uint16_t id;
  // Points to a string literal, which lives as long as the program, so nobody has to free it.
  const char* text;
};

// ---- In-game texts (text.lib) -------------------------------------------------------------

constexpr uint16_t kGameTextSlots = 600;

// House type names: text 1 + house type.
constexpr uint16_t kHouseNameBase = 1;
// The position in the array is the house type, so entries must not be reordered or removed from
// the middle: the Inn at index 27 becomes text 28. The last entry takes number 29, and 30 to 39
// are free before the ware names start. The length 29 is repeated in WriteGameTexts; change both
// together. Too many entries for the declared length do not compile, but too few leave null
// pointers at the end, which AddRange passes on without a check.
const char* const kHouseNames[29] = {
    "Sawmill",          // 0
    "Iron smelter",     // 1
    "Weaponsmith",      // 2
    "Coal mine",        // 3
    "Iron mine",        // 4
    "Gold mine",        // 5
    "Residence",        // 6
    "Bakery",           // 7
    "Farm",             // 8
    "Woodcutter's hut", // 9
    "Armourer",         // 10
    "Storehouse",       // 11
    "Stud farm",        // 12
    "School",           // 13
    "Quarry",           // 14
    "Gold smelter",     // 15
    "Pig farm",         // 16
    "Watchtower",       // 17
    "Chapel",           // 18
    "Bowyer",           // 19
    "Shieldmaker",      // 20
    "Barracks",         // 21
    "Mill",             // 22
    "Town hall",        // 23
    "Butcher",          // 24
    "Tannery",          // 25
    "Monument",         // 26
    "Inn",              // 27
    "Winery",           // 28
};

// Ware names: text 40 + ware.
constexpr uint16_t kWareNameBase = 40;
// Indexed by ware in the same way: the Sword, ware 21, is text 61. The Horse ends the range at 66,
// so only 67 to 69 are left; a 31st ware would land on 70, the number of the Serf. The count 27 is
// repeated in WriteGameTexts.
const char* const kWareNames[27] = {
    "Logs",           // 0
    "Stone",          // 1
    "Timber",         // 2
    "Iron ore",       // 3
    "Gold ore",       // 4
    "Coal",           // 5
    "Iron",           // 6
    "Gold",           // 7
    "Wine",           // 8
    "Grain",          // 9
    "Bread",          // 10
    "Flour",          // 11
    "Leather",        // 12
    "Sausages",       // 13
    "Pigs",           // 14
    "Hides",          // 15
    "Wooden shield",  // 16
    "Iron shield",    // 17
    "Leather armour", // 18
    "Chain mail",     // 19
    "Club",           // 20
    "Sword",          // 21
    "Lance",          // 22
    "Pike",           // 23
    "Bow",            // 24
    "Crossbow",       // 25
    "Horse",          // 26
};

// Unit type names: text 70 + unit type. The descriptions of the citizens (text 100 + type)
// begin at 100, where the names of unit types 30-34 would lie; those animals are never shown
// by name (nobody selects an animal), so the names stop at type 29.
constexpr uint16_t kUnitNameBase = 70;
// The range fills 70 to 99 completely. One more name would take number 100, and the clash would
// show up one step later, when the Serf's description is added under the same number. The count 30
// is repeated in WriteGameTexts.
const char* const kUnitNames[30] = {
    "Serf",         // 0
    "Woodcutter",   // 1
    "Miner",        // 2
    "Breeder",      // 3
    "Farmer",       // 4
    "Carpenter",    // 5
    "Baker",        // 6
    "Butcher",      // 7
    "Helper",       // 8
    "Builder",      // 9
    "Stonemason",   // 10
    "Smith",        // 11
    "Smelter",      // 12
    "Recruit",      // 13
    "Militia",      // 14
    "Clubman",      // 15
    "Swordsman",    // 16
    "Bowman",       // 17
    "Crossbowman",  // 18
    "Spearman",     // 19
    "Pikeman",      // 20
    "Horseman",     // 21
    "Knight",       // 22
    "Champion",     // 23
    "Wolf",         // 24
    "Bear",         // 25
    "Deer",         // 26
    "Boar",         // 27
    "Hare",         // 28
    "Fox",          // 29
};

// Citizen descriptions on the unit page: text 100 + unit type, for the citizens 0-13.
constexpr uint16_t kUnitDescriptionBase = 100;
// Follows the order of the first 14 entries of kUnitNames, so a change of order there must be made
// here too. The Recruit, type 13, has the last description at number 113; types from 14 on have
// none, and no text is stored from 114 to 159.
const char* const kCitizenDescriptions[14] = {
    "Serfs carry the wares from house to house along the roads. A town needs many of them.",
    "The woodcutter fells trees and brings the logs to his hut.",
    "The miner digs coal, iron ore and gold ore out of the mountains.",
    "The breeder raises pigs and horses on grain.",
    "The farmer sows and reaps grain, and tends the vines.",
    "The carpenter saws timber and makes wooden weapons and shields.",
    "The baker grinds the grain into flour and bakes bread.",
    "The butcher makes sausages, the tanner turns hides into leather.",
    "The helper lends a hand where he is needed.",
    "The builder lays out roads and fields and raises the houses.",
    "The stonemason breaks stone out of the rocks.",
    "The smith forges swords, pikes, crossbows and armour.",
    "The smelter melts iron and gold out of the ore.",
    "Recruits wait in the barracks until they are equipped as soldiers.",
};

// Gaps in the numbering are fine, and the same words may stand under several numbers, as "Load
// game" does at 172 and 174. Rows reached by base plus value must stay consecutive: a seventh
// brightness would fall on 192, "Mouse speed", and a fourth kind of music on 202, "- empty -".
// Format tokens must match the arguments the game passes in count, order and type. In text 205,
// %2.2d pads the minutes to two digits, so mission 3 after 1 hour and 5 minutes reads "Mission 3,
// 1:05 h".
const TextRow kGameTexts[] = {
    // Side panel tabs and the back button (help texts).
    {160, "Build houses, roads and fields (1)"},
    {161, "Ware distribution (2)"},
    {162, "Statistics (3)"},
    {164, "Game menu (4)"},
    {165, "Back (Esc)"},
    // Page titles.
    {166, "Build"},
    {167, "Distribution"},
    {168, "Statistics"},
    {170, "Game menu"},
    {172, "Load game"},
    {173, "Save game"},
    // Game menu, quit question.
    {174, "Load game"},
    {175, "Save game"},
    {176, "Do you really want to leave the game?"},
    {177, "Yes, leave the game"},
    {178, "No, play on"},
    {179, "Options"},
    {180, "Leave the game"},
    // Options page.
    {181, "Brightness"},
    {182, "+"},
    {183, "-"},
    {184, "Brighter"},
    {185, "Darker"},
    {186, "Dark"},  // 186 + PALETTE (0-5)
    {187, "Normal"},
    {188, "Light"},
    {189, "Lighter"},
    {190, "Bright"},
    {191, "Very bright"},
    {192, "Mouse speed"},
    {194, "Sound volume"},
    {196, "Music volume"},
    {197, "Music"},
    {198, "Switch the music on or off"},
    {199, "No music"},  // 199 + MUSIC_TYPE (0-2)
    {200, "MIDI music"},
    {201, "CD music"},
    // Save slots (names of the slots 0-8 and of the autosave slot 9) and the option buttons.
    {202, "- empty -"},
    {203, "Autosave"},
    {204, "Fast scrolling"},
    {205, "Mission %d, %d:%2.2d h"},  // mission number, hours, minutes
    {206, "Network game %d, %d:%2.2d h"},
    {207, "Music track"},
    {209, "Next music track"},
    // Build page tools.
    {210, "Remove plans"},
    {211, "Remove construction plans"},
    {212, "Road"},
    {213, "Lay out a road"},
    {214, "Grain field"},
    {215, "Lay out a grain field"},
    {218, "Vineyard"},
    {219, "Lay out a vineyard"},
    // House page.
    {225, "The unit in training (click to stop)"},
    {227, "Needs:"},
    {228, "Strength"},
    {229, "Produces"},  // shown as "Produces(*n):"
    {230, "This house is still being built."},
    {231, "Demolish"},
    {232, "Do you really want to demolish this house?"},
    {233, "Demolish the house"},
    {234, "Order one less"},
    {235, "Order one more"},
    {237, "Previous soldier type"},
    {238, "Next soldier type"},
    {240, "Equip a recruit as this soldier"},
    {241, "Next profession"},
    {242, "Previous profession"},
    {243, "Train one of these"},
    {245, "Made from:"},
    {246, "Deliveries on or off"},
    {247, "Repairs on or off"},
    {248, "Not available yet"},
    {249, "Not available in this mission"},
    // Unit page.
    {251, "Condition"},
    {252, "Turn left"},
    {253, "Turn right"},
    {254, "Attack (A)"},
    {255, "Halt (H)"},
    {256, "Walk (S)"},
    {257, "Join another group (V)"},
    {258, "Split the group (L)"},
    {259, "Feed the group"},
    {260, "Storm"},
    {261, "Widen the formation"},
    {262, "Narrow the formation"},
    {266, "Choose a place on the map."},
    {267, "Choose a target on the map."},
    {268, "Click where the group shall go."},
    {269, "Click the group to join."},
    {270, "Click the enemy to attack."},
    {271, "Cancel"},
    {272, "Not available yet"},
    // Message window.
    {273, "Delete"},
    {274, "Delete this message (Del)"},
    {275, "Send"},
    {276, "Send the message"},
    {277, "Go there"},
    {278, "Show the place of this message"},
    {279, "Close"},
    {280, "Close the window (Esc)"},
    {283, "is your ally"},
    {284, "is not your ally"},
    // Reports of houses and units.
    {285, "The quarry finds no more stone nearby."},
    {286, "The coal mine is exhausted."},
    {287, "The iron mine is exhausted."},
    {288, "The gold mine is exhausted."},
    {289, "A house is waiting for its worker."},
    {290, "Our soldiers are hungry!"},
    // Distribution pages.
    {291, "Distribute iron"},
    {292, "Iron goes to:"},
    {293, "Distribute coal"},
    {294, "Coal goes to:"},
    {295, "Distribute timber"},
    {296, "Timber goes to:"},
    {297, "Distribute grain"},
    {298, "Grain goes to:"},
    // Network game pages, chat and pause.
    {299, "Write to the other players:"},
    {300, "%s: %s"},  // sender's name, chat line
    {301, "Choose your allies:"},
    {302, "Game paused - press F12 to play on"},
    // Network notices (drawn in one line each).
    {479, "Network game"},
    {480, "%s has left the game. Press Space."},
    {481, "Connection trouble. Press Space."},
    {482, "No answer. Space: wait, F1: leave the game"},
    // Hint chain of a new town (one message per step).
    {500, "Build an inn, where your people can eat."},
    {501, "Welcome! Build a school first: it trains your people for their work."},
    {502, "Build a quarry next to the rocks to get stone."},
    {503, "Build a woodcutter's hut near the trees to get logs."},
    {504, "Build a sawmill: it cuts the logs into timber."},
    {505, "Build a farm on open ground to grow grain."},
    {506, "Build a mill to grind the grain into flour."},
    {507, "Build a bakery: bread feeds your people."},
    {508, "Build a pig farm. The pigs are fed on grain."},
    {509, "Build a tannery to make leather out of the hides."},
    {510, "Well done! Your town is running. Now build up your army."},
    // Goal messages for the mission scripts (ADD_GOAL and ADD_LOST_GOAL).
    {520, "Destroy the enemy town!"},
    {521, "Defeat every enemy soldier!"},
    {522, "Hold out until reinforcements arrive!"},
    {523, "The enemy town has fallen."},
    {524, "The enemy army is beaten."},
    {525, "Reinforcements have arrived. The day is ours!"},
    {526, "Your town has fallen."},
    {527, "Your army is beaten."},
    {528, "Time has run out."},
    {529, "Protect your storehouse at all costs!"},
    // Music tracks, 540 + track.
    {540, "Spirit"},
    {541, "Busy"},
    {542, "Entree"},
    {543, "Spring"},
};

// ---- Menu texts (setup.lib) ---------------------------------------------------------------

constexpr uint16_t kMenuTextSlots = 256;

// The computed ranges limit each other. Map descriptions start at 150 and the briefings at 180, so
// there is room for maps 0 to 29, although the names from 100 on would have room for more. Mission
// 20 takes 199 and the credits follow at 200, so a 21st briefing has no number left. Neighbouring
// literals inside one row are joined into a single text, so the space at the end of a piece is
// needed to keep words apart. A double '|' leaves an empty line, as between a mission's title and
// its story.
const TextRow kMenuTexts[] = {
    // Main menu.
    {3, "Tutorial"},
    {4, "Campaign"},
    {6, "Network game"},
    {9, "Quit"},
    // Load screen, briefing and result screens.
    {10, "- empty -"},
    {11, "Load a game"},
    {12, "Begin"},
    {13, "Try again"},
    {14, "Main menu"},
    // Network screens.
    {16, "Your name:"},
    {17, "OK"},
    {18, "Back"},
    {19, "Choose a connection:"},
    {20, "Join a game"},
    {21, "Host a game"},
    {22, "Name of the new game:"},
    {23, "Create"},
    {24, "Open games:"},
    {25, "Join"},
    {26, "Refresh"},
    {27, "Players"},
    {28, "Messages"},
    {29, "Say:"},
    {30, "Start"},
    {32, "- open -"},
    {33, "- closed -"},
    {35, "'s game"},
    {36, "%s was sent out of the game."},
    {37, "Maps"},
    {38, "Map"},
    {39, "Description"},
    {40, "Wares at the start"},
    {41, "Start positions"},
    {42, "The host chooses the map and the options."},
    {43, "Few wares"},  // 43 + ware option (0-2)
    {44, "Some wares"},
    {45, "Many wares"},
    {46, "Fixed positions"},  // 46 + position option (0-1)
    {47, "Random positions"},
    // Savegame transfer.
    {48, "Sending the saved game"},
    {49, "Cancel"},
    {50, "%d%% done"},
    {51, "Saved game %d"},  // saved network game slot, counted from 1
    {52, "%d players"},
    {53, "Autosave"},
    // Victory and defeat with their statistics.
    {54, "Victory!|The mission is won."},
    {55, "Defeat!|The mission is lost."},
    {56, "Units lost"},
    {57, "Enemies killed"},
    {58, "Houses lost"},
    {59, "Houses destroyed"},
    {60, "Houses built"},
    {61, "Units trained"},
    {62, "Wares produced"},
    {63, "Soldiers equipped"},
    {64, "Time played"},
    // Network maps: name 100 + map, description 150 + map.
    {100, "Two Valleys"},
    {150, "Two towns on either side of a forested ridge. Up to two players."},
    // Briefings of the campaign missions 1-20: text 179 + mission.
    {180, "Mission 1|The Clearing||Our people have reached the valley. Build a town around the storehouse and "
          "follow the advice you will be given."},
    {181, "Mission 2|Timber and Stone||The village must grow. Build a quarry, a woodcutter's hut and a sawmill, "
          "and keep the roads short."},
    {182, "Mission 3|Daily Bread||Winter is coming. Farms, a mill and a bakery must feed the town before the "
          "snow falls."},
    {183, "Mission 4|The First Soldiers||Robbers have been seen in the hills. Equip a few soldiers in the "
          "barracks and drive them away."},
    {184, "Mission 5|Iron from the Hills||The smiths need iron. Open a coal mine and an iron mine and smelt "
          "the ore."},
    {185, "Mission 6|The River Ford||An enemy camp guards the ford. Destroy it so that our traders can cross."},
    {186, "Mission 7|Hunger in the North||The northern villages are starving. Build up your farms and hold "
          "out against the raiders."},
    {187, "Mission 8|The Old Fort||The old fort on the hill has been taken. Win it back."},
    {188, "Mission 9|Gold||A gold seam was found in the mountains. Mine it and train your people in the "
          "school."},
    {189, "Mission 10|Two Fronts||Enemies come from east and west. Defend the town and strike back."},
    {190, "Mission 11|The Long March||Lead the army through the forest and take the enemy town by surprise."},
    {191, "Mission 12|New Shores||Found a new town on the southern coast. Wares are scarce: waste nothing."},
    {192, "Mission 13|Horses||The knights need horses. Build a stud farm and equip the cavalry."},
    {193, "Mission 14|The Marsh||The enemy hides behind the marsh. Find a way through and beat him."},
    {194, "Mission 15|The Pass||The mountain pass must be held. Build towers and keep your soldiers fed."},
    {195, "Mission 16|Siege||The enemy besieges the town. Hold out until the relief army comes."},
    {196, "Mission 17|Counterstrike||The relief has come. Now carry the war into the enemy's land."},
    {197, "Mission 18|The High Valley||The last enemy towns lie in the high valley. Take them one by one."},
    {198, "Mission 19|The Fortress||The enemy's fortress is strong. Gather a great army before you attack."},
    {199, "Mission 20|The Last Battle||Beat the enemy once and for all, and the land will be at peace."},
    // Credits, scrolled line by line.
    {200, "OSTRAVELINQUADORAME||Programming|The town builders||Graphics|Drawn by code||Music|Written by code||"
          "Texts|The scribes||Thanks for playing!"},
};

// Stores texts[i] under number base + i and stops at the first one the library refuses. The array
// arrives as a bare pointer, so its length is not known here: count must not be larger than the
// array, or the loop reads past its end.
bool AddRange(TEXT_LIBRARY& library, uint16_t base, const char* const* texts, int count) {
  for (int i = 0; i < count; ++i)
    if (!library.AddText(static_cast<uint16_t>(base + i), texts[i])) {
      // base + i is computed as an int, which is what %d expects; only the number handed to
      // AddText is narrowed to 16 bits. For the Baker, 70 + 6, a failure would name text 76.
      std::fprintf(stderr, "mkdata: text %d cannot be stored\n", base + i);
      return false;
    }
  return true;
}

// Takes the table by reference to an array, so the compiler works out N from the table itself. A
// new row is therefore picked up without a count to adjust, unlike the arrays that go through
// AddRange.
template <size_t N>
bool AddRows(TEXT_LIBRARY& library, const TextRow (&rows)[N]) {
  for (const TextRow& row : rows)
    if (!library.AddText(row.id, row.text)) {
      // Names only the first row refused, since the function returns right after it. With several
      // clashing rows, each run of the generator reveals the next one.
      std::fprintf(stderr, "mkdata: text %d is used twice or lies beyond the library\n", row.id);
      return false;
    }
  return true;
}

// Builds the whole in-game library in memory and writes it as the last step.
bool WriteGameTexts() {
  TEXT_LIBRARY library;
  library.Init(kGameTextSlots);
  // The && chain runs from left to right and stops at the first false, so the file is written only
  // when every text was accepted. The name ranges go in before the single rows: if a row of
  // kGameTexts reuses a number from one of the ranges, it is the row that gets reported.
  return AddRange(library, kHouseNameBase, kHouseNames, 29) && AddRange(library, kWareNameBase, kWareNames, 27) &&
         AddRange(library, kUnitNameBase, kUnitNames, 30) &&
         AddRange(library, kUnitDescriptionBase, kCitizenDescriptions, 14) && AddRows(library, kGameTexts) &&
         library.WriteFile("data\\misc\\text.lib");
}

// Uses a library object of its own, so its numbers cannot clash with those of the in-game texts.
bool WriteMenuTexts() {
  TEXT_LIBRARY library;
  library.Init(kMenuTextSlots);
  // Nothing is written if a row is refused.
  return AddRows(library, kMenuTexts) && library.WriteFile("data\\misc\\setup.lib");
}

bool WriteTexts() {
  // No field is changed before saving, so the values written are the ones a SETTINGS object has
  // when it is constructed. To ship other defaults, change them in that type.
  SETTINGS defaults;
  // Each step runs only if the one before it succeeded. A clash in the menu texts therefore also
  // keeps the settings from being saved, while text.lib has already been written by then.
  return WriteGameTexts() && WriteMenuTexts() && defaults.Save();
}

}  // namespace

// WriteTexts sits in an unnamed namespace and cannot be named from other source files; this line
// is where it is handed to the generator program. Its bool result is the only thing it reports
// back, false meaning that some step did not succeed.
MKDATA_GENERATOR("texts", 10, WriteTexts);
