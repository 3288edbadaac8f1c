#pragma once
// A network of several machines inside one test process, behind the game's GAME_LINK:
// unguaranteed messages may be dropped, duplicated and delayed (seeded, so a failing run can
// be repeated); guaranteed ones arrive once, in order. A machine can vanish (the others get
// the player-left notice, and the lowest remaining id is made host and told so), and the
// link from one machine to another can be cut.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "net/game_link.h"
#include "net/game_messages.h"
#include "net/sys_net_dplay.h"

class FAKE_NETWORK {
 public:
  struct FAULTS {
    int dropPercent = 0;
    int duplicatePercent = 0;
    int maxDelayMs = 0;
  };

  FAKE_NETWORK(FAULTS faults, uint32_t seed) : faults_(faults), random_(seed) {}

  // A new machine with the next id (1, 2, ...); the first is the host.
  GAME_LINK* Join() {
    std::lock_guard<std::mutex> guard(lock_);
    const int32_t id = nextId_++;
    auto endpoint = std::make_unique<ENDPOINT>(this, id);
    GAME_LINK* link = endpoint.get();
    endpoints_[id] = std::move(endpoint);
    if (hostId_ < 0) hostId_ = id;
    return link;
  }

  // The machine vanishes without a word. Each survivor's session service notices it at a
  // time of its own: `noticeDelay` says how much later than now a machine gets its notices.
  void Kill(int32_t id, const std::map<int32_t, std::chrono::milliseconds>& noticeDelay = {}) {
    std::lock_guard<std::mutex> guard(lock_);
    dead_.insert(id);
    auto dueAt = [&](int32_t machine) {
      const auto delay = noticeDelay.find(machine);
      return Now() + (delay == noticeDelay.end() ? std::chrono::milliseconds(0) : delay->second);
    };
    for (auto& [other, endpoint] : endpoints_) {
      if (dead_.count(other)) continue;
      endpoint->inbox.clear_from(id);
      endpoint->inbox.push(Notice(SYSTEM_DESTROY_PLAYER, id), GAME_LINK::SYSTEM_SENDER, dueAt(other), order_++);
    }
    if (id != hostId_) return;
    hostId_ = -1;
    for (auto& [other, endpoint] : endpoints_) {
      if (dead_.count(other)) continue;
      hostId_ = other;  // the lowest remaining id (the map is ordered)
      endpoint->inbox.push(Notice(SYSTEM_BECAME_HOST, 0), GAME_LINK::SYSTEM_SENDER, dueAt(other), order_++);
      break;
    }
  }

  // From now on nothing from `from` reaches `to`.
  void Cut(int32_t from, int32_t to) {
    std::lock_guard<std::mutex> guard(lock_);
    cut_.insert({from, to});
  }

  // From now on blocks for which `drop`(from, to, block) holds are lost, guaranteed or not.
  void DropIf(std::function<bool(int32_t, int32_t, const std::vector<uint8_t>&)> drop) {
    std::lock_guard<std::mutex> guard(lock_);
    drop_ = std::move(drop);
  }

  // Hands a block to one machine as if `sender` had sent it (forged messages in tests).
  void Inject(int32_t to, const std::vector<uint8_t>& block, int32_t sender) {
    std::lock_guard<std::mutex> guard(lock_);
    endpoints_[to]->inbox.push(block, sender, Now(), order_++);
  }

  uint32_t SentCount() const { return sent_; }

 private:
  using CLOCK = std::chrono::steady_clock;
  static CLOCK::time_point Now() { return CLOCK::now(); }

  // Built as the real network layer builds it.
  static std::vector<uint8_t> Notice(int32_t systemType, int32_t playerId) {
    std::vector<uint8_t> block(NET_HEADER_SIZE, 0);
    SYS_NET_DPLAY::BuildSystemNotice(block.data(), systemType, static_cast<uint32_t>(playerId), 0);
    return block;
  }

  struct PACKET {
    CLOCK::time_point due;
    uint64_t order;
    std::vector<uint8_t> bytes;
    int32_t sender;
  };
  struct INBOX {
    std::vector<PACKET> packets;
    void push(std::vector<uint8_t> bytes, int32_t sender, CLOCK::time_point due, uint64_t order) {
      packets.push_back(PACKET{due, order, std::move(bytes), sender});
    }
    void clear_from(int32_t sender) {
      std::erase_if(packets, [sender](const PACKET& p) { return p.sender == sender && p.due > Now(); });
    }
  };

  class ENDPOINT : public GAME_LINK {
   public:
    ENDPOINT(FAKE_NETWORK* network, int32_t id) : network_(network), id_(id) {}
    int SendToAll(const void* block, size_t size, bool guaranteed) override {
      return network_->Send(id_, static_cast<const uint8_t*>(block), size, guaranteed);
    }
    bool HasMessages() override { return !network_->TakeDue(id_, true).empty(); }
    void PumpMessages(const HANDLER& handler) override {
      for (const PACKET& packet : network_->TakeDue(id_, false)) handler(packet.bytes.data(), packet.bytes.size(), packet.sender);
    }
    bool IsHost() override { return network_->HostId() == id_; }
    int32_t OwnId() override { return id_; }
    int32_t HostId() override { return network_->HostId(); }
    INBOX inbox;

   private:
    FAKE_NETWORK* network_;
    int32_t id_;
  };

  int32_t HostId() {
    std::lock_guard<std::mutex> guard(lock_);
    return hostId_;
  }

  int Send(int32_t from, const uint8_t* block, size_t size, bool guaranteed) {
    std::lock_guard<std::mutex> guard(lock_);
    if (dead_.count(from)) return 0;
    ++sent_;
    const std::vector<uint8_t> bytes(block, block + size);
    for (auto& [to, endpoint] : endpoints_) {
      if (to == from || dead_.count(to) || cut_.count({from, to})) continue;
      if (drop_ && drop_(from, to, bytes)) continue;
      if (guaranteed) {
        // Once and in order: never before an earlier guaranteed block of the same sender.
        CLOCK::time_point due = Now() + Delay();
        CLOCK::time_point& last = lastGuaranteed_[{from, to}];
        if (due < last) due = last;
        last = due;
        endpoint->inbox.push(bytes, from, due, order_++);
        continue;
      }
      if (Percent() < faults_.dropPercent) continue;
      const int copies = Percent() < faults_.duplicatePercent ? 2 : 1;
      for (int c = 0; c < copies; ++c) endpoint->inbox.push(bytes, from, Now() + Delay(), order_++);
    }
    return 1;
  }

  // The packets of `to` that are due, in order of arrival; `peek` leaves them waiting.
  std::vector<PACKET> TakeDue(int32_t to, bool peek) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<PACKET> due;
    if (dead_.count(to)) return due;
    auto& packets = endpoints_[to]->inbox.packets;
    const CLOCK::time_point now = Now();
    for (auto it = packets.begin(); it != packets.end();) {
      if (it->due <= now) {
        due.push_back(peek ? *it : std::move(*it));
        it = peek ? it + 1 : packets.erase(it);
      } else {
        ++it;
      }
    }
    std::sort(due.begin(), due.end(), [](const PACKET& a, const PACKET& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    return due;
  }

  int Percent() { return static_cast<int>(random_() % 100); }
  std::chrono::milliseconds Delay() {
    return std::chrono::milliseconds(faults_.maxDelayMs > 0 ? random_() % (faults_.maxDelayMs + 1) : 0);
  }

  FAULTS faults_;
  std::mt19937 random_;
  std::mutex lock_;
  std::map<int32_t, std::unique_ptr<ENDPOINT>> endpoints_;
  std::set<int32_t> dead_;
  std::set<std::pair<int32_t, int32_t>> cut_;
  std::function<bool(int32_t, int32_t, const std::vector<uint8_t>&)> drop_;
  std::map<std::pair<int32_t, int32_t>, CLOCK::time_point> lastGuaranteed_;
  int32_t nextId_ = 1;
  int32_t hostId_ = -1;
  uint64_t order_ = 0;
  uint32_t sent_ = 0;
};
