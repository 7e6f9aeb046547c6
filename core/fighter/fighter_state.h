// The shared base of every fighter state object: hand-over, clamp, solids and the hit rules.
#pragma once

#include "core/fighter/side.h"
#include "core/game_behaviour.h"

namespace qv {

class FighterState : public GameBehaviour {
 public:
  explicit FighterState(Side side) : side_(side) {}

  Side side() const { return side_; }
  const SideRules& rules() const { return side_rules(side_); }
  SideRecord record() const { return side_record(g(), side_); }
  double facing() const { return self().image_xscale; }
  void set_facing(double f) { self().image_xscale = f; }
  // A live attack: its body hurts the other side on contact.
  bool live_attack() const { return hurtother == 1 && hit == 0; }

  // Creates `next` at (x, y) with this object's `fly` (and facing when asked) and destroys this
  // one. An unknown type or kNone changes nothing and returns nullptr: the side keeps its
  // object. A destroyed object hands over no more, so one hand-over per frame holds.
  Instance* hand_over(TypeId next, double x, double y, bool copy_facing);
  Instance* hand_over(TypeId next) { return hand_over(next, self().x, self().y, true); }
  // The way back: the main object of the side's current form.
  Instance* hand_over_to_main();

  // Moves by facing * dx and then dy, each only where free and strictly inside the room.
  void shift(double dx, double dy);
  // The shift, then the teleport sound, which plays either way.
  void teleport(double dx, double dy);

  // The shared per-frame rules.
  void on_begin_step() override;
  void on_timer(int k) override;
  void on_collision(Instance& other, TypeId with) override;
  void on_destroy() override;
  void on_clean_up() override;  // leaving the room ends the object as surely as a destroy
  void visit_vars(VarVisitor& v) override;

  // Variables of the family (numbers; flags 0 or 1).
  double move = 1;           // 1 may act, 0 frozen by a banner
  double fly = 0;            // 1 flying
  double hurtother = 0;      // 1 the body hurts on contact
  double hit = 0;            // 1 the attack is spent
  double block = 0;          // 1 blocking
  double dmg = 0;            // life points of the melee hit
  double hspdother = 0;      // knock-back px/frame, 0..10, along the attacker's facing
  double vspdother = 0;      // knock-back px/frame, negative up
  double cooldownother = 0;  // stun frames given to the victim
  double efecto = kNone;     // effect type created at the victim, or kNone

 protected:
  // Contact with a solid; members with their own rule override it.
  virtual void on_solid(Instance& solid);
  // Lists the attack fields; computer main objects carry none.
  virtual bool carries_attack_fields() const { return true; }
  // Moves into contact along the motion (at most 12 px) and stops falling.
  void land_on_solid();

 private:
  friend class HitRules;
  Side side_;
};

// A hit rule's victim becomes a hurt state; `stun` <= 0 becomes 1 frame so it always ends.
struct HurtRequest {
  double x, y;
  double hspeed = 0, vspeed = 0;
  double stun = 1;
  bool copy_facing = false;
};

class HitRules {
 public:
  static void melee(FighterState& self, FighterState& other);
  static void blast(FighterState& self, Instance& blast);
  static void skill(FighterState& self, Instance& skill);
  static Instance* become_hurt(FighterState& self, const HurtRequest& r);
};

}  // namespace qv
