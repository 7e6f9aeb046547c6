/*
 * Draws the LAN host button and turns a release on it into a click sound and a call of
 * host_lan_server; a second object polls the O key and calls host_dedicated_server. Both only
 * start the hosting code, which does the asking and checking.
 */
#include "online/host_buttons.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "online/hosting.h"
#include "qv_build_settings.h"
#include "qv_sound_ids.h"

namespace qv {
namespace {

constexpr FontId kFont2 = 2;
constexpr int kClickPriority = 1000;

}  // namespace

void CreateLanServerButton::on_create() {
  self().image_speed = 0;
  caption_ = game().texts.get("button_create_lan_server", g().lang);
}

void CreateLanServerButton::on_press(const Touch&) {
  self().image_index = 1;
}

void CreateLanServerButton::on_release_anywhere(const Touch&) {
  self().image_index = 0;
}

void CreateLanServerButton::on_release(const Touch&) {
  self().image_index = 0;
  world().audio().play(snd::sn_click, kClickPriority, false);
  host_lan_server(game());
}

void CreateLanServerButton::on_draw() {
  world().draw_self(self());
  Renderer* r = world().renderer();
  if (!r) return;
  TextStyle style;
  style.font = kFont2;
  style.halign = HAlign::Center;
  style.valign = VAlign::Middle;
  // The black copy goes down first, 2 pixels right and below, so the white text drawn after it
  // lies on top and leaves a shadow.
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  r->text(self().x + 2, self().y + 2, caption_, style);
  std::fill(std::begin(style.colours), std::end(style.colours), kWhite);
  r->text(self().x, self().y, caption_, style);
}

void DedicatedHostWatcher::on_step() {
  if (world().input().pressed(key::kO)) host_dedicated_server(game(), build::kHostAccessCode);
}

}  // namespace qv
