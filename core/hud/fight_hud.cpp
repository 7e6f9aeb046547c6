#include "core/hud/fight_hud.h"

#include <algorithm>

#include "core/globals.h"

namespace qv {

namespace {

constexpr FontId kNameFont = 2;
constexpr double kFaceInset = 48;  // px from a view edge to a bar's outer end

// One HUD bar: its frame and its fill between rows `top` and `bottom` (HUD px).
struct BarRows {
  double top, bottom;
  Colour fill_top, fill_bottom;
};
constexpr BarRows kLifeRows{8, 24, kLifeTop, kLifeBottom};
constexpr BarRows kEnergyRows{24, 32, kEnergyTop, kEnergyBottom};

class HudPainter {
 public:
  HudPainter(Renderer& r, const View& v) : r_(r), v_(v), len_(bar_length(v.w)) {}

  // The player's bar: its fill grows rightward from x 49.
  void player_bar(const BarRows& rows, double ratio) {
    frame(kFaceInset, v_.w / 2 - 16, rows);
    const double x2 = kFaceInset + len_ * ratio;
    fill(kFaceInset + 1, rows.top + 1, x2, rows.bottom - 1, rows.fill_top, rows.fill_top,
         rows.fill_bottom, rows.fill_bottom);
  }
  // The computer's or partner's bar: its fill grows leftward from x vw - 49. `green_end_only`:
  // only the fixed right end's bottom corner is the bottom colour.
  void right_bar(const BarRows& rows, double ratio, bool green_end_only = false) {
    frame(v_.w / 2 + 16, v_.w - kFaceInset, rows);
    const double x1 = v_.w - kFaceInset - 1, x2 = x1 - len_ * ratio;
    const Colour moving_bottom = green_end_only ? rows.fill_top : rows.fill_bottom;
    // Corners top-left, top-right, bottom-right, bottom-left; the moving end is the left one.
    fill(x1, rows.top + 1, x2, rows.bottom - 1, rows.fill_top, rows.fill_top, rows.fill_bottom,
         moving_bottom);
  }
  void face(double sprite, double a, double b) {
    r_.sprite(static_cast<SpriteId>(sprite), 0, v_.x + a, v_.y + b);
  }

 private:
  void frame(double a1, double a2, const BarRows& rows) {
    fill(a1, rows.top, a2, rows.bottom, kBlack, kBlack, kBlack, kBlack);
  }
  // The HUD's corners are pixels, both included; a rectangle covers [x1, x2) x [y1, y2), so
  // the far column and row of the two (the corners may come in either order) move out by 1.
  void fill(double a1, double b1, double a2, double b2, Colour tl, Colour tr, Colour br,
            Colour bl) {
    (a2 > a1 ? a2 : a1) += 1;
    (b2 > b1 ? b2 : b1) += 1;
    r_.rectangle(v_.x + a1, v_.y + b1, v_.x + a2, v_.y + b2, tl, tr, br, bl, 1, false);
  }

  Renderer& r_;
  const View& v_;
  double len_;
};

}  // namespace

double fill_ratio(double value, double max) {
  if (!(max > 0)) return 0;
  return std::clamp(value / max, 0.0, 1.0);  // a life below 0 never draws a bar backwards
}

void draw_shadowed_name(Renderer& r, double x, double y, const std::string& text) {
  TextStyle style;
  style.font = kNameFont;
  TextStyle shadow = style;
  std::fill(std::begin(shadow.colours), std::end(shadow.colours), kBlack);
  r.text(x + 1, y, text, shadow);
  r.text(x, y, text, style);
}

void draw_fight_hud(Renderer& r, const View& view, const Globals& g, const OnlineHud* online) {
  HudPainter hud(r, view);
  hud.player_bar(kLifeRows, fill_ratio(g.p1hp, g.p1maxhp));
  hud.player_bar(kEnergyRows, fill_ratio(g.p1ki, g.p1maxki));
  hud.face(g.p1face, 8, 8);
  if (!online) {
    hud.right_bar(kLifeRows, fill_ratio(g.pchp, g.pcmaxhp));
    hud.right_bar(kEnergyRows, fill_ratio(g.pcki, g.pcmaxki));
    hud.face(g.pcface, view.w - kFaceInset, 8);
    return;
  }
  hud.right_bar(kLifeRows, fill_ratio(online->partner_life_percent, 100), true);
  hud.right_bar(kEnergyRows, fill_ratio(online->partner_energy_percent, 100));
  draw_shadowed_name(r, view.x + 50, view.y + 31, online->player_name);
  if (online->partner_name) {
    const double w = r.text_width(*online->partner_name, kNameFont);
    draw_shadowed_name(r, view.x + view.w - 50 - w, view.y + 31, *online->partner_name);
  }
}

}  // namespace qv
