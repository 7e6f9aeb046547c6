// The two ways the game runs: in a window, or headless for tests and tools.
#pragma once

#include <optional>

#include "app/cli_options.h"
#include "engine/input_script.h"

namespace qv {

class Game;
struct GameConfig;

// Shared by both runs (headless.cpp).
GameConfig game_config(const CliOptions& options);
bool write_dump(Game& game, const std::string& path);

int run_headless(const CliOptions& options, std::optional<InputScript> script);
int run_windowed(const CliOptions& options, std::optional<InputScript> script);

}  // namespace qv
