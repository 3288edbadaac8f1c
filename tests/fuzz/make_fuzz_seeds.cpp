// Writes the hand-made seeds of the fuzz corpora: small files of every format that the
// sample data set does not have (tiny maps, pool blocks of a running world, small sprite
// packs, fonts, libraries, pictures of odd sizes, settings and scanner texts).
//   make_fuzz_seeds <corpus directory>
// The seeds are committed under tests/fuzz/corpus/<target>/; run this again only when a
// format changes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_economy.h"
#include "fuzz_world.h"
#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_font.h"
#include "gfx/gfx_palette.h"
#include "gfx/iff_picture.h"
#include "sys/sys_file.h"
#include "text/text_library.h"
#include "world/commands/command_queue.h"
#include "world/map/map_area.h"
#include "world/missiles/missile_pool.h"
#include "world/record_pool.h"

namespace {
std::filesystem::path g_root;

std::string SeedPath(const char* target, const char* name) {
  std::filesystem::path dir = g_root / target;
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

void WriteBytes(const char* target, const char* name, const void* data, size_t size) {
  std::FILE* file = std::fopen(SeedPath(target, name).c_str(), "wb");
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::fprintf(stderr, "cannot write seed %s/%s\n", target, name);
    std::exit(1);
  }
}

void WriteText(const char* target, const char* name, const std::string& text) {
  WriteBytes(target, name, text.data(), text.size());
}

// Opens a seed file for one of the project's writers.
template <typename WRITE>
void WriteWith(const char* target, const char* name, WRITE write) {
  SYS_FILE file;
  if (!file.Open(SeedPath(target, name).c_str()) || !file.Rewrite() || !write(file)) {
    std::fprintf(stderr, "cannot write seed %s/%s\n", target, name);
    std::exit(1);
  }
}

void MapSeeds() {
  WORLD_MAP tiny;
  tiny.Create(3, 3, 0);
  WriteWith("map", "tiny_3x3", [&](SYS_FILE& f) { return tiny.Save(f); });
  WORLD_MAP small;
  small.Create(9, 7, 40);
  small.TileAt(2, 2)->height = 90;
  small.TileAt(3, 1)->element = 12;
  small.Areas()->Add(0, 0, 4, 4, AREA_ROCK);
  small.Areas()->Add(2, 3, 8, 6, AREA_DEPOSIT_B);
  WriteWith("map", "areas_9x7", [&](SYS_FILE& f) { return small.Save(f); });
  WriteWith("map_file", "tiny_3x3", [&](SYS_FILE& f) { return tiny.Save(f); });
  // Stray owners and plan markers, which a map file's load mends.
  small.TileAt(4, 4)->owner = 9;
  small.TileAt(5, 2)->planMarker = 200;
  WriteWith("map_file", "areas_9x7_stray_bytes", [&](SYS_FILE& f) { return small.Save(f); });
}

int MarkerUsed(const void* record) { return *static_cast<const uint8_t*>(record) != 0; }
void MarkerClear(void* record) { *static_cast<uint8_t*>(record) = 0; }

// The record-pool harness reads capacity and record size from the first two bytes.
void RecordPoolSeeds() {
  for (uint32_t capacity : {0u, 1u, 12u, 63u}) {
    const uint32_t recordSize = capacity % 16 + 1;
    RECORD_POOL pool;
    pool.Init(capacity, recordSize, MarkerUsed, MarkerClear);
    for (uint32_t k = 0; k < capacity * 2 / 3; ++k) {
      uint32_t index = pool.Allocate();
      *static_cast<uint8_t*>(pool.Get(index)) = static_cast<uint8_t>(k + 1);
    }
    if (capacity > 2) pool.Release(1);
    std::string name = "pool_" + std::to_string(capacity);
    WriteWith("record_pool", name.c_str(), [&](SYS_FILE& f) {
      const uint8_t params[2] = {static_cast<uint8_t>(capacity), static_cast<uint8_t>(recordSize - 1)};
      return f.Write(params, 2) && pool.Save(f);
    });
  }
}

// Units and paths of a small running world: walkers on their way, animals, a fight.
void WorldPoolSeeds() {
  {
    FUZZ_WORLD world;
    WriteWith("unit_pool", "empty", [&](SYS_FILE& f) { return world.units.Save(f); });
    WriteWith("path_pool", "empty", [&](SYS_FILE& f) { return world.paths.Save(f); });
  }
  FUZZ_WORLD world;
  const uint8_t types[] = {0, 1, 9, 13, 14, 17, 21, 24, 30};
  for (int k = 0; k < 9; ++k) {
    uint16_t unit = world.units.CreateUnit(types[k], static_cast<uint8_t>(k % 3), static_cast<uint8_t>(3 + 4 * k),
                                           static_cast<uint8_t>(5 + k));
    if (unit != NO_UNIT && k % 2 == 0)
      world.units.Get(unit)->RouteTo(static_cast<uint8_t>(36 - 3 * k), static_cast<uint8_t>(30 - k), true, false);
  }
  WriteWith("unit_pool", "walkers", [&](SYS_FILE& f) { return world.units.Save(f); });
  WriteWith("path_pool", "walkers", [&](SYS_FILE& f) { return world.paths.Save(f); });
  for (int tick = 0; tick < 40; ++tick) world.units.Update();
  WriteWith("unit_pool", "walkers_later", [&](SYS_FILE& f) { return world.units.Save(f); });
  WriteWith("path_pool", "walkers_later", [&](SYS_FILE& f) { return world.paths.Save(f); });
}

// Projectile blocks: empty, and arrows and tower stones in flight in the small world.
void MissileSeeds() {
  FUZZ_WORLD world;
  MISSILE_POOL missiles;
  if (!missiles.Init()) return;
  WriteWith("missile_pool", "empty", [&](SYS_FILE& f) { return missiles.Save(f); });
  for (uint8_t k = 0; k < 6; ++k)
    missiles.Launch(2 + k, 3, static_cast<uint8_t>(30 - 3 * k), static_cast<uint8_t>(5 + 4 * k),
                    k % 2 ? 17 : MISSILE_KIND_TOWER, k % 3);
  missiles.Tick();
  WriteWith("missile_pool", "flying", [&](SYS_FILE& f) { return missiles.Save(f); });
}

// The economy's blocks, empty and from a small running town (a house under construction
// with its build-up picture, a storehouse with wares, deliveries on their way), and the
// random generator's state at the start and after the town ran.
void EconomySeeds() {
  auto writeAll = [](FUZZ_ECONOMY& economy, const char* name) {
    ECONOMY_WORLD& world = economy.world;
    WriteWith("house_pool", name, [&](SYS_FILE& f) { return world.houses.Save(f); });
    WriteWith("job_pool", name, [&](SYS_FILE& f) { return world.jobs.Save(f); });
    WriteWith("stock_pool", name, [&](SYS_FILE& f) { return world.stocks.Save(f); });
    WriteWith("player_stats", name, [&](SYS_FILE& f) { return world.stats.Save(f); });
    WriteWith("game_random", name, [&](SYS_FILE& f) { return world.random.Save(f); });
  };
  {
    FUZZ_ECONOMY economy;
    writeAll(economy, "empty");
  }
  FUZZ_ECONOMY economy;
  economy.BuildTown();
  writeAll(economy, "town");
  for (int second = 0; second < 6; ++second) economy.RunSecond();
  writeAll(economy, "town_later");
  // A map file holding what only a savegame's map should: unit and house ids, owners.
  WriteWith("map_file", "town_40x40", [&](SYS_FILE& f) { return economy.world.map.Save(f); });
}

// A sprite with a pattern of pixels, 0 (transparent) included.
void FillSprite(GFX_BOB& sprite, uint16_t w, uint16_t h, int32_t xOffset, int32_t yOffset) {
  sprite.Create(w, h, nullptr);
  for (uint32_t i = 0; i < static_cast<uint32_t>(w) * h; ++i) sprite.pixels[i] = static_cast<uint8_t>(i % 5 * 40);
  sprite.xOffset = xOffset;
  sprite.yOffset = yOffset;
}

void SpriteSeeds() {
  GFX_BOB_LIST pack;
  pack.Allocate(5);
  GFX_BOB a, b, c;
  FillSprite(a, 3, 2, 0, 0);
  FillSprite(b, 17, 9, -8, -9);
  FillSprite(c, 1, 1, 30, 12);
  pack.Put(0, &a);
  pack.Put(2, &b);
  pack.Put(4, &c);
  WriteWith("rx", "three_of_five", [&](SYS_FILE& f) { return pack.Write(&f); });
  GFX_BOB_LIST none;
  none.Allocate(0);
  WriteWith("rx", "empty", [&](SYS_FILE& f) { return none.Write(&f); });

  GFX_FONT font;
  font.Init(8, 1, 4);
  GFX_BOB glyph;
  FillSprite(glyph, 5, 8, 0, 0);
  for (uint8_t code : {uint8_t{'A'}, uint8_t{'b'}, uint8_t{'1'}, uint8_t{'|'}, uint8_t{'~'}, uint8_t{0xC4}}) font.SetGlyph(code, &glyph);
  WriteWith("fnt", "six_glyphs", [&](SYS_FILE& f) { return font.Write(&f); });
  GFX_FONT bare;
  bare.Init(1, -2, 0);
  WriteWith("fnt", "no_glyphs", [&](SYS_FILE& f) { return bare.Write(&f); });
}

void PictureSeeds() {
  uint8_t colours[768];
  for (int i = 0; i < 768; ++i) colours[i] = static_cast<uint8_t>(i * 7);
  const uint16_t sizes[][2] = {{1, 1}, {5, 3}, {16, 4}};
  for (const auto& size : sizes) {
    std::vector<uint8_t> pixels(size[0] * size[1]);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i / 3);
    for (uint8_t compression : {IFF_STORED, IFF_BYTERUN1}) {
      std::vector<uint8_t> image = IffEncodePicture(size[0], size[1], pixels.data(), size[0], colours, compression);
      std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]) + (compression ? "_packed" : "_stored");
      WriteBytes("iff", name.c_str(), image.data(), image.size());
      IffScramble(image.data(), image.size());
      WriteBytes("iff_scrambled", name.c_str(), image.data(), image.size());
    }
  }
}

void PaletteSeeds() {
  GFX_PALETTE palette;
  for (int i = 0; i < 256; ++i) palette.SetEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 80);
  WriteWith("palette", "no_ranges", [&](SYS_FILE& f) { return palette.Write(f); });
  palette.AddCycleRange(16, 8, 0);
  palette.AddCycleRange(200, 54, 3);
  WriteWith("palette", "two_ranges", [&](SYS_FILE& f) { return palette.Write(f); });
}

void TextSeeds() {
  TEXT_LIBRARY library;
  library.Init(6);
  library.AddText(0, "Ready");
  library.AddText(3, "A text|on two lines");
  library.AddText(5, "");
  WriteWith("lib", "six_slots", [&](SYS_FILE& f) { return library.Write(f); });
  TEXT_LIBRARY none;
  none.Init(0);
  WriteWith("lib", "no_slots", [&](SYS_FILE& f) { return none.Write(f); });

  WriteText("settings", "every_key",
            "!MOUSE_SPEED 20 \r\n!SOUND_VOLUME -1 \r\n!MIDI_VOLUME 70000 \r\n!CD_VOLUME 0 \r\n!MUSIC_TYPE 2 \r\n"
            "!PALETTE 9 \r\n!SCREEN_MODE 3 \r\n!AUTOSAVE 1 \r\n!SCROLLING 1 \r\n!PLAYER_NAME Ann Lee\r\n");
  WriteText("settings", "odd", "junk !PALETTE\n\n!MOUSE_SPEED x 4 !UNKNOWN 5 !PLAYER_NAME   ((name_with_a_very_long_tail_beyond_24\n");
  WriteText("settings", "name_only", "!PLAYER_NAME");

  // The first byte picks the scanner harness's order of reads.
  WriteText("text_scanner", "script", std::string("\x03") + "MISSION(3) !START 12, -7\r\nFILE data\\maps\\x.map\nEND");
  WriteText("text_scanner", "numbers", std::string("\x00", 1) + "-- -5 - 2147483648 99999999999 7-");
  WriteText("text_scanner", "high_bytes", std::string("\x08") + "\xC1\xE2\xA0\x80\xFF word\x7F:_x\x01z");
}
// Command queue blocks; the harness's first byte chooses the reader (0 savegame block,
// 1 turn message with its sender byte, 2 host list). The commands aim at the houses (0-9),
// units and groups (0-5) of the harness's world.
void CommandSeeds() {
  const std::vector<COMMAND> mixed = {
      {0, CMD_TOGGLE_REPAIR, 0, 0, 0, 0},   {0, CMD_HALT, 0, 0, 0, 0},           {0, CMD_LINK_GROUPS, 0, 1, 0, 0},
      {0, CMD_WALK, 2, 20, 30, 255},        {1, CMD_ATTACK_AT, 3, 6, 6, 0},      {0, CMD_EQUIP_SOLDIER, 3, 14, 0, 0},
      {0, CMD_SCHOOL_QUEUE_ADD, 2, 4, 0, 0}, {1, CMD_ORDER_MORE_10, 5, 0, 0, 0}, {0, CMD_TOGGLE_STORE_ACCEPT, 1, 5, 0, 0},
      {1, CMD_SET_DISTRIBUTION, 10, 2, 3, 0}, {0, CMD_PLACE_PLAN, 30, 30, 1, 0}, {0, CMD_REMOVE_PLAN, 30, 30, 0, 0},
      {1, CMD_DEMOLISH, 6, 0, 0, 0},        {0, CMD_SPLIT, 1, 0, 0, 0},          {0, CMD_WIDEN, 0, 0, 0, 0},
  };
  auto list = [](const std::vector<COMMAND>& records) {
    std::vector<uint8_t> block(COMMAND_QUEUE::LIST_HEADER_SIZE + records.size() * sizeof(COMMAND));
    const uint16_t count = static_cast<uint16_t>(records.size());
    std::memcpy(block.data(), &count, sizeof count);
    std::memcpy(block.data() + COMMAND_QUEUE::LIST_HEADER_SIZE, records.data(), records.size() * sizeof(COMMAND));
    return block;
  };
  const std::vector<uint8_t> mixedList = list(mixed);
  COMMAND_QUEUE queue;
  WriteWith("commands", "save_empty", [&](SYS_FILE& f) { return f.Write("\0", 1) && queue.Save(f); });
  queue.ReplaceFromMessage(mixedList.data(), mixedList.size());
  WriteWith("commands", "save_mixed", [&](SYS_FILE& f) { return f.Write("\0", 1) && queue.Save(f); });

  std::vector<COMMAND> turn;
  for (const COMMAND& command : mixed)
    if (command.player == 1) turn.push_back(command);
  std::vector<uint8_t> turnSeed = {1, 1};
  const std::vector<uint8_t> turnList = list(turn);
  turnSeed.insert(turnSeed.end(), turnList.begin(), turnList.end());
  WriteBytes("commands", "turn_player1", turnSeed.data(), turnSeed.size());

  std::vector<uint8_t> hostSeed = {2};
  hostSeed.insert(hostSeed.end(), mixedList.begin(), mixedList.end());
  WriteBytes("commands", "host_list", hostSeed.data(), hostSeed.size());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  MapSeeds();
  RecordPoolSeeds();
  WorldPoolSeeds();
  MissileSeeds();
  EconomySeeds();
  SpriteSeeds();
  PictureSeeds();
  PaletteSeeds();
  TextSeeds();
  CommandSeeds();
  std::printf("seeds written to %s\n", argv[1]);
  return 0;
}
