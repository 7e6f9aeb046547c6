/*
 * Applies a used seed item to the player's globals, either at once or through objects that work on
 * timers. scr_item_execute finds the item's row, changes life or energy directly or creates an
 * effect object, and adds an aura if the row has one. It fills in the objects' fields after
 * creating them, so their on_create only arms timers and the values are first read when a timer
 * fires. The effects share the player's globals with the rest of the fight, which is why the
 * strength raise remembers what it wrote before undoing it.
 */
#include "core/items/seed_items.h"

#include <algorithm>
#include <cmath>

#include "core/fighter/fight_types.h"
#include "core/game.h"
#include "core/items/item_types.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "protocol/messages.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr int kSecond = 60;  // frames

// What each seed does. Items 1..4 act at once; 5..8 leave timed objects and an aura.
enum class Act { Heal, FillEnergy, RegenLife, RegenEnergy, Strength, Sacrifice };
struct SeedRow {
  int item;
  Act act;
  double amount;  // heal: life points; regeneration: points per tick
  double ticks;   // regeneration ticks; raises: seconds
  SpriteId aura;  // kNone: no aura
  // Kept in step with `ticks` by hand: 6 ticks one second apart go with 6 * 60 = 360 frames, so
  // picture and effect end together.
  int aura_time;  // frames
};

// clang-format off
constexpr SeedRow kSeeds[] = {
//  item  act               amount  ticks  aura                          aura_time
  {1,     Act::Heal,          200,     0,  kNone,                               0},
  {2,     Act::Heal,          450,     0,  kNone,                               0},
  {3,     Act::Heal,         1000,     0,  kNone,                               0},
  {4,     Act::FillEnergy,      0,     0,  kNone,                               0},
  {5,     Act::RegenLife,     100,     6,  spr::s_semilla_aura_roja,      6 * kSecond},
  {6,     Act::RegenEnergy,    75,    10,  spr::s_semilla_aura_azul,     10 * kSecond},
  {7,     Act::Strength,        0,    15,  spr::s_semilla_aura_amarilla, 15 * kSecond},
  {8,     Act::Sacrifice,       0,     5,  spr::s_semilla_aura_violeta,   5 * kSecond},
};
// clang-format on

const SeedRow* seed_row(int item) {
  // The search goes by the item field, not the array position, so the order of the rows does not
  // matter.
  for (const SeedRow& r : kSeeds)
    if (r.item == item) return &r;
  return nullptr;
}

template <typename B>
B* make(World& w, TypeId type) {
  return w.behaviour_of<B>(w.create(type, 0, 0));
}

void make_raise(World& w, double amount, double seconds) {
  if (auto* raise = make<StrengthRaise>(w, o_semilla_aumentar_fuerza)) {
    raise->aumentar = amount;
    raise->duracion = seconds;
  }
}

// msg_seed_aura goes out in an online match only: a client connected and no boss event. It
// does not wait for the ping watchdog.
void report_aura(Game& game, SpriteId sprite, int frames_left) {
  // No link means no online match; a boss event uses the client but has no partner to show the
  // aura to.
  ServerLink* link = game.neighbours.server.get();
  if (!link || game.world.exists(o_event)) return;
  proto::SeedAura m;
  m.seedspr = static_cast<std::uint16_t>(sprite);
  // The message carries whole seconds in one byte. Rounding absorbs the frame lost before the
  // report: 359 frames / 60 = 5.98, sent as 6. The clamp must come before the cast, since
  // converting a double outside the byte's range is undefined.
  const double seconds = std::round(frames_left / static_cast<double>(kSecond));
  m.seedduration = static_cast<std::uint8_t>(std::clamp(seconds, 0.0, 255.0));
  link->send_to_server(proto::encode<proto::MsgId::SeedAuraMsg>(m));
}

}  // namespace

double strength_raise(double base_damage) {
  // A base of 25 gives 12.5, which rounds to 13.
  return std::round(base_damage / 100 * 50);
}
double sacrifice_raise(double base_damage) {
  return std::round(base_damage / 100 * 200);
}
double sacrifice_loss(double max_life) {
  // A maximum life of 1000 gives a loss of 250.
  return std::round(max_life / 100 * 25);
}

void scr_item_execute(Game& game, int item) {
  World& w = game.world;
  Globals& g = game.g;
  w.audio().play(snd::sn_seed, kSeedSoundPriority, false);
  const SeedRow* row = seed_row(item);
  if (!row) return;
  switch (row->act) {
    case Act::Heal:
      g.p1hp += row->amount;
      break;
    case Act::FillEnergy:
      g.p1ki = g.p1maxki;
      break;
    case Act::RegenLife:
    case Act::RegenEnergy: {
      const TypeId t =
          row->act == Act::RegenLife ? o_semilla_regeneracion_vida : o_semilla_regeneracion_energia;
      if (auto* regen = make<Regeneration>(w, t)) {
        regen->aumentar = row->amount;
        regen->duracion = row->ticks;
      }
      break;
    }
    case Act::Strength:
      // The raise is worked out from the damage at the moment of use, though it is added only when
      // the object's first timer fires: a p1dmg of 100 passes 50 here.
      make_raise(w, strength_raise(g.p1dmg), row->ticks);
      break;
    case Act::Sacrifice: {
      make_raise(w, sacrifice_raise(g.p1dmg), row->ticks);
      if (Instance* tax = w.create(o_semilla_quitar_vida, 0, 0)) {
        w.behaviour_of<LifeTax>(tax)->quitar = sacrifice_loss(g.p1maxhp);
        // LifeTax arms no timer itself, so it must be done here. Using the aura's time makes the
        // life loss fall due as the aura ends, after 5 * 60 = 300 frames.
        tax->set_timer(0, row->aura_time);
      }
      break;
    }
  }
  // Items 1 to 4 stop here, as their effect is already complete.
  if (row->aura == kNone) return;
  if (Instance* aura = w.create(o_semilla_aura, 0, 0)) {
    aura->sprite_index = row->aura;
    aura->set_timer(0, row->aura_time);
  }
}

// ---------------------------------------------------------------- timed effects

void Regeneration::on_create() {
  // The one-frame wait lets the creator set `aumentar` and `duracion` before the first tick reads
  // them.
  self().set_timer(0, 1);
}

void Regeneration::on_timer(int k) {
  if (k != 0) return;
  // The count is tested before adding, so the object lives one interval past its last tick. With
  // `duracion` 6 it adds at frames 1, 61, 121, 181, 241 and 301, then destroys itself at 361. A
  // count of 0 adds nothing.
  if (duracion <= 0) {
    world().destroy(self());
    return;
  }
  self().set_timer(0, kSecond);
  (target_ == Target::Life ? g().p1hp : g().p1ki) += aumentar;
  duracion -= 1;
}

void Regeneration::visit_vars(VarVisitor& v) {
  v("aumentar", aumentar);
  v("duracion", duracion);
}

void StrengthRaise::on_create() {
  self().set_timer(0, 1);
}

// Timer 0 applies the raise and starts timer 1, which ends it. The damage and form are noted right
// after the addition, for take_back to compare with later.
void StrengthRaise::on_timer(int k) {
  Globals& gl = g();
  if (k == 0) {
    gl.p1dmg += aumentar;
    raised_ = true;
    raised_to_ = gl.p1dmg;
    form_ = gl.p1obj;
    // 15 seconds become 900 frames; the minimum of 1 makes even a zero duration end through timer
    // 1.
    self().set_timer(1, std::max(1, static_cast<int>(duracion * kSecond)));
  } else if (k == 1) {
    take_back();
    world().destroy(self());
  }
}

// This may run after timer 1 has already taken the raise back, or before timer 0 has applied it;
// raised_ is false in both cases and nothing is subtracted.
void StrengthRaise::on_clean_up() {
  take_back();
}

// Undoes the raise at most once. With a base of 100 and a raise of 50, raised_to_ is 150 and the
// damage returns to 100; if it reads 180 by then, it is left at 180.
void StrengthRaise::take_back() {
  if (!raised_) return;
  raised_ = false;
  Globals& gl = g();
  // A form change meanwhile wrote its own base over the raised value: that base stays.
  if (gl.p1obj == form_ && gl.p1dmg == raised_to_) gl.p1dmg -= aumentar;
}

void StrengthRaise::visit_vars(VarVisitor& v) {
  v("aumentar", aumentar);
  v("duracion", duracion);
}

void LifeTax::on_timer(int k) {
  if (k != 0) return;
  g().p1hp -= quitar;
  world().destroy(self());
}

// ---------------------------------------------------------------- auras

void SeedAura::on_create() {
  self().image_speed = kSeedAuraSpeed;
  // Sprite and lifetime are set by the creator after this returns, so the report waits a frame for
  // both to be in place.
  self().set_timer(1, 1);
}

void SeedAura::on_timer(int k) {
  if (k == 0) {
    world().destroy(self());
  } else if (k == 1) {
    report_aura(game(), self().sprite_index, self().timer(0));
  }
}

void SeedAura::on_draw() {
  World& w = world();
  const Instance& me = self();
  // The aura itself stays at (0, 0) and borrows the fighter's position. Looking the fighter up at
  // every draw lets it follow whichever state object is current, and skip drawing when there is
  // none.
  const Instance* f = w.first(o_parent_p1);
  if (!f || !w.renderer() || !w.sprites().find(me.sprite_index)) return;
  w.renderer()->sprite(me.sprite_index, std::floor(me.image_index), f->x, f->y);
}

// ---------------------------------------------------------------- registration

void seed_item_types(TypeTables& tables) {
  constexpr TypeId _ = kNone;
  // The aura stands behind its fighter, as the ki aura does.
  // clang-format off
  const TypeRow rows[] = {
  //  number                          name                              parent sprite depth flags
    {o_semilla_regeneracion_vida,     "o_semilla_regeneracion_vida",    _,     _,        0, 0},
    {o_semilla_regeneracion_energia,  "o_semilla_regeneracion_energia", _,     _,        0, 0},
    {o_semilla_aumentar_fuerza,       "o_semilla_aumentar_fuerza",      _,     _,        0, 0},
    {o_semilla_quitar_vida,           "o_semilla_quitar_vida",          _,     _,        0, 0},
    {o_semilla_aura,                  "o_semilla_aura",                 _,     _,        1, 0},
  };
  // Both regeneration types share one class; the target passed to the factory decides whether life
  // or energy grows.
  const TypeBinding bindings[] = {
    {o_semilla_regeneracion_vida,    make_behaviour<Regeneration>(Regeneration::Target::Life)},
    {o_semilla_regeneracion_energia, make_behaviour<Regeneration>(Regeneration::Target::Energy)},
    {o_semilla_aumentar_fuerza,      make_behaviour<StrengthRaise>()},
    {o_semilla_quitar_vida,          make_behaviour<LifeTax>()},
    {o_semilla_aura,                 make_behaviour<SeedAura>()},
  };
  // clang-format on
  tables.rows("core", rows);
  tables.bind(bindings);
}

void install_seed_items(FightHooks& hooks) {
  hooks.item_execute = [](Game& game, int item) { scr_item_execute(game, item); };
}

}  // namespace qv
