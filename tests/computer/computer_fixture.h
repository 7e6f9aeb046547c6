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
