#pragma once
// The campaign map of the briefing screen: where each mission's flag stands, the dots of
// the route that leads to it, and on which side the briefing paper lies so that it does not
// cover the mission's own part of the map. Positions are kept in the coordinates of a
// 1024 x 768 map picture and scaled to the 800 x 600 screen.
#include <cstddef>
#include <cstdint>

constexpr int CAMPAIGN_MISSIONS = 20;
constexpr int CAMPAIGN_PATH_POINTS = 10;

struct MAP_POINT {
  int32_t x;
  int32_t y;
};

// A point of the 1024 x 768 map on the screen (integer division).
MAP_POINT ScaleToScreen(MAP_POINT point);
// The flag of mission `mission` (1-20) on the screen; 0,0 outside the campaign.
MAP_POINT CampaignFlagPosition(int mission);
// The route points of mission `mission` (1-20) as stored, 0,0 marking an empty place;
// null outside the campaign.
const MAP_POINT* CampaignPathPoints(int mission);
// The top-left corner of the briefing paper of the mission: 440,200 or 0,0.
MAP_POINT BriefingPaperPosition(int mission);

// The briefing speech's name below the speech folder, "briefings\MissNN": one separator
// between the parts and none in front, whatever way the parts are joined.
void BriefingSpeechName(int mission, char* name, size_t capacity);
// Turns every '/' into '\', folds runs of separators into one and drops a leading one.
void NormaliseSpeechName(char* name);
