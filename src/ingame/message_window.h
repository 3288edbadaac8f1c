#pragma once
// G_MESSAGE_WINDOW: the window at the bottom of the map that shows one stored message. A
// report shows its text with buttons to go to its place, delete it and close the window; a
// received chat line the same with a narrower text. In a network game two messages are
// pages: the chat page (a text-entry line, one recipient switch per other player and a send
// button) and the alliance page (one switch per other player; a click queues the alliance
// command, and the switch follows when that command has run).
//
// The window is rebuilt for every message it is asked to show; the recipient switches of
// the chat page keep their state across rebuilds, so going to another message and back
// does not lose who the line goes to.
//
// The in-game desktop creates it through the factory that InstallMessageWindow sets and
// routes the buttons' events (delete, send, close, go to); this window handles only the
// switches itself.
#include <cstdint>

#include "ingame/message_window_slot.h"

class GUI_TEXT_VIEW;
class G_SWITCH_BUTTON;
class G_TEXT_REMAP_BUTTON;
class G_CHAT_INPUT_WINDOW;

// Element ids of the message window (the desktop knows 28, 29, 36, 43 and 44 too).
enum MESSAGE_WINDOW_ID : uint16_t {
  MWID_DELETE = 28,
  MWID_SEND = 29,
  MWID_FIRST_RECIPIENT = 30,  // + lobby slot
  MWID_INPUT_RESULT = 36,
  MWID_FIRST_ALLIANCE = 37,  // + lobby slot
  MWID_CLOSE = 43,
  MWID_GO_TO = 44,
};

class G_MESSAGE_WINDOW : public G_MESSAGE_WINDOW_SLOT {
 public:
  static constexpr int SLOTS = 6;

  G_MESSAGE_WINDOW();
  ~G_MESSAGE_WINDOW() override;

  // The window style's picture under a rect relative to the window, lined up with the
  // window (the elements paint their background this way).
  void DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t textStyle) override;
  // The whole picture, only while the redraw flag is set.
  void DrawBackground(GFX_SURFACE* surface) override;
  // Once per input pass: an alliance switch whose alliance changed shows it again (the
  // alliance command runs at a later tick, in a network game on every machine at once).
  void Refresh() override;
  int OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) override;
  // Deletes the content and forgets the elements; the recipient flags stay.
  void Clear() override;

  void SetMessage(uint16_t index) override;
  uint16_t ShownMessage() const override { return message_; }
  void RefreshSwitches() override;
  const char* InputText() const override;
  void RecipientFlags(uint8_t flags[SLOTS]) const override;
  bool TakeInputCancelled() override;

  // Empties the chat line (nothing without one).
  void ClearInput();
  // Redraw flag set, every element dirty.
  void Invalidate();

  // What the tests and the desktop look at.
  G_CHAT_INPUT_WINDOW* ChatInput() const { return chatInput_; }
  GUI_TEXT_VIEW* TextView() const { return textView_; }
  G_TEXT_REMAP_BUTTON* GoToButton() const { return goToButton_; }
  G_SWITCH_BUTTON* RecipientSwitch(int slot) const { return InSlots(slot) ? recipientSwitches_[slot] : nullptr; }
  G_SWITCH_BUTTON* AllianceSwitch(int slot) const { return InSlots(slot) ? allianceSwitches_[slot] : nullptr; }
  bool RecipientOn(int slot) const { return InSlots(slot) && recipientFlags_[slot] != 0; }
  int RedrawPending() const { return redraw_; }

 private:
  static bool InSlots(int slot) { return slot >= 0 && slot < SLOTS; }
  void ForgetElements();
  void AddText(const char* text, uint8_t kind);
  void BuildChatPage();
  void BuildAlliancePage();
  void BuildReportButtons(bool hasPlace);
  G_TEXT_REMAP_BUTTON* AddButton(int32_t y, uint16_t id, uint16_t text, uint16_t help, uint8_t hotkey);
  void RefreshAllianceSwitch(int slot);
  void PushAllianceCommand(int slot);

  int32_t redraw_ = 1;
  uint16_t message_ = 0xFFFF;
  uint8_t kind_ = 0;  // of the message shown
  GUI_TEXT_VIEW* textView_ = nullptr;
  G_TEXT_REMAP_BUTTON* goToButton_ = nullptr;
  G_SWITCH_BUTTON* recipientSwitches_[SLOTS] = {};
  G_SWITCH_BUTTON* allianceSwitches_[SLOTS] = {};
  G_CHAT_INPUT_WINDOW* chatInput_ = nullptr;  // owned as a child window
  // A chat line goes to every other player until the player switches some off.
  int32_t recipientFlags_[SLOTS] = {1, 1, 1, 1, 1, 1};
};

// Makes the in-game desktop open G_MESSAGE_WINDOWs and send chat lines through the
// network game's command exchange.
void InstallMessageWindow();
// The desktop's factory and chat sender (installed by InstallMessageWindow).
G_MESSAGE_WINDOW_SLOT* NewMessageWindow();
// Sends through the running network game; 0 without one or while the exchange is busy.
int SendChatToNetwork(const char* text, const uint8_t recipients[G_MESSAGE_WINDOW::SLOTS]);
