/*
 * Turns one message store entry into a window of text, buttons and switches. SetMessage deletes
 * the old controls, picks the report, chat or alliance layout by the entry's kind, and adds the
 * close button below it. The element pointers are valid only until the next rebuild, while
 * recipientFlags_ outlives it and is copied onto each new set of switches. Recipient clicks change
 * those flags at once; alliance clicks only queue a command, and Refresh later brings the switches
 * into line with the session's alliances.
 */
#include "ingame/message_window.h"

#include <algorithm>
#include <cstdio>

#include "gfx/gfx_bob.h"
#include "gui/gui_desktop.h"
#include "gui/gui_style.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_button_switch.h"
#include "ingame/ggui_resources.h"
#include "ingame/message_chat_input.h"
#include "ingame/message_store.h"
#include "ingame/window_picture.h"
#include "net/lobby_table.h"
#include "session/game_session.h"
#include "sys/sys_keyboard_keys.h"
#include "world/commands/command.h"
#include "world/commands/command_queue.h"
#include "world/world.h"

namespace {

// Layout, relative to the window.
constexpr int32_t kTextLeft = 47, kTextTop = 46, kTextHeight = 80;
constexpr int32_t kTextMarginRight = 127;  // the text leaves room for the button column
constexpr int32_t kChatLineNarrowing = 20;
constexpr int32_t kButtonMarginRight = 110, kButtonWidth = 100, kButtonHeight = 24;
constexpr int32_t kFirstButtonY = 56, kButtonStep = 30;
constexpr RECT kChatInput{40, 86, 40 + 420, 86 + 30};
constexpr int32_t kRecipientLeft = 40, kRecipientTop = 128, kRecipientWidth = 90, kSwitchHeight = 16;
constexpr int32_t kAllianceLeft = 40, kAllianceTop = 80, kAllianceWidth = 230, kAllianceRowStep = 24;

constexpr uint8_t kTextStyle = 5;
constexpr uint8_t kSwitchStyle = 6;
constexpr uint8_t kTextAlignTop = 1;
// The chat line holds 199 characters and its terminator.
constexpr uint16_t kChatCapacity = 200;
constexpr uint8_t kChatBackgroundRemap = 0, kChatCaretRemap = 4;

enum TEXT_ID : uint16_t {
  TEXT_DELETE = 273,
  TEXT_DELETE_HELP = 274,
  TEXT_SEND = 275,
  TEXT_SEND_HELP = 276,
  TEXT_GO_TO = 277,
  TEXT_GO_TO_HELP = 278,
  TEXT_CLOSE = 279,
  TEXT_CLOSE_HELP = 280,
  TEXT_ALLIED = 283,
  TEXT_NOT_ALLIED = 284,
};

// The lobby slots that hold a player other than this machine's.
bool IsOtherPlayer(int slot) { return g_lobbyTable.slots[slot].taken && slot != g_session.ownPlayer; }

// The own player's alliance entry for the other player; 0 without an own player record.
int32_t OwnAlliance(int other) {
  const uint8_t own = g_session.ownPlayer;
  return own < GAME_SESSION::PLAYERS ? g_session.players[own].alliance[other] : 0;
}

}  // namespace

G_MESSAGE_WINDOW::G_MESSAGE_WINDOW() = default;

// Within a destructor the virtual call resolves to this class's Clear, so the content goes while
// the members are still alive.
G_MESSAGE_WINDOW::~G_MESSAGE_WINDOW() { Clear(); }

void G_MESSAGE_WINDOW::Clear() {
  GUI_WINDOW::Clear();
  // The pointers must be nulled together with the deletion: Refresh, RefreshSwitches and InputText
  // take a non-null pointer for a live element.
  ForgetElements();
  message_ = MESSAGE_STORE::NONE;
  kind_ = 0;
  redraw_ = 1;
}

void G_MESSAGE_WINDOW::ForgetElements() {
  textView_ = nullptr;
  goToButton_ = nullptr;
  std::fill(std::begin(recipientSwitches_), std::end(recipientSwitches_), nullptr);
  std::fill(std::begin(allianceSwitches_), std::end(allianceSwitches_), nullptr);
  chatInput_ = nullptr;
}

void G_MESSAGE_WINDOW::DrawBackgroundRect(GFX_SURFACE* surface, const RECT& rect, uint8_t) {
  DrawWindowPicture(surface, *this, rect);
}

// Paints once per request: redraw_ starts at 1, is set again by Clear and Invalidate, and drops to
// 0 after the picture is drawn.
void G_MESSAGE_WINDOW::DrawBackground(GFX_SURFACE* surface) {
  if (!redraw_) return;
  DrawBackgroundRect(surface, RECT{0, 0, Width(), Height()}, 0);
  redraw_ = 0;
}

void G_MESSAGE_WINDOW::Invalidate() {
  redraw_ = 1;
  MarkAllDirty();
}

// Children and elements are deleted before their pointers are forgotten, and message_ is set
// before a page is built, because RefreshSwitches returns early while message_ is NONE and would
// leave new switches without their state.
void G_MESSAGE_WINDOW::SetMessage(uint16_t index) {
  DeleteChildren();
  DeleteElements();
  ForgetElements();
  message_ = index;
  const MESSAGE_ENTRY* entry = g_messageStore.Get(index);
  // A null entry counts as kind 0; the entry test further down also keeps HasPlace from being
  // called on it.
  kind_ = entry ? entry->kind : 0;
  AddText(g_messageStore.Text(index), kind_);
  // The close button sits at y 86 on the two pages; a report already has its delete button there,
  // so close moves down to 116.
  int32_t closeY = kFirstButtonY + kButtonStep;
  if (kind_ == MESSAGE_STORE::KIND_CHAT_PAGE) {
    BuildChatPage();
  } else if (kind_ == MESSAGE_STORE::KIND_ALLIANCE_PAGE) {
    BuildAlliancePage();
  } else {
    BuildReportButtons(entry && entry->HasPlace());
    closeY += kButtonStep;
  }
  AddButton(closeY, MWID_CLOSE, TEXT_CLOSE, TEXT_CLOSE_HELP, SCAN_ESCAPE);
  Invalidate();
}

void G_MESSAGE_WINDOW::AddText(const char* text, uint8_t kind) {
  if (!text) return;
  int32_t width = Width() - kTextMarginRight;
  if (kind == MESSAGE_STORE::KIND_CHAT_LINE) width -= kChatLineNarrowing;
  textView_ = new GUI_TEXT_VIEW(RECT{kTextLeft, kTextTop, kTextLeft + width, kTextTop + kTextHeight}, text, kTextStyle,
                                kTextAlignTop);
  AddElement(textView_);
}

// The column hangs on the window's right edge: x is Width() - 110 and the button 100 wide, which
// leaves 10 pixels. The window owns the button once it is added; the returned pointer is for
// adjusting it, as BuildReportButtons does.
G_TEXT_REMAP_BUTTON* G_MESSAGE_WINDOW::AddButton(int32_t y, uint16_t id, uint16_t text, uint16_t help, uint8_t hotkey) {
  const int32_t x = Width() - kButtonMarginRight;
  auto* button = new G_TEXT_REMAP_BUTTON();
  button->Init(RECT{x, y, x + kButtonWidth, y + kButtonHeight}, id, GetText(text), kTextStyle, help, hotkey);
  AddElement(button);
  return button;
}

void G_MESSAGE_WINDOW::BuildReportButtons(bool hasPlace) {
  goToButton_ = AddButton(kFirstButtonY, MWID_GO_TO, TEXT_GO_TO, TEXT_GO_TO_HELP, 0);
  // Without a place the button stays visible but disabled, so the column looks the same for each
  // report.
  if (!hasPlace) goToButton_->Enable(0);
  AddButton(kFirstButtonY + kButtonStep, MWID_DELETE, TEXT_DELETE, TEXT_DELETE_HELP, SCAN_DELETE);
}

void G_MESSAGE_WINDOW::BuildChatPage() {
  chatInput_ = new G_CHAT_INPUT_WINDOW();
  // The input is a child window created with the parent's position added, unlike the elements,
  // whose rectangles are relative to the window. With the window's left edge at 100 the line spans
  // x 140 to 560.
  chatInput_->Create(Rect().left + kChatInput.left, Rect().top + kChatInput.top, Rect().left + kChatInput.right,
                     Rect().top + kChatInput.bottom, kSwitchStyle, kChatCapacity, MWID_INPUT_RESULT,
                     GetGuiColour(kChatBackgroundRemap), GetGuiColour(kChatCaretRemap));
  AddChild(chatInput_);
  // The line takes the keyboard while the page is open.
  if (GUI_DESKTOP* desktop = Desktop()) desktop->SetModalWindow(chatInput_);
  // x advances only when a switch is made, so the row has no gaps, while the id and the array
  // index keep the lobby slot. With own player 0 and others in slots 1 and 3, the switches stand
  // at x 40 and 130 with ids 31 and 33.
  int32_t x = kRecipientLeft;
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (!IsOtherPlayer(slot)) continue;
    auto* button = new G_SWITCH_BUTTON();
    button->Init(RECT{x, kRecipientTop, x + kRecipientWidth, kRecipientTop + kSwitchHeight},
                 static_cast<uint16_t>(MWID_FIRST_RECIPIENT + slot), g_lobbyTable.slots[slot].name, kSwitchStyle, 0);
    AddElement(button);
    recipientSwitches_[slot] = button;
    x += kRecipientWidth;
  }
  AddButton(kFirstButtonY, MWID_SEND, TEXT_SEND, TEXT_SEND_HELP, 0);
  // Puts the kept recipient flags onto the switches just made.
  RefreshSwitches();
}

void G_MESSAGE_WINDOW::BuildAlliancePage() {
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (!IsOtherPlayer(slot)) continue;
    // Position follows the slot, three rows to a column, so the own or an empty slot leaves a gap.
    // Slot 4 lands at x 40 + 230 = 270, y 80 + 24 = 104.
    const int32_t x = kAllianceLeft + kAllianceWidth * (slot / 3);
    const int32_t y = kAllianceTop + kAllianceRowStep * (slot % 3);
    auto* button = new G_SWITCH_BUTTON();
    button->Init(RECT{x, y, x + kAllianceWidth, y + kSwitchHeight}, static_cast<uint16_t>(MWID_FIRST_ALLIANCE + slot),
                 nullptr, kSwitchStyle, 0);
    AddElement(button);
    allianceSwitches_[slot] = button;
  }
  // The switches were created without text; this call gives them their caption and state.
  RefreshSwitches();
}

void G_MESSAGE_WINDOW::RefreshSwitches() {
  if (message_ == MESSAGE_STORE::NONE) return;
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (recipientSwitches_[slot]) recipientSwitches_[slot]->SetState(recipientFlags_[slot]);
    if (allianceSwitches_[slot]) RefreshAllianceSwitch(slot);
  }
}

void G_MESSAGE_WINDOW::RefreshAllianceSwitch(int slot) {
  const int32_t allied = OwnAlliance(slot);
  char caption[LOBBY_SLOT::NAME_SIZE + 128];
  // snprintf cuts a caption that is too long for the buffer and still terminates it.
  std::snprintf(caption, sizeof caption, "'%s' %s", g_lobbyTable.slots[slot].name,
                GetText(allied ? TEXT_ALLIED : TEXT_NOT_ALLIED));
  allianceSwitches_[slot]->SetText(caption);
  allianceSwitches_[slot]->SetState(allied);
}

void G_MESSAGE_WINDOW::Refresh() {
  // State is compared first, so a pass without a changed alliance formats no caption.
  for (int slot = 0; slot < SLOTS; ++slot)
    if (allianceSwitches_[slot] && allianceSwitches_[slot]->State() != OwnAlliance(slot)) RefreshAllianceSwitch(slot);
}

int G_MESSAGE_WINDOW::OnEvent(uint16_t id, uint16_t event, uint32_t modifiers) {
  // Ids 30 to 35 are recipients and 37 to 42 alliances. Id 36, the chat line's result, lies
  // between the two ranges and must match neither.
  if (id >= MWID_FIRST_RECIPIENT && id < MWID_FIRST_RECIPIENT + SLOTS) {
    int32_t& flag = recipientFlags_[id - MWID_FIRST_RECIPIENT];
    // The flag is the master copy: it is flipped here and the switches are then set from it.
    flag = flag ? 0 : 1;
    RefreshSwitches();
    return 1;
  }
  if (id >= MWID_FIRST_ALLIANCE && id < MWID_FIRST_ALLIANCE + SLOTS) {
    // The switch follows only when the command has run (the desktop refreshes it then).
    PushAllianceCommand(id - MWID_FIRST_ALLIANCE);
    return 1;
  }
  // Delete, send, close, go to and the chat line's result are the desktop's.
  return GUI_WINDOW::OnEvent(id, event, modifiers);
}

void G_MESSAGE_WINDOW::PushAllianceCommand(int slot) {
  if (!g_commands) return;
  // The wanted value is the opposite of the alliance at the time of the click. A second click
  // before the command has run therefore queues the same value again.
  const int32_t value = OwnAlliance(slot) == 0 ? 1 : 0;
  g_commands->Push(g_session.ownPlayer, CMD_SET_ALLIANCE, slot, value, 0, 0);
}

const char* G_MESSAGE_WINDOW::InputText() const { return chatInput_ ? chatInput_->Text() : nullptr; }

void G_MESSAGE_WINDOW::ClearInput() {
  if (chatInput_) chatInput_->SetText(nullptr);
}

void G_MESSAGE_WINDOW::RecipientFlags(uint8_t flags[SLOTS]) const {
  for (int slot = 0; slot < SLOTS; ++slot) flags[slot] = recipientFlags_[slot] ? 1 : 0;
}

bool G_MESSAGE_WINDOW::TakeInputCancelled() { return chatInput_ && chatInput_->TakeCancelled(); }
