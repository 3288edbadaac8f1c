// The session's positional sound: heard from the centre of the main view, only on tiles
// the own player has explored.
#include "session/game_session.h"
#include "session/session_tick.h"
#include "session/session_view.h"
#include "session/session_world_events.h"
#include "sound_fixture.h"
#include "sys/sys_devices.h"
#include "world/map/world_map.h"
#include "world/world.h"

namespace {
using sound_test::SoundManagerTest;

class SessionSoundTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    SoundManagerTest::SetUp();
    ASSERT_TRUE(map.Create(64, 64, 0));
    g_map = &map;
    g_session.Reset();
    g_session.ownPlayer = 1;
    g_soundManager = &manager;
    CentreSessionView(20, 20);
  }
  void TearDown() override {
    g_soundManager = nullptr;
    g_map = nullptr;
    SoundManagerTest::TearDown();
  }
  WORLD_MAP map;
};

TEST_F(SessionSoundTest, PlaysFromTheViewCentreOnExploredTiles) {
  const uint32_t id = Define(100);
  const int32_t centreX = SessionViewCentreX(), centreY = SessionViewCentreY();
  const uint8_t eastX = static_cast<uint8_t>(centreX + 10), y = static_cast<uint8_t>(centreY);
  g_session.PlaySoundAt(static_cast<uint16_t>(id), eastX, y);
  EXPECT_EQ(manager.Playing(), 0);  // not explored yet
  map.Tile(eastX, y)->SetExplored(1);
  g_session.PlaySoundAt(static_cast<uint16_t>(id), eastX, y);
  ASSERT_EQ(manager.Playing(), 1);
  EXPECT_EQ(manager.listenerX, centreX);
  EXPECT_EQ(manager.listenerY, centreY);
  EXPECT_EQ(LastVoice().volume, -490);
  EXPECT_EQ(LastVoice().pan, 250);
  g_session.PlaySoundAt(static_cast<uint16_t>(id), 200, 200);  // off the map
  EXPECT_EQ(manager.Playing(), 1);
}

// The world's calls out: effects without position, unit speech at a tile; the tick's
// sound step frees what has ended.
TEST_F(SessionSoundTest, WorldEventsPlayAndTheTickPolls) {
  const uint32_t id = Define(100);
  SESSION_WORLD_EVENTS events;
  events.PlayEffect(static_cast<uint16_t>(id));
  ASSERT_EQ(manager.Playing(), 1);
  EXPECT_EQ(LastVoice().pan, 0);
  const int32_t centreX = SessionViewCentreX(), centreY = SessionViewCentreY();
  events.PlayUnitSpeech(16, 10, static_cast<uint8_t>(centreX - 10), static_cast<uint8_t>(centreY));
  ASSERT_EQ(manager.Playing(), 2);
  EXPECT_EQ(LastVoice().pan, -250);
  std::vector<int16_t> out(2 * 44100);
  for (int i = 0; i < 6; ++i) PlatformAudioRender(out.data(), 44100);  // longer than both
  SESSION_TICK_STEPS steps;
  steps.PollSounds();
  EXPECT_EQ(manager.Playing(), 0);
}

}  // namespace
