/*
 * Lets the player page through the faces, pick a fighter and confirm. Paging creates no buttons:
 * it shifts the display position of the existing faces, which look up their fighter in the table
 * held by the up arrow. A click on an owned face loads that fighter's stats for the side whose
 * turn the Done button holds; Done then notices the chosen fighter in its step and becomes ready.
 * Both arrows keep a page number, so page changes must go through the one function that updates
 * them together with the faces.
 */
#include "frontend/char_select.h"

#include "core/fighter_data.h"
#include "core/game.h"
#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "engine/var_visitor.h"
#include "frontend/char_preview.h"
#include "frontend/front_end_numbers.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr RoomId kCharSel = room::rm_char_sel;

// The twelve positions of a page; a face button's `char` moves by this much per page.
constexpr double kPageStep = kFacesPerPage;

PageArrow* up_arrow(World& w) {
  return w.first_behaviour<PageArrow>(o_sel_up);
}

// Moves both arrows and all faces by the same amount, which keeps the two page copies equal. Going
// down from page 1 turns a face at position 5 into position 17.
void move_page(World& w, double pages) {
  for (TypeId arrow : {o_sel_up, o_sel_down})
    w.with(arrow, [&](Instance& i) {
      if (auto* a = w.behaviour_of<PageArrow>(&i)) a->pagina += pages;
    });
  w.with(o_boton_personaje, [&](Instance& i) {
    if (auto* f = w.behaviour_of<FaceButton>(&i)) f->char_ += pages * kPageStep;
  });
}

void page_up(MenuButton& b) {
  auto& self = static_cast<PageArrow&>(b);
  if (self.pagina > 1) move_page(b.world(), -1);
}

// The up arrow's page total is the one that counts, since visit_vars exposes paginas for that
// arrow alone; this arrow's own value is used only when there is no up arrow.
void page_down(MenuButton& b) {
  auto& self = static_cast<PageArrow&>(b);
  PageArrow* up = up_arrow(b.world());
  if (self.pagina < (up ? up->paginas : self.paginas)) move_page(b.world(), +1);
}

double up_alpha(MenuButton& b) {
  return static_cast<PageArrow&>(b).pagina < 2 ? 0.5 : 1;
}

// Dims on the last page: with four pages, page 3 still draws at 1 and page 4 at 0.5.
double down_alpha(MenuButton& b) {
  auto& self = static_cast<PageArrow&>(b);
  PageArrow* up = up_arrow(b.world());
  return self.pagina > (up ? up->paginas : self.paginas) - 1 ? 0.5 : 1;
}

double done_alpha(MenuButton& b) {
  return static_cast<DoneButton&>(b).ready == 1 ? 1 : 0.5;
}

void done(MenuButton& b) {
  auto& self = static_cast<DoneButton&>(b);
  World& w = b.world();
  if (self.ready != 1) {
    b.click();
    return;
  }
  // A tournament and online play have one turn: the player's fighter.
  if (w.exists(o_tournament) || w.exists(o_client)) {
    // The tournament is tested first and so wins if both objects exist.
    w.goto_room(w.exists(o_tournament) ? room::rm_tournament_sel : room::rm_client);
    w.destroy(b.self());
  } else if (self.turno == 1) {
    self.turno = 2;
    // Makes on_step decide again, this time from the opponent's fighter, as turno is now 2.
    self.ready = 0;
    if (auto* preview = w.first_behaviour<SelectionPreview>(o_sel_personaje_p1))
      preview->txt = b.texts().get("sel_opponent", b.g().lang);
  } else {
    w.goto_room(room::rm_map_sel);
    b.click();
  }
}

constexpr SpriteId kSmall = spr::s_button_small;

// clang-format off
const ButtonRow kUpRow =
//  type     name          sprite             gate        click          look               caption action     live     alpha
  {o_sel_up, "o_sel_up",   spr::s_button_up,   Gate::None, Click::Always, Look::PictureOnly, "",     page_up,   nullptr, up_alpha};
const ButtonRow kDownRow =
  {o_sel_down, "o_sel_down", spr::s_button_down, Gate::None, Click::Always, Look::PictureOnly, "",     page_down, nullptr, down_alpha};
const ButtonRow kDoneRow =
  {o_button_go, "o_button_go", kSmall,           Gate::None, Click::ByAction, Look::Caption,   "btn_done", done,  nullptr, done_alpha};
// clang-format on

}  // namespace

// Fighters 1 to 44 appear once each, so leaving a number out would make that fighter impossible to
// pick here. The leading 0 lets a position serve directly as index: position 13, the first of page
// 2, gives fighter 44.
const CharOrder& scr_char_ord() {
  // clang-format off
  static constexpr CharOrder kOrder = {0,
    30, 31, 33, 34, 35, 32, 36,  1, 37,  7, 16, 43,   // page 1
    44,  4, 22,  8, 25, 42, 18, 26, 20, 10, 40, 21,   // page 2
     3,  6, 11, 38, 41, 23,  5,  2, 17,  9, 39, 19,   // page 3
    12, 13, 14, 15, 24, 27, 28, 29};                  // page 4
  // clang-format on
  return kOrder;
}

SpriteId face_sprite(const Game& game, int fighter) {
  const FighterRow* row = game.fighters.row(fighter);
  return row ? static_cast<SpriteId>(row->face) : kNone;
}

// The arrows dim as they draw, so the frame of the click that reaches an end already shows it.
void PageArrow::on_draw() {
  take_alpha();
  MenuButton::on_draw();
}

void PageArrow::visit_vars(VarVisitor& v) {
  MenuButton::visit_vars(v);
  v("pagina", pagina);
  if (row().type == o_sel_up) v("paginas", paginas);
}

// Only raises ready; lowering it is left to the change of turn in done().
void DoneButton::on_step() {
  MenuButton::on_step();
  const double obj = turno == 1 ? g().p1obj : g().pcobj;
  if (obj != kNone) ready = 1;
}

void DoneButton::visit_vars(VarVisitor& v) {
  MenuButton::visit_vars(v);
  v("turno", turno);
  v("ready", ready);
}

void FaceButton::on_create() {
  self().image_speed = 0;
}

// In character select the position goes through the up arrow's table; in other rooms char_ is
// already the fighter number, and 0 is returned if no such row exists.
int FaceButton::fighter() const {
  const int pos = static_cast<int>(char_);
  if (world().room() != kCharSel) return fighters().row(pos) ? pos : 0;
  PageArrow* up = up_arrow(world());
  if (!up || pos < 1 || pos > kFaceCount) return 0;
  return up->charord[static_cast<std::size_t>(pos)];
}

// scr_char_face_step, and the face shows only on a position that holds a fighter.
void FaceButton::on_step() {
  // Entry 0 of the ownership table stands for no fighter, so 45 entries allow positions 1 to 44.
  // On page 4 a face that began at position 9 reaches 45 and hides.
  const double owned_flags = static_cast<double>(g().char_.size()) - 1;
  self().visible = char_ > 0 && char_ <= owned_flags;
  if (!self().visible) return;
  const SpriteId face = face_sprite(game(), fighter());
  if (face != kNone) self().sprite_index = face;
}

void FaceButton::on_release(const Touch&) {
  if (!self().visible) return;
  world().audio().play(snd::sn_click, 1000, false);
  const int n = fighter();
  // The range tests must come before the lookup, as fighter() may return 0 or a number beyond the
  // table. A locked face still clicks but selects nothing.
  if (n < 1 || static_cast<std::size_t>(n) >= g().char_.size() || g().char_[n] != 1) return;
  auto* done = world().first_behaviour<DoneButton>(o_button_go);
  // Without a Done button the pick goes to the player.
  const Side side = done && done->turno != 1 ? Side::Computer : Side::Player;
  (side == Side::Player ? g().p1charname : g().pccharname).clear();
  scr_fighter_stats(game(), n, side);
}

void FaceButton::on_draw() {
  if (!self().visible) return;
  world().draw_self(self());
  const int n = fighter();
  if (n >= 1 && static_cast<std::size_t>(n) < g().char_.size() && g().char_[n] != 1) {
    if (Renderer* r = world().renderer()) r->sprite(spr::s_face_locked, 0, self().x, self().y);
  }
}

void FaceButton::visit_vars(VarVisitor& v) {
  v("char", char_);
}

void char_select_types(TypeTables& tables) {
  // Each behaviour is given its row's address, so the rows must outlive it; that is why they sit
  // at namespace scope.
  add_button_row(tables, kUpRow, make_behaviour<PageArrow>(&kUpRow));
  add_button_row(tables, kDownRow, make_behaviour<PageArrow>(&kDownRow));
  add_button_row(tables, kDoneRow, make_behaviour<DoneButton>(&kDoneRow));
  tables.row("front end", {o_boton_personaje, "o_boton_personaje", kNone, spr::s_arvel_face, 0, 0});
  tables.bind(o_boton_personaje, make_behaviour<FaceButton>());
  preview_types(tables);
}

}  // namespace qv
