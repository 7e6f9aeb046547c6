/*
 * Turns a ButtonRow into a working button: the row's gate, click, look and functions decide what
 * each event does, while the object holds little more than a pointer to the row and its caption.
 * That pointer is bound at registration, so the rows must outlive every button made from them.
 */
#include "frontend/menu_button.h"

#include "core/globals.h"
#include "core/text_table.h"
#include "engine/var_visitor.h"
#include "frontend/menu_text.h"
#include "qv_sound_ids.h"

namespace qv {

void MenuButton::on_create() {
  self().image_speed = 0;
  self().image_index = 0;
  if (row_->caption[0] != '\0') txt = texts().get(row_->caption, g().lang);
  // A live caption replaces the one from the text key, and is computed here too so that the first
  // draw already has it.
  if (row_->live_caption) txt = row_->live_caption(*this);
}

void MenuButton::on_begin_step() {
  take_alpha();
}

void MenuButton::take_alpha() {
  if (row_->alpha) self().image_alpha = row_->alpha(*this);
}

void MenuButton::on_step() {
  if (row_->live_caption) txt = row_->live_caption(*this);
}

bool MenuButton::gate_closed() const {
  return g().usemenu == 0;
}

void MenuButton::on_press(const Touch&) {
  if (row_->gate == Gate::PressAndRelease && gate_closed()) return;
  self().image_index = 1;
}

void MenuButton::on_release(const Touch&) {
  // The gate is tested again because global.usemenu may have changed since the press.
  if (row_->gate != Gate::None && gate_closed()) return;
  // The click comes before the action, which may leave the room.
  if (row_->click == Click::Always) click();
  if (row_->action) row_->action(*this);
}

// Runs after the release over the button, so the picture is back to normal whatever happened.
void MenuButton::on_release_anywhere(const Touch&) {
  self().image_index = 0;
}

void MenuButton::on_draw() {
  world().draw_self(self());
  if (row_->look == Look::Caption) draw_caption(world(), self().x, self().y, txt);
}

void MenuButton::visit_vars(VarVisitor& v) {
  v("txt", txt);
}

void MenuButton::click() {
  world().audio().play(snd::sn_click, 1000, false);
}

void draw_caption(World& world, double x, double y, const std::string& text) {
  Renderer* r = world.renderer();
  if (!r || text.empty()) return;
  // A text of 100 by 20 centred on (400, 200) is drawn white at (350, 190) over black at (352,
  // 192). The black copy must come first, or it would cover the white.
  double w = r->text_width(text, kButtonFont), h = r->text_height(text, kButtonFont);
  TextStyle style;
  style.font = kButtonFont;
  for (Colour& c : style.colours) c = kBlack;
  r->text(x - w / 2 + 2, y - h / 2 + 2, text, style);
  for (Colour& c : style.colours) c = kWhite;
  r->text(x - w / 2, y - h / 2, text, style);
}

void add_button_row(TypeTables& tables, const ButtonRow& row, BehaviourFactory make) {
  tables.row("front end", TypeRow{row.type, row.name, kNone, row.sprite, 0, 0});
  tables.bind(row.type, std::move(make));
}

void add_button_rows(TypeTables& tables, std::span<const ButtonRow> rows) {
  // Stores the address of the caller's row, not a copy, so a temporary array must not be passed.
  for (const ButtonRow& row : rows) add_button_row(tables, row, make_behaviour<MenuButton>(&row));
}

}  // namespace qv
