/*
 * Plays one combo step by working through prepared action lists. Creation copies the step's values
 * into the instance, arms the first-action and chain-window timers and runs the creation list;
 * later timers run lists of their own. Meanwhile the Step event notes whether the next step has
 * been asked for, and the End action reads that note to choose between the next step and the main
 * object. The definition is shared and constant, so whatever changes during a step lives in the
 * instance's fields.
 */
#include "core/fighter/combo_step.h"

#include <cmath>

#include "core/fighter/projectile.h"
#include "core/object_numbers.h"
#include "engine/assert.h"
#include "engine/var_visitor.h"

namespace qv {
namespace {

constexpr double kClosingIn = 2;  // px per frame towards the opponent's height
constexpr int kWindowTimer = 11;

}  // namespace

void ComboStep::on_create() {
  const ComboStepRow& r = def_->row;
  const ComboProgram& p = def_->program;
  Instance& me = self();
  dmg = record().dmg * p.dmg.factor + p.dmg.add;  // the record as it is now: a seed counts
  spd = r.spd;
  objnext = def_->objnext;
  cooldownother = r.cooldownother;
  hspdother = r.hspdother;
  vspdother = r.vspdother;
  efecto = r.efecto;
  me.set_timer(0, r.first);
  me.set_timer(kWindowTimer, r.window);
  hurtother = p.live_at_creation ? 1 : 0;
  pressnextcombo = 0;
  nextcombo = 0;
  hit = 0;
  fly = 0;
  block = 0;
  move = 1;
  bolas = p.bolas;
  // Comes last because the actions read the fields set above, and an Arm action here replaces a
  // delay armed from the row.
  run(p.at_create);
}

void ComboStep::on_timer(int k) {
  if (k == kWindowTimer) {
    pressnextcombo = 1;
  } else if (k >= 0 && k < kComboActionTimers) {
    run(def_->program.at_timer[static_cast<std::size_t>(k)]);
  } else {
    FighterState::on_timer(k);
  }
}

void ComboStep::on_step() {
  scr_p1_pc_combo();
  // The combo routine has just pinned a finished animation to its last frame at speed 0. The loop
  // undoes that, so it has to come second: with a one-frame picture the routine would otherwise
  // stop it again.
  const std::optional<double>& loop = def_->program.loop_anim;
  Instance& me = self();
  if (loop && on_last_frame()) {
    me.image_index = 0;
    me.image_speed = *loop;
  }
  if (def_->row.after_combo && me.alive) def_->row.after_combo(*this);
}

// Frames count from 0, so a 4-frame sprite gives 3. An unknown sprite gives 0, which makes it
// count as already on its last frame.
double ComboStep::last_frame() const {
  const SpriteInfo* s = world().sprites().find(self().sprite_index);
  return s ? s->frames - 1 : 0;
}

bool ComboStep::on_last_frame() const {
  return std::floor(self().image_index) >= last_frame();
}

void ComboStep::on_draw() {
  const SpriteId wall = def_->row.light_wall;
  Instance& me = self();
  // Drawn before the step so that it lies behind it, 4 px to the rear: at x 100 the wall is at 96
  // when facing is 1 and at 104 when it is -1.
  if (wall != kNone && world().renderer())
    world().renderer()->sprite(wall, 0, me.x - facing() * 4, me.y - 3, facing());
  world().draw_self(me);
}

bool ComboStep::player_side() const {
  return world().types().parent_of(self().type) == side_rules(Side::Player).parent;
}

void ComboStep::scr_p1_pc_combo() {
  Instance& me = self();
  World& w = world();
  if (player_side()) {
    // A press before the window opens is not remembered, whereas the computer's `hit` stays set
    // until a ClearHit action.
    if (w.input().pressed(key::kZ) && pressnextcombo == 1) nextcombo = 1;
  } else if (hit == 1 && pressnextcombo == 1) {
    nextcombo = 1;  // a hit before the window opened counts once it is open
  }
  if (me.hspeed() != 0) {
    if (Instance* o = w.nearest(rules().other_parent, me.x, me.y)) {
      // Never into a floor: a step resting half a pixel above an opponent's height would
      // otherwise sink into it and have its dash stopped by the contact.
      const double dy = o->y > me.y ? kClosingIn : o->y < me.y ? -kClosingIn : 0;
      if (dy != 0 && w.place_free(me, me.x, me.y + dy)) me.y += dy;
    }
  }
  const double last = last_frame();
  if (std::floor(me.image_index) >= last) {
    me.image_speed = 0;
    me.image_index = last;
  }
}

void ComboStep::scr_p1_pc_combo_next() {
  // The main object is the fallback in three cases: no request, the end of the chain, or a
  // hand-over that returns false.
  if (nextcombo == 1 && objnext != kNone && hand_over(static_cast<TypeId>(objnext))) return;
  hand_over_to_main();
}

// Lists can nest, since an empty volley runs `at_empty` from inside another list; the check before
// each action stops the outer list too.
void ComboStep::run(const std::vector<ComboAction>& actions) {
  for (const ComboAction& a : actions) {
    if (!self().alive) return;  // handed over: the rest of the event does nothing
    perform(a);
  }
}

void ComboStep::perform(const ComboAction& a) {
  using Op = ComboAction::Op;
  Instance& me = self();
  switch (a.op) {
    case Op::Dash:
      me.set_hspeed(facing() * spd);
      break;
    case Op::Dive:
      me.set_vspeed(spd);
      break;
    case Op::Anim:
      me.image_speed = a.value;
      break;
    case Op::RestartAnim:
      me.image_index = 0;
      break;
    case Op::Sprite:
      me.sprite_index = static_cast<SpriteId>(a.value);
      break;
    case Op::SpriteFromStart:
      me.sprite_index = static_cast<SpriteId>(a.value);
      me.image_index = 0;
      break;
    case Op::Live:
      hurtother = 1;
      break;
    case Op::Turn:
      set_facing(-facing());
      break;
    case Op::Shift:
      shift(a.value, a.value2);
      break;
    case Op::Teleport:
      teleport(a.value, a.value2);
      break;
    case Op::Sound:
      world().audio().play(static_cast<SoundId>(a.value), 100, false);
      break;
    case Op::Raise:
      if (a.value2 != 0)
        world().create(static_cast<TypeId>(a.value), 0, 0);
      else
        world().create(static_cast<TypeId>(a.value), me.x, me.y);
      break;
    case Op::Shot:
      fire_blast(def_->program.blast);
      break;
    case Op::Volley:
      // With 3 shots the firings leave 2, 1 and 0, and a fourth, empty one arms the closing timer.
      // `own_shot_left` is compared after the decrement, so 0 picks the last shot and -1 matches
      // none.
      if (bolas > 0) {
        const ComboProgram& p = def_->program;
        bolas -= 1;
        fire_blast(bolas == p.own_shot_left ? p.own_shot : p.blast);
        me.set_timer(a.timer, a.frames);
      } else {
        me.set_timer(a.timer2, a.frames2);
        run(def_->program.at_empty);
      }
      break;
    case Op::Arm:
      me.set_timer(a.timer, a.frames);
      break;
    case Op::Disarm:
      me.set_timer(a.timer, -1);
      break;
    case Op::ClearHit:
      hit = 0;
      break;
    case Op::End:
      scr_p1_pc_combo_next();
      break;
    case Op::Own:
      def_->row.own(*this);
      break;
  }
}

void ComboStep::fire_blast(const ComboBlast& b) {
  Instance& me = self();
  World& w = world();
  double x = me.x, y = me.y + b.dy;
  // No random number is drawn for a zero scatter, so such blasts leave the world's random sequence
  // untouched.
  if (b.scatter_x != 0) x += w.random().range(-b.scatter_x, b.scatter_x);
  if (b.scatter_y != 0) y += w.random().range(-b.scatter_y, b.scatter_y);
  // Read at each firing, unlike `dmg`, so a record changed mid-volley affects the remaining shots.
  // A `bolaspd` of 8 with factor 0.5 and bonus 2 flies at 6.
  SideRecord r = record();
  const SpriteId sprite = static_cast<SpriteId>(b.sprite != kNone ? b.sprite : r.bolaspr);
  qv::fire_blast(*this, {x, y, sprite, r.boladmg * b.dmg_factor,
                         r.bolaspd * b.spd_factor + b.spd_bonus, b.sound});
}

void ComboStep::visit_vars(VarVisitor& v) {
  v("spd", spd);
  v("objnext", objnext);
  FighterState::visit_vars(v);
  v("pressnextcombo", pressnextcombo);
  v("nextcombo", nextcombo);
  if (def_->row.kind == ComboKind::KiVolley) v("bolas", bolas);
}

void register_combo_chain(TypeTables& types, int fighter, std::string_view stem, Side side,
                          std::span<const ComboStepRow> steps) {
  // A longer chain would take the numbers of the types that follow it.
  QV_ASSERT(steps.size() <= static_cast<std::size_t>(obj::combo_steps(fighter, side)),
            "a combo chain longer than its fighter's numbers");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    QV_ASSERT(*combo_row_problem(steps[i]) == '\0', combo_row_problem(steps[i]));
    auto def = std::make_shared<ComboStepDef>();
    def->number = obj::combo_object(fighter, side, k);
    def->name =
        std::string(side_rules(side).prefix) + std::string(stem) + "_combo" + std::to_string(k);
    def->side = side;
    def->objnext = i + 1 < steps.size() ? obj::combo_object(fighter, side, k + 1) : kNone;
    def->row = steps[i];
    def->program = build_combo_program(steps[i]);
    types.row("roster", {def->number, def->name, side_rules(side).parent, steps[i].sprite, 0, 0});
    // The factory keeps the definition alive and every instance it makes shares it. The move
    // empties `def`, so the table row above must be written first.
    std::shared_ptr<const ComboStepDef> shared = std::move(def);
    types.bind(shared->number, [shared] { return std::make_unique<ComboStep>(shared); });
  }
}

}  // namespace qv
