// The whole game headless, driven through its menus by taps at the buttons' screen places.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frontend/char_select.h"
#include "frontend/front_end_numbers.h"
#include "qv_sound_ids.h"
#include "tests/support/game_fixture.h"

namespace qv::test {

// The display point over the centre of an instance's box, through the view (the view is
// stretched over the whole display).
inline Touch screen_point(World& w, const Instance& inst) {
  const Box b = w.shape_of(inst).bounds;
  const View& v = w.view();
  Touch t;
  t.x = ((b.left + b.right) / 2 - v.x) * w.display_w() / v.w;
  t.y = ((b.top + b.bottom) / 2 - v.y) * w.display_h() / v.h;
  return t;
}

class MenuGame : public HeadlessGame {
 public:
  using HeadlessGame::HeadlessGame;

  // Start-up's one frame: the game then stands in the main menu.
  void start_in_menu() {
    start();
    run(1);
  }
  // The n-th instance of `type` (creation order), failing the test when there is none.
  Instance& nth(TypeId type, std::size_t n = 0) {
    auto all = w().all_of(type);
    EXPECT_LT(n, all.size()) << "no instance " << n << " of type " << type;
    if (n >= all.size()) throw std::runtime_error("missing instance");
    return *all[n];
  }
  // A finger down in one frame and up in the next, at the given display point.
  void tap_at(Touch t) {
    w().input().touch_down(0, t.x, t.y);
    run(1);
    w().input().touch_up(0);
    run(1);
  }
  void tap(TypeId type, std::size_t n = 0) { tap_at(screen_point(w(), nth(type, n))); }
  // The face button that shows display position `pos` on the current page.
  void tap_face(double pos) {
    for (Instance* i : w().all_of(obj::o_boton_personaje)) {
      if (w().behaviour_of<FaceButton>(i)->char_ == pos) return tap_at(screen_point(w(), *i));
    }
    ADD_FAILURE() << "no face button at position " << pos;
  }
  int clicks() const {
    int n = 0;
    for (const auto& p : audio.history()) n += p.sound == snd::sn_click;
    return n;
  }
};

}  // namespace qv::test
