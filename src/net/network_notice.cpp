/*
 * Draws the modal notice and waits for its answer. ShowNetworkNotice publishes the text under
 * g_noticeLock, then presents a frame, polls the keyboard and sleeps in turn until a key or `stop`
 * ends the loop. NoticeRenderCallback, handed to the display with each frame, reads the text back
 * under the same lock.
 */
#include "net/network_notice.h"

#include <mutex>

#include "gfx/gfx_font.h"
#include "gfx/gfx_surface.h"
#include "session/session_resources.h"
#include "sys/sys_clock.h"
#include "sys/sys_devices.h"
#include "sys/sys_display.h"
#include "sys/sys_input.h"
#include "sys/sys_keyboard_keys.h"
#include "text/text_library.h"

namespace {

constexpr uint16_t TEXT_NOTICE_TITLE = 479;
constexpr int32_t BOX_X = 280;
constexpr int32_t BOX_Y = 285;
constexpr int32_t BOX_WIDTH = 420;
constexpr int32_t BOX_HEIGHT = 60;
constexpr uint8_t BOX_COLOUR = 1;   // a dark entry of the game palette
constexpr uint8_t TEXT_COLOUR = 255;
constexpr uint32_t FRAME_MS = 10;

std::mutex g_noticeLock;
std::string g_noticeText;
bool g_noticeShown = false;

void SetNoticeText(const std::string& text, bool shown) {
  std::lock_guard<std::mutex> guard(g_noticeLock);
  g_noticeText = text;
  g_noticeShown = shown;
}

}  // namespace

void NoticeRenderCallback(GFX_SURFACE* surface) {
  if (!surface) return;
  RECT box{BOX_X, BOX_Y, BOX_X + BOX_WIDTH, BOX_Y + BOX_HEIGHT};
  surface->FillRect(box, BOX_COLOUR);
  if (!g_fontGame) return;
  const char* title = g_gameText ? g_gameText->GetText(TEXT_NOTICE_TITLE) : nullptr;
  // 490 is the middle of the box, 280 + 420 / 2, so a title 100 pixels wide starts at 440.
  if (title) g_fontGame->DrawTextInColour(surface, 490 - g_fontGame->TextWidth(title) / 2, 287, title, TEXT_COLOUR);
  std::lock_guard<std::mutex> guard(g_noticeLock);
  if (g_noticeShown) g_fontGame->DrawTextColoured(surface, 282, 305, g_noticeText.c_str(), TEXT_COLOUR, TEXT_COLOUR, 0);
}

bool ShowNetworkNotice(int reason, const std::string& text, const std::atomic<bool>& stop) {
  SYS_KEYBOARD* keyboard = g_input ? g_input->Keyboard() : nullptr;
  if (!g_display || !keyboard) return true;  // nobody could answer it
  SetNoticeText(text, true);
  bool waitOn = true;
  while (!stop) {
    g_display->Present(NoticeRenderCallback);
    keyboard->Poll();  // the keyboard only: the mouse belongs to the main thread
    // Space is looked at first: when both keys are found in one round, the player goes on waiting.
    // F1 counts only for reason 2.
    if (keyboard->TakeTypedKey() == SCAN_SPACE) break;
    if (reason == 2 && keyboard->IsDown(SCAN_F1)) {
      waitOn = false;
      break;
    }
    Sleep(FRAME_MS);
  }
  SetNoticeText(std::string(), false);
  g_display->Present(NoticeRenderCallback);
  return waitOn;
}
