// Messages end to end under SDL's dummy drivers: the real shell enters mission 1; a report
// arrives the way the world sends one, its icon is drawn at the map's left edge, a click on
// the icon opens the message window with the report; and the chat page is typed into with
// the keyboard, sent with Return and left with Esc. Input goes in as pushed window events,
// with a clock the test moves by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/ggui_desktop.h"
#include "ingame/ggui_resources.h"
#include "ingame/message_store.h"
#include "ingame/message_chat_input.h"
#include "ingame/message_window.h"
#include "platform/platform_screen.h"
#include "session/game_session.h"
#include "support/game_screen_fixture.h"
#include "text/text_library.h"
#include "session/session_resources.h"
#include "view/minimap.h"
#include "world/map/world_map.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

using namespace shell_test;

constexpr uint16_t TEXT_NO_WORKER = 289;
constexpr uint16_t GUI_MESSAGE_ICON_FIRST = 490;  // + kind

// What the screen buffer holds now (it is kept between frames).
struct SCREEN {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
SCREEN ReadScreen() {
  SCREEN screen;
  PlatformScreenPresent(
      [](void* context, const PLATFORM_SCREEN_PIXELS& shown) {
        auto& copy = *static_cast<SCREEN*>(context);
        copy.width = shown.width;
        copy.height = shown.height;
        copy.pixels.resize(static_cast<size_t>(shown.width) * shown.height);
        for (int y = 0; y < shown.height; ++y)
          std::copy_n(shown.pixels + static_cast<size_t>(y) * shown.pitch, shown.width,
                      copy.pixels.begin() + static_cast<size_t>(y) * shown.width);
      },
      &screen);
  return screen;
}

// How many of the sprite's opaque pixels, drawn at (x, y), the screen shows unchanged.
int MatchingPixels(const SCREEN& screen, const GFX_BOB& sprite, int x, int y, int* opaque) {
  int matching = 0;
  *opaque = 0;
  for (int sy = 0; sy < sprite.height; ++sy)
    for (int sx = 0; sx < sprite.width; ++sx) {
      const uint8_t pixel = sprite.pixels[sy * sprite.width + sx];
      const int px = x + sprite.xOffset + sx, py = y + sprite.yOffset + sy;
      if (pixel == 0 || px < 0 || py < 0 || px >= screen.width || py >= screen.height) continue;
      ++*opaque;
      if (screen.At(px, py) == pixel) ++matching;
    }
  return matching;
}

std::vector<std::string> g_sent;
int RecordChat(const char* text, const uint8_t*) {
  g_sent.push_back(text);
  return 1;
}

// The store index of the newest message.
uint16_t NewestMessage() {
  for (uint32_t i = 0; i < g_messageStore.Capacity(); ++i)
    if (const MESSAGE_ENTRY* entry = g_messageStore.Get(static_cast<uint16_t>(i)))
      if (entry->number + 1 == g_messageStore.RunningNumber()) return static_cast<uint16_t>(i);
  return MESSAGE_STORE::NONE;
}

class MessagesE2E : public GameScreenTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScreenTest::SetUp());
    MoveMouseTo(500, 300);
    Frame();
  }
  void TearDown() override {
    InstallMessageWindow();
    GameScreenTest::TearDown();
  }
  // A frame a little over 100 ms later: the next tick runs and the redraw mark is set, so
  // the frame after it puts the map with its icons on the screen again.
  uint8_t TickFrame() { return GameScreenTest::TickFrame(110); }
  // Moves over the icon that holds the message and clicks it.
  void ClickIconOf(uint16_t message) {
    for (int icon = 0; icon < MESSAGE_ICONS; ++icon)
      if (g_gameDesktop->IconMessage(icon) == message) {
        ClickAt(MESSAGE_ICON_X + 15, MESSAGE_ICON_BOTTOM_Y - icon * MESSAGE_ICON_HEIGHT + 24);
        return;
      }
    ADD_FAILURE() << "message " << message << " has no icon";
  }
  G_MESSAGE_WINDOW* Window() const { return dynamic_cast<G_MESSAGE_WINDOW*>(g_gameDesktop->MessageWindow()); }
};

TEST_F(MessagesE2E, AReportArrivesItsIconShowsAndTheWindowOpensIt) {
  const uint8_t own = g_session.ownPlayer;
  ASSERT_NE(g_map, nullptr);
  const uint8_t x = static_cast<uint8_t>(g_map->Width() / 2), y = static_cast<uint8_t>(g_map->Height() / 2);
  ASSERT_EQ(WorldShowPlayerMessage(own, TEXT_NO_WORKER, MESSAGE_STORE::KIND_HOUSE, x, y), 1);
  const uint16_t report = NewestMessage();
  ASSERT_NE(report, MESSAGE_STORE::NONE);
  Frame();
  int icon = -1;
  for (int i = 0; i < MESSAGE_ICONS; ++i)
    if (g_gameDesktop->IconMessage(i) == report) icon = i;
  ASSERT_GE(icon, 0) << "the report has an icon after one frame";
  EXPECT_FALSE(g_gameDesktop->MessageIcon(icon)->IsDisabled());

  // The icon's picture is on the screen over the map.
  const GFX_BOB* picture = GetGuiSprite(GUI_MESSAGE_ICON_FIRST + MESSAGE_STORE::KIND_HOUSE);
  ASSERT_NE(picture, nullptr);
  TickFrame();
  Frame();
  int opaque = 0;
  const int matching =
      MatchingPixels(ReadScreen(), *picture, MESSAGE_ICON_X, MESSAGE_ICON_BOTTOM_Y - icon * MESSAGE_ICON_HEIGHT, &opaque);
  ASSERT_GT(opaque, 0);
  EXPECT_EQ(matching, opaque);

  ClickIconOf(report);
  ASSERT_EQ(g_gameDesktop->MessageWindowOpen(), 1);
  G_MESSAGE_WINDOW* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ShownMessage(), report);
  ASSERT_NE(window->TextView(), nullptr);
  EXPECT_STREQ(window->TextView()->Text(), g_gameText->GetText(TEXT_NO_WORKER));
  ASSERT_NE(window->GoToButton(), nullptr);
  EXPECT_FALSE(window->GoToButton()->IsDisabled());
  // The window's background picture is drawn where no element lies.
  TickFrame();
  Frame();
  const GFX_BOB* background = GetGuiSprite(GUI_MESSAGE_WINDOW_BACKGROUND);
  ASSERT_NE(background, nullptr);
  const SCREEN screen = ReadScreen();
  const uint8_t expected = background->pixels[5 * background->width + 5];
  if (expected != 0) {
    EXPECT_EQ(screen.At(200 + background->xOffset + 5, 430 + background->yOffset + 5), expected);
  }

  // Go to moves the view to the report's place; Esc closes the window.
  ClickAt(window->Rect().left + window->GoToButton()->Rect().left + 50,
          window->Rect().top + window->GoToButton()->Rect().top + 12);
  EXPECT_EQ(g_minimap->ViewX(), x - g_minimap->ViewWidth() / 2);
  EXPECT_EQ(g_minimap->ViewY(), y - g_minimap->ViewHeight() / 2);
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(g_gameDesktop->MessageWindowOpen(), 0);
  EXPECT_NE(g_messageStore.Get(report), nullptr) << "closing keeps the message";
}

TEST_F(MessagesE2E, TheChatPageIsTypedIntoSentWithReturnAndLeftWithEsc) {
  SetChatSender(RecordChat);
  g_sent.clear();
  const uint16_t page = g_messageStore.Add("Chat", MESSAGE_STORE::KIND_CHAT_PAGE);
  Frame();
  ClickIconOf(page);
  ASSERT_NE(Window(), nullptr);
  ASSERT_NE(Window()->ChatInput(), nullptr);
  MoveMouseTo(500, 200);  // off the scroll zones
  Frame();

  Press(SDL_SCANCODE_H);
  Press(SDL_SCANCODE_I);
  // The arrows move the caret, not the map, while the line has the keyboard.
  const int32_t viewX = g_minimap->ViewX();
  ASSERT_GT(viewX, 0) << "the view could scroll left";
  Key(SDL_SCANCODE_LEFT, true);
  for (int i = 0; i < 5; ++i) Frame();
  Key(SDL_SCANCODE_LEFT, false);
  Frame();
  EXPECT_EQ(g_minimap->ViewX(), viewX);
  EXPECT_STREQ(Window()->InputText(), "hi");
  EXPECT_EQ(Window()->ChatInput()->Cursor(), 1);

  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(g_gameDesktop->MessageWindowOpen(), 0);
  EXPECT_TRUE(g_sent.empty()) << "Esc cancels the line";

  ClickIconOf(page);
  ASSERT_NE(Window(), nullptr);
  Press(SDL_SCANCODE_O);
  Press(SDL_SCANCODE_K);
  Press(SDL_SCANCODE_RETURN);
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0], "ok");
  EXPECT_EQ(g_gameDesktop->MessageWindowOpen(), 0);
}

}  // namespace
