/*
 * Changes the player's options in g_settings, passes palette, mouse and sound changes on to the
 * devices, and builds and runs the side panel page that offers them. A press arrives in
 * OnOptionsButton, which calls one of the option functions and then UpdateOptionsPage. That second
 * step reads the palette name, music type and music slider back from g_settings, so the page keeps
 * no copy of its own. BuildOptionsPage has to fill the slots first, because the handlers find
 * their elements by slot number.
 */
#include "ingame/side_panel_options.h"

#include <algorithm>
#include <string_view>

#include "gui/gui_option_button.h"
#include "gui/gui_text_view.h"
#include "ingame/game_button_remap.h"
#include "ingame/game_slide_control.h"
#include "ingame/ggui_resources.h"
#include "ingame/side_panel.h"

#include "sys/music.h"
#include "sys/settings.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"
#include "sys/sys_mouse.h"
#include "view/gfx_tables.h"

namespace {

int32_t ClampPosition(int32_t position) { return std::clamp<int32_t>(position, 0, OPTION_SLIDER_RANGE); }

// Division rounds down, so a stored volume between two steps shows the lower one: 40000 / 3276
// gives position 12. The setting itself keeps 40000 until the slider writes 12 x 3276 = 39312.
int32_t PositionOfVolume(int32_t volume) { return ClampPosition(volume / VOLUME_PER_POSITION); }

// Returns a reference, so the setter and MusicVolumePosition() always use the same field for the
// current music type. With no music that field is cdVolume.
int32_t& MusicVolumeSetting() {
  return g_settings.musicType == MUSIC_TYPE_MIDI ? g_settings.midiVolume : g_settings.cdVolume;
}

void SaveSettings() { g_settings.Save(); }

}  // namespace

int StepPaletteOption(int32_t step) {
  const int32_t palette = std::clamp<int32_t>(g_settings.palette + step, 0, SETTINGS::PALETTE_MAX);
  // At either end the clamp gives back the current palette, and leaving here avoids a needless
  // palette load and file write.
  if (palette == g_settings.palette) return 0;
  g_settings.palette = static_cast<uint8_t>(palette);
  // Without loaded tables the new palette is still stored and saved; just the reload and the
  // display update are skipped.
  if (g_gfxTables && g_gfxTables->palette) {
    g_gfxTables->LoadPalette(g_settings.palette);
    // The new colours must reach the screen too, not only the table.
    if (g_display) g_display->SetPalette(*g_gfxTables->palette);
  }
  SaveSettings();
  return 1;
}

void SetMouseSpeedOption(int32_t position) {
  position = ClampPosition(position);
  g_settings.mouseSpeed = static_cast<uint16_t>(position);
  // The + 5 keeps the speed above zero at the lowest position: 0 gives 5, 10 gives 105 and 20
  // gives 205.
  if (g_input && g_input->Mouse()) g_input->Mouse()->SetSpeed(static_cast<uint16_t>(position * 10 + 5));
}

void SetSoundVolumeOption(int32_t position) {
  g_settings.soundVolume = ClampPosition(position) * VOLUME_PER_POSITION;
  MUSIC::ApplyVolumes();
  SaveSettings();
}

void SetMusicVolumeOption(int32_t position) {
  MusicVolumeSetting() = ClampPosition(position) * VOLUME_PER_POSITION;
  MUSIC::ApplyVolumes();
  SaveSettings();
}

void ToggleMusicTypeOption() {
  // Stop() has to come before the change, while musicType still names the music that is playing;
  // Start() then sees the new type.
  MUSIC::Stop();
  g_settings.musicType = g_settings.musicType == MUSIC_TYPE_NONE ? MUSIC_TYPE_MIDI : MUSIC_TYPE_NONE;
  MUSIC::Start();
  SaveSettings();
}

void ToggleAutosaveOption() {
  g_settings.autosave = g_settings.autosave ? 0 : 1;
  SaveSettings();
}

void ToggleScrollingOption() {
  g_settings.scrolling = g_settings.scrolling ? 0 : 1;
  SaveSettings();
}

int32_t MouseSpeedPosition() { return ClampPosition(g_settings.mouseSpeed); }
int32_t SoundVolumePosition() { return PositionOfVolume(g_settings.soundVolume); }
int32_t MusicVolumePosition() { return PositionOfVolume(MusicVolumeSetting()); }

// --- The options page (18) of the side panel.

namespace {

// BuildOptionsPage fills these slots, and UpdateOptionsPage and OnOptionsButton look elements up
// by them with a cast to a fixed class. A slot given another kind of element needs its SlotAs type
// changed too.
enum OPTIONS_PAGE_SLOT : int {
  SLOT_BRIGHTNESS = SP_FIRST_PAGE_SLOT,
  SLOT_PALETTE_DOWN,
  SLOT_PALETTE_NAME,
  SLOT_PALETTE_UP,
  SLOT_AUTOSAVE,
  SLOT_SCROLLING,
  SLOT_MOUSE_SPEED,
  SLOT_SOUND_VOLUME,
  SLOT_MUSIC_VOLUME,
  SLOT_MUSIC_CAPTION,
  SLOT_MUSIC_TYPE,
};

constexpr uint16_t kTextBrightness = 181;
constexpr uint16_t kTextPlus = 182;
constexpr uint16_t kTextMinus = 183;
constexpr uint16_t kHelpBrighter = 184;
constexpr uint16_t kHelpDarker = 185;
constexpr uint16_t kTextPaletteFirst = 186;  // + PALETTE
constexpr uint16_t kTextMouseSpeed = 192;
constexpr uint16_t kTextSoundVolume = 194;
constexpr uint16_t kTextMusicVolume = 196;
constexpr uint16_t kTextMusic = 197;
constexpr uint16_t kHelpMusicType = 198;
constexpr uint16_t kTextMusicTypeFirst = 199;  // + MUSIC_TYPE
constexpr uint16_t kTextAutosave = 203;
constexpr uint16_t kTextScrolling = 204;

// Turns a position and size into edges: Box(9, 76, 34, 24) is {9, 76, 43, 100}, so the palette
// name placed at x 43 starts right where the minus button ends.
RECT Box(int32_t x, int32_t y, int32_t width, int32_t height) { return RECT{x, y, x + width, y + height}; }

G_TEXT_REMAP_BUTTON* TextButton(const RECT& rect, uint16_t id, const char* text, uint16_t help) {
  auto* button = new G_TEXT_REMAP_BUTTON();
  button->Init(rect, id, text, 7, help, 0);
  return button;
}

GUI_OPTION_BUTTON* OptionButton(int32_t y, uint16_t id, uint16_t text, int32_t state) {
  auto* button = new GUI_OPTION_BUTTON();
  button->Init(Box(9, y, 180, 26), GetText(text), id, 6, state ? 1 : 0, 0);
  return button;
}

G_SLIDE_CONTROL* Slider(int32_t y, uint16_t id, uint16_t caption, int32_t position) {
  auto* slider = new G_SLIDE_CONTROL();
  slider->Init(Box(9, y, 180, 40), id, nullptr, nullptr, GetText(caption), 6);
  slider->SetRange(OPTION_SLIDER_RANGE);
  slider->SetPosition(position);
  return slider;
}

// Texts of a setting's value; a value from outside the known ones shows the first.
const char* PaletteName() {
  // std::min caps the palette, so a value above PALETTE_MAX shows the last name and the text id
  // stays within the palette names.
  return GetText(static_cast<uint16_t>(kTextPaletteFirst + std::min<uint8_t>(g_settings.palette, SETTINGS::PALETTE_MAX)));
}
const char* MusicTypeName() {
  const uint8_t type = g_settings.musicType <= MUSIC_TYPE_CD ? g_settings.musicType : MUSIC_TYPE_NONE;
  return GetText(static_cast<uint16_t>(kTextMusicTypeFirst + type));
}

}  // namespace

void G_MULTI_WINDOW::BuildOptionsPage() {
  AddToSlot(SLOT_BRIGHTNESS, new GUI_TEXT_VIEW(Box(9, 50, 180, 24), GetText(kTextBrightness), 7, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_PALETTE_DOWN, TextButton(Box(9, 76, 34, 24), SPID_PALETTE_DOWN, GetText(kTextMinus), kHelpDarker));
  // The "x" is a placeholder: it differs from the palette's name, so the UpdateOptionsPage call at
  // the end puts the real text in.
  AddToSlot(SLOT_PALETTE_NAME, new GUI_TEXT_VIEW(Box(43, 76, 112, 24), "x", 6, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_PALETTE_UP, TextButton(Box(155, 76, 34, 24), SPID_PALETTE_UP, GetText(kTextPlus), kHelpBrighter));
  AddToSlot(SLOT_AUTOSAVE, OptionButton(104, SPID_AUTOSAVE, kTextAutosave, g_settings.autosave));
  AddToSlot(SLOT_SCROLLING, OptionButton(132, SPID_SCROLLING, kTextScrolling, g_settings.scrolling));
  AddToSlot(SLOT_MOUSE_SPEED, Slider(162, SPID_MOUSE_SPEED, kTextMouseSpeed, MouseSpeedPosition()));
  AddToSlot(SLOT_SOUND_VOLUME, Slider(204, SPID_SOUND_VOLUME, kTextSoundVolume, SoundVolumePosition()));
  AddToSlot(SLOT_MUSIC_VOLUME, Slider(246, SPID_MUSIC_VOLUME, kTextMusicVolume, MusicVolumePosition()));
  AddToSlot(SLOT_MUSIC_CAPTION, new GUI_TEXT_VIEW(Box(9, 290, 180, 24), GetText(kTextMusic), 7, GUI_ALIGN_CENTRE));
  AddToSlot(SLOT_MUSIC_TYPE, TextButton(Box(9, 316, 180, 30), SPID_MUSIC_TYPE, MusicTypeName(), kHelpMusicType));
  UpdateOptionsPage();
}

void G_MULTI_WINDOW::UpdateOptionsPage() {
  // Text is set only when it differs from what is shown, so repeated calls leave an unchanged
  // element alone. A null text counts as empty, because a string_view must not be built from a
  // null pointer.
  if (auto* name = SlotAs<GUI_TEXT_VIEW>(SLOT_PALETTE_NAME); name && std::string_view(name->Text() ? name->Text() : "") != PaletteName())
    name->SetText(PaletteName());
  if (auto* type = SlotAs<G_TEXT_REMAP_BUTTON>(SLOT_MUSIC_TYPE);
      type && std::string_view(type->Text() ? type->Text() : "") != MusicTypeName()) {
    type->SetText(MusicTypeName());
    type->Invalidate();
  }
  // The music slider follows the volume of the music type now chosen.
  if (auto* music = SlotAs<G_SLIDE_CONTROL>(SLOT_MUSIC_VOLUME);
      music && music->Position() != MusicVolumePosition() && !music->HasFlags(GUI_FLAG_LEFT_DOWN)) {
    // Reached only while the left button is not held on the slider; otherwise the stored volume
    // would pull it away from the player during a drag.
    music->SetPosition(MusicVolumePosition());
    music->Invalidate();
  }
}

// Returns 1 when the id belongs to this page and was handled, 0 for any other id, in which case
// nothing is changed or redrawn.
int G_MULTI_WINDOW::OnOptionsButton(uint16_t id) {
  auto sliderPosition = [this](int slot) {
    const auto* slider = SlotAs<G_SLIDE_CONTROL>(slot);
    return slider ? slider->Position() : 0;
  };
  switch (id) {
    case SPID_PALETTE_DOWN:
    case SPID_PALETTE_UP: StepPaletteOption(id == SPID_PALETTE_UP ? +1 : -1); break;
    case SPID_MOUSE_SPEED: SetMouseSpeedOption(sliderPosition(SLOT_MOUSE_SPEED)); break;
    case SPID_SOUND_VOLUME: SetSoundVolumeOption(sliderPosition(SLOT_SOUND_VOLUME)); break;
    case SPID_MUSIC_VOLUME: SetMusicVolumeOption(sliderPosition(SLOT_MUSIC_VOLUME)); break;
    case SPID_MUSIC_TYPE: ToggleMusicTypeOption(); break;
    case SPID_AUTOSAVE:
    case SPID_SCROLLING: {
      if (id == SPID_AUTOSAVE) ToggleAutosaveOption();
      else ToggleScrollingOption();
      // The button takes its state from the setting just toggled, so the two cannot drift apart
      // even if the button had changed its own state on the press.
      if (auto* button = SlotAs<GUI_OPTION_BUTTON>(id == SPID_AUTOSAVE ? SLOT_AUTOSAVE : SLOT_SCROLLING))
        button->SetState(id == SPID_AUTOSAVE ? g_settings.autosave : g_settings.scrolling);
      break;
    }
    default: return 0;
  }
  // Needed after a music type change above all: going from MIDI to no music switches the slider
  // from midiVolume to cdVolume.
  UpdateOptionsPage();
  return 1;
}
