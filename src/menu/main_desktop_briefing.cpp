// The briefing screen: the campaign map with the flags of the missions reached so far, the
// route to the chosen mission, the paper with its text and button, and the spoken briefing.
#include "gfx/gfx_bob_list.h"
#include "gui/gui_bob_view.h"
#include "menu/campaign_map.h"
#include "menu/main_desktop.h"
#include "menu/main_desktop_ids.h"
#include "menu/main_paper_button.h"
#include "menu/main_text_view.h"
#include "sys/sound_manager.h"
#include "sys/sys_devices.h"

namespace {

constexpr int32_t kFlagOpen = 9;
constexpr int32_t kFlagReached = 10;
constexpr int32_t kPaper = 14;
constexpr int32_t kPathDot = 15;
constexpr uint16_t kBriefingTextBase = 179;
constexpr uint16_t kTextStart = 12;
constexpr uint8_t kPaperStyle = 4;
constexpr uint8_t kOverBackground = GUI_BOB_TOP_LEFT | GUI_BOB_NO_BACKGROUND;

RECT Box(int32_t left, int32_t top, int32_t width, int32_t height) {
  return RECT{left, top, left + width, top + height};
}

}  // namespace

void Z_MAIN_DESKTOP::BuildBriefing() {
  // The mission comes from the result parameter, which must be set before this screen is built;
  // flags, route, paper, text and speech all follow from it.
  const int mission = resultParameter_;
  const auto picture = [this](int32_t index) { return pictures_ ? pictures_->Get(index) : nullptr; };
  for (int k = 0; k < CAMPAIGN_MISSIONS; ++k) {
    const MAP_POINT flag = CampaignFlagPosition(k + 1);
    // Missions count from 1 and k from 0: for mission 3, k = 0 to 2 get the reached flag, the
    // chosen mission's own among them, and the rest get the open one.
    AddElement(new GUI_BOB_VIEW(Box(flag.x, flag.y, 30, 30), picture(k < mission ? kFlagReached : kFlagOpen), nullptr,
                                kOverBackground));
  }
  // A mission for which no route comes back gets no dots.
  if (const MAP_POINT* path = CampaignPathPoints(mission)) {
    for (int i = 0; i < CAMPAIGN_PATH_POINTS; ++i) {
      if (path[i].x == 0 && path[i].y == 0) continue;  // an empty place of the row
      const MAP_POINT dot = ScaleToScreen(path[i]);
      AddElement(new GUI_BOB_VIEW(Box(dot.x, dot.y, 20, 20), picture(kPathDot), nullptr, kOverBackground));
    }
  }
  const MAP_POINT paper = BriefingPaperPosition(mission);
  // Kept in fields because DrawScreenBackground paints the paper at the same place; a background
  // repaint under an element lying on it then brings back the paper and not the bare map.
  paperX_ = paper.x;
  paperY_ = paper.y;
  AddElement(new GUI_BOB_VIEW(Box(paperX_, paperY_, 360, 400), picture(kPaper), nullptr, kOverBackground));
  auto* text = new Z_MAIN_TEXT_VIEW();
  // The text number is the base plus the mission, so mission 1 takes text 180.
  text->Init(Box(paperX_ + 20, paperY_ + 63, 320, 300), MenuText(static_cast<uint16_t>(kBriefingTextBase + mission)),
             kPaperStyle, 0, MAIN_ALIGN_TOP_LEFT);
  AddElement(text);
  AddElement(new Z_MAIN_TEXT_PAPER_BUTTON(Box(paperX_ + 260, paperY_ + 360, 90, 30), MENU_ID_LEAVE_BRIEFING,
                                          kTextStart, kPaperStyle, 0));
  char speech[40];
  BriefingSpeechName(mission, speech, sizeof speech);
  if (g_soundManager) g_soundManager->PlaySpeechFile(speech);
}
