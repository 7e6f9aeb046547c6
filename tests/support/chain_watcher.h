// Watches one side's fighter state object frame by frame and writes down what changed, as a
// timeline of (frame, event) to compare with the frames a chain should take.
#pragma once

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/fighter/combo_step.h"
#include "core/fighter/fight_types.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

struct Event {
  int frame;
  std::string what;
  bool operator==(const Event&) const = default;
};
inline void PrintTo(const Event& e, std::ostream* os) {
  *os << "(" << e.frame << ", " << e.what << ")";
}
using Timeline = std::vector<Event>;

// Watches one side's state object frame by frame and names what changed: a new object by its
// type name, "dash" / "dive" when it starts to move, "teleport" when it jumps, "turn", "live",
// "window", "shot" for each new blast of its side, "sprite N", "reland" when a spent attack is
// live again (the watcher spends it after every frame so that each clearing shows).
class Watcher {
 public:
  Watcher(HeadlessGame& f, Side side) : f_(f), side_(side) {}
  Timeline run(int frames, const std::function<void(int)>& before_frame = {}) {
    Timeline t;
    snapshot();
    const std::string first = name();
    t.push_back({0, first});
    for (int n = 1; n <= frames; ++n) {
      if (before_frame) before_frame(n);
      f_.run(1);
      observe(n, t);
      if (!f_.w().behaviour_of<ComboStep>(inst())) break;  // back to the main object
    }
    return t;
  }

 private:
  struct Snap {
    InstanceId id{};
    double x = 0, y = 0, hs = 0, vs = 0, facing = 1, hurtother = 0, window = 0, hit = 0;
    SpriteId sprite = kNone;
    int blasts = 0;
  };
  TypeId parent() const { return side_ == Side::Player ? obj::o_parent_p1 : obj::o_parent_pc; }
  TypeId blast() const { return side_ == Side::Player ? obj::o_p1_bola : obj::o_pc_bola; }
  Instance* inst() { return f_.w().first(parent()); }
  std::string name() { return std::string(f_.w().types().name_of(inst()->type)); }
  Snap snapshot() {
    Snap s;
    Instance* i = inst();
    s.id = i->id;
    s.x = i->x;
    s.y = i->y;
    s.hs = i->hspeed();
    s.vs = i->vspeed();
    s.facing = i->image_xscale;
    s.sprite = i->sprite_index;
    s.blasts = f_.w().count(blast());
    if (auto* c = f_.w().behaviour_of<ComboStep>(i)) {
      s.hurtother = c->hurtother;
      s.window = c->pressnextcombo;
      s.hit = c->hit;
    }
    last_ = s;
    return s;
  }
  void observe(int n, Timeline& t) {
    const Snap before = last_;
    const Snap now = snapshot();
    if (now.id != before.id) {
      t.push_back({n, name()});
      spend();
      return;
    }
    if (before.hs == 0 && now.hs != 0) t.push_back({n, "dash"});
    if (before.vs == 0 && now.vs != 0) t.push_back({n, "dive"});
    // Motion adds the speed after the step; anything else beyond the 2-px closing in jumped.
    if (std::abs(now.x - before.x - now.hs) > 0.5 || std::abs(now.y - before.y - now.vs) > 2.5)
      t.push_back({n, "teleport"});
    if (now.facing != before.facing) t.push_back({n, "turn"});
    if (before.hurtother == 0 && now.hurtother == 1) t.push_back({n, "live"});
    if (before.window == 0 && now.window == 1) t.push_back({n, "window"});
    for (int b = before.blasts; b < now.blasts; ++b) t.push_back({n, "shot"});
    if (now.sprite != before.sprite) t.push_back({n, "sprite " + std::to_string(now.sprite)});
    if (before.hit == 1 && now.hit == 0) t.push_back({n, "reland"});
    spend();
  }
  void spend() {
    if (auto* c = f_.w().behaviour_of<ComboStep>(inst())) c->hit = last_.hit = 1;
  }
  HeadlessGame& f_;
  Side side_;
  Snap last_;
};

}  // namespace qv::test
