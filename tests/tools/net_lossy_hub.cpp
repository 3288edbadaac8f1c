// net_lossy_hub: a network hub with delay and loss, for kernels without the netem queueing
// discipline. Run in a network namespace of its own, it joins the named interfaces (the
// hub's ends of veth pairs whose other ends sit in the hosts' namespaces): every Ethernet
// frame that arrives on one port goes out on every other port, each copy lost with the
// given probability or held back for the delay plus or minus the jitter, as a kernel bridge
// with `netem delay D J loss L` on each port would do. Broadcasts (ARP, session discovery)
// reach every port like any other frame.
//
//   net_lossy_hub [--delay MS] [--jitter MS] [--loss PERCENT] [--seed N] IFACE IFACE...
//
// A frame the sending host left to checksum offload (a veth does) gets its UDP or TCP
// checksum filled in here, as the hardware would; the receiving host would drop it otherwise.
//
// Prints "ready" once every port is open; runs until it is signalled.
#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;

struct PORT {
  std::string name;
  int socket = -1;
};

struct HELD_FRAME {
  CLOCK::time_point due;
  size_t port;
  std::vector<uint8_t> bytes;
  bool operator>(const HELD_FRAME& other) const { return due > other.due; }
};

struct SETTINGS {
  double delayMs = 20;
  double jitterMs = 5;
  double lossPercent = 2;
  unsigned seed = 1;
  std::vector<std::string> ports;
};

constexpr size_t ETHERNET_HEADER_SIZE = 14;
constexpr uint16_t ETHERTYPE_IPV4 = 0x0800;
constexpr uint8_t PROTOCOL_TCP = 6;
constexpr uint8_t PROTOCOL_UDP = 17;

uint32_t AddWords(uint32_t sum, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
  if (size & 1) sum += static_cast<uint32_t>(bytes[size - 1] << 8);
  return sum;
}

uint16_t FoldSum(uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum & 0xFFFF);
}

// Fills in the UDP or TCP checksum of an IPv4 frame whose sender left it to the hardware.
void CompleteChecksum(uint8_t* frame, size_t size) {
  if (size < ETHERNET_HEADER_SIZE + 20 || (frame[12] << 8 | frame[13]) != ETHERTYPE_IPV4) return;
  uint8_t* ip = frame + ETHERNET_HEADER_SIZE;
  const size_t ipHeader = static_cast<size_t>(ip[0] & 0x0F) * 4;
  const size_t ipTotal = static_cast<size_t>(ip[2] << 8 | ip[3]);
  if (ipHeader < 20 || ipTotal < ipHeader || ETHERNET_HEADER_SIZE + ipTotal > size) return;
  const uint8_t protocol = ip[9];
  const size_t checksumAt = protocol == PROTOCOL_UDP ? 6 : protocol == PROTOCOL_TCP ? 16 : 0;
  uint8_t* segment = ip + ipHeader;
  const size_t length = ipTotal - ipHeader;
  if (checksumAt == 0 || length < checksumAt + 2) return;
  segment[checksumAt] = segment[checksumAt + 1] = 0;
  uint32_t sum = AddWords(0, ip + 12, 8);  // the pseudo header: source, destination, ...
  sum += protocol + static_cast<uint32_t>(length);  // ... protocol and length
  uint16_t checksum = FoldSum(AddWords(sum, segment, length));
  if (checksum == 0 && protocol == PROTOCOL_UDP) checksum = 0xFFFF;
  segment[checksumAt] = static_cast<uint8_t>(checksum >> 8);
  segment[checksumAt + 1] = static_cast<uint8_t>(checksum & 0xFF);
}

volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

bool ParseSettings(int argc, char** argv, SETTINGS& settings) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--delay" && hasValue) settings.delayMs = std::atof(argv[++i]);
    else if (arg == "--jitter" && hasValue) settings.jitterMs = std::atof(argv[++i]);
    else if (arg == "--loss" && hasValue) settings.lossPercent = std::atof(argv[++i]);
    else if (arg == "--seed" && hasValue) settings.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (arg.rfind("--", 0) == 0) return false;
    else settings.ports.push_back(arg);
  }
  return settings.ports.size() >= 2 && settings.delayMs >= 0 && settings.jitterMs >= 0 && settings.jitterMs <= settings.delayMs &&
         settings.lossPercent >= 0 && settings.lossPercent <= 100;
}

// A raw socket that takes every frame arriving on the interface, whoever it is meant for.
int OpenPort(const std::string& name) {
  const unsigned index = if_nametoindex(name.c_str());
  if (index == 0) return -1;
  const int fd = socket(AF_PACKET, SOCK_RAW, htons(ETH_P_ALL));
  if (fd < 0) return -1;
  sockaddr_ll address{};
  address.sll_family = AF_PACKET;
  address.sll_protocol = htons(ETH_P_ALL);
  address.sll_ifindex = static_cast<int>(index);
  const int on = 1;
  packet_mreq promiscuous{};
  promiscuous.mr_ifindex = static_cast<int>(index);
  promiscuous.mr_type = PACKET_MR_PROMISC;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
      setsockopt(fd, SOL_PACKET, PACKET_ADD_MEMBERSHIP, &promiscuous, sizeof promiscuous) < 0 ||
      setsockopt(fd, SOL_PACKET, PACKET_AUXDATA, &on, sizeof on) < 0) {
    close(fd);
    return -1;
  }
  return fd;
}

class HUB {
 public:
  HUB(const SETTINGS& settings, std::vector<PORT> ports)
      : settings_(settings), ports_(std::move(ports)), random_(settings.seed) {}

  void Run() {
    std::vector<pollfd> polls;
    for (const PORT& port : ports_) polls.push_back({port.socket, POLLIN, 0});
    while (!g_stop) {
      SendDueFrames();
      if (poll(polls.data(), polls.size(), MillisecondsToNextDue()) < 0) continue;  // a signal
      for (size_t p = 0; p < polls.size(); ++p)
        if (polls[p].revents & POLLIN) ReceiveOn(p);
    }
  }

 private:
  void ReceiveOn(size_t from) {
    uint8_t bytes[65536];
    sockaddr_ll source{};
    alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(tpacket_auxdata))];
    iovec vector{bytes, sizeof bytes};
    msghdr message{};
    message.msg_name = &source;
    message.msg_namelen = sizeof source;
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = recvmsg(ports_[from].socket, &message, MSG_DONTWAIT);
    if (size <= 0 || source.sll_pkttype == PACKET_OUTGOING) return;  // our own copies going out
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
      if (part->cmsg_level != SOL_PACKET || part->cmsg_type != PACKET_AUXDATA) continue;
      tpacket_auxdata auxiliary;
      std::memcpy(&auxiliary, CMSG_DATA(part), sizeof auxiliary);
      if (auxiliary.tp_status & TP_STATUS_CSUMNOTREADY) CompleteChecksum(bytes, static_cast<size_t>(size));
    }
    for (size_t to = 0; to < ports_.size(); ++to) {
      if (to == from || Lost()) continue;
      held_.push({CLOCK::now() + Delay(), to, std::vector<uint8_t>(bytes, bytes + size)});
    }
  }

  void SendDueFrames() {
    const CLOCK::time_point now = CLOCK::now();
    while (!held_.empty() && held_.top().due <= now) {
      const HELD_FRAME& frame = held_.top();
      // A full queue or a port gone: the frame is lost, as on a wire.
      (void)send(ports_[frame.port].socket, frame.bytes.data(), frame.bytes.size(), MSG_DONTWAIT);
      held_.pop();
    }
  }

  int MillisecondsToNextDue() const {
    if (held_.empty()) return 100;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(held_.top().due - CLOCK::now()).count();
    return wait < 0 ? 0 : static_cast<int>(wait);
  }

  bool Lost() { return std::uniform_real_distribution<double>(0, 100)(random_) < settings_.lossPercent; }

  CLOCK::duration Delay() {
    const double ms = settings_.delayMs + std::uniform_real_distribution<double>(-settings_.jitterMs, settings_.jitterMs)(random_);
    return std::chrono::duration_cast<CLOCK::duration>(std::chrono::duration<double, std::milli>(ms));
  }

  SETTINGS settings_;
  std::vector<PORT> ports_;
  std::mt19937 random_;
  std::priority_queue<HELD_FRAME, std::vector<HELD_FRAME>, std::greater<HELD_FRAME>> held_;
};

}  // namespace

int main(int argc, char** argv) {
  SETTINGS settings;
  if (!ParseSettings(argc, argv, settings)) {
    std::fprintf(stderr, "usage: net_lossy_hub [--delay MS] [--jitter MS] [--loss PERCENT] [--seed N] IFACE IFACE...\n");
    return 2;
  }
  std::vector<PORT> ports;
  for (const std::string& name : settings.ports) {
    PORT port{name, OpenPort(name)};
    if (port.socket < 0) {
      std::fprintf(stderr, "net_lossy_hub: cannot open %s: %s\n", name.c_str(), std::strerror(errno));
      return 1;
    }
    ports.push_back(port);
  }
  struct sigaction action{};
  action.sa_handler = OnSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  std::printf("ready\n");
  std::fflush(stdout);
  HUB(settings, ports).Run();
  for (const PORT& port : ports) close(port.socket);
  return 0;
}
