#include "world/commands/command_queue.h"

#include <cstring>

#include "world/commands/command_executor.h"
#include "world/world_events.h"

int COMMAND_QUEUE::Push(uint8_t player, uint8_t code, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
  if (player >= WorldPlayerCount()) return 0;
  // A record the list readers would refuse would cost the whole turn of its player there.
  if (!IsValidCommandRecord(COMMAND{player, code, 0, 0, 0, 0})) return 0;
  const bool network = WorldIsNetworkGame();
  COMMAND* queue = network ? local_ : primary_;
  uint16_t& count = network ? localCount_ : primaryCount_;
  if (count >= (network ? LOCAL_CAPACITY : PRIMARY_CAPACITY)) return 0;
  queue[count++] = COMMAND{player, code, p1, p2, p3, p4};
  return 1;
}

void COMMAND_QUEUE::Execute() {
  // Only the records queued when the execution starts run now; anything a command's
  // effect pushes waits for the next execution.
  const uint16_t ran = primaryCount_;
  for (uint16_t slot = 0; slot < ran; ++slot) {
    const COMMAND command = primary_[slot];
    ExecuteCommand(command);
    primary_[slot].code = CMD_EXECUTED;
  }
  const uint16_t pushedMeanwhile = static_cast<uint16_t>(primaryCount_ - ran);
  if (pushedMeanwhile > 0) std::memmove(primary_, primary_ + ran, pushedMeanwhile * sizeof(COMMAND));
  primaryCount_ = pushedMeanwhile;
}

uint16_t COMMAND_QUEUE::AppendToPrimary(const COMMAND* records, uint16_t count) {
  const uint16_t room = static_cast<uint16_t>(PRIMARY_CAPACITY - primaryCount_);
  const uint16_t taken = count < room ? count : room;
  if (taken > 0) std::memcpy(primary_ + primaryCount_, records, taken * sizeof(COMMAND));
  primaryCount_ = static_cast<uint16_t>(primaryCount_ + taken);
  return taken;
}
