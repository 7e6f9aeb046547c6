// Start-up: o_init gives every global its first value, loads the save file, then moves on.
#pragma once

#include "core/game_behaviour.h"

namespace qv {

inline constexpr double kGameVersion = 14;  // compared with the game server's
inline constexpr const char* kSaveName = "quarvexgame.ini";
inline constexpr int kConnectTimeoutMs = 7000;

// o_init, the one object of the start room. Its creation runs the start-up sequence and arms
// timer 0 for one frame, which goes to the next room (rm_menu). At game start it seeds the
// random streams and switches the drawing surface by the stored setting.
class InitBehaviour : public GameBehaviour {
 public:
  void on_create() override;
  void on_timer(int k) override;
  void on_game_start() override;
};

// The equipped item and its stock, loaded from the save file (start-up's second access).
// A stored item that is not a whole number 1..8 means no item: slot 0, s_empty, no stock read.
void load_equipped_item(Game& game);

}  // namespace qv
