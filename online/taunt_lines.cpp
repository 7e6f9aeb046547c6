/*
 * Shows the computer side's taunts on a timer cycle. Creation loads all twelve lines, swaps in the
 * player fighter's special ones and starts timer 0; that timer shows the opening line and starts
 * the two that carry on, one choosing the next line and one clearing it. on_draw_end draws
 * whatever txt holds, so an empty txt means nothing is shown.
 */
#include "online/taunt_lines.h"

#include <algorithm>

#include "core/globals.h"
#include "core/object_numbers.h"
#include "core/text_table.h"
#include "engine/var_visitor.h"

namespace qv {
namespace {

constexpr int kOpeningDelay = 90;  // frames after creation
// Counted from the opening line: it appears at frame 90, goes at 390, and the next comes at 750.
constexpr int kFirstLater = 660;   // frames from the opening line to the next
constexpr int kShown = 300;        // frames each line stays
constexpr int kTimerNext = 1, kTimerClear = 11;
constexpr double kBelowTop = 55;  // px
constexpr FontId kFont2 = 2;

// Which lines a fighter of the player's replaces with its own, and the key stem of its lines.
struct OwnLines {
  TypeId player_object;
  const char* stem;
  std::array<bool, 13> replaced;  // by line number
};
// clang-format off
constexpr OwnLines kOwnLines[] = {
//  player object                        stem             lines 1..12 replaced
  {obj::main_object(24, Side::Player),"taunt_xandor_",  {false, true, true, true, true, true, true, true, true, true, false, true, false}},
  {obj::main_object(22, Side::Player),"taunt_vandrel_", {false, true, true, true}},
};
// clang-format on

}  // namespace

// Exactly 50 is not above half, and a tie falls to 2: 60 and 60 give 0, 50 and 80 give 1, 50 and
// 50 give 2.
int taunt_group(double player_percent, double computer_percent) {
  if (player_percent > 50 && computer_percent > 50) return 0;
  return computer_percent > player_percent ? 1 : 2;
}

void TauntLines::on_create() {
  const Globals& gl = g();
  const TextTable& t = texts();
  for (int n = 1; n <= 12; ++n) quote[n] = t.get("taunt_" + std::to_string(n), gl.lang);
  for (const OwnLines& own : kOwnLines) {
    if (gl.p1obj != own.player_object) continue;
    for (int n = 1; n <= 12; ++n)
      if (own.replaced[n]) quote[n] = t.get(own.stem + std::to_string(n), gl.lang);
  }
  self().set_timer(0, kOpeningDelay);
}

// Lines stand in threes, so first_line must be 1, 4, 7 or 10; anything above 10 could run past the
// array.
const std::string& TauntLines::pick(int first_line) {
  return quote[first_line + world().random().choose({0, 1, 2})];
}

void TauntLines::on_timer(int k) {
  Instance& s = self();
  if (k == 0) {
    txt = pick(1);
    s.set_timer(kTimerClear, kShown);
    s.set_timer(kTimerNext, kFirstLater);
  } else if (k == kTimerNext) {
    // The shortest wait, 540, exceeds the 300 frames a line stays, so a line is cleared before the
    // next arrives.
    s.set_timer(kTimerNext, world().random().choose({540, 600, 660}));
    s.set_timer(kTimerClear, kShown);
    const Globals& gl = g();
    const double p = gl.p1hp / gl.p1maxhp * 100, c = gl.pchp / gl.pcmaxhp * 100;
    txt = pick(4 + 3 * taunt_group(p, c));
  } else if (k == kTimerClear) {
    txt.clear();
  }
}

void TauntLines::on_draw_end() {
  Renderer* r = world().renderer();
  if (!r || txt.empty()) return;
  const View& v = world().view();
  TextStyle style;
  style.font = kFont2;
  style.halign = HAlign::Center;
  const double x = v.x + v.w / 2, y = v.y + kBelowTop;
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  r->text(x + 1, y + 1, txt, style);
  std::fill(std::begin(style.colours), std::end(style.colours), kWhite);
  r->text(x, y, txt, style);
}

void TauntLines::visit_vars(VarVisitor& v) {
  for (int n = 1; n <= 12; ++n) v("quote" + std::to_string(n), quote[n]);
  v("txt", txt);
}

}  // namespace qv
