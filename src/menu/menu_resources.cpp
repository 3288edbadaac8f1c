/*
 * Holds one pointer to the current resources and answers the widgets' look-ups through it. Nothing
 * is cached, so a newly installed pointer takes effect at the next call. The look-ups test the
 * pointer before reading through it.
 */
#include "menu/menu_resources.h"

#include "gfx/gfx_bob_list.h"
#include "gui/gui_desktop.h"
#include "text/text_library.h"

namespace {
const MENU_RESOURCES* g_menuResources = nullptr;
}  // namespace

void SetMenuResources(const MENU_RESOURCES* resources) { g_menuResources = resources; }

const MENU_RESOURCES* MenuResources() { return g_menuResources; }

const char* MenuText(uint16_t number) {
  if (!g_menuResources || !g_menuResources->texts) return nullptr;
  return g_menuResources->texts->GetText(number);
}

const uint8_t* MenuRemapTable(int index) {
  // An index equal to the count is already outside the array. A slot within range may still be
  // null, so callers have to test the result.
  if (!g_menuResources || index < 0 || index >= MENU_REMAP_TABLE_COUNT) return nullptr;
  return g_menuResources->remapTables[index];
}

const GFX_BOB* MenuPicture(int32_t index) {
  if (!g_menuResources || !g_menuResources->pictures) return nullptr;
  return g_menuResources->pictures->Get(index);
}

const GFX_FONT* MenuFont(int index) {
  if (!g_menuResources || index < 0 || index >= MENU_FONT_COUNT) return nullptr;
  return g_menuResources->fonts[index];
}

const GUI_TEXT_STYLE* MenuTextStyle(int index) {
  if (!g_menuResources || !g_menuResources->desktop) return nullptr;
  return g_menuResources->desktop->TextStyle(index);
}
