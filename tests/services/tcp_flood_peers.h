// Peers that flood a server on 127.0.0.1 from their own threads, and a minimal server loop that
// measures itself: shared by the flood tests and the flood benchmark.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#include "tests/services/tcp_test_support.h"

namespace qv::test {

// Processor time of the calling thread in ms: what a poll itself costs, without the time the
// thread waited for a processor on a loaded machine.
inline double thread_cpu_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times the calling thread was taken off its processor against its will so far.
inline long thread_preemptions() {
  rusage r{};
  ::getrusage(RUSAGE_THREAD, &r);
  return r.ru_nivcsw;
}

// Resident memory of this process in bytes.
inline std::size_t resident_bytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  int got = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return got == 2 ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

#if defined(__SANITIZE_ADDRESS__)
#define QV_TEST_UNDER_ASAN 1
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's runtime
#endif

// Heap bytes in use now. Under AddressSanitizer the resident size also holds the quarantine of
// freed blocks, so the heap is what shows the program's own memory there.
inline std::size_t heap_in_use() {
#if defined(QV_TEST_UNDER_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// `count` one-byte frames back to back.
inline Bytes one_byte_frames(std::size_t count) {
  Bytes out;
  out.reserve(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(1);
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(i));
  }
  return out;
}

// Connects once and sends `chunk` over and over, as fast as the server takes it, until stopped
// or dropped.
class Streamer {
 public:
  Streamer(int port, Bytes chunk)
      : thread_([this, port, chunk = std::move(chunk)] {
          RawPeer peer(port, 0, 1000);
          connected_ = peer.connected();
          if (!connected_) return;
          peer.set_send_timeout_ms(20);
          while (!stop_) {
            ssize_t n = ::send(peer.fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n > 0) {
              sent_ += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
              dropped_ = true;
              return;
            }
          }
        }) {}
  ~Streamer() { stop(); }
  Streamer(const Streamer&) = delete;
  Streamer& operator=(const Streamer&) = delete;

  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::size_t bytes_sent() const { return sent_; }
  bool dropped() const { return dropped_; }  // the server ended the connection

 private:
  std::atomic<bool> stop_{false}, connected_{false}, dropped_{false};
  std::atomic<std::size_t> sent_{0};
  std::thread thread_;
};

// Connects, sends `frames` one-byte frames in one write, closes; again until stopped.
class ConnectFloodClient {
 public:
  ConnectFloodClient(int port, std::size_t frames)
      : thread_([this, port, frames] {
          const Bytes burst = one_byte_frames(frames);
          while (!stop_) {
            RawPeer peer(port, 0, 200);
            if (!peer.connected()) {
              ::usleep(1000);
              continue;
            }
            peer.set_send_timeout_ms(200);
            peer.write(burst);
            ++connections_;
          }
        }) {}
  ~ConnectFloodClient() { stop(); }
  ConnectFloodClient(const ConnectFloodClient&) = delete;
  ConnectFloodClient& operator=(const ConnectFloodClient&) = delete;

  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int connections() const { return connections_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// What a server loop saw of itself.
struct PollFigures {
  long polls = 0;
  double longest_poll_ms = 0;         // wall clock
  double longest_poll_cpu_ms = 0;     // this thread's processor time: the poll's own work
  double first_poll_ms = 0;           // wall clock; it meets memory not touched before
  long polls_over_5ms = 0;            // wall clock, so on a loaded machine also time spent waiting
  long polls_cpu_over_5ms = 0;        // this thread's processor time
  long polls_over_5ms_preempted = 0;  // of polls_over_5ms: the thread lost its processor meanwhile
  std::size_t most_events = 0;        // in one poll
  std::size_t peak_resident = 0, peak_heap = 0;
  long data_events = 0;
  int connects = 0, disconnects = 0;
};

// Extra work around each poll of run_server().
struct ServerHooks {
  std::function<void()> before_poll, after_poll;
  std::function<void(const NetEvent&)> on_event;
};

// Polls `tcp` for `ms` like a minimal server: a socket that disconnects is closed. Resident
// memory and the heap are sampled every few polls, outside the timed part.
inline PollFigures run_server(TcpService& tcp, int ms, const ServerHooks& hooks = {}) {
  using clock = std::chrono::steady_clock;
  PollFigures f;
  f.peak_resident = resident_bytes();
  f.peak_heap = heap_in_use();
  auto deadline = clock::now() + std::chrono::milliseconds(ms);
  while (clock::now() < deadline) {
    if (hooks.before_poll) hooks.before_poll();
    auto start = clock::now();
    double cpu_start = thread_cpu_ms();
    long preempted_before = thread_preemptions();
    std::vector<NetEvent> events = tcp.poll(0);
    double took = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    bool preempted = thread_preemptions() != preempted_before;
    double cpu = thread_cpu_ms() - cpu_start;
    f.longest_poll_cpu_ms = std::max(f.longest_poll_cpu_ms, cpu);
    if (cpu > 5.0) ++f.polls_cpu_over_5ms;
    if (f.polls == 0) f.first_poll_ms = took;
    ++f.polls;
    f.longest_poll_ms = std::max(f.longest_poll_ms, took);
    if (took > 5.0) ++f.polls_over_5ms;
    if (took > 5.0 && preempted) ++f.polls_over_5ms_preempted;
    f.most_events = std::max(f.most_events, events.size());
    for (const NetEvent& e : events) {
      switch (e.event.net_type) {
        case NetEventType::Data:
          ++f.data_events;
          break;
        case NetEventType::Connect:
          ++f.connects;
          break;
        case NetEventType::Disconnect:
          ++f.disconnects;
          tcp.close(e.event.socket);
          break;
        default:
          break;
      }
      if (hooks.on_event) hooks.on_event(e);
    }
    if (hooks.after_poll) hooks.after_poll();
    if (f.polls % 16 == 0) {
      f.peak_resident = std::max(f.peak_resident, resident_bytes());
      f.peak_heap = std::max(f.peak_heap, heap_in_use());
    }
  }
  f.peak_resident = std::max(f.peak_resident, resident_bytes());
  f.peak_heap = std::max(f.peak_heap, heap_in_use());
  return f;
}

// An honest client of a server that echoes it: one ping at a time, the next once the last is
// answered; counts how many polls and how long each answer took.
class HonestPinger {
 public:
  // Connects and waits (polling `tcp`) until the server has accepted it.
  HonestPinger(TcpService& tcp, int port) : tcp_(tcp), peer_(port) {
    std::vector<NetEvent> got;
    pump(tcp, got, [&] {
      for (const NetEvent& e : got)
        if (e.event.net_type == NetEventType::Connect) socket_ = e.event.socket;
      return socket_ != 0;
    });
  }
  SocketId socket() const { return socket_; }
  ServerHooks hooks() {
    return {[this] { before_poll(); }, [this] { after_poll(); },
            [this](const NetEvent& e) { on_event(e); }};
  }
  void before_poll() {
    if (sent_ != replies_) return;
    peer_.write(frame({static_cast<std::uint8_t>(sent_++)}));
    polls_waiting_ = 0;
    since_ = std::chrono::steady_clock::now();
  }
  void on_event(const NetEvent& e) {
    if (e.event.net_type == NetEventType::Data && e.event.socket == socket_)
      tcp_.send(socket_, event_bytes(e));
  }
  void after_poll() {
    ++polls_waiting_;
    peer_.read_some(inbox_, 0);
    if (inbox_.size() < 3 * static_cast<std::size_t>(sent_) || replies_ == sent_) return;
    ++replies_;
    most_polls_waited_ = std::max(most_polls_waited_, polls_waiting_);
    longest_wait_ms_ = std::max(longest_wait_ms_, std::chrono::duration<double, std::milli>(
                                                      std::chrono::steady_clock::now() - since_)
                                                      .count());
  }
  int replies() const { return replies_; }
  int most_polls_waited() const { return most_polls_waited_; }
  double longest_wait_ms() const { return longest_wait_ms_; }

 private:
  TcpService& tcp_;
  RawPeer peer_;
  SocketId socket_ = 0;
  int sent_ = 0, replies_ = 0, polls_waiting_ = 0, most_polls_waited_ = 0;
  double longest_wait_ms_ = 0;
  Bytes inbox_;
  std::chrono::steady_clock::time_point since_{};
};

}  // namespace qv::test
