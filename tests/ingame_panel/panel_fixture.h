#pragma once
// The side panel over the command tests' world: the game texts and GUI sprites loaded, the
// panel (for player 0) installed in the command mode, and every speech it plays recorded.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_element.h"
#include "ingame/ingame_world.h"
#include "ingame/side_panel.h"
#include "session/game_session.h"
#include "session/session_resources.h"
#include "text/text_library.h"
#include "world/commands/command.h"

namespace panel_test {

struct SPEECH {
  uint8_t type, word;
  bool operator==(const SPEECH&) const = default;
};

inline std::vector<SPEECH>& Speeches() {
  static std::vector<SPEECH> heard;
  return heard;
}

// Fields of packed records cannot be bound to the references the test macros take.
template <typename T>
T Copy(T field) {
  return field;
}

class PANEL_WORLD : public ingame_test::INGAME_WORLD {
 public:
  PANEL_WORLD() {
    texts.LoadFile("data\\misc\\text.lib");
    previousTexts_ = g_gameText;
    g_gameText = &texts;
    savedTactic_ = g_session.tactic;
    savedMode_ = g_session.mode;
    g_session.tactic = 0;
    g_session.mode = GAME_SESSION::MODE_SINGLE;
    Speeches().clear();
    panel.speechHook = [](uint8_t type, uint8_t word) { Speeches().push_back({type, word}); };
    panel.Create(0);
    cursor.SetPanel(&panel);
  }
  ~PANEL_WORLD() {
    cursor.SetPanel(nullptr);
    panel.Clear();
    g_session.tactic = savedTactic_;
    g_session.mode = savedMode_;
    g_gameText = previousTexts_;
  }

  // The button's click, as the panel's own element reports it.
  int Click(uint16_t id) { return panel.OnEvent(id, GUI_EVENT_LEFT_CLICK, 0); }
  int RightClick(uint16_t id) { return panel.OnEvent(id, GUI_EVENT_RIGHT_CLICK, 0); }
  // The panel's element with that id, null when the page has none.
  GUI_ELEMENT* Element(uint16_t id) {
    for (int slot = 0; slot < SP_SLOT_COUNT; ++slot)
      if (GUI_ELEMENT* element = panel.Slot(slot); element && element->Id() == id) return element;
    return nullptr;
  }

  TEXT_LIBRARY texts;
  G_MULTI_WINDOW panel;

 private:
  TEXT_LIBRARY* previousTexts_ = nullptr;
  int32_t savedTactic_ = 0;
  uint8_t savedMode_ = 0;
};

class PanelTest : public ::testing::Test {
 protected:
  commands_test::COMMAND_EVENTS events;
  PANEL_WORLD world;
};

}  // namespace panel_test
