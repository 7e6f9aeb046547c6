// The game's frame in the lobby of a server on 127.0.0.1, headless: idle, with one partner seed
// aura a frame, and while the server sends 50 a frame (3,000 a second at 60 frames a second). Each
// iteration is one more frame of the same run; the server's own work is left out of the timing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_game.h"
#include "core/fighter/fight_types.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/net/tcp_service.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "online/connect.h"
#include "online/online_numbers.h"
#include "protocol/messages.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

struct BenchLobby : BenchGame {
  BenchLobby() : BenchGame("qv_online_bench") {
    for (int i = 0; i < 2; ++i) game.world.step_frame();  // on to the main menu
    listener = server.create_server(0, 4, "127.0.0.1");
    scr_connect_to_server(game, "127.0.0.1", server.local_port(listener));
    scr_fighter_stats(game, 1, Side::Player);
    game.world.goto_room(room::rm_client);
    for (int i = 0; i < 30 && peer <= 0; ++i) frame(0);
    proto::LobbyInfo info{.version = 14, .playernum = 1, .arenas = {{true, false}}};
    server.send(peer, proto::encode<proto::MsgId::LobbyInfoMsg>(info));
    for (int i = 0; i < 120; ++i) frame(0);  // the arena list is built, the lobby settles
  }
  // The server's share of a frame: what it sends, and taking what the game sent.
  void serve(int auras) {
    const auto spr = static_cast<std::uint16_t>(spr::s_semilla_aura_azul);
    for (int i = 0; i < auras; ++i)
      server.send(peer, proto::encode<proto::MsgId::PartnerSeedAura>(
                            {.seedspr = spr, .seedduration = 255}));
    server.run(0);
    while (auto e = server.next_event())
      if (e->event.net_type == NetEventType::Connect) peer = e->event.socket;
  }
  void frame(int auras) {
    serve(auras);
    game.world.step_frame();
  }

  TcpService server;
  SocketId listener = -1, peer = -1;
};

void run_lobby(benchmark::State& state, int auras) {
  set_log_sink([](LogLevel, std::string_view, std::string_view) {});
  BenchLobby lobby;
  for (auto _ : state) {
    state.PauseTiming();
    lobby.serve(auras);
    state.ResumeTiming();
    lobby.game.world.step_frame();
  }
  state.counters["partner_auras"] =
      static_cast<double>(lobby.game.world.count(obj::o_semilla_aura_pc));
  state.counters["connected"] = lobby.game.world.exists(obj::o_client) ? 1 : 0;
  set_log_sink({});
}

void BM_LobbyFrameIdle(benchmark::State& state) {
  run_lobby(state, 0);
}
BENCHMARK(BM_LobbyFrameIdle)->Unit(benchmark::kMicrosecond);

// One seed aura a frame: what any traffic at all costs a frame (the receive call and its
// acknowledgement), beside what each message adds.
void BM_LobbyFrameOneSeedAura(benchmark::State& state) {
  run_lobby(state, 1);
}
BENCHMARK(BM_LobbyFrameOneSeedAura)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameUnderSeedAuraFlood(benchmark::State& state) {
  run_lobby(state, 50);
}
BENCHMARK(BM_LobbyFrameUnderSeedAuraFlood)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
