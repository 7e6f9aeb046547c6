// The knock-out tournament: the controller that holds the bracket across rooms, its rules
// (draw, opponents, advance, prize), the bracket views and the size and Fight buttons.
#pragma once

#include "core/game_behaviour.h"
#include "core/neighbours.h"
#include "core/type_table.h"

namespace qv {

class Random;

// Rounds a bracket of `players` entrants plays (4: 2, 8: 3, 16: 4); the last is the final.
int tournament_rounds(int players);
// One entrant's fighter: a list by tickets (7 for fighters 1..20, 6 for 21..40, 1 for 41..44),
// then a fighter uniformly within it.
int draw_entrant(Random& random);
// The computer's fighter number in round `tround` (entrant 2, then the slot it won); 0 when
// the round has no opponent.
int round_opponent(const Globals& g, int players, int tround);
// After the player's won fight of round `tround`: the player's slot of the round is -1 and
// every other pair of the round gets one of its two sides as winner, uniformly.
void advance_bracket(Globals& g, Random& random, int players, int tround);
// The prize for winning a bracket of `players` at `difficulty` (1 easy .. 3 hard).
double tournament_prize(int players, double difficulty);

// o_tournament: while it exists, a tournament runs. Timer 0 draws the entrants, timer 1
// advances after a won fight; every step it pays the prize once the final is won.
class TournamentController final : public GameBehaviour, public Tournament {
 public:
  double players = 2;  // 4, 8 or 16 once a size button chose
  double tround = 1;   // current round, 1 = first; one past the final once it is won
  double i = 0;        // the entrant being drawn

  void on_create() override;
  void on_destroy() override;
  void on_clean_up() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_draw() override {}
  void visit_vars(VarVisitor& v) override;

  int entrants() const override { return static_cast<int>(players); }
  void fight_won() override { self().set_timer(1, 1); }

 private:
  void pay_prize(Instance& fight_button);
};

// o_tournament_player: entrant `player`'s face (the player's own for entrant 1).
class EntrantView final : public GameBehaviour {
 public:
  double player = 0;  // entrant number 1..16, from the room
  double char_ = 0;   // fighter shown; 0 none yet
  void on_create() override;
  void on_step() override;
  void visit_vars(VarVisitor& v) override;
};

// o_tournament_slot: the winner of slot `pos`, shown from round `tround` on.
class SlotView final : public GameBehaviour {
 public:
  double tround = 0;  // the round from which it may show a winner, from the room
  double pos = 0;     // bracket slot 1..15, from the room
  double char_ = 0;   // winner shown: 0 none, -1 the player, else a fighter number
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

// Adds and binds the controller, the views and the tournament's buttons.
void tournament_types(TypeTables& tables);

}  // namespace qv
