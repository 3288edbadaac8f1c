// The side panel's game menu (page 15), the load and save lists (16, 17) and the quit
// question (19): saving into and loading from the ten named slots, the music track shown
// with its next-track button.
#include <cstring>
#include <string>

#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/ggui_resources.h"
#include "ingame/save_names.h"
#include "ingame/side_panel.h"
#include "session/game_session.h"
#include "sys/music.h"
#include "sys/settings.h"
#include "sys/sys_midi_player.h"

namespace {

enum MENU_PAGE_SLOT : int {
  SLOT_LOAD = SP_FIRST_PAGE_SLOT,
  SLOT_SAVE,
  SLOT_OPTIONS,
  SLOT_QUIT,
  SLOT_MUSIC_CAPTION,
  SLOT_TRACK_NAME,
  SLOT_NEXT_TRACK,
  SLOT_QUESTION,
  SLOT_YES,
  SLOT_NO,
  SLOT_SLOT_FIRST,  // the ten slot buttons of the load and save lists
};

constexpr uint16_t kTextLoad = 174;
constexpr uint16_t kTextSave = 175;
constexpr uint16_t kTextOptions = 179;
constexpr uint16_t kTextQuit = 180;
constexpr uint16_t kTextQuitQuestion = 176;
constexpr uint16_t kTextQuitYes = 177;
constexpr uint16_t kTextQuitNo = 178;
constexpr uint16_t kTextMusicTrack = 207;
constexpr uint16_t kHelpNextTrack = 209;
constexpr uint16_t kHelpNotInThisGame = 249;
constexpr uint16_t kTextTrackNameFirst = 540;  // + track

constexpr uint8_t kMusicMidi = 1;
constexpr uint8_t kMusicCd = 2;

RECT Box(int32_t x, int32_t y, int32_t width, int32_t height) { return RECT{x, y, x + width, y + height}; }

G_TEXT_REMAP_BUTTON* TextButton(const RECT& rect, uint16_t id, const char* text, uint8_t style, uint16_t help) {
  auto* button = new G_TEXT_REMAP_BUTTON();
  button->Init(rect, id, text, style, help, 0);
  return button;
}

G_TEXT_REMAP_BUTTON* MenuButton(int32_t y, uint16_t id, uint16_t text, uint16_t help) {
  return TextButton(Box(9, y, 180, 30), id, GetText(text), 7, help);
}

SAVE_NAMES ReadNamesOfThisGame() {
  SAVE_NAMES names;
  names.ReadFile(SAVE_NAMES::FileName(g_session.IsNetworkGame()));
  return names;
}

// The music the player hears can be moved on: MIDI files and CD audio.
bool MusicPlays() { return g_settings.musicType == kMusicMidi || g_settings.musicType == kMusicCd; }

// The track that plays now. The index names the track that plays next, so as a rule it is
// the one before it; the MIDI player knows its piece for certain (the first piece of a
// game is not the one before the index).
uint16_t PlayingTrack() {
  if (const SYS_MIDI_PLAYER* midi = MUSIC::MidiPlayer())
    for (uint16_t track = 0; track < MUSIC::kTrackCount; ++track)
      if (midi->FileName() == std::string(MUSIC::kMidiFolder) + MUSIC::kTracks[track].midiFile) return track;
  return static_cast<uint16_t>((g_settings.track + MUSIC::kTrackCount - 1) % MUSIC::kTrackCount);
}

}  // namespace

void G_MULTI_WINDOW::BuildGameMenuPage() {
  // Saving is always offered; loading a single-player game is not, in a network game.
  auto* load = MenuButton(60, SPID_LOAD, kTextLoad, kTextLoad);
  if (g_session.IsNetworkGame()) {
    load->Enable(0);
    load->SetHelpId(kHelpNotInThisGame);
  }
  AddToSlot(SLOT_LOAD, load);
  AddToSlot(SLOT_SAVE, MenuButton(100, SPID_SAVE, kTextSave, kTextSave));
  AddToSlot(SLOT_OPTIONS, MenuButton(140, SPID_OPTIONS, kTextOptions, kTextOptions));
  AddToSlot(SLOT_QUIT, MenuButton(210, SPID_QUIT, kTextQuit, kTextQuit));
  AddToSlot(SLOT_MUSIC_CAPTION, new GUI_TEXT_VIEW(Box(9, 320, 180, 30), GetText(kTextMusicTrack), 7, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_TRACK_NAME, new GUI_TEXT_VIEW(Box(9, 350, 150, 30), "-", 6, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_NEXT_TRACK, TextButton(Box(159, 350, 30, 30), SPID_NEXT_TRACK, ">", 7, kHelpNextTrack));
  UpdateMenuPage();
}

void G_MULTI_WINDOW::BuildLoadPage() {
  const SAVE_NAMES names = ReadNamesOfThisGame();
  std::memcpy(PageData().saveNames, names.names, sizeof names.names);
  for (int slot = 0; slot < SAVE_NAMES::SLOTS; ++slot)
    AddToSlot(SLOT_SLOT_FIRST + slot, TextButton(Box(12, 60 + 26 * slot, 170, 24),
                                                 static_cast<uint16_t>(SPID_LOAD_SLOT_FIRST + slot),
                                                 PageData().saveNames[slot], 6, GUI_NO_HELP));
}

void G_MULTI_WINDOW::BuildSavePage() {
  const SAVE_NAMES names = ReadNamesOfThisGame();
  std::memcpy(PageData().saveNames, names.names, sizeof names.names);
  // Slot 9 belongs to the autosave and is not offered.
  for (int slot = 0; slot < SAVE_NAMES::AUTOSAVE_SLOT; ++slot)
    AddToSlot(SLOT_SLOT_FIRST + slot, TextButton(Box(9, 60 + 26 * slot, 180, 24),
                                                 static_cast<uint16_t>(SPID_SAVE_SLOT_FIRST + slot),
                                                 PageData().saveNames[slot], 6, GUI_NO_HELP));
}

void G_MULTI_WINDOW::BuildQuitPage() {
  AddToSlot(SLOT_QUESTION, new GUI_TEXT_VIEW(Box(9, 80, 180, 50), GetText(kTextQuitQuestion), 4, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_YES, MenuButton(200, SPID_QUIT_YES, kTextQuitYes, kTextQuitYes));
  AddToSlot(SLOT_NO, MenuButton(240, SPID_QUIT_NO, kTextQuitNo, kTextQuitNo));
}

void G_MULTI_WINDOW::UpdateMenuPage() {
  const uint16_t playing = PlayingTrack();
  const bool plays = MusicPlays();
  if (auto* name = SlotAs<GUI_TEXT_VIEW>(SLOT_TRACK_NAME))
    name->SetText(plays ? GetText(static_cast<uint16_t>(kTextTrackNameFirst + playing)) : "-");
  if (GUI_ELEMENT* next = Slot(SLOT_NEXT_TRACK)) next->Enable(plays ? 1 : 0);
}

int32_t G_MULTI_WINDOW::SaveToSlot(int slot) {
  if (slot < 0 || slot >= SAVE_NAMES::AUTOSAVE_SLOT) return 0;
  // A failed save keeps the slot's old name: the old game is still in the slot.
  if (!g_session.SaveGame(static_cast<uint8_t>(slot))) return 0;
  const bool network = g_session.IsNetworkGame();
  SAVE_NAMES names = ReadNamesOfThisGame();
  char name[SAVE_NAMES::NAME_SIZE];
  SAVE_NAMES::FormatSlotName(name, network, g_session.mission, g_session.tick);
  names.Set(slot, name);
  names.WriteFile(SAVE_NAMES::FileName(network));
  if (PageType() == SP_PAGE_SAVE || PageType() == SP_PAGE_LOAD) std::memcpy(PageData().saveNames, names.names, sizeof names.names);
  return 1;
}

int32_t G_MULTI_WINDOW::LoadFromSlot(int slot) {
  if (slot < 0 || slot >= SAVE_NAMES::SLOTS) return 0;
  if (!g_session.LoadGame(static_cast<uint8_t>(slot))) return 0;
  // The loaded game may name another own player.
  SetPlayer(g_session.ownPlayer);
  return 1;
}

void G_MULTI_WINDOW::NextMusicTrack() {
  MUSIC::NextTrack();
  UpdateMenuPage();
}
