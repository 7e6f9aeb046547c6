/*
 * Shows a gained amount near the bottom of the view and removes itself once it has faded.
 * MoneyPopupDisplay creates the instance and fills in the amount; from then on each step lowers
 * the opacity that the drawing uses, until the instance destroys itself.
 */
#include "frontend/money_popup.h"

#include <algorithm>
#include <charconv>

#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "engine/var_visitor.h"

namespace qv {

namespace {
constexpr double kFade = 0.05;        // opacity lost per frame
constexpr double kAbove = 96;         // px above the view's bottom
constexpr Colour kTop = 0x00FFFF;     // yellow (255, 255, 0), 0xBBGGRR
constexpr Colour kBottom = 0x40A0FF;  // orange (255, 160, 64)
constexpr FontId kFont = 2;
}  // namespace

std::string money_text(double amount) {
  // Fixed notation: the shortest form would show round sums such as 100000 as "1e+05". The
  // buffer holds the widest double in fixed notation.
  char buf[400];
  // With no precision given, the shortest digits that read back as the same double are written:
  // 125 gives "125" and 125.5 gives "125.5".
  auto res = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
  return res.ec == std::errc{} ? std::string(buf, res.ptr) : std::string("0");
}

void MoneyPopupFields::on_create() {
  txt = 0;
  alpha = 10;
}

void MoneyPopupFields::on_step() {
  alpha -= kFade;
  if (alpha < 0) world().destroy(self());
}

void MoneyPopupFields::on_draw() {
  World& w = world();
  Renderer* r = w.renderer();
  if (!r) return;
  const View& v = w.view();
  // Placed by the view, not by the instance, which is created at 0, 0: a view 960 by 540 at the
  // origin puts the text at 480, 444.
  const double x = v.x + v.w / 2, y = v.y + v.h - kAbove;
  r->sprite(self().sprite_index, 0, x, y, 1, 1, 0, kWhite, alpha);
  const std::string text = money_text(txt);
  TextStyle shadow;
  shadow.font = kFont;
  shadow.alpha = alpha;
  std::fill(std::begin(shadow.colours), std::end(shadow.colours), kBlack);
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    r->text(x + dx, y + dy, text, shadow);
  TextStyle face = shadow;
  face.colours[0] = face.colours[1] = kTop;
  face.colours[2] = face.colours[3] = kBottom;
  r->text(x, y, text, face);
}

void MoneyPopupFields::visit_vars(VarVisitor& v) {
  v("txt", txt);
  v("alpha", alpha);
}

void MoneyPopupDisplay::show_gain(World& world, double amount) {
  // on_create sets txt to 0, so the amount can only be stored after the instance exists. If either
  // pointer is null, the gain is simply not shown.
  Instance* popup = world.create(obj::o_hud_add_money, 0, 0);
  if (auto* fields = popup ? world.behaviour_of<MoneyPopupFields>(popup) : nullptr)
    fields->txt = amount;
}

}  // namespace qv
