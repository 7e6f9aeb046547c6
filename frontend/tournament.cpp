/*
 * Runs a knock-out bracket for one player against drawn fighters, from the choice of size to the
 * prize. A size button sets the controller's entrant count and starts timer 0, which clears the
 * slots and draws the opponents; Fight loads the round's opponent and opens the fight room; a win
 * starts timer 1, which fills the round's slots and moves to the next round. The bracket itself
 * lives in global.fight and global.playerchar, which the views read each step, while the
 * persistent controller carries the size and round from room to room.
 */
#include "frontend/tournament.h"

#include "core/effects/effect_types.h"
#include "core/fighter_data.h"
#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/var_visitor.h"
#include "frontend/char_select.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_button.h"
#include "frontend/money.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

// Both arrays are indexed from 1, so they are allocated one longer and element 0 stays unused. 15
// slots are 8 + 4 + 2 + 1, the matches of the largest bracket.
constexpr int kSlots = 15;     // bracket slots 1..15 of global.fight
constexpr int kEntrants = 16;  // entrants 1..16 of global.playerchar

// One list of the draw: its tickets out of 14 and the fighters it holds.
struct DrawList {
  int tickets;
  int first, last;
};
// clang-format off
constexpr DrawList kDrawLists[] = {
//  tickets  fighters
  {7,         1, 20},
  {6,        21, 40},
  {1,        41, 44},
};
// clang-format on

// The prize by bracket size (rows) and difficulty 1..3 (columns).
struct PrizeRow {
  int players;
  double by_difficulty[3];
};
// clang-format off
constexpr PrizeRow kPrizes[] = {
//  size  easy  normal  hard
  { 4,  {100,   200,   300}},
  { 8,  {300,   400,   500}},
  {16,  {500,   600,   700}},
};
// clang-format on

double& slot(Globals& g, int s) {
  return g.fight.at(static_cast<std::size_t>(s));
}
double slot(const Globals& g, int s) {
  return g.fight.at(static_cast<std::size_t>(s));
}
double entrant(const Globals& g, int k) {
  return g.playerchar.at(static_cast<std::size_t>(k));
}

// The first slot of each round: round 1's slots follow the entrants' pairs, each later round's
// follow the round before's. The player's match is always the round's first.
int first_slot_of_round(int players, int round) {
  // 16 entrants start their rounds at slots 1, 9, 13 and 15; 8 entrants at 1, 5 and 7; 4 entrants
  // at 1 and 3.
  int first = 1, pairs = players / 2;
  for (int r = 1; r < round; ++r) {
    first += pairs;
    pairs /= 2;
  }
  return first;
}

RoomId bracket_room(int players) {
  return players == 16  ? room::rm_tournament_16
         : players == 8 ? room::rm_tournament_8
                        : room::rm_tournament_4;
}

TournamentController* running(World& w) {
  return w.first_behaviour<TournamentController>(o_tournament);
}

// The size is stored before timer 0 is started, because the draw reads it to know how many
// entrants to pick. Without a controller the room still opens, but nothing is drawn.
void choose_size(MenuButton& b, double players) {
  World& w = b.world();
  if (TournamentController* t = running(w)) {
    t->players = players;
    t->self().set_timer(0, 1);
  }
  w.goto_room(bracket_room(static_cast<int>(players)));
}
void size_4(MenuButton& b) {
  choose_size(b, 4);
}
void size_8(MenuButton& b) {
  choose_size(b, 8);
}
void size_16(MenuButton& b) {
  choose_size(b, 16);
}

// scr_tournament_chars(1): the round's opponent into the computer side, then the fight.
void fight(MenuButton& b) {
  World& w = b.world();
  TournamentController* t = running(w);
  if (!t) return;
  const int opponent = round_opponent(b.g(), t->entrants(), static_cast<int>(t->tround));
  // The computer's side must be loaded before the room changes. When loading fails, the player
  // stays in the bracket room and only the log tells why.
  if (!scr_fighter_stats(b.game(), opponent, Side::Computer)) {
    log_warn("tournament", "round " + std::to_string(int(t->tround)) + " has no opponent");
    return;
  }
  w.goto_room(room::rm_map_2);
}

constexpr SpriteId kMenuButton = spr::s_button_menu;

// clang-format off
const ButtonRow kTournamentRows[] = {
//  type                name                   sprite       gate        click          look           caption            action
  {o_button_tournam_4,  "o_button_tournam_4",  kMenuButton, Gate::None, Click::Always, Look::Caption, "btn_tournam_4",  size_4},
  {o_button_tournam_8,  "o_button_tournam_8",  kMenuButton, Gate::None, Click::Always, Look::Caption, "btn_tournam_8",  size_8},
  {o_button_tournam_16, "o_button_tournam_16", kMenuButton, Gate::None, Click::Always, Look::Caption, "btn_tournam_16", size_16},
  {o_button_fight,      "o_button_fight",      kMenuButton, Gate::None, Click::Always, Look::Caption, "btn_fight",      fight},
};
// clang-format on

}  // namespace

int tournament_rounds(int players) {
  return players >= 16 ? 4 : players >= 8 ? 3 : 2;
}

int draw_entrant(Random& random) {
  // Each list takes its tickets off before the next one is tried: ticket 9 fails the first list,
  // becomes 2 and falls in the second, while 14 becomes 7, then 1, and reaches the third. A given
  // fighter's chance is thus 1 in 40, 1 in about 47 or 1 in 56, by list.
  int ticket = static_cast<int>(random.integer_range(1, 14));
  for (const DrawList& list : kDrawLists) {
    if (ticket <= list.tickets)
      return static_cast<int>(random.integer_range(list.first, list.last));
    ticket -= list.tickets;
  }
  return kDrawLists[0].first;  // not reached: the tickets add up to 14
}

// The opponent is whoever won the pair next to the player's, which is the second slot of the
// previous round. In round 3 that slot depends on the size: round 2 starts at slot 9 with 16
// entrants and at 5 with 8, hence 10 and 6. These numbers must stay in step with
// first_slot_of_round.
int round_opponent(const Globals& g, int players, int tround) {
  switch (tround) {
    case 1:
      return static_cast<int>(entrant(g, 2));
    case 2:
      return static_cast<int>(slot(g, 2));
    case 3:
      return static_cast<int>(slot(g, players == 16 ? 10 : 6));
    case 4:
      return static_cast<int>(slot(g, 14));
    default:
      return 0;
  }
}

// Fills one round's slots from the round before, so rounds have to be advanced in order. With 8
// entrants in round 2, first is 5 and pairs is 2: slot 5 becomes -1 for the player, and slot 6
// takes the fighter from slot 3 or slot 4. A round outside the bracket changes nothing.
void advance_bracket(Globals& g, Random& random, int players, int tround) {
  if (tround < 1 || tround > tournament_rounds(players)) return;
  const int first = first_slot_of_round(players, tround);
  const int pairs = players >> tround;
  slot(g, first) = -1;
  // Starts at 1 because pair 0 is the player's own, already settled above. In the final there is
  // no other pair and the loop does not run.
  for (int k = 1; k < pairs; ++k) {
    double a, b;
    if (tround == 1) {
      a = entrant(g, 2 * k + 1);
      b = entrant(g, 2 * k + 2);
    } else {
      const int feeder = first_slot_of_round(players, tround - 1) + 2 * k;
      a = slot(g, feeder);
      b = slot(g, feeder + 1);
    }
    slot(g, first + k) = random.integer(1) == 0 ? a : b;
  }
}

// A difficulty other than 1 or 3 is paid as normal, and a size without a row pays 0.
double tournament_prize(int players, double difficulty) {
  const int column = difficulty == 1 ? 0 : difficulty == 3 ? 2 : 1;
  for (const PrizeRow& row : kPrizes)
    if (row.players == players) return row.by_difficulty[column];
  return 0;
}

// The arrays get their full length here, before any view or button indexes them with at(), which
// throws when an index is out of range.
void TournamentController::on_create() {
  players = 2;
  tround = 1;
  i = 0;
  Globals& gl = g();
  gl.fight.assign(kSlots + 1, 0);
  gl.playerchar.assign(kEntrants + 1, 0);
  neighbours().tournament.attach(*this);
}

// Detaches here as well as on clean-up, so that the shared tournament entry does not go on naming
// a controller that has ended.
void TournamentController::on_destroy() {
  neighbours().tournament.detach(*this);
}

void TournamentController::on_clean_up() {
  neighbours().tournament.detach(*this);
}

void TournamentController::on_timer(int k) {
  Globals& gl = g();
  Random& random = world().random();
  if (k == 0) {
    for (int s = 1; s <= kSlots; ++s) slot(gl, s) = 0;
    tround = 1;
    // Starts at 2, as entrant 1 is the player, whose face comes from the globals instead.
    for (i = 2; i <= players && i <= kEntrants; ++i)
      gl.playerchar[static_cast<std::size_t>(i)] = draw_entrant(random);
  } else if (k == 1) {
    advance_bracket(gl, random, entrants(), static_cast<int>(tround));
    // Raised only after the slots are filled, since advance_bracket needs the round just won.
    // After the final it ends one past the last round, which is what on_step waits for.
    tround += 1;
  }
}

// Waits for the Fight button as well as the final win, so the prize is paid in the bracket room
// and not where the fight took place. pay_prize removes that button, which keeps the following
// steps from paying again.
void TournamentController::on_step() {
  if (tround != tournament_rounds(entrants()) + 1) return;
  if (Instance* button = world().first(o_button_fight)) pay_prize(*button);
}

void TournamentController::pay_prize(Instance& fight_button) {
  World& w = world();
  pay_money(game(), tournament_prize(entrants(), g().pcdifficulty));
  // Existing Back buttons go before the new one is made, or this loop would destroy it too. The
  // Fight button goes last because its position is still needed for the replacement.
  w.with(o_button_back, [&](Instance& b) { w.destroy(b); });
  w.create(o_button_back, fight_button.x, fight_button.y);
  w.create(o_ef_firework_caster, 0, 0);
  w.destroy(fight_button);
}

void TournamentController::visit_vars(VarVisitor& v) {
  v("players", players);
  v("tround", tround);
  v("i", i);
}

void EntrantView::on_create() {
  self().image_speed = 0;
  char_ = 0;
}

void EntrantView::on_step() {
  Instance& me = self();
  const Globals& gl = g();
  if (player == 1) {
    // Face pictures start at sprite number 0: the record tells whether a fighter is chosen.
    if (gl.p1obj != kNone) me.sprite_index = static_cast<SpriteId>(gl.p1face);
    return;
  }
  // Guards the index into playerchar, as the number comes from the room. When no face is found
  // below, the sprite shown so far stays.
  if (player < 2 || player > kEntrants) return;
  char_ = entrant(gl, static_cast<int>(player));
  const SpriteId face = face_sprite(game(), static_cast<int>(char_));
  if (face != kNone) me.sprite_index = face;
}

void EntrantView::visit_vars(VarVisitor& v) {
  v("player", player);
  v("char", char_);
}

void SlotView::on_create() {
  self().image_speed = 0;
  char_ = 0;
}

// Does nothing until the controller has reached this view's round, so a result cannot appear
// early.
void SlotView::on_step() {
  TournamentController* t = running(world());
  if (!t || t->tround < tround || pos < 1 || pos > kSlots) return;
  const double winner = slot(g(), static_cast<int>(pos));
  // A slot still at 0 is undecided and leaves the shown winner unchanged; -1 passes this test and
  // stands for the player.
  if (winner != 0) char_ = winner;
}

// An undecided slot keeps the empty frame; a decided one shows the winner's face.
void SlotView::on_draw() {
  World& w = world();
  Instance& me = self();
  SpriteId face = kNone;
  if (char_ == -1)
    face = static_cast<SpriteId>(g().p1face);
  else if (char_ > 0)
    face = face_sprite(game(), static_cast<int>(char_));
  if (Renderer* r = w.renderer()) r->sprite(face != kNone ? face : me.sprite_index, 0, me.x, me.y);
}

void SlotView::visit_vars(VarVisitor& v) {
  v("tround", tround);
  v("pos", pos);
  v("char", char_);
}

// The controller has no sprite and carries the persistent flag, without which the round and size
// would be lost at the first change of room. The two views are ordinary room objects that begin
// with the empty frame.
void tournament_types(TypeTables& tables) {
  // o_tournament's number is the core's: the match and the menus test for it.
  // clang-format off
  static constexpr TypeRow kRows[] = {
  //  number              name                   parent  sprite                   depth  flags
    {o_tournament,        "o_tournament",        kNone,  kNone,                       0, kPersistent},
    {o_tournament_player, "o_tournament_player", kNone,  spr::s_tournament_empty,     0, 0},
    {o_tournament_slot,   "o_tournament_slot",   kNone,  spr::s_tournament_empty,     0, 0},
  };
  const TypeBinding bindings[] = {
    {o_tournament,        make_behaviour<TournamentController>()},
    {o_tournament_player, make_behaviour<EntrantView>()},
    {o_tournament_slot,   make_behaviour<SlotView>()},
  };
  // clang-format on
  tables.rows("front end", kRows);
  tables.bind(bindings);
  add_button_rows(tables, kTournamentRows);
}

}  // namespace qv
