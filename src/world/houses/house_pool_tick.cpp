// The house tick (once per second of game time), the per-tick animation with its frame and
// ambient sounds, and the messages a house sends to the local player.
#include "world/definitions/house_type.h"
#include "world/game_random.h"
#include "world/houses/house_pool.h"
#include "world/wares/stock.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

// The test in Tick is "greater than", so the report comes on the 241st tick in a row without a
// worker, about four minutes of game time, and repeats at that interval.
constexpr int16_t MISSING_WORKER_TICKS = 240;
constexpr uint8_t IDLE_ANIMATION = 7;
// A supplier promises one ware per successful offer, so offers end after at most this many.
constexpr int MAX_OFFERS_PER_TICK = HOUSE_WARE_COUNT * 256;

constexpr uint16_t TEXT_MISSING_WORKER = 289;
constexpr uint8_t MESSAGE_KIND_HOUSE = 1;
constexpr uint16_t SOUND_MESSAGE = 32;

// Ambient sounds of the breeders: a draw below 8 picks the sound.
constexpr int AMBIENT_CHANCES = 8;
constexpr uint16_t BREEDER_A_RANGE = 140;
constexpr uint16_t BREEDER_B_RANGE = 170;
constexpr uint16_t BREEDER_A_SOUNDS[AMBIENT_CHANCES] = {15, 16, 15, 16, 17, 18, 20, 20};
constexpr uint16_t BREEDER_B_SOUNDS[AMBIENT_CHANCES] = {65, 65, 66, 66, 67, 67, 68, 68};

// An animation id outside the type's table counts as having no frames, which lets callers pass the
// result of a finished cycle without testing it first.
uint16_t FrameCount(const HOUSE& house, uint8_t animation) {
  return animation < HOUSE_ANIMATION_COUNT ? house.Type().animations[animation].frameCount : 0;
}

// The animation that follows `animation` in a work cycle, before skipping empty ones.
uint8_t FollowingAnimation(const HOUSE& house, uint8_t animation) {
  // A cycle runs 0, 1, 2, 3 and then repeats 1, 2, 3 until WorkTick sets the closing animation.
  // The frame test on animation 1 ends the chain for types that have no repeating part.
  switch (animation) {
    case 0: return 1;
    case 1: return FrameCount(house, 1) ? 2 : NO_HOUSE_ANIMATION;
    case 2: return 3;
    case 3: return 1;
    default: return NO_HOUSE_ANIMATION;  // after the closing animation (4), the end
  }
}

// Steps over animations without frames. If only 0, 1 and 3 have frames, 1 is followed by 3, and 3
// by 1 again. The guard bounds the search by the number of animations.
uint8_t NextWorkAnimation(const HOUSE& house, uint8_t animation) {
  uint8_t next = FollowingAnimation(house, animation);
  for (int guard = 0; next != NO_HOUSE_ANIMATION && FrameCount(house, next) == 0 && guard < HOUSE_ANIMATION_COUNT;
       ++guard)
    next = FollowingAnimation(house, next);
  return FrameCount(house, next) ? next : NO_HOUSE_ANIMATION;
}

void AnimateIdle(HOUSE& house) {
  const uint16_t frames = FrameCount(house, IDLE_ANIMATION);
  if (!house.workerPresent || frames == 0) return;
  if (++house.animStep >= frames) house.animStep = 0;
}

// The step advances before the sprite is looked up, so the sound belongs to the frame just
// reached. An animation without frames is left on its first tick, because any step is at or past a
// count of zero.
void AnimateWork(HOUSE& house) {
  if (house.animation == NO_HOUSE_ANIMATION) return;
  if (++house.animStep >= FrameCount(house, house.animation)) {
    house.animStep = 0;
    house.animation = NextWorkAnimation(house, house.animation);
  }
  // The count is read again because the animation may have just changed or ended; zero here also
  // keeps the modulo below from dividing by zero.
  const uint16_t frames = FrameCount(house, house.animation);
  if (frames == 0) return;
  const HOUSE_TYPE& houseType = house.Type();
  const uint16_t sprite = houseType.animations[house.animation].sprites[house.animStep % frames];
  const uint8_t sound = houseType.frameSounds.Find(sprite);
  if (sound != NO_FRAME_SOUND) WorldPlaySoundAt(sound, house.x, house.y);
}

// The draw happens whether or not anything can be heard, so every machine draws alike.
void AmbientSound(const HOUSE& house) {
  if (!house.IsBuilt() || !house.IsBreeder()) return;
  int sum = 0;
  for (uint8_t growth : house.a.breeder.growth) sum += growth;
  if (sum <= 0) return;
  // The more the slots have grown, the smaller the range and the likelier a draw below 8. A
  // breeder A with a total growth of 10 draws from a range of 130 instead of 140. Once the total
  // reaches the base, the range stays at 1, so it can't drop to zero or wrap.
  const uint16_t base = house.type == HT_BREEDER_A ? BREEDER_A_RANGE : BREEDER_B_RANGE;
  const uint16_t range = sum < base ? static_cast<uint16_t>(base - sum) : 1;
  const uint16_t r = g_random->Next(range);
  if (r >= AMBIENT_CHANCES) return;
  WorldPlaySoundAt(house.type == HT_BREEDER_A ? BREEDER_A_SOUNDS[r] : BREEDER_B_SOUNDS[r], house.x, house.y);
}

void SendHouseMessage(const HOUSE& house, uint16_t text) {
  if (!WorldIsLocalPlayer(house.owner)) return;
  // When the message isn't shown, the icons stay as they are and no sound plays.
  if (!WorldShowPlayerMessage(house.owner, text, MESSAGE_KIND_HOUSE, house.x, house.y)) return;
  WorldRefreshMessageIcons();
  WorldPlayEffect(SOUND_MESSAGE);
}

void OfferOutputs(HOUSE_POOL& pool, int16_t index) {
  for (int offers = 0; offers < MAX_OFFERS_PER_TICK && pool.OfferOutput(index); ++offers) {
  }
}

}  // namespace

void HOUSE_POOL::Tick() {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsHouse(index)) continue;
    HOUSE& house = *Get(index);
    switch (house.state) {
      case HS_AWAIT_WORKER:
        // A barracks goes idle without a worker; every other type waits here until one is present.
        if (house.workerPresent || house.type == HT_BARRACKS) {
          house.state = HS_IDLE;  // a raw write: the worker stays in the occupant list
          house.animStep = 0;
          // While waiting, workTimer counts up, but in the idle state it counts down to the next
          // attempt at work. Without this reset, a house that had waited 100 ticks would stay idle
          // for another 100.
          house.workTimer = 0;
        } else if (++house.workTimer > MISSING_WORKER_TICKS) {
          house.workTimer = 0;
          ReportMissingWorker(house);
        }
        break;
      case HS_IDLE:
      case HS_STOPPED:
        if (house.type == HT_STOREHOUSE) {
          if (g_stocks && house.a.storehouse.stock != NO_STOCK) g_stocks->OfferWares(house.a.storehouse.stock);
          break;
        }
        // Offers come before the timer test, so finished wares go out even while the house pauses
        // or is stopped.
        OfferOutputs(*this, index);
        if (house.workTimer != 0) {
          --house.workTimer;
          break;
        }
        // If someone left to eat, the tick ends with the timer still at zero, so the house checks
        // again on the next tick.
        if (house.type != HT_SCHOOL && house.type != HT_GUEST_HOUSE && house.SendHungryWorkersOut()) break;
        // CanWork must run right before StartWork: for a tower it also stores the target that
        // StartWork then shoots at. When work is refused, the type's timer spaces out the next
        // attempt.
        if (house.CanWork())
          house.StartWork();
        else
          house.workTimer = static_cast<int16_t>(house.Type().timer);
        if (house.type == HT_GUEST_HOUSE) house.SendHungryOccupantsOut();
        break;
      case HS_WORKING:
        OfferOutputs(*this, index);
        house.WorkTick();
        break;
      default:  // sites and houses under construction wait for their builders
        break;
    }
  }
}

void HOUSE_POOL::AnimateAll() {
  for (uint32_t i = 0; i <= Highest(); ++i) {
    const int16_t index = static_cast<int16_t>(i);
    if (!IsHouse(index)) continue;
    HOUSE& house = *Get(index);
    if (house.type == HT_STOREHOUSE) continue;
    if (house.state == HS_IDLE || house.state == HS_STOPPED)
      AnimateIdle(house);
    else if (house.state == HS_WORKING)
      AnimateWork(house);
    // Reached in every state, including houses that are not animated; AmbientSound itself rejects
    // unbuilt houses and types other than breeders.
    AmbientSound(house);
  }
}

void HOUSE_POOL::ReportMissingWorker(const HOUSE& house) const { SendHouseMessage(house, TEXT_MISSING_WORKER); }

// House types without a text of their own stop silently. FinishMiningCycle calls this when a
// mining attempt finds nothing.
void HOUSE_POOL::ReportStopped(const HOUSE& house) const {
  uint16_t text;
  switch (house.type) {
    case HT_MINE_A: text = 286; break;
    case HT_MINE_B: text = 287; break;
    case HT_MINE_C: text = 288; break;
    case HT_GATHERER_C: text = 285; break;
    default: return;
  }
  SendHouseMessage(house, text);
}
