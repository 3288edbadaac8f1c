// The savegame transfer between a host and clients over an in-process network, each machine
// with its own game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>

#include "ai/ai_player.h"
#include "fake_network.h"
#include "net/network_resume.h"
#include "net/savegame_transfer.h"
#include "session/game_session.h"
#include "session/savegame.h"
#include "sim_world.h"
#include "sys/sys_clock.h"

namespace {

using namespace std::chrono_literals;

// A missing file gives an empty vector, not an error, so the size or content check that follows
// catches that case too.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Player 0's flag is at byte 856 and the next ones follow 993 bytes apart, so player 2's is at 856
// + 2 * 993 = 2842. Such offsets are not aligned for an int32_t, hence memcpy.
int32_t ActiveFlag(const std::vector<uint8_t>& image, int player) {
  int32_t active;
  std::memcpy(&active, image.data() + 856 + 993 * player, sizeof active);
  return active;
}

// Slots `taken` of the lobby, held by ids 1, 2, ... in order; the first is the host's.
LOBBY_TABLE Lobby(std::initializer_list<int> taken) {
  LOBBY_TABLE table{};
  for (int k = 0; k < LOBBY_TABLE::SLOTS; ++k) {
    table.slots[k].index = static_cast<uint8_t>(k);
    table.slots[k].playerId = -1;
  }
  // Ids follow the list, not the slot number: Lobby({0, 2}) gives slot 0 to id 1 and slot 2 to id
  // 2. They match the ids of the network only if the machines join in the same order.
  int32_t id = 1;
  for (int k : taken) {
    table.slots[k].taken = 1;
    table.slots[k].open = 1;
    table.slots[k].playerId = id;
    table.slots[k].host = id == 1;
    std::snprintf(table.slots[k].name, sizeof table.slots[k].name, "Player%d", id);
    ++id;
  }
  table.chosenMap = 50;
  return table;
}

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("ostra-transfer-" + std::to_string(seed()) + std::to_string(seed()));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path Folder(int machine) const { return root_ / ("machine" + std::to_string(machine)); }

  SAVEGAME_TRANSFER::SETUP Setup(GAME_LINK* link, LOBBY_TABLE* lobby, int machine) const {
    SAVEGAME_TRANSFER::SETUP setup;
    setup.link = link;
    setup.lobby = lobby;
    setup.root = Folder(machine).string();
    setup.clientPauseMs = 20;
    return setup;
  }

  // A machine that runs out of frames leaves RUNNING here, so a stuck transfer cannot pass for a
  // finished one. percents holds one value per host frame, taken before its Update; chunksSent
  // counts the frames in which the chunk index moved.
  struct RUN {
    SAVEGAME_TRANSFER::RESULT host = SAVEGAME_TRANSFER::RESULT::RUNNING;
    std::vector<SAVEGAME_TRANSFER::RESULT> clients;
    uint32_t chunksSent = 0;
    std::vector<int> percents;
  };

  // Host machine 0 sends its saved slot 0 to `clients` machines over `network`; every
  // machine runs its screen's frames until it finishes or fails.
  RUN Transfer(FAKE_NETWORK& network, const LOBBY_TABLE& table, int clients) {
    RUN run;
    std::vector<GAME_LINK*> links;
    // One copy of the table per machine, so the client threads do not share a lobby.
    std::vector<LOBBY_TABLE> lobbies(clients + 1, table);
    // All links exist before a thread starts: the order fixes the ids, 1 for the host and 2
    // onwards for the clients, and the vector no longer grows while threads read it.
    for (int m = 0; m <= clients; ++m) links.push_back(network.Join());
    std::vector<std::future<SAVEGAME_TRANSFER::RESULT>> clientRuns;
    for (int c = 1; c <= clients; ++c) {
      // c is captured by value because the loop changes it. The rest is captured by reference,
      // which holds because the futures are collected before this function returns.
      clientRuns.push_back(std::async(std::launch::async, [&, c] {
        SAVEGAME_TRANSFER transfer(Setup(links[c], &lobbies[c], c));
        SAVEGAME_TRANSFER::RESULT result = transfer.BeginClient();
        // At 1 ms or more a frame the limit is at least 100 seconds; it ends a transfer that makes
        // no progress instead of looping for good.
        for (int frame = 0; frame < 100000 && result == SAVEGAME_TRANSFER::RESULT::RUNNING; ++frame) {
          result = transfer.Update();
          std::this_thread::sleep_for(1ms);
        }
        return result;
      }));
    }
    SAVEGAME_TRANSFER host(Setup(links[0], &lobbies[0], 0));
    run.host = host.BeginHost(0);
    for (int frame = 0; frame < 100000 && run.host == SAVEGAME_TRANSFER::RESULT::RUNNING; ++frame) {
      run.percents.push_back(host.ProgressPercent());
      const uint16_t before = host.ChunkIndex();
      run.host = host.Update();
      if (host.ChunkIndex() != before) ++run.chunksSent;
    }
    for (auto& client : clientRuns) run.clients.push_back(client.get());
    return run;
  }

  std::filesystem::path root_;
};

TEST_F(TransferTest, ChunksAre4000BytesAndTheLastTakesTheRest) {
  struct CASE {
    uint32_t size;
    uint16_t chunks;
    uint32_t last;
  };
  // 8001 bytes need three chunks, 4000 + 4000 + 1, while 8000 fill exactly two and no empty third
  // one follows.
  for (const CASE& c : {CASE{1, 1, 1}, CASE{4000, 1, 4000}, CASE{8000, 2, 4000}, CASE{8001, 3, 1}, CASE{12000, 3, 4000}}) {
    EXPECT_EQ(SAVEGAME_TRANSFER::ChunkCount(c.size), c.chunks) << c.size;
    EXPECT_EQ(SAVEGAME_TRANSFER::ChunkLength(c.size, c.chunks - 1), c.last) << c.size;
    uint32_t total = 0;
    for (uint16_t i = 0; i < c.chunks; ++i) total += SAVEGAME_TRANSFER::ChunkLength(c.size, i);
    EXPECT_EQ(total, c.size);
    EXPECT_EQ(SAVEGAME_TRANSFER::ChunkLength(c.size, c.chunks), 0u);
  }
}

TEST_F(TransferTest, EveryClientStoresTheSameBytesInOrderOverABadNetwork) {
  // 8799 bytes are refused as too short, so 8800 is the edge. 12000 ends on a full chunk, and
  // 12001 leaves a fourth chunk of a single byte.
  for (uint32_t size : {8800u, 12000u, 12001u}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> image(size);
    // The chunks start with different values (0, 97, 194, 35), so a chunk stored in the wrong
    // place changes the file.
    for (uint32_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>(i * 7 + i / 4000);
    // The host clears the active flags of slots nobody holds. With all six already 0 its patch
    // changes nothing, and temp.sav can be compared with the image byte for byte.
    for (int k = 0; k < 6; ++k) std::memset(image.data() + 856 + 993 * k, 0, 4);
    WriteBytes(Folder(0) / "data/save/gamem000.sav", image);
    FAKE_NETWORK network({30, 20, 15}, size);
    const RUN run = Transfer(network, Lobby({0, 1, 2}), 2);
    EXPECT_EQ(run.host, SAVEGAME_TRANSFER::RESULT::FINISHED);
    ASSERT_EQ(run.clients.size(), 2u);
    for (SAVEGAME_TRANSFER::RESULT client : run.clients) EXPECT_EQ(client, SAVEGAME_TRANSFER::RESULT::FINISHED);
    EXPECT_EQ(run.chunksSent, SAVEGAME_TRANSFER::ChunkCount(size));
    EXPECT_EQ(run.percents.front(), 0);
    for (int m = 0; m <= 2; ++m) EXPECT_EQ(ReadBytes(Folder(m) / "data/save/temp.sav"), image) << "machine " << m;
    std::filesystem::remove_all(root_);
  }
}

TEST_F(TransferTest, ASavedGameResumesOnEveryMachineFromTheSamePatchedFile) {
  // A mission with a computer opponent, saved as network slot 0 on the host's machine.
  std::vector<uint8_t> saved;
  {
    SIM_WORLD sim;
    std::string error;
    ASSERT_TRUE(sim.StartMission(3, error)) << error;
    for (int tick = 0; tick < 200; ++tick) sim.RunTick();
    const std::filesystem::path path = Folder(0) / "data/save/gamem000.sav";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(sim.Save(path.string().c_str(), error)) << error;
    saved = ReadBytes(path);
  }
  // Removes the computer players left by the saved mission, so those found after the resume must
  // have been made by it.
  DeleteAllAiPlayers();
  ASSERT_GE(saved.size(), SAVEGAME_TRANSFER::MIN_SIZE);
  // The host in slot 0 and one client in slot 2; make every one of players 0-3 active in the
  // file so the patch shows.
  for (int k = 0; k < 4; ++k) {
    const int32_t one = 1;
    std::memcpy(saved.data() + 856 + 993 * k, &one, 4);
  }
  WriteBytes(Folder(0) / "data/save/gamem000.sav", saved);
  const LOBBY_TABLE table = Lobby({0, 2});
  FAKE_NETWORK network({10, 10, 5}, 5);
  const RUN run = Transfer(network, table, 1);
  ASSERT_EQ(run.host, SAVEGAME_TRANSFER::RESULT::FINISHED);
  ASSERT_EQ(run.clients[0], SAVEGAME_TRANSFER::RESULT::FINISHED);

  const std::vector<uint8_t> hostTemp = ReadBytes(Folder(0) / "data/save/temp.sav");
  const std::vector<uint8_t> clientTemp = ReadBytes(Folder(1) / "data/save/temp.sav");
  EXPECT_EQ(clientTemp, hostTemp);
  ASSERT_EQ(hostTemp.size(), saved.size());
  EXPECT_EQ(ActiveFlag(hostTemp, 0), 1);
  EXPECT_EQ(ActiveFlag(hostTemp, 1), 0) << "slot 1 is not held";
  EXPECT_EQ(ActiveFlag(hostTemp, 2), 1);
  EXPECT_EQ(ActiveFlag(hostTemp, 3), 0) << "slot 3 is not held";
  // Puts the saved values back into the two cleared flags; if the files are then equal, the patch
  // touched nothing else.
  std::vector<uint8_t> unpatched = hostTemp;
  for (int k : {1, 3}) std::memcpy(unpatched.data() + 856 + 993 * k, saved.data() + 856 + 993 * k, 4);
  EXPECT_EQ(unpatched, saved) << "only the active flags change";

  // The client's game starts from its file: its own player is the slot of its session id,
  // the computer players get their blocks.
  GAME_SESSION savedRecord;
  // The file begins with the session record, so its first bytes can be copied into a GAME_SESSION.
  // The cast to void* marks the raw copy as intended.
  std::memcpy(static_cast<void*>(&savedRecord), clientTemp.data(), sizeof savedRecord);
  // Replaces the clock with a constant, so the resume sees the same time on every run. The source
  // is reset at the end because it outlives this test.
  SetTickSource([] { return 777u; });
  SIM_WORLD game;
  std::string error;
  ASSERT_TRUE(game.StartBlank(32, 10, error)) << error;
  g_session.mode = GAME_SESSION::MODE_NETWORK;
  // A marker value: the resume takes the session from the file but has to leave this field alone.
  g_session.viewX = 3;
  // The 2 is the client's session id. The table maps it to slot 2, and that slot becomes
  // ownPlayer.
  ASSERT_TRUE(ResumeNetworkGame((Folder(1) / "data/save/temp.sav").string().c_str(), table, 2, error)) << error;
  EXPECT_EQ(+g_session.ownPlayer, 2);
  EXPECT_EQ(+g_session.tick, +savedRecord.tick);
  EXPECT_EQ(+g_session.playerCount, +savedRecord.playerCount);
  EXPECT_EQ(+g_session.mode, GAME_SESSION::MODE_NETWORK);
  EXPECT_EQ(+g_session.viewX, 3) << "the view stays where the start placed it";
  // Guards the loop below: without a computer player in the file it would check nothing and still
  // pass.
  bool computer = false;
  for (uint8_t p = 0; p < GAME_SESSION::PLAYERS; ++p) {
    if (!savedRecord.players[p].computer) continue;
    computer = true;
    EXPECT_NE(AiPlayerOf(p), nullptr) << "player " << int(p);
  }
  EXPECT_TRUE(computer) << "mission 3 has a computer opponent";
  game.Stop();
  DeleteAllAiPlayers();
  SetTickSource(nullptr);
}

TEST_F(TransferTest, TheHostRefusesAFileShorterThanASessionRecord) {
  // One byte below the smallest size that is accepted; slot 3 further down has no file at all.
  // Both fail in BeginHost, and the short file leaves no temp.sav behind.
  WriteBytes(Folder(0) / "data/save/gamem000.sav", std::vector<uint8_t>(8799, 1));
  FAKE_NETWORK network({}, 1);
  LOBBY_TABLE table = Lobby({0, 1});
  GAME_LINK* host = network.Join();
  SAVEGAME_TRANSFER transfer(Setup(host, &table, 0));
  EXPECT_EQ(transfer.BeginHost(0), SAVEGAME_TRANSFER::RESULT::FAILED);
  EXPECT_FALSE(transfer.ErrorText().empty());
  EXPECT_FALSE(std::filesystem::exists(Folder(0) / "data/save/temp.sav"));
  SAVEGAME_TRANSFER missing(Setup(host, &table, 0));
  EXPECT_EQ(missing.BeginHost(3), SAVEGAME_TRANSFER::RESULT::FAILED);
}

TEST_F(TransferTest, AHostAloneWritesTempAndStartsAtOnce) {
  WriteBytes(Folder(0) / "data/save/gamem000.sav", std::vector<uint8_t>(9000, 0));
  FAKE_NETWORK network({}, 1);
  LOBBY_TABLE table = Lobby({0});
  SAVEGAME_TRANSFER transfer(Setup(network.Join(), &table, 0));
  EXPECT_EQ(transfer.BeginHost(0), SAVEGAME_TRANSFER::RESULT::FINISHED);
  EXPECT_EQ(ReadBytes(Folder(0) / "data/save/temp.sav").size(), 9000u);
}

// The client's side fed by hand: what it stores, answers and refuses.
class ClientTransferTest : public TransferTest {
 protected:
  void SetUp() override {
    // The base sets root_, which Setup needs for the client's folder. The joining order then makes
    // the host id 1 and the client id 2, as in table_.
    TransferTest::SetUp();
    table_ = Lobby({0, 1});
    host_ = network_.Join();
    client_ = network_.Join();
    transfer_ = std::make_unique<SAVEGAME_TRANSFER>(Setup(client_, &table_, 1));
  }

  // Fills in only the type, at byte 0, and the payload size, at byte 9; the other header bytes
  // stay 0.
  static std::vector<uint8_t> Message(int32_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> block(NET_HEADER_SIZE + payload.size(), 0);
    const int32_t size = static_cast<int32_t>(payload.size());
    std::memcpy(block.data(), &type, 4);
    std::memcpy(block.data() + 9, &size, 4);
    std::copy(payload.begin(), payload.end(), block.begin() + NET_HEADER_SIZE);
    return block;
  }
  static std::vector<uint8_t> Header(uint16_t count, int32_t size) {
    std::vector<uint8_t> payload(6);
    std::memcpy(payload.data(), &count, 2);
    std::memcpy(payload.data() + 2, &size, 4);
    return Message(SAVEGAME_TRANSFER::MSG_HEADER, payload);
  }
  // extra appends bytes without counting them in length, which gives a block whose size
  // contradicts its own length field. The fill value shows later which chunk's bytes were stored.
  static std::vector<uint8_t> Chunk(uint16_t index, uint16_t length, uint8_t fill, size_t extra = 0) {
    std::vector<uint8_t> payload(4 + length + extra, fill);
    std::memcpy(payload.data(), &index, 2);
    std::memcpy(payload.data() + 2, &length, 2);
    return Message(SAVEGAME_TRANSFER::MSG_CHUNK, payload);
  }
  void FromHost(const std::vector<uint8_t>& block) { transfer_->OnMessage(block.data(), block.size(), 1); }
  // The chunk answers the host got since the last call, as (index, slot).
  std::vector<std::pair<uint16_t, uint16_t>> Answers() {
    // Pumping empties the host's link, so each call sees only answers that came after the previous
    // one. The short sleep lets them arrive.
    std::vector<std::pair<uint16_t, uint16_t>> answers;
    std::this_thread::sleep_for(2ms);
    host_->PumpMessages([&](const uint8_t* block, size_t size, int32_t) {
      int32_t type;
      std::memcpy(&type, block, 4);
      if (type != SAVEGAME_TRANSFER::MSG_CHUNK_ACK || size != NET_HEADER_SIZE + 4) return;
      uint16_t index, slot;
      std::memcpy(&index, block + NET_HEADER_SIZE, 2);
      std::memcpy(&slot, block + NET_HEADER_SIZE + 2, 2);
      answers.push_back({index, slot});
    });
    return answers;
  }

  FAKE_NETWORK network_{{}, 3};
  LOBBY_TABLE table_{};
  GAME_LINK* host_ = nullptr;
  GAME_LINK* client_ = nullptr;
  std::unique_ptr<SAVEGAME_TRANSFER> transfer_;
};

TEST_F(ClientTransferTest, ABadHeaderIsRefusedAndAGoodOneTaken) {
  // 8799 bytes do make three chunks, so the count is right and only the size is refused.
  FromHost(Header(3, 8799));         // shorter than a session record
  FromHost(Header(0, 0));            // a count of 0
  FromHost(Header(2, 9000));         // the count does not fit the size
  FromHost(Header(3, -5));
  EXPECT_EQ(transfer_->ChunkTotal(), SAVEGAME_TRANSFER::NO_COUNT);
  EXPECT_EQ(transfer_->DroppedMessages(), 4u);
  EXPECT_EQ(transfer_->ProgressPercent(), 0);
  FromHost(Header(3, 9000));
  EXPECT_EQ(transfer_->ChunkTotal(), 3);
  // The header from another machine than the host does not count.
  const std::vector<uint8_t> forged = Header(5, 20000);
  // The header is sound in itself, 20000 bytes in five chunks; only its sender, id 2, is not the
  // host.
  transfer_->OnMessage(forged.data(), forged.size(), 2);
  EXPECT_EQ(transfer_->ChunkTotal(), 3);
}

TEST_F(ClientTransferTest, ChunksAreStoredOnceAndInOrder) {
  // Feed the header while BeginClient waits for it.
  std::thread host([&] {
    // BeginClient blocks the test's own thread, so the header has to come from another one; the
    // delay lets the wait begin first.
    std::this_thread::sleep_for(50ms);
    network_.Inject(2, Header(3, 9000), 1);
  });
  ASSERT_EQ(transfer_->BeginClient(), SAVEGAME_TRANSFER::RESULT::RUNNING);
  host.join();
  Answers();
  FromHost(Chunk(1, 4000, 0xBB));  // from the future: neither stored nor answered
  EXPECT_TRUE(Answers().empty());
  EXPECT_EQ(transfer_->ChunkIndex(), 0);
  FromHost(Chunk(0, 3999, 0xAA));  // a length that is not chunk 0's
  FromHost(Chunk(0, 4000, 0xAA, 1));  // a size that is not its length's
  EXPECT_EQ(transfer_->ChunkIndex(), 0);
  FromHost(Chunk(0, 4000, 0xAA));
  FromHost(Chunk(0, 4000, 0xCC));  // sent again: answered again, not stored again
  // Both copies are answered with index 0 and the client's slot 1, so a host that missed the first
  // answer still gets one.
  EXPECT_EQ(Answers(), (std::vector<std::pair<uint16_t, uint16_t>>{{0, 1}, {0, 1}}));
  FromHost(Chunk(1, 4000, 0xBB));
  FromHost(Chunk(2, 1000, 0xDD));
  EXPECT_EQ(transfer_->ChunkIndex(), 3);
  // All chunks are in, but the client stays RUNNING until the host's end message arrives.
  EXPECT_EQ(transfer_->Update(), SAVEGAME_TRANSFER::RESULT::RUNNING);  // writes the file
  FromHost(Message(SAVEGAME_TRANSFER::MSG_END, {}));
  EXPECT_EQ(transfer_->Update(), SAVEGAME_TRANSFER::RESULT::FINISHED);
  const std::vector<uint8_t> stored = ReadBytes(Folder(1) / "data/save/temp.sav");
  ASSERT_EQ(stored.size(), 9000u);
  // 0xAA and not 0xCC: the repeated chunk did not overwrite the first.
  EXPECT_EQ(stored[0], 0xAA);
  EXPECT_EQ(stored[3999], 0xAA);
  EXPECT_EQ(stored[4000], 0xBB);
  EXPECT_EQ(stored[8999], 0xDD);
}

TEST_F(ClientTransferTest, AClientThatStoredNothingReportsFailure) {
  // The end arrives although no chunk was stored (no buffer was made): a failure, never a
  // game start from a file that is not there.
  FromHost(Header(3, 9000));
  // Without BeginClient the header has set the count, but there is no buffer that chunks could
  // have gone into.
  FromHost(Message(SAVEGAME_TRANSFER::MSG_END, {}));
  EXPECT_EQ(transfer_->Update(), SAVEGAME_TRANSFER::RESULT::FAILED);
  EXPECT_FALSE(transfer_->ErrorText().empty());
  EXPECT_FALSE(std::filesystem::exists(Folder(1) / "data/save/temp.sav"));
}

}  // namespace
