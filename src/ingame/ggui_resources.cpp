/*
 * Turns ids into sprites, texts and colour tables by reading the session's global pointers on
 * every call; nothing is cached here, so an answer follows whatever is loaded at that moment. The
 * ware, unit, house and overlay look-ups add a first index from the header and go through
 * GetGuiSprite, the name look-ups do the same through GetText, and so they share the answers for a
 * missing resource. The two border functions draw with sprites the caller has already looked up.
 */
#include "ingame/ggui_resources.h"

#include "gfx/gfx_bob.h"
#include "gfx/gfx_bob_list.h"
#include "gfx/gfx_surface.h"
#include "session/session_resources.h"
#include "text/text_library.h"
#include "view/gfx_tables.h"

const GFX_BOB* GetGuiSprite(uint16_t index) { return g_guiSprites ? g_guiSprites->Get(index) : nullptr; }

const GFX_BOB_LIST* GetGuiSpritePack() { return g_guiSprites; }

// Ware 5 is sprite 350 + 5 = 355. The sum is not checked against the size of the group, so the
// caller must pass a real ware: 170 would give 520, the first unit portrait.
const GFX_BOB* GuiWareIcon(uint8_t ware) { return GetGuiSprite(static_cast<uint16_t>(GUI_WARE_ICON_FIRST + ware)); }

const GFX_BOB* GuiUnitIcon(uint8_t unitType) {
  return GetGuiSprite(static_cast<uint16_t>(GUI_UNIT_ICON_FIRST + unitType));
}

const GFX_BOB* GuiUnitPicture(uint8_t unitType) {
  return GetGuiSprite(static_cast<uint16_t>(GUI_UNIT_PICTURE_FIRST + unitType));
}

const GFX_BOB* GuiHouseIcon(uint8_t houseType) {
  return GetGuiSprite(static_cast<uint16_t>(GUI_HOUSE_ICON_FIRST + houseType));
}

const GFX_BOB* GuiTileOverlaySprite(uint8_t index) {
  return GetGuiSprite(static_cast<uint16_t>(GUI_TILE_OVERLAY_FIRST + index));
}

const char* GetText(uint16_t id) {
  const char* text = g_gameText ? g_gameText->GetText(id) : nullptr;
  return text ? text : "";
}

const char* GetHouseName(uint8_t houseType) { return GetText(static_cast<uint16_t>(TEXT_HOUSE_NAME_FIRST + houseType)); }

const char* GetWareName(uint8_t ware) { return GetText(static_cast<uint16_t>(TEXT_WARE_NAME_FIRST + ware)); }

const char* GetUnitName(uint8_t unitType) { return GetText(static_cast<uint16_t>(TEXT_UNIT_NAME_FIRST + unitType)); }

const uint8_t* GetShadeRow(uint8_t n) {
  if (!g_gfxTables || !g_gfxTables->shadeTable || n >= GFX_TABLES::kShadeLevels) return nullptr;
  // The rows lie back to back, so row 2 starts at byte 512.
  return g_gfxTables->shadeTable + n * 256;
}

const uint8_t* PlayerRemap(uint8_t player) {
  return g_gfxTables && player < 8 ? g_gfxTables->playerRemaps[player] : nullptr;
}

const uint8_t* GetGuiColour(uint8_t i) {
  if (!g_gfxTables || i >= GFX_TABLES::kShadeRowCount) return nullptr;
  return g_gfxTables->shadeRows[i];
}

GFX_PALETTE* GetGamePalette() { return g_gfxTables ? g_gfxTables->palette : nullptr; }

void DrawHorizontalBorder(const GFX_SURFACE* surface, int32_t y, const GFX_BOB* middle, const GFX_BOB* end) {
  // A middle sprite of width 0 would divide by zero in the piece count below.
  if (!surface || !middle || !end || middle->width == 0) return;
  end->Draw(surface, 0, y);
  end->Draw(surface, surface->width - end->width, y);
  // The extra piece fills the remainder the division drops: at width 100 with ends of 10 and a
  // middle of 30, 80 / 30 + 1 = 3 pieces start at 10, 40 and 70. The last one reaches 100 and is
  // drawn over the right end.
  const int32_t count = (surface->width - 2 * end->width) / middle->width + 1;
  for (int32_t i = 0; i < count; ++i) middle->Draw(surface, end->width + i * middle->width, y);
}

void DrawVerticalBorder(const GFX_SURFACE* surface, int32_t x, const GFX_BOB* middle, const GFX_BOB* end) {
  if (!surface || !middle || !end || middle->height == 0) return;
  end->Draw(surface, x, 0);
  end->Draw(surface, x, surface->height - end->height);
  const int32_t count = (surface->height - 2 * end->height) / middle->height + 1;
  for (int32_t i = 0; i < count; ++i) middle->Draw(surface, x, end->height + i * middle->height);
}
