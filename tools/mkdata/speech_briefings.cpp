// The briefing speech of the campaign missions 1-20,
// "Data\Sfx\Speech.pl\briefings\Miss%2.2d.wav": each reads the mission's briefing text
// from the menu's text library (text 179 + mission), its '|' line breaks spoken as pauses.
#include <cstdio>
#include <string>

#include "generator.h"
#include "speech_writer.h"
#include "text/text_library.h"

namespace {

constexpr int kCampaignMissions = 20;
constexpr int kBriefingTextBase = 179;

std::string Spoken(const char* text) {
  std::string spoken;
  for (const char* c = text; *c; ++c) spoken += *c == '|' ? ". " : std::string(1, *c);
  return spoken;
}

bool GenerateBriefingSpeech() {
  TEXT_LIBRARY texts;
  if (!texts.LoadFile("data\\misc\\setup.lib")) {
    std::fprintf(stderr, "mkdata: the briefings need data\\misc\\setup.lib\n");
    return false;
  }
  const std::string folder = std::string(SPEECH_DIRECTORY) + "/briefings";
  MakeDataDirectory(folder);
  for (int mission = 1; mission <= kCampaignMissions; ++mission) {
    const char* text = texts.GetText(static_cast<uint16_t>(kBriefingTextBase + mission));
    char name[32];
    std::snprintf(name, sizeof name, "/Miss%2.2d.wav", mission);
    if (!WriteSpeech(folder + name, text && *text ? Spoken(text).c_str() : "No briefing.", 40, 150)) return false;
  }
  return true;
}

}  // namespace

MKDATA_GENERATOR("briefing speech", 44, GenerateBriefingSpeech);
