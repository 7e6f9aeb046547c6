// The knock-out tests of the match controller, the reward and the end banner they raise.
#include <cmath>

#include "core/fighter/fight_types.h"
#include "core/game.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "core/save_file.h"
#include "engine/log.h"
#include "qv_build_settings.h"

namespace qv {
namespace {

// Doesn't look for an existing banner; callers test o_hud_txt_end first. The outcome picks both
// the frame and the number of the timer that fires after 180 frames.
void raise_end_banner(World& w, bool win) {
  Instance* b = w.create(obj::o_hud_txt_end, 0, 0);
  if (!b) return;
  b->image_index = win ? 0 : 1;
  b->set_timer(win ? 0 : 1, 180);
}

void request_advert(Game& game) {
  // The advert controller lives through the whole game; without one there is nothing to ask.
  if (AdvertRequests* ads = game.neighbours.adverts.get())
    ads->request_advert();
  else
    log_debug("match", "no advert controller: no advert asked for");
}

void pay(Game& game, double amount) {
  game.g.money += amount;
  if (MoneyPopup* popup = game.neighbours.money_popup.get()) popup->show_gain(game.world, amount);
  save_money(game);
}

// Difficulty 1 pays 25 and 3 pays 50; any other value, 2 included, pays 35.
double reward_for(double difficulty) {
  if (difficulty == 1) return 25;
  if (difficulty == 3) return 50;
  return 35;
}

}  // namespace

void save_money(Game& game) {
  save_write(game, save::kMoney, game.g.money);
}

// Runs on every step while a side is down, so objects of these types that appear after the
// knock-out go as well.
void Control::clean_up_after_knock_out() {
  World& w = world();
  g().itemusado = 0;
  for (TypeId t : {obj::o_parent_p1_bola, obj::o_parent_pc_bola, obj::o_parent_p1_skill,
                   obj::o_parent_pc_skill})
    w.with(t, [&](Instance& i) { w.destroy(i); });
}

void Control::knock_out_offline() {
  World& w = world();
  Globals& gl = g();
  LocalAchievements& ach = achievements();
  if (gl.p1hp <= 0) {
    log_debug("match", "Player lose");
    // The life test repeats every step, so the banner's existence is what keeps the advert and the
    // loss count from repeating too.
    if (!w.exists(obj::o_hud_txt_end)) {
      request_advert(game());
      raise_end_banner(w, false);
      ach.increment(build::kAchLosses);
    }
    clean_up_after_knock_out();
  }
  if (gl.pchp <= 0) {
    log_debug("match", "Player win");
    if (!w.exists(obj::o_hud_txt_end)) {
      if (Instance* ev = w.first(obj::o_event)) ev->set_timer(1, 1);
      request_advert(game());
      raise_end_banner(w, true);
      // Practice still gets the banner and the advert request, but no achievements or money.
      if (gl.practice != 1) {
        ach.post(build::kAchFirstWin, 100);
        ach.increment(build::kAchWinsA);
        ach.increment(build::kAchWinsB);
        ach.increment(build::kAchWinsC);
        if (!w.exists(obj::o_event)) pay(game(), reward_for(gl.pcdifficulty));
      }
    }
    clean_up_after_knock_out();
  }
}

void Control::knock_out_online() {
  World& w = world();
  Globals& gl = g();
  // Rounding down ends the fight below one percent: 4 of 500 gives 0.8, so 0, while 5 gives 1. A
  // maximum of zero counts as knocked out and avoids the division.
  double percent = gl.p1maxhp > 0 ? std::floor(gl.p1hp / gl.p1maxhp * 100) : 0;
  if (percent <= 0) {
    gl.p1hp = 0;
    if (!w.exists(obj::o_hud_txt_end)) {
      raise_end_banner(w, false);
      achievements().increment(build::kAchLosses);
    }
    clean_up_after_knock_out();
  }
  const MatchPartner* partner = neighbours().partner.get();
  if (partner && partner->life_percent() <= 0) {
    // If the local player's loss has already raised a banner, the partner's fall pays nothing.
    if (!w.exists(obj::o_hud_txt_end)) {
      raise_end_banner(w, true);
      pay(game(), 100);
    }
    gl.itemusado = 0;
    w.with(obj::o_arena_limits, [&](Instance& i) { w.destroy(i); });
    clean_up_after_knock_out();
  }
}

}  // namespace qv
