// Mission keywords of the computer players: start position, defence positions, building
// switched off, the character block, and the prepared attacks with their positions.
#include <string>

#include "ai/ai_player.h"
#include "session/game_session.h"
#include "session/mission_keywords.h"
#include "session/mission_run.h"

namespace {

// Keeps the low 16 bits without clamping: 65537 becomes 1 and -1 becomes 65535.
uint16_t Low16(int32_t value) { return static_cast<uint16_t>(value); }

// Both numbers are read before any check, so a line that does not apply is still consumed. The
// position goes to the player record and, if the computer player object exists, to its builder and
// army as well, which keeps the three in step.
void SetStartPosition(MISSION_RUN& run) {
  const int32_t x = run.Number(), y = run.Number();
  if (!run.IsComputer() || !MissionTileInside(x, y)) return;
  const uint8_t tx = static_cast<uint8_t>(x), ty = static_cast<uint8_t>(y);
  GAME_PLAYER& player = g_session.players[run.Player()];
  player.startX = tx;
  player.startY = ty;
  if (AI_PLAYER* computer = run.Computer()) {
    computer->builder.SetTarget(tx, ty);
    computer->army.SetStartArea(tx, ty);
  }
}

// The six numbers are x, y, facing, kind, radius and a last value passed on unchanged. A position
// that fails the tile test drops the line, whereas a facing or kind out of range falls back to 0,
// so facing 8 becomes 0.
void SetDefence(MISSION_RUN& run) {
  int32_t a[6];
  for (int32_t& value : a) value = run.Number();
  AI_PLAYER* computer = run.Computer();
  if (!computer || !MissionTileInside(a[0], a[1])) return;
  const uint8_t facing = a[2] >= 0 && a[2] < 8 ? static_cast<uint8_t>(a[2]) : 0;
  const uint8_t kind = a[3] >= 0 && a[3] < AI_ANY_KIND ? static_cast<uint8_t>(a[3]) : 0;
  // The upper limit is applied before Low16, which alone would turn a radius of 70000 into 4464.
  const uint16_t radius = a[4] < 0 ? 0 : Low16(a[4] > 0xFFFF ? 0xFFFF : a[4]);
  computer->army.AddDefencePosition(static_cast<uint8_t>(a[0]), static_cast<uint8_t>(a[1]), facing, kind, radius, a[5]);
}

// SET_AI_CHARACTER word value(s): one field of the character block.
void SetCharacter(MISSION_RUN& run) {
  // The field word is looked up in the same keyword table as the main keywords, so its id can be
  // compared with the MK_ constants below.
  const uint16_t key = MissionKeywordId(run.Word().c_str());
  AI_PLAYER* computer = run.Computer();
  AI_PARAMETERS scratch;  // a line for no computer player still reads its numbers
  AI_PARAMETERS& p = computer ? computer->parameters : scratch;
  switch (key) {
    case MK_TOWN_DEFENSE: p.townDefence = static_cast<uint8_t>(run.Number()); break;
    case MK_RECRUTS: p.recruits = Low16(run.Number()); break;
    case MK_CONSTRUCTORS: p.builders = Low16(run.Number()); break;
    case MK_WORKER_FACTOR: p.workerFactor = Low16(run.Number()); break;
    case MK_ATTACK_FACTOR: p.attackFactor = static_cast<uint8_t>(run.Number()); break;
    case MK_TROUP_PARAM: {
      // All three numbers are taken before `kind` is tested, so a bad kind still consumes the
      // whole group. The test guards the two array writes that follow.
      const int32_t kind = run.Number(), a = run.Number(), b = run.Number();
      if (kind < 0 || kind >= AI_GROUP_KINDS) break;
      p.joinBelow[kind] = static_cast<uint8_t>(a);
      p.formationWidth[kind] = static_cast<uint8_t>(b);
      break;
    }
    case MK_RECRUT_COUNT: p.recruitTick = run.Number(); break;
    default: break;
  }
}

// SET_AI_ATTACK word value(s): one field of the attack template, which keeps the others.
void SetAttackField(MISSION_RUN& run) {
  // The word picks which field of run.attack changes. The template lives in the run, not in this
  // call, so several lines build up one attack until COPY_AI_ATTACK passes it to the army.
  const uint16_t key = MissionKeywordId(run.Word().c_str());
  AI_ATTACK& attack = run.attack;
  switch (key) {
    case MK_TARGET: attack.target = static_cast<uint8_t>(run.Number()); break;
    case MK_TYPE: attack.type = static_cast<uint8_t>(run.Number()); break;
    case MK_TOTAL_AMOUNT: attack.total = static_cast<uint32_t>(run.Number()); break;
    case MK_TROUP_AMOUNT: {
      const int32_t kind = run.Number(), amount = run.Number();
      // An unknown kind is ignored after both numbers have been read; the amount keeps only its
      // low 8 bits, so 256 is stored as 0.
      if (kind >= 0 && kind < AI_GROUP_KINDS) attack.groups[kind] = static_cast<uint8_t>(amount);
      break;
    }
    case MK_RANGE: attack.range = Low16(run.Number()); break;
    case MK_COUNTER: {
      const int32_t tick = run.Number();
      // Depends on the type already in the template, so a TYPE line that selects AI_ATTACK_ONCE
      // has to come before COUNTER. Otherwise the number is read and dropped.
      if (attack.type == AI_ATTACK_ONCE) attack.counter = static_cast<uint32_t>(tick);
      break;
    }
    case MK_POSITION: {
      const int32_t x = run.Number(), y = run.Number();
      // The same order rule holds for the target: TARGET must have selected a position before
      // POSITION can store one.
      if (attack.target == AI_ATTACK_TARGET_POSITION) {
        attack.targetX = static_cast<uint8_t>(x);
        attack.targetY = static_cast<uint8_t>(y);
      }
      break;
    }
    default: break;  // REMOVE, MISC and other words: nothing
  }
}

}  // namespace

// Each case reads its numbers before looking at run.Computer(), so a line for a player without a
// computer player uses up the same numbers. The result is true for any id, including one with no
// case here.
bool RunComputerKeyword(MISSION_RUN& run, uint16_t id) {
  switch (id) {
    case MK_SET_AI_START_POSITION: SetStartPosition(run); break;
    case MK_SET_AI_DEFENSE: SetDefence(run); break;
    case MK_SET_AI_NO_BUILD:
      if (AI_PLAYER* computer = run.Computer()) computer->buildEnabled = 0;
      break;
    case MK_SET_AI_CHARACTER: SetCharacter(run); break;
    case MK_SET_AI_ATTACK: SetAttackField(run); break;
    case MK_COPY_AI_ATTACK: {
      const int32_t index = run.Number();
      AI_PLAYER* computer = run.Computer();
      // The template is not reset in this case, so the next attack starts from these fields and a
      // script needs to state only what differs.
      if (computer && index >= 0) computer->army.SetAttack(static_cast<uint32_t>(index), run.attack);
      break;
    }
    case MK_ADD_ATTACK_MAIN_POS: {
      const int32_t i = run.Number(), x = run.Number(), y = run.Number();
      AI_PLAYER* computer = run.Computer();
      // The sign is tested before the cast, because -1 would become index 4294967295. The
      // coordinates are not tested here and keep only their low 8 bits.
      if (computer && i >= 0) computer->army.SetMainPosition(static_cast<uint32_t>(i), static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      break;
    }
    case MK_ADD_ATTACK_SUB_POS: {
      const int32_t i = run.Number(), j = run.Number(), x = run.Number(), y = run.Number();
      AI_PLAYER* computer = run.Computer();
      if (computer && i >= 0 && j >= 0)
        computer->army.SetSubPosition(static_cast<uint32_t>(i), static_cast<uint32_t>(j), static_cast<uint8_t>(x),
                                      static_cast<uint8_t>(y));
      break;
    }
    default: break;
  }
  return true;
}
