/*
 * Lets one class serve many buttons: what differs between them is read from the OnlineButtonRow
 * each one points to. A press only changes the picture; the release over the button tests the
 * gate, plays the click and runs the row's action.
 */
#include "online/online_button.h"

#include <algorithm>

#include "core/globals.h"
#include "core/text_table.h"
#include "engine/audio.h"
#include "qv_sound_ids.h"

namespace qv {

void OnlineButton::on_create() {
  self().image_speed = 0;
  // Tests the first character: an empty key skips the lookup, and on_draw then draws no text.
  if (*row_->caption) caption_ = texts().get(row_->caption, g().lang);
}

// Any non-zero usemenu opens every gate. At 0, a ReleaseOnly button still shows its pressed
// picture but does nothing when released.
bool OnlineButton::gate_closed(bool press) const {
  if (g().usemenu != 0) return false;
  return row_->gate == OnlineGate::PressAndRelease ||
         (!press && row_->gate == OnlineGate::ReleaseOnly);
}

void OnlineButton::on_press(const Touch&) {
  if (!gate_closed(true)) self().image_index = 1;
}

void OnlineButton::on_release_anywhere(const Touch&) {
  self().image_index = 0;
}

void OnlineButton::on_release(const Touch&) {
  // Comes before the gate test, so a refused release restores the picture too.
  self().image_index = 0;
  if (gate_closed(false)) return;
  if (row_->click) world().audio().play(snd::sn_click, 1000, false);
  row_->action(*this);
}

void OnlineButton::on_draw() {
  world().draw_self(self());
  if (!caption_.empty()) draw_online_caption(world(), self().x, self().y, caption_);
}

void draw_online_caption(World& w, double x, double y, const std::string& text) {
  Renderer* r = w.renderer();
  if (!r) return;
  TextStyle style;
  style.font = 2;
  style.halign = HAlign::Center;
  style.valign = VAlign::Middle;
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  r->text(x + 2, y + 2, text, style);
  std::fill(std::begin(style.colours), std::end(style.colours), kWhite);
  r->text(x, y, text, style);
}

void add_online_buttons(TypeTables& tables, std::span<const OnlineButtonRow> rows) {
  for (const OnlineButtonRow& row : rows) {
    tables.row("online", TypeRow{row.type, row.name, kNone, row.sprite, 0, 0});
    // The behaviour holds the row's address, so the caller's rows must outlive the tables.
    tables.bind(row.type, make_behaviour<OnlineButton>(&row));
  }
}

}  // namespace qv
