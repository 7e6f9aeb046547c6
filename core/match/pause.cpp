#include "core/match/pause.h"

#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr double kTopMargin = 30;     // px from the view's top to the pause button's centre
constexpr double kBottomMargin = 30;  // px from the view's bottom to the pause screen's buttons
constexpr double kButtonGap = 64;     // px between the pause screen's buttons
constexpr double kTitleTop = 64;      // px from the view's top to the title's top
constexpr FontId kTitleFont = 2;
// The pause screen and its buttons are drawn over everything of the room.
constexpr double kScreenDepth = -100000, kButtonDepth = -100001;

void pause(World& w) {
  const bool offer_restart = !w.exists(o_tournament);  // decided before anything freezes
  w.deactivate_all();
  w.view().angle = 0;  // a shake frozen mid-swing would tilt the pause screen
  w.create(o_pausa, 0, 0);
  w.create(o_boton_reanudar, 0, 0);
  if (offer_restart) w.create(o_boton_reiniciar, 0, 0);
  w.create(o_boton_quitar, 0, 0);
}

void resume(World& w, Instance& resume_button) {
  w.activate_all();
  for (TypeId t : {o_pausa, o_boton_reiniciar, o_boton_quitar})
    w.with(t, [&](Instance& i) { w.destroy(i); });
  w.destroy(resume_button);
}

}  // namespace

void PauseMenuButton::on_create() {
  self().image_speed = 0;
  self().image_index = 0;
  place();
}

void PauseMenuButton::on_end_step() {
  place();
}

void PauseMenuButton::place() {
  const View& v = world().view();
  Instance& me = self();
  me.x = v.x + v.w / 2;
  me.y = action_ == Action::Pause ? v.y + kTopMargin : v.y + v.h - kBottomMargin;
  if (action_ == Action::Restart) me.x -= kButtonGap;
  if (action_ == Action::Quit) me.x += kButtonGap;
}

void PauseMenuButton::on_press(const Touch&) {
  self().image_index = 1;
}

void PauseMenuButton::on_release(const Touch&) {
  World& w = world();
  self().image_index = 0;  // the action may freeze this button before any release reaches it
  switch (action_) {
    case Action::Pause:
      pause(w);
      break;
    case Action::Resume:
      resume(w, self());
      break;
    case Action::Restart:
      w.restart_room();
      break;
    case Action::Quit:
      w.goto_room(room::rm_showad);
      break;
  }
}

void PauseMenuButton::on_release_anywhere(const Touch&) {
  self().image_index = 0;
}

void PauseScreen::on_draw() {
  Renderer* r = world().renderer();
  if (!r) return;
  const View& v = world().view();
  r->rectangle(v.x, v.y, v.x + v.w, v.y + v.h, kBlack, 1);
  TextStyle style;
  style.font = kTitleFont;
  style.halign = HAlign::Center;
  r->text(v.x + v.w / 2, v.y + kTitleTop, txt, style);
}

void pause_types(TypeTables& tables) {
  using A = PauseMenuButton::Action;
  constexpr TypeId _ = kNone;
  // clang-format off
  const TypeRow rows[] = {
  //  number             name                 parent sprite                 depth         flags
    {o_boton_pausa,      "o_boton_pausa",     _,     spr::s_button_pause,   kButtonDepth, 0},
    {o_pausa,            "o_pausa",           _,     _,                     kScreenDepth, 0},
    {o_boton_reanudar,   "o_boton_reanudar",  _,     spr::s_button_resume,  kButtonDepth, 0},
    {o_boton_reiniciar,  "o_boton_reiniciar", _,     spr::s_button_restart, kButtonDepth, 0},
    {o_boton_quitar,     "o_boton_quitar",    _,     spr::s_button_quit,    kButtonDepth, 0},
  };
  const TypeBinding bindings[] = {
    {o_boton_pausa,     make_behaviour<PauseMenuButton>(A::Pause)},
    {o_pausa,           make_behaviour<PauseScreen>()},
    {o_boton_reanudar,  make_behaviour<PauseMenuButton>(A::Resume)},
    {o_boton_reiniciar, make_behaviour<PauseMenuButton>(A::Restart)},
    {o_boton_quitar,    make_behaviour<PauseMenuButton>(A::Quit)},
  };
  // clang-format on
  tables.rows("core", rows);
  tables.bind(bindings);
}

}  // namespace qv
