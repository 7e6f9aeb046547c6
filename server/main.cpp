// quarvex-server: the game server without window, sound or prompts.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ini/ini_store.h"
#include "engine/log.h"
#include "engine/net/tcp_service.h"
#include "server/game_server.h"
#include "server/server_loop.h"
#include "server/server_options.h"

namespace {

// Written by the signal handler and read by the loop through its `stop` parameter, so SIGINT or
// SIGTERM ends the loop normally and main still reaches the save below.
std::atomic<bool> g_stop{false};

// Nothing but the flag is touched here, since locking, allocating or logging inside a signal
// handler can deadlock or corrupt state.
void on_signal(int) {
  g_stop.store(true);
}

constexpr const char* kSaveName = "quarvexgame.ini";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qv::ServerCommandLine line = qv::parse_server_command_line(args);
  if (!line.error.empty()) {
    std::fprintf(stderr, "quarvex-server: %s\n%s", line.error.c_str(), qv::server_usage());
    return 2;
  }
  if (line.help) {
    std::fputs(qv::server_usage(), stdout);
    return 0;
  }
  // Bad arguments and --help have returned by now, so neither touches a folder.
  std::string dir = qv::resolve_save_dir(line.save_dir);
  if (dir.empty()) {
    std::fprintf(stderr, "quarvex-server: cannot create the save folder%s%s\n",
                 line.save_dir.empty() ? "" : " ", line.save_dir.c_str());
    return 1;
  }
  line.settings.save_path = dir + "/" + kSaveName;

  struct sigaction sa = {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  // Writing to a socket whose peer has gone raises SIGPIPE, which would by default end the process
  // for everyone; ignored, the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);

  // Declared before the server, which keeps a reference to it and must be destroyed first.
  qv::TcpService tcp;
  qv::GameServer server(tcp, line.settings);
  if (!server.start()) return 1;
  const qv::ServerSettings& s = server.settings();
  std::printf("quarvex-server listening on %s port %d (%d players, %d arenas%s)\n", s.bind.c_str(),
              server.port(), s.max_players, s.arenas, s.official ? ", official" : "");
  // Into a pipe stdout is block-buffered, so without the flush a parent waiting to read the port
  // chosen for --port 0 would see nothing.
  std::fflush(stdout);
  qv::log_info("server",
               "boss record in " + s.save_path + ": level " + std::to_string(server.boss_level()));

  qv::run_server_loop(tcp, server, g_stop);

  bool saved = server.save_boss_record();
  qv::log_info("server",
               saved ? "stopped; boss record saved" : "stopped; the boss record was not saved");
  return saved ? 0 : 1;
}
