/*
 * Answers where a campaign mission's flag, path and briefing paper go on the menu screens, and
 * makes the name of its speech file. Missions count from 1 while the tables count from 0, so each
 * lookup checks the range and subtracts 1. Flag positions come back scaled to the screen, path
 * points as stored.
 */
#include "menu/campaign_map.h"

#include <cstdio>

namespace {

constexpr MAP_POINT kFlags[CAMPAIGN_MISSIONS] = {
    {178, 683}, {171, 468}, {331, 613}, {453, 639}, {408, 538}, {360, 433}, {108, 360},
    {153, 205}, {319, 306}, {395, 283}, {489, 303}, {561, 534}, {748, 523}, {896, 564},
    {592, 302}, {834, 190}, {711, 160}, {607, 54},  {733, 92},  {834, 63},
};

// A row with fewer points than CAMPAIGN_PATH_POINTS is filled up with zeros, so a reader can tell
// where the path ends.
constexpr MAP_POINT kPaths[CAMPAIGN_MISSIONS][CAMPAIGN_PATH_POINTS] = {
    {{222, 664}, {235, 641}, {247, 616}, {252, 588}, {235, 563}},
    {{222, 664}, {235, 641}, {247, 616}, {252, 588}, {235, 563}, {213, 547}, {197, 526}, {188, 496}},
    {{222, 664}, {235, 641}, {247, 616}, {272, 622}, {302, 622}},
    {{358, 630}, {389, 639}, {427, 647}},
    {{477, 645}, {505, 629}, {496, 598}, {489, 563}, {460, 554}, {427, 552}},
    {{411, 511}, {383, 504}, {361, 489}, {355, 463}},
    {{333, 416}, {303, 404}, {270, 389}, {239, 377}, {205, 377}, {175, 380}, {143, 377}},
    {{135, 348}, {145, 322}, {159, 296}, {171, 268}, {161, 240}},
    {{173, 223}, {197, 239}, {227, 242}, {254, 248}, {279, 259}, {301, 276}},
    {{343, 296}, {370, 292}},
    {{422, 290}, {454, 294}},
    {{477, 645}, {505, 629}, {496, 598}, {521, 576}, {542, 557}},
    {{597, 532}, {630, 536}, {667, 542}, {699, 544}, {726, 534}},
    {{766, 539}, {789, 555}, {815, 566}, {840, 576}, {868, 571}},
    {{511, 314}, {542, 315}, {571, 312}},
    {{621, 308}, {652, 300}, {679, 288}, {703, 274}, {720, 256}, {733, 231}, {758, 221}, {789, 218}, {814, 209}},
    {{814, 209}, {789, 218}, {758, 221}, {746, 199}, {726, 179}},
    {{664, 131}, {651, 106}, {634, 84}},
    {{641, 62}, {670, 64}, {700, 62}, {725, 70}},
    {{763, 90}, {787, 75}, {817, 80}},
};

// Missions 1-11 have the paper on the right (side 0), 12-20 at the top left (side 1).
constexpr uint8_t kPaperSide[CAMPAIGN_MISSIONS] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};

bool InCampaign(int mission) { return mission >= 1 && mission <= CAMPAIGN_MISSIONS; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Multiplies before dividing, as the integer fraction 800 / 1024 would be 0. The first flag, {178,
// 683}, becomes {139, 533}.
MAP_POINT ScaleToScreen(MAP_POINT point) { return {point.x * 800 / 1024, point.y * 600 / 768}; }

MAP_POINT CampaignFlagPosition(int mission) {
  return InCampaign(mission) ? ScaleToScreen(kFlags[mission - 1]) : MAP_POINT{0, 0};
}

// The pointer leads into the constant table, so it stays valid and must not be freed; it is null
// outside the campaign.
const MAP_POINT* CampaignPathPoints(int mission) { return InCampaign(mission) ? kPaths[mission - 1] : nullptr; }

MAP_POINT BriefingPaperPosition(int mission) {
  const bool topLeft = InCampaign(mission) && kPaperSide[mission - 1] != 0;
  return topLeft ? MAP_POINT{0, 0} : MAP_POINT{440, 200};
}

// Works in place: out never gets ahead of in, so no unread character is overwritten. "/a//b"
// becomes "a\b", while a single separator at the end stays.
void NormaliseSpeechName(char* name) {
  char* out = name;
  for (const char* in = name; *in; ++in) {
    if (!IsSeparator(*in)) {
      *out++ = *in;
      continue;
    }
    // A separator only between two parts: none at the front, never two in a row.
    if (out != name && out[-1] != '\\') *out++ = '\\';
  }
  *out = 0;
}

// Mission 3 gives "briefings\Miss03", the leading separator being dropped by the normalising. The
// capacity must be at least 1, since that step reads up to the terminator; a longer name is cut to
// fit.
void BriefingSpeechName(int mission, char* name, size_t capacity) {
  std::snprintf(name, capacity, "\\briefings\\Miss%2.2d", mission);
  NormaliseSpeechName(name);
}
