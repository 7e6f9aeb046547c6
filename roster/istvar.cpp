// Fighter 9, istvar: two dash strikes, an instant teleport strike that inverts the view's
// colours for a moment, and a special shot of five times the blast damage.
#include <array>
#include <memory>

#include "core/effects/effect_types.h"
#include "core/fighter/combo_kinds.h"
#include "engine/var_visitor.h"
#include "roster/roster.h"

namespace qv {
namespace {

using namespace spr;

constexpr TypeId kInvertedColours = obj::own_object(9, 1);

// o_istvar_inverted_colors: a white rectangle over the whole view, drawn so that it turns
// every colour under it to one minus itself. The drawing alpha climbs by 0.2 a frame past 1.5
// and falls back to 0, so the view shows inverted in exactly fifteen frames; the count is kept
// in whole fifths so that no rounding of 0.2 adds or drops a frame.
class InvertedColours final : public GameBehaviour {
 public:
  static constexpr int kTurnAbove = 7;  // fifths: the phase turns when the alpha passes 1.5

  void on_step() override {
    if (a == 0) {
      fifths_ += 1;
      if (fifths_ > kTurnAbove) a = 1;
    } else {
      fifths_ -= 1;
      if (fifths_ <= 0) {
        world().destroy(self());
        return;
      }
    }
    alpha = fifths_ / 5.0;
  }
  void on_draw() override {}
  void on_draw_end() override {
    Renderer* r = world().renderer();
    if (!r || fifths_ <= 0) return;  // not yet stepped: not a frame of the flash
    const View& v = world().view();
    r->set_blend(BlendMode::Invert);
    r->rectangle(v.x, v.y, v.x + v.w, v.y + v.h, kWhite, alpha);
    r->set_blend(BlendMode::Normal);
  }
  void visit_vars(VarVisitor& v) override {
    v("a", a);
    v("alpha", alpha);
  }

  double a = 0;      // 0 while the alpha rises, 1 while it falls
  double alpha = 0;  // the drawing alpha

 private:
  int fifths_ = 0;  // alpha x 5
};

std::unique_ptr<Behaviour> make_inverted_colours() {
  return std::make_unique<InvertedColours>();
}

// The dashes end at frames 13 and 21; the teleport strike shifts, flashes and dashes at 1 and
// ends at 18; the shot leaves at 1 and the step ends at 21: 13 + 21 + 18 + 21 = 73 frames.
// clang-format off
constexpr std::array kChain{
//                         sprite           spd  stun   h    v  end
    step::dash(            s_istvar_combo1,   5,   20,  4,  -1,  12),
    step::dash(            s_istvar_combo2,   5,   35,  6,  -1,  20),
//                         sprite           spd  stun   h    v  end   dx   dy
    step::instant_teleport(s_istvar_combo3,   5,   40, 10,   0,  17,  60,   0)
        .with_dmg(combo_dmg::plus(30)).with_effect(obj::o_ef_punch2)
        .with_teleport_sound(snd::sn_tp).with_raise(kInvertedColours, RaiseAt::RoomOrigin),
//                         sprite          end
    step::special_shot(    s_istvar_combo4,  20)
        .with_blast({.sprite = s_istvar_bola2, .dmg_factor = 5, .sound = snd::sn_skill_3}),
};

constexpr OwnObjectDef kOwn[] = {
//   name                        sprite  make
    {"o_istvar_inverted_colors", kNone,  make_inverted_colours},
};
// clang-format on

}  // namespace

constexpr FighterDef kIstvar{
    .number = 9,
    .spd = 7,
    .poses = {.stand = s_istvar_stand,
              .move = s_istvar_move,
              .jump = s_istvar_jump,
              .fall = s_istvar_fall,
              .charge = s_istvar_charge,
              .airstand = s_istvar_airstand,
              .airmove = s_istvar_airmove,
              .shoot = s_istvar_shoot,
              .block = s_istvar_block,
              .dead = s_istvar_dead},
    .chain = kChain,
    .own = kOwn,
};
static_assert(*fighter_def_problem(kIstvar) == '\0', "fighter 9's definition");

}  // namespace qv
