// A minimal server on the TCP service under hostile clients on 127.0.0.1, for the figures that
// matter to a frame loop: the longest poll and the memory the flood costs. Each run takes 2 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/net/tcp_service.h"
#include "tests/services/tcp_flood_peers.h"

namespace qv {
namespace {

constexpr int kRunMs = 2000;

void report(benchmark::State& state, const test::PollFigures& f, std::size_t resident_before,
            std::size_t heap_before) {
  auto mib = [](std::size_t before, std::size_t peak) {
    return static_cast<double>(peak - std::min(before, peak)) / (1024.0 * 1024.0);
  };
  state.counters["polls"] = static_cast<double>(f.polls);
  state.counters["longest_poll_ms"] = f.longest_poll_ms;
  state.counters["first_poll_ms"] = f.first_poll_ms;
  state.counters["longest_poll_cpu_ms"] = f.longest_poll_cpu_ms;
  state.counters["polls_over_5ms"] = static_cast<double>(f.polls_over_5ms);
  state.counters["polls_cpu_over_5ms"] = static_cast<double>(f.polls_cpu_over_5ms);
  state.counters["polls_over_5ms_preempted"] = static_cast<double>(f.polls_over_5ms_preempted);
  state.counters["most_events"] = static_cast<double>(f.most_events);
  state.counters["data_events"] = static_cast<double>(f.data_events);
  state.counters["resident_MiB"] = static_cast<double>(f.peak_resident) / (1024.0 * 1024.0);
  state.counters["resident_growth_MiB"] = mib(resident_before, f.peak_resident);
  state.counters["heap_growth_MiB"] = mib(heap_before, f.peak_heap);
}

// Connects, sends 20,000 one-byte frames, closes, and again, for 2 s.
void BM_TcpConnectFloodLeaveRepeat(benchmark::State& state) {
  for (auto _ : state) {
    TcpService tcp;
    SocketId server = tcp.create_server(0, 64, "127.0.0.1");
    std::size_t resident = test::resident_bytes(), heap = test::heap_in_use();
    test::ConnectFloodClient client(tcp.local_port(server), 20000);
    test::PollFigures f = test::run_server(tcp, kRunMs);
    client.stop();
    report(state, f, resident, heap);
    state.counters["connections"] = client.connections();
  }
}
BENCHMARK(BM_TcpConnectFloodLeaveRepeat)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty clients stream one-byte frames at full speed next to an honest client that the server
// echoes. Argument 1 keeps the default flood limits, 0 turns them off (the budgets alone).
void BM_TcpTwentyStreamersAndAnHonestClient(benchmark::State& state) {
  for (auto _ : state) {
    TcpOptions options;
    if (state.range(0) == 0) {
      options.flood_messages_per_second = 0;
      options.flood_bytes_per_second = 0;
    }
    TcpService tcp(options);
    SocketId server = tcp.create_server(0, 64, "127.0.0.1");
    int port = tcp.local_port(server);
    test::HonestPinger honest(tcp, port);
    std::vector<std::unique_ptr<test::Streamer>> streamers;
    for (int i = 0; i < 20; ++i)
      streamers.push_back(std::make_unique<test::Streamer>(port, test::one_byte_frames(4096)));
    std::size_t resident = test::resident_bytes(), heap = test::heap_in_use();
    test::PollFigures f = test::run_server(tcp, kRunMs, honest.hooks());
    for (auto& s : streamers) s->stop();
    report(state, f, resident, heap);
    state.counters["honest_replies"] = honest.replies();
    state.counters["honest_longest_ms"] = honest.longest_wait_ms();
  }
}
BENCHMARK(BM_TcpTwentyStreamersAndAnHonestClient)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
