#pragma once
// The command tests' world (economy fixture with groups, plans and a command queue, every
// tile explored) plus what the in-game interface reads: the hovered tile, a command mode,
// the session's GUI pack (its pictures are compared by identity) and the local player 0.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gfx_bob_list.h"
#include "ingame/command_cursor.h"
#include "ingame/command_panel.h"
#include "ingame/ggui_resources.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "world/map/hover_tile_rect.h"
#include "world_commands/commands_world.h"

namespace ingame_test {

// A side panel that remembers what the command mode asked of it.
class FAKE_PANEL : public COMMAND_PANEL {
 public:
  struct PAGE {
    uint8_t page;
    int32_t parameter;
  };
  void SetPage(uint8_t page, int32_t parameter) override { pages.push_back({page, parameter}); }
  void SelectDefaultBuildItem() override {
    ++defaultItems;
    if (cursor) cursor->BeginBuildMode(PK_ROAD, 0);
  }
  int16_t SelectedGroupIdForOrder() override { return selectedGroup; }

  G_COMMAND_CURSOR* cursor = nullptr;
  int16_t selectedGroup = -1;
  int defaultItems = 0;
  std::vector<PAGE> pages;
};

class INGAME_WORLD : public commands_test::COMMANDS_WORLD {
 public:
  INGAME_WORLD() {
    g_hoverTile = &hover;
    g_commandCursor = &cursor;
    g_session.ownPlayer = 0;
    guiPack.LoadFile("data\\gfx\\res\\gui.rx");
    previousPack_ = g_guiSprites;
    previousArrow_ = g_guiPictures[0];
    g_guiSprites = &guiPack;
    g_guiPictures[0] = guiPack.Get(0);
    speeches().clear();
    cursor.speechHook = [](uint8_t type, uint8_t word) { speeches().push_back({type, word}); };
  }
  ~INGAME_WORLD() {
    g_guiSprites = previousPack_;
    g_guiPictures[0] = previousArrow_;
    g_commandCursor = nullptr;
    g_hoverTile = nullptr;
  }

  struct SPEECH {
    uint8_t type, word;
  };
  static std::vector<SPEECH>& speeches() {
    static std::vector<SPEECH> heard;
    return heard;
  }

  // The queued commands, oldest first, taken by running none of them.
  std::vector<COMMAND> Queued() const {
    std::vector<COMMAND> list;
    for (uint16_t i = 0; i < queue.PrimaryCount(); ++i) list.push_back(queue.Primary(i));
    return list;
  }
  void FillQueue() {
    while (queue.Push(0, CMD_HALT, 0, 0, 0, 0)) {
    }
  }
  void Hover(int x, int y) { hover.SetPosition(x, y); }
  // A left press and its release, as the desktop passes them on.
  void Click() {
    cursor.OnMouse(1, 0);
    cursor.OnMouse(0, 0);
  }

  HOVER_TILE_RECT hover;
  G_COMMAND_CURSOR cursor;
  GFX_BOB_LIST guiPack;

 private:
  GFX_BOB_LIST* previousPack_ = nullptr;
  GFX_BOB* previousArrow_ = nullptr;
};

class IngameTest : public ::testing::Test {
 protected:
  commands_test::COMMAND_EVENTS events;
  INGAME_WORLD world;
};

}  // namespace ingame_test
