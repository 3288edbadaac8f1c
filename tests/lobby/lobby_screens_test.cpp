// The lobby's screens on a real menu desktop: the host screen creates a session, the setup
// room shows the slots, the chat and the start button, and the start hands the session to
// the game. The other player is a bare room on a session of its own in the same process.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <future>
#include <string>

#include "menu/lobby_screens.h"
#include "menu/main_chat_view.h"
#include "menu/main_input_window.h"
#include "menu/main_text_button.h"
#include "menu/main_text_view.h"
#include "menu/menu_fixture.h"
#include "net/net_loopback.h"
#include "net/net_session_link.h"
#include "net/network_game.h"
#include "net/savegame_transfer.h"
#include "menu/lobby_slots.h"
#include "sys/settings.h"

using namespace menu_test;

namespace {

struct CLIENT_EVENTS : LOBBY_ROOM_EVENTS {
  std::string lastChat;
  std::atomic<int> games{0};
  void ChatLine(const char* line) override { lastChat = line; }
  void StartGame() override { ++games; }
};

class LobbyScreensTest : public MenuTest {
 protected:
  void SetUp() override {
    saved_ = g_netSettings;
    NetSettingsUseLoopback(net_test::TestBasePort());
    MenuTest::SetUp();
  }
  void TearDown() override {
    HandNetworkSessionToGame(nullptr);  // frees a session no game took
    MenuTest::TearDown();
    g_netSettings = saved_;
  }
  // The menu with the desktop's own lobby.
  void StartLobby() {
    Start(6);
    lobby_ = desktop_->Lobby();
    ASSERT_NE(lobby_, nullptr);
  }
  void ShowLobby(uint8_t screen) { desktop_->BuildScreen(screen); }
  // An element's event as the desktop gets it.
  int Click(uint16_t id) { return desktop_->OnEvent(id, GUI_EVENT_LEFT_CLICK, 0); }
  Z_MAIN_TEXT_BUTTON* Button(uint16_t id) { return dynamic_cast<Z_MAIN_TEXT_BUTTON*>(ElementWithId(*desktop_, id)); }

  NET_SETTINGS saved_;
  Z_MAIN_LOBBY* lobby_ = nullptr;
};

}  // namespace

TEST_F(LobbyScreensTest, AHostedRoomFillsItsSlotsChatsAndStarts) {
  StartLobby();
  std::strcpy(g_settings.playerName, "Alda");
  ShowLobby(LOBBY_SCREEN_CONNECTION);
  lobby_->Update();  // the providers go into the list, the first is chosen
  Click(LOBBY_ID_PROBE_HOST);
  EXPECT_EQ(desktop_->RequestedScreen(), LOBBY_SCREEN_HOST);
  ShowLobby(LOBBY_SCREEN_HOST);
  EXPECT_STREQ(lobby_->SessionName(), "Alda's game");
  ASSERT_EQ(Click(LOBBY_ID_CREATE), 1);
  ASSERT_NE(lobby_->Session(), nullptr) << (desktop_->StatusLine() ? desktop_->StatusLine()->Text() : "");
  EXPECT_EQ(desktop_->RequestedScreen(), LOBBY_SCREEN_SETUP_ROOM);
  ShowLobby(LOBBY_SCREEN_SETUP_ROOM);

  // The host holds slot 0; the first network map of the sample data has two positions.
  ASSERT_NE(Button(LOBBY_ID_FIRST_SLOT), nullptr);
  EXPECT_STREQ(Button(LOBBY_ID_FIRST_SLOT)->Text(), "Alda");
  EXPECT_STREQ(Button(LOBBY_ID_FIRST_SLOT + 1)->Text(), MenuText(32));
  EXPECT_STREQ(Button(LOBBY_ID_FIRST_SLOT + 2)->Text(), MenuText(33));
  EXPECT_EQ(+g_lobbyTable.chosenMap, 1u);
  EXPECT_EQ(+g_lobbyTable.mapPlayerCount, 2);
  EXPECT_TRUE(Button(LOBBY_ID_START)->IsDisabled()) << "the host alone cannot start";

  // Bert joins with a room of his own and takes slot 1.
  int joined = 0;
  auto bertNet = net_test::JoinSession("Alda's game", "Bert", &joined);
  ASSERT_EQ(joined, 1);
  LOBBY_TABLE bertTable{};
  CLIENT_EVENTS bertEvents;
  LOBBY_ROOM::SETUP setup;
  setup.net = bertNet.get();
  setup.table = &bertTable;
  setup.events = &bertEvents;
  LOBBY_ROOM bert(setup);
  bert.Enter();
  bert.ClickSlot(1);
  ASSERT_TRUE(net_test::WaitFor([&] {
    bert.Pump(true);
    lobby_->Update();
    return std::string(Button(LOBBY_ID_FIRST_SLOT + 1)->Text()) == "Bert" && bertTable.slots[1].taken == 1;
  }));
  EXPECT_FALSE(Button(LOBBY_ID_START)->IsDisabled());

  // A chat line typed in the entry reaches Bert and the host's own chat view.
  auto* entry = dynamic_cast<Z_MAIN_INPUT_WINDOW*>(desktop_->ModalWindow());
  ASSERT_NE(entry, nullptr);
  entry->SetText("hello");
  Click(LOBBY_ID_CHAT_ENTRY);
  EXPECT_STREQ(entry->Text(), "");
  ASSERT_TRUE(net_test::WaitFor([&] {
    bert.Pump(true);
    return !bertEvents.lastChat.empty();
  }));
  EXPECT_EQ(bertEvents.lastChat, "~A~l~d~a~: hello");
  auto chats = ElementsOf<Z_MAIN_CHAT_VIEW>(*desktop_);
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_NE(std::string(chats[0]->Text()).find("~: hello"), std::string::npos);

  // The start: the host waits for Bert's answer, then the session goes to the game.
  std::atomic<bool> stop{false};
  auto client = std::async(std::launch::async, [&] {
    while (!stop && bertEvents.games == 0) {
      bert.Pump(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  Click(LOBBY_ID_START);
  stop = true;
  client.wait();
  EXPECT_EQ(bertEvents.games, 1);
  EXPECT_TRUE(lobby_->GameStarts());
  EXPECT_EQ(lobby_->Session(), nullptr) << "the session belongs to the game now";
  EXPECT_EQ(Frame(), 0) << "the menu ends";
  EXPECT_EQ(desktop_->ResultKind(), MENU_RESULT_NETWORK);
}

TEST_F(LobbyScreensTest, APlayerNameIsTakenAndAnEmptyOneIsRefused) {
  StartLobby();
  std::strcpy(g_settings.playerName, "Alda");
  ShowLobby(LOBBY_SCREEN_PLAYER_NAME);
  auto* entry = dynamic_cast<Z_MAIN_INPUT_WINDOW*>(desktop_->ModalWindow());
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->Text(), "Alda");
  entry->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
  Click(LOBBY_ID_NAME_ENTRY);
  EXPECT_EQ(std::strlen(g_settings.playerName), 25u);
  entry->SetText(nullptr);
  Click(LOBBY_ID_NAME_OK);
  EXPECT_EQ(std::strlen(g_settings.playerName), 25u) << "an empty entry keeps the name";
  EXPECT_EQ(desktop_->RequestedScreen(), LOBBY_SCREEN_CONNECTION);
}

TEST_F(LobbyScreensTest, TheJoinScreenListsTheSessionAndJoinsIt) {
  StartLobby();
  std::strcpy(g_settings.playerName, "Bert");
  auto host = net_test::HostSession("Meadow", "Alda");
  ShowLobby(LOBBY_SCREEN_CONNECTION);
  lobby_->Update();  // the providers go into the list
  Click(LOBBY_ID_PROBE_JOIN);
  EXPECT_EQ(desktop_->RequestedScreen(), LOBBY_SCREEN_JOIN);
  ShowLobby(LOBBY_SCREEN_JOIN);
  ASSERT_TRUE(net_test::WaitFor([&] {
    Click(LOBBY_ID_REFRESH);
    return lobby_->Session() && lobby_->Session()->SessionCount() > 0;
  }));
  Click(LOBBY_ID_JOIN);
  EXPECT_EQ(desktop_->RequestedScreen(), LOBBY_SCREEN_SETUP_ROOM);
  ASSERT_NE(lobby_->Room(), nullptr);
  EXPECT_FALSE(lobby_->Room()->IsHost());
}

namespace {

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int32_t ActiveFlag(const std::vector<uint8_t>& image, int player) {
  int32_t active = -1;
  std::memcpy(&active, image.data() + SAVED_PLAYER_RECORDS + SAVED_PLAYER_RECORD_SIZE * player, sizeof active);
  return active;
}

}  // namespace

// The client's side in the menu: the host chose a saved game of three players, the client
// took slot 1, and the transfer screen receives the file and starts the game.
TEST_F(LobbyScreensTest, AClientReceivesTheSavedGameOnTheTransferScreenAndStarts) {
  StartLobby();
  std::strcpy(g_settings.playerName, "Bert");
  // The host's own folder with saved network game 3: three active players, 10000 bytes.
  const std::filesystem::path hostDir = dir_.Path() / "host";
  std::filesystem::create_directories(hostDir / "data" / "save");
  std::vector<uint8_t> saved(10000);
  for (size_t i = 0; i < saved.size(); ++i) saved[i] = static_cast<uint8_t>(i * 7);
  saved[SAVED_PLAYER_COUNT] = 3;
  for (int k = 0; k < 6; ++k) {
    const int32_t active = k < 3 ? 1 : 0;
    std::memcpy(saved.data() + SAVED_PLAYER_RECORDS + SAVED_PLAYER_RECORD_SIZE * k, &active, sizeof active);
  }
  std::ofstream(hostDir / "data" / "save" / "gamem003.sav", std::ios::binary)
      .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));

  auto hostNet = net_test::HostSession("Saved", "Alda");
  LOBBY_TABLE hostTable{};
  LOBBY_ROOM::SETUP setup;
  setup.net = hostNet.get();
  setup.table = &hostTable;
  LOBBY_ROOM host(setup);
  host.Enter();
  ASSERT_EQ(host.ChooseSavedGame(3, saved.data(), static_cast<uint32_t>(saved.size())), 1);

  // The client finds and joins the session through the menu's screens.
  ShowLobby(LOBBY_SCREEN_CONNECTION);
  lobby_->Update();
  Click(LOBBY_ID_PROBE_JOIN);
  Frame();
  ASSERT_EQ(desktop_->CurrentScreen(), LOBBY_SCREEN_JOIN);
  ASSERT_TRUE(net_test::WaitFor([&] {
    Click(LOBBY_ID_REFRESH);
    return lobby_->Session() && lobby_->Session()->SessionCount() > 0;
  }));
  Click(LOBBY_ID_JOIN);
  Frame();
  ASSERT_EQ(desktop_->CurrentScreen(), LOBBY_SCREEN_SETUP_ROOM);
  ASSERT_TRUE(net_test::WaitFor([&] {
    host.Pump(true);
    Frame();
    return g_lobbyTable.chosenMap == 53;
  }));
  Click(LOBBY_ID_FIRST_SLOT + 1);
  ASSERT_TRUE(net_test::WaitFor([&] {
    host.Pump(true);
    Frame();
    return hostTable.slots[1].taken == 1;
  }));
  ASSERT_EQ(host.Start(), LOBBY_ROOM::START_RESULT::TRANSFER);

  // The host sends on a thread of its own, as another machine would.
  auto sender = std::async(std::launch::async, [&] {
    NET_SESSION_LINK link(hostNet.get());
    SAVEGAME_TRANSFER::SETUP transferSetup;
    transferSetup.link = &link;
    transferSetup.lobby = &hostTable;
    transferSetup.root = hostDir.string();
    SAVEGAME_TRANSFER transfer(transferSetup);
    SAVEGAME_TRANSFER::RESULT result = transfer.BeginHost(3);
    for (int frame = 0; frame < 10000 && result == SAVEGAME_TRANSFER::RESULT::RUNNING; ++frame) result = transfer.Update();
    return result;
  });
  bool ended = net_test::WaitFor([&] { return Frame() == 0; }, 60000);
  ASSERT_EQ(sender.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(sender.get(), SAVEGAME_TRANSFER::RESULT::FINISHED);
  ASSERT_TRUE(ended) << "the client's menu never ended";
  EXPECT_EQ(desktop_->ResultKind(), MENU_RESULT_NETWORK);
  EXPECT_EQ(lobby_->Session(), nullptr) << "the session belongs to the game now";

  // Both sides hold the same temp.sav: the saved game with player 2, whose slot nobody took,
  // inactive.
  const std::vector<uint8_t> received = ReadAll(dir_.Path() / "data" / "save" / "temp.sav");
  const std::vector<uint8_t> hostCopy = ReadAll(hostDir / "data" / "save" / "temp.sav");
  ASSERT_EQ(received.size(), saved.size());
  EXPECT_EQ(received, hostCopy);
  EXPECT_EQ(ActiveFlag(received, 0), 1);
  EXPECT_EQ(ActiveFlag(received, 1), 1);
  EXPECT_EQ(ActiveFlag(received, 2), 0);
  std::vector<uint8_t> expected = saved;
  std::memset(expected.data() + SAVED_PLAYER_RECORDS + SAVED_PLAYER_RECORD_SIZE * 2, 0, 4);
  EXPECT_EQ(received, expected);
}
