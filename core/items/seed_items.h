// The equipped seed item in a fight: what using one does, the timed objects that carry its
// effect over the next seconds, and the auras that show it on the player's fighter and, online,
// on the partner's device (the client makes that one).
#pragma once

#include "core/fighter/hooks.h"
#include "core/game_behaviour.h"
#include "core/type_table.h"
#include "engine/var_visitor.h"

namespace qv {

// Shared by the player's own seed auras and the one shown for the partner online.
constexpr int kSeedSoundPriority = 100;  // sn_seed
constexpr double kSeedAuraSpeed = 0.5;   // frames of the aura's picture per game frame

// The strength seed's raise: half the base damage, rounded (halves away from zero).
double strength_raise(double base_damage);
// The sacrifice seed's raise (twice the base damage) and its life loss (a quarter of the
// maximum life), both rounded.
double sacrifice_raise(double base_damage);
double sacrifice_loss(double max_life);

// scr_item_execute: plays sn_seed, then applies item 1..8 to the player's globals; any other
// number only plays the sound.
void scr_item_execute(Game& game, int item);

// The seed objects' rows and behaviours.
void seed_item_types(TypeTables& tables);
// Binds scr_item_execute to the player's E key.
void install_seed_items(FightHooks& hooks);

// o_semilla_regeneracion_vida / _energia: `aumentar` to life or energy once a second,
// `duracion` times, the first one frame after use.
class Regeneration : public GameBehaviour {
 public:
  enum class Target { Life, Energy };
  explicit Regeneration(Target target) : target_(target) {}
  double aumentar = 0, duracion = 0;
  void on_create() override;
  void on_timer(int k) override;
  void visit_vars(VarVisitor& v) override;

 private:
  Target target_;
};

// o_semilla_aumentar_fuerza: raises global.p1dmg by `aumentar` one frame after use, for
// `duracion` seconds. The end takes back only what is still there: a form change meanwhile
// has written its own base, which stays. Leaving the room takes a running raise back too.
class StrengthRaise : public GameBehaviour {
 public:
  double aumentar = 0, duracion = 0;
  void on_create() override;
  void on_timer(int k) override;
  void on_clean_up() override;
  void visit_vars(VarVisitor& v) override;

 private:
  void take_back();
  bool raised_ = false;
  double raised_to_ = 0, form_ = 0;  // global.p1dmg and global.p1obj right after the raise
};

// o_semilla_quitar_vida: takes `quitar` life points when its timer 0 runs out.
class LifeTax : public GameBehaviour {
 public:
  double quitar = 0;
  void on_timer(int k) override;
  void visit_vars(VarVisitor& v) override { v("quitar", quitar); }
};

// o_semilla_aura: the seed's aura, drawn on the player's state object while one exists; timer
// 0 is its lifetime. Online it reports itself one frame after use (timer 1).
class SeedAura : public GameBehaviour {
 public:
  void on_create() override;
  void on_timer(int k) override;
  void on_draw() override;
};

}  // namespace qv
