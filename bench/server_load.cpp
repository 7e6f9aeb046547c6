// Load tool for quarvex-server on 127.0.0.1: K arena pairs relaying fighter state.
//
// Each client sends msg_fighter_state (a 64-bit microsecond timestamp in xx, yy, spr, spraura)
// at --rate per second, or as fast as a window of --window unanswered messages allows with
// --rate 0; its partner times each msg_partner_state it receives. Reports relayed messages per
// second, relay latency p50/p99/max, and the server's CPU share and resident memory.
#define ASIO_STANDALONE
#define ASIO_NO_DEPRECATED
#include <asio.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/framing.h"
#include "protocol/messages.h"

namespace {

using asio::ip::tcp;
using clock_type = std::chrono::steady_clock;
using qv::proto::MsgId;

// The defaults suit a bare run. With rate 0, at most 2 * pairs * window messages are in flight at
// once: 127 pairs with a window of 64 give 16,256.
struct Options {
  std::string server;  // the quarvex-server binary
  int pairs = 127;
  double seconds = 10;
  double rate = 30;  // messages per second per client; 0 = unpaced
  int window = 64;   // unpaced: messages in flight per sender
};

// Steady time never steps backwards, and sender and receiver live in this one process, so a stamp
// taken at the send can be subtracted from a reading taken at the receipt.
std::int64_t now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(clock_type::now().time_since_epoch())
      .count();
}

// --- the server child

struct ServerChild {
  pid_t pid = -1;
  int port = 0;
};

// Starts the server with its stdout on a pipe and blocks until it has printed its port. A result
// with port 0 means failure: no pipe, no fork, or a child that ended before naming a port.
ServerChild spawn_server(const Options& o, const std::string& save_dir) {
  int out[2];
  if (::pipe(out) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);  // one log line per join would flood the report
    std::vector<std::string> args = {o.server, "--port", "0", "--bind", "127.0.0.1", "--players",
                                     std::to_string(std::min(255, 2 * o.pairs + 1)), "--arenas",
                                     std::to_string(std::max(1, o.pairs)), "--save-dir", save_dir,
                                     // every client comes from 127.0.0.1
                                     "--per-address", "0"};
    // execv wants a null-terminated array of writable strings. The pointers lead into the strings
    // of args, so args must not change from here on.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(o.server.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // Output may arrive in pieces, so it is gathered, and the number is read only once a newline
  // follows it. "port 54" alone waits; after "321\n" arrives the port is 54321, not 54. End of
  // file, which needs the parent's own write end closed first, ends the loop.
  std::string text;
  char buf[512];
  ServerChild child{pid, 0};
  while (child.port == 0) {
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (auto at = text.find("port ");
        at != std::string::npos && text.find('\n', at) != std::string::npos)
      child.port = std::atoi(text.c_str() + at + 5);
  }
  ::close(out[0]);
  return child;
}

// User plus system time the process has used so far, in seconds. The name in parentheses may
// itself hold spaces or brackets, so counting starts after the last ')', where field 3 stands;
// fields 14 and 15 are clock ticks. With 100 ticks a second, 200 + 50 ticks give 2.5 s.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Reads one number from the status file. The colon in the match keeps a key from matching a longer
// name, and atol skips the blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120. Returns -1
// when no line has the key.
long status_kb(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  }
  return -1;
}

// --- clients

struct Stats {
  std::vector<std::int64_t> latency_us;
  std::int64_t relayed = 0;
  bool measuring = false;
};

// Must be owned by a shared_ptr: each pending read or write holds one through shared_from_this, so
// the buffers outlive the operation that uses them.
class Client : public std::enable_shared_from_this<Client> {
 public:
  Client(asio::io_context& io, Stats& stats) : sock_(io), stats_(stats) {}

  bool connect(int port) {
    asio::error_code ec;
    sock_.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, ec);
    if (!ec) sock_.set_option(tcp::no_delay(true), ec);
    return !ec;
  }
  void start() { read(); }
  // Frames the message onto pending_. If a write is under way, nothing more happens here: its
  // completion handler calls flush, which sends everything gathered meanwhile in one write.
  void send(const std::vector<std::uint8_t>& message) {
    bool idle = pending_.empty() && !writing_;
    qv::proto::append_frame(message, pending_);
    if (idle) flush();
  }
  // Splits the send time into four 16-bit fields, lowest bits first, for on_message at the partner
  // to join again. A time of 0x123456789 us becomes xx 0x6789, yy 0x2345, spr 0x0001 and spraura
  // 0.
  void send_state() {
    std::int64_t t = now_us();
    state_.xx = static_cast<std::uint16_t>(t);
    state_.yy = static_cast<std::uint16_t>(t >> 16);
    state_.spr = static_cast<std::uint16_t>(t >> 32);
    state_.spraura = static_cast<std::uint16_t>(t >> 48);
    qv::proto::encode<MsgId::FighterStateMsg>(state_, buf_);
    send(buf_);
    ++in_flight_;
  }

  int joined_slot = 0;  // 1 or 2 once the server answered the join
  int in_flight_ = 0;   // unpaced: sent and not yet seen at the partner
  Client* partner = nullptr;
  std::int64_t next_send_us = 0;

 private:
  void flush() {
    if (writing_ || pending_.empty()) return;
    writing_ = true;
    // The swap keeps the bytes being sent apart from new ones. async_write does not copy its data,
    // so writing_buf_ must stay untouched until the handler runs, while send may go on growing
    // pending_.
    writing_buf_.swap(pending_);
    pending_.clear();
    asio::async_write(sock_, asio::buffer(writing_buf_),
                      [self = shared_from_this()](asio::error_code ec, std::size_t) {
                        self->writing_ = false;
                        self->writing_buf_.clear();
                        if (!ec) self->flush();
                      });
  }
  // Keeps exactly one read outstanding by starting the next after the bytes are handled. A read
  // may end in the middle of a message, so the deframer carries its state from one to the next. An
  // error ends the chain.
  void read() {
    sock_.async_read_some(
        asio::buffer(rx_), [self = shared_from_this()](asio::error_code ec, std::size_t n) {
          if (ec) return;
          self->deframer_.feed(std::span(self->rx_.data(), n),
                               [&](std::span<const std::uint8_t> m) { self->on_message(m); });
          self->read();
        });
  }
  void on_message(std::span<const std::uint8_t> m) {
    switch (m[0]) {
      case 102:
        joined_slot = m.size() > 1 ? m[1] : 0;
        break;
      case 107:
        send({6});  // a pong for every ping
        break;
      case 105: {
        qv::proto::Decoded d = qv::proto::decode(m, qv::proto::Direction::ToClient);
        if (!d.ok()) break;
        const auto& s = d.message.as<MsgId::PartnerState>();
        std::int64_t sent = static_cast<std::int64_t>(s.xx) | (std::int64_t{s.yy} << 16) |
                            (std::int64_t{s.spr} << 32) | (std::int64_t{s.spraura} << 48);
        // The message came from the partner, so it is the partner's window that gets a place back.
        // This happens during the warm-up too, or an unpaced sender would stop for good once its
        // window was full.
        if (partner) --partner->in_flight_;
        if (stats_.measuring) {
          ++stats_.relayed;
          // The cap holds the samples to 160 MB. Beyond it relayed still counts, but the
          // percentiles and the maximum cover the first 20 million samples only.
          if (stats_.latency_us.size() < 20'000'000) stats_.latency_us.push_back(now_us() - sent);
        }
        break;
      }
      default:
        break;
    }
  }

  tcp::socket sock_;
  Stats& stats_;
  std::array<std::uint8_t, 64 * 1024> rx_{};
  qv::proto::Deframer deframer_;
  std::vector<std::uint8_t> pending_, writing_buf_, buf_;
  bool writing_ = false;
  qv::proto::FighterState state_{.xscale = 1, .hp = 100, .ki = 50, .name = "loadtest-client17"};
};

// Takes microseconds and returns milliseconds, or 0 without samples. With 10 samples and p = 0.50,
// k is 5, the sixth smallest; the min keeps p = 1 inside the vector. nth_element reorders v, so
// its arrival order is lost.
double percentile(std::vector<std::int64_t>& v, double p) {
  if (v.empty()) return 0;
  std::size_t k =
      std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return static_cast<double>(v[k]) / 1000.0;
}

int usage() {
  std::fprintf(stderr,
               "usage: quarvex_server_load [--server PATH] [--pairs K] [--seconds S] [--rate HZ]"
               " [--window W]\n  --rate 0 runs unpaced (saturation)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string self = argv[0];
  // The default path is relative to this program's directory. If argv[0] has no slash, rfind gives
  // npos, npos + 1 wraps to 0, and the path is taken from the working directory.
  o.server = self.substr(0, self.rfind('/') + 1) + "../quarvex-server";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string f = argv[i], v = argv[i + 1];
    if (f == "--server")
      o.server = v;
    else if (f == "--pairs")
      o.pairs = std::atoi(v.c_str());
    else if (f == "--seconds")
      o.seconds = std::atof(v.c_str());
    else if (f == "--rate")
      o.rate = std::atof(v.c_str());
    else if (f == "--window")
      o.window = std::atoi(v.c_str());
    else
      return usage();
  }
  // The program name plus whole flag and value pairs make an odd argc, so an even one means a flag
  // lacks its value. atoi turns text into 0, which the lower bound on pairs rejects.
  if (argc % 2 == 0 || o.pairs < 1 || o.pairs > 127 || o.seconds <= 0 || o.seconds > 600)
    return usage();

  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char dir_template[] = "/tmp/qv_server_load_XXXXXX";
  std::string save_dir = ::mkdtemp(dir_template) ? dir_template : "/tmp";
  ServerChild server = spawn_server(o, save_dir);
  if (server.port == 0) {
    std::fprintf(stderr, "quarvex_server_load: the server did not start (%s)\n", o.server.c_str());
    return 1;
  }

  asio::io_context io;
  Stats stats;
  std::vector<std::shared_ptr<Client>> clients;
  // The pairs, then one client that stays in the lobby (255 clients at 127 pairs).
  for (int i = 0; i < 2 * o.pairs + 1; ++i) {
    auto c = std::make_shared<Client>(io, stats);
    if (!c->connect(server.port)) {
      std::fprintf(stderr, "quarvex_server_load: connect %d failed\n", i);
      ::kill(server.pid, SIGKILL);
      return 1;
    }
    c->start();
    clients.push_back(c);
  }
  for (int p = 0; p < o.pairs; ++p) {
    Client& a = *clients[2 * static_cast<std::size_t>(p)];
    Client& b = *clients[2 * static_cast<std::size_t>(p) + 1];
    a.partner = &b, b.partner = &a;
    auto join = qv::proto::encode<MsgId::JoinArena>({.arena = static_cast<std::uint8_t>(p)});
    a.send(join);
    // Runs the handlers briefly so that a's join can go out before b's is queued.
    io.run_for(std::chrono::milliseconds(2));
    b.send(join);
  }
  auto deadline = clock_type::now() + std::chrono::seconds(5);
  auto all_joined = [&] {
    // The last client is left out: it never joins an arena, so its slot stays 0 and would hold the
    // wait until the deadline.
    return std::all_of(clients.begin(), clients.end() - 1,
                       [](auto& c) { return c->joined_slot != 0; });
  };
  while (!all_joined() && clock_type::now() < deadline) io.run_for(std::chrono::milliseconds(10));
  if (!all_joined()) {
    std::fprintf(stderr, "quarvex_server_load: not every client got a slot\n");
    ::kill(server.pid, SIGKILL);
    return 1;
  }

  // Spread the senders over one period so that they do not all fire at once.
  std::int64_t period_us = o.rate > 0 ? static_cast<std::int64_t>(1e6 / o.rate) : 0;
  std::int64_t start = now_us();
  for (std::size_t i = 0; i < clients.size(); ++i)
    clients[i]->next_send_us = start + (period_us * static_cast<std::int64_t>(i)) /
                                           static_cast<std::int64_t>(clients.size());
  const std::int64_t warmup_us = 1'000'000;
  const auto run_us = static_cast<std::int64_t>(o.seconds * 1e6);
  double cpu_start = 0;
  std::int64_t measure_start = 0;
  // The first second only warms up: messages flow but are not counted. The run then lasts the
  // requested seconds on top.
  while (now_us() - start < warmup_us + run_us) {
    std::int64_t t = now_us();
    if (!stats.measuring && t - start >= warmup_us) {
      stats.measuring = true;
      measure_start = t;
      cpu_start = cpu_seconds(server.pid);
    }
    for (std::size_t i = 0; i + 1 < clients.size(); ++i) {
      Client* c = clients[i].get();
      if (period_us > 0) {
        // The next time is counted from the schedule, not from now, so a late turn catches up and
        // the average rate holds. At 30 Hz the period is 33,333 us; a turn 70,000 us after the due
        // time sends three messages.
        while (c->next_send_us <= t) {
          c->send_state();
          c->next_send_us += period_us;
        }
      } else {
        while (c->in_flight_ < o.window) c->send_state();
      }
    }
    // Paced, the loop may sleep up to 500 us waiting for traffic; that delay is not in the
    // latency, since the stamp is taken at the send itself. Unpaced, poll handles what is ready
    // and returns at once to refill the windows.
    if (period_us > 0)
      io.run_for(std::chrono::microseconds(500));
    else
      io.poll();
  }
  double measured_s = static_cast<double>(now_us() - measure_start) / 1e6;
  // CPU time and memory come from the process's /proc entries, so they are read before the server
  // is told to stop.
  double cpu = cpu_seconds(server.pid) - cpu_start;
  long rss_kb = status_kb(server.pid, "VmRSS"), hwm_kb = status_kb(server.pid, "VmHWM");
  ::kill(server.pid, SIGTERM);
  int status = 0;
  ::waitpid(server.pid, &status, 0);

  std::printf("clients %d (%d arenas), %s, %.1f s measured\n", 2 * o.pairs + 1, o.pairs,
              o.rate > 0 ? (std::to_string(static_cast<int>(o.rate)) + " Hz each").c_str()
                         : ("unpaced, window " + std::to_string(o.window)).c_str(),
              measured_s);
  std::printf("relayed messages per second  %.0f\n",
              static_cast<double>(stats.relayed) / measured_s);
  double p50 = percentile(stats.latency_us, 0.50), p99 = percentile(stats.latency_us, 0.99);
  double max = stats.latency_us.empty() ? 0
                                        : static_cast<double>(*std::max_element(
                                              stats.latency_us.begin(), stats.latency_us.end())) /
                                              1000.0;
  std::printf("relay latency ms             p50 %.3f  p99 %.3f  max %.3f\n", p50, p99, max);
  std::printf("server CPU, one core         %.1f %%\n", 100.0 * cpu / measured_s);
  std::printf("server resident memory       %.1f MB (peak %.1f MB)\n", rss_kb / 1024.0,
              hwm_kb / 1024.0);
  std::printf("server exit                  %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
