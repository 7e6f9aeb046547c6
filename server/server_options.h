// The command line of quarvex-server, checked before anything starts.
#pragma once

#include <span>
#include <string>

#include "server/game_server.h"

namespace qv {

struct ServerCommandLine {
  ServerSettings settings;
  std::string save_dir;  // as given; empty: the user's data folder
  bool help = false;
  std::string error;  // what is wrong, empty when the line is good
};

// --port N (0..65535), --players N and --arenas N (1..255), --official 0|1, --bind ADDR,
// --save-dir DIR, --per-address N (0..255), --help; "--flag=value" works too.
ServerCommandLine parse_server_command_line(std::span<const std::string> args);
const char* server_usage();

}  // namespace qv
