// A player main object and a computer main object of fighter 1 in the empty arena, placed at
// a chosen gap, for the computer's decision and execution run one call at a time.
#pragma once

#include "core/computer/levels.h"
#include "core/computer/opponent.h"
#include "core/fighter/fight_types.h"
#include "core/fighter/hurt_state.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

inline constexpr double kArenaFloor = 540;

// Draws just either side of a threshold, for a scripted random stream: a roll of chance n/d
// comes out 1 from (d - n)/d on (hit, miss), and a choice among d entries reaches its entry i
// at i/d (over, under).
inline constexpr double kNudge = 1e-3;
constexpr double hit(int n, int d) {
  return static_cast<double>(d - n) / d + kNudge;
}
constexpr double miss(int n, int d) {
  return static_cast<double>(d - n) / d - kNudge;
}
constexpr double over(int i, int d) {
  return static_cast<double>(i) / d + kNudge;
}
constexpr double under(int i, int d) {
  return static_cast<double>(i) / d - kNudge;
}

struct ComputerArena {
  ComputerArena() {
    f.start_arena();
    player = f.w().create(obj::o_p1_arvel, 500, kArenaFloor);
    pc = f.w().create(obj::o_pc_arvel, 700, kArenaFloor);
    f.g().pcki = 100;
  }
  MainObject& m() { return *f.w().behaviour_of<MainObject>(pc); }
  // Moves the computer so that the gap between the two boxes is `gap` px (computer right of
  // the player, facing left).
  void at_gap(double gap) {
    pc->x = player->x + 300;
    pc->x += gap - f.w().distance_between(*pc, *player);
  }
  // A player blast `gap` px left of the computer's box.
  Instance* blast_at_gap(double gap) {
    Instance* b = f.w().create(obj::o_p1_bola, pc->x - 200, pc->y - 26);
    b->x += f.w().distance_between(*pc, *b) - gap;
    return b;
  }
  void player_holds_x(bool held) {
    f.w().input().key_event(key::kX, held);
    f.w().input().sample();
  }

  HeadlessGame f;
  Instance* player = nullptr;
  Instance* pc = nullptr;
};

}  // namespace qv::test
