/*
 * Draws one side's pick from the globals afresh each frame, so a new choice shows without any
 * message to the preview. One class serves both sides: side_ picks the heading, the mirroring and
 * which set of globals is read, and the two type numbers are bound to it with different sides.
 */
#include "frontend/char_preview.h"

#include "core/globals.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "core/text_table.h"
#include "engine/var_visitor.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_text.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr double kBarWidth = 64, kBarHeight = 10, kScale = 1.5;
constexpr double kHeadingY = 168;  // the heading's line, whatever the previews' place

struct StatRow {
  const char* label;  // text key
  double label_dy;    // label's top below the preview's y
  Colour label_colour;
  StatBar bar;
};
// clang-format off
constexpr StatRow kStats[] = {
//  label     dy  label colour  min   max   fill
  {"lbl_hp",  32, kGreen,       {1700, 2800, kGreen}},
  {"lbl_kp",  48, kBlue,        {100,  1000, kCyan}},
  {"lbl_dmg", 64, kRed,         {25,   40,   kRed}},
};
// clang-format on

}  // namespace

// Maps a stat linearly onto the bar: 2250 life on the 1700 to 2800 range gives 550 / 1100 * 64 =
// 32 px. A value below min gives a negative width and one above max runs past the black backing.
double bar_fill(const StatBar& bar, double value) {
  return (value - bar.min) / (bar.max - bar.min) * kBarWidth;
}

void SelectionPreview::on_create() {
  if (side_ == Side::Player)
    txt = texts().get("sel_yours", g().lang);
  else
    self().image_xscale = -1;
}

void SelectionPreview::on_step() {
  // Nothing here makes it visible again, so the hiding lasts for the instance's life.
  if (side_ == Side::Computer && world().room() != room::rm_char_sel) self().visible = false;
}

void SelectionPreview::on_draw() {
  Renderer* r = world().renderer();
  if (!r) return;
  if (side_ == Side::Player) draw_title_line(world(), kHeadingY, txt);
  const Instance& me = self();
  // The heading is drawn before this test, so it appears even while no fighter has been picked.
  if (me.sprite_index == spr::s_arvel_bola) return;
  const double x = me.x, y = me.y, facing = me.image_xscale < 0 ? -1 : 1;
  // The shadow is the same picture in translucent black, flipped below y by the negative vertical
  // scale; it goes first so that the figure covers it.
  r->sprite(me.sprite_index, 0, x, y, kScale * facing, -1, 0, kBlack, 0.4);
  r->sprite(me.sprite_index, 0, x, y, kScale * facing, kScale, 0, kWhite, 1);

  const Globals& g = this->g();
  const bool p1 = side_ == Side::Player;
  const std::string& name = p1 ? g.p1charname : g.pccharname;
  draw_shaded_text(*r, x - r->text_width(name, kButtonFont) / 2, y + 16, name, kButtonFont, kCyan);
  // The order must match kStats (life, energy, damage), because the loop pairs the two arrays by
  // index.
  const double values[] = {p1 ? g.p1maxhp : g.pcmaxhp, p1 ? g.p1maxki : g.pcmaxki,
                           p1 ? g.p1dmg : g.pcdmg};
  for (int i = 0; i < 3; ++i) {
    const StatRow& s = kStats[i];
    draw_shaded_text(*r, x - 58, y + s.label_dy, texts().get(s.label, g.lang), kButtonFont,
                     s.label_colour);
    // Keeps each bar 8 px below its label's top: 40, 56 and 72 against label_dy 32, 48 and 64.
    // Changing label_dy alone separates them.
    const double top = y + 40 + 16 * i;
    r->rectangle(x - 16, top, x - 16 + kBarWidth, top + kBarHeight, kBlack);
    r->rectangle(x - 16, top, x - 16 + bar_fill(s.bar, values[i]), top + kBarHeight, s.bar.fill);
  }
}

void SelectionPreview::visit_vars(VarVisitor& v) {
  if (side_ == Side::Player) v("txt", txt);
}

void preview_types(TypeTables& tables) {
  // clang-format off
  const TypeRow rows[] = {
  //  number             name                  parent sprite              depth flags
    {o_sel_personaje_p1, "o_sel_personaje_p1", kNone, spr::s_arvel_bola,  0,    0},
    {o_sel_personaje_pc, "o_sel_personaje_pc", kNone, spr::s_arvel_bola,  0,    0},
  };
  // clang-format on
  tables.rows("front end", rows);
  tables.bind(o_sel_personaje_p1, make_behaviour<SelectionPreview>(Side::Player));
  tables.bind(o_sel_personaje_pc, make_behaviour<SelectionPreview>(Side::Computer));
}

}  // namespace qv
