/*
 * Places a fight's touch keys, registers them as virtual keys with the input, and draws them.
 * on_create computes the layout once and stores the input's handles in globals; on_clean_up reads
 * the same globals to delete the keys. Arrays here are indexed by ScreenKeyIndex, so the layout,
 * the handles and the saved names must keep one order.
 */
#include "core/android_control.h"

#include "core/globals.h"
#include "core/screen_size.h"
#include "engine/input.h"
#include "engine/var_visitor.h"
#include "qv_sprite_ids.h"

namespace qv {

std::array<ScreenKey, kScreenKeyCount> screen_key_layout(double w, double h, int layout) {
  // Sizes follow the height alone. At 1280 x 720, k is 120 and k2 is 80: Left sits at y 480 in the
  // cross and 600 in the inverted T, and Q, W and E stack upwards at y 394, 311 and 228, 3 px
  // apart.
  const double k = h / 2 / 3;
  const double k2 = k / 1.5;
  const bool inverted_t = layout == 1;
  std::array<ScreenKey, kScreenKeyCount> keys{};
  keys[kKeyLeft] = {key::kLeft, 0, inverted_t ? h - k : h - 2 * k, k, 5};
  keys[kKeyRight] = {key::kRight, 2 * k, inverted_t ? h - k : h - 2 * k, k, 7};
  keys[kKeyUp] = {key::kUp, k, inverted_t ? h - 2 * k : h - 3 * k, k, 6};
  keys[kKeyDown] = {key::kDown, k, h - k, k, 8};
  keys[kKeyZ] = {key::kZ, w - 3 * k - 6, h - k, k, 0};
  keys[kKeyX] = {key::kX, w - 2 * k - 3, h - 2 * k - 3, k, 1};
  keys[kKeyC] = {key::kC, w - 2 * k - 3, h - k, k, 2};
  keys[kKeyA] = {key::kA, w - k, h - k, k, 3};
  keys[kKeyS] = {key::kS, w - k, h - 2 * k - 3, k, 4};
  keys[kKeyQ] = {key::kQ, w - k2, h - 2 * k - 6 - k2, k2, 9};
  keys[kKeyW] = {key::kW, w - k2, h - 2 * k - 9 - 2 * k2, k2, 10};
  keys[kKeyE] = {key::kE, w - k2, h - 2 * k - 12 - 3 * k2, k2, 11};
  return keys;
}

namespace {

// The handle globals, in registration order.
std::array<double*, kScreenKeyCount> handle_globals(Globals& g) {
  return {&g.left, &g.right, &g.up, &g.down, &g.zz, &g.xx,
          &g.cc,   &g.aa,    &g.ss, &g.qq,   &g.ww, &g.ee};
}

}  // namespace

void AndroidControl::on_create() {
  World& w = world();
  keys_ = screen_key_layout(w.display_w(), w.display_h(), static_cast<int>(g().controles));
  keysize_ = keys_[kKeyZ].size;
  keysize2_ = keys_[kKeyQ].size;
  auto handles = handle_globals(g());
  for (int i = 0; i < kScreenKeyCount; ++i) {
    const ScreenKey& key = keys_[i];
    *handles[i] =
        w.input().add_virtual_key(key.x, key.y, key.x + key.size, key.y + key.size, key.code);
  }
  registered_ = true;
  scr_screen_size_fight(w);
}

void AndroidControl::remove_keys() {
  // A second call does nothing, so handles that were already given back are not deleted again.
  if (!registered_) return;
  registered_ = false;
  for (double* handle : handle_globals(g())) {
    world().input().delete_virtual_key(static_cast<VirtualKeyId>(*handle));
  }
}

void AndroidControl::on_clean_up() {
  remove_keys();
}

void AndroidControl::on_draw_screen() {
  Renderer* r = world().renderer();
  if (!r) return;
  const SpriteId normal = spr::s_android_buttons;
  const SpriteId dim = spr::s_android_buttons_alpha;
  InputState& in = world().input();
  auto draw = [&](const ScreenKey& key, bool dimmed) {
    r->sprite_stretched(dimmed ? dim : normal, key.frame, key.x, key.y, key.size, key.size);
  };
  for (int i : {kKeyZ, kKeyX, kKeyC, kKeyA}) draw(keys_[i], in.held(keys_[i].code));
  // S is also dimmed while ki is short of the skill's cost: 20 ki against a cost of 30 dims it, 30
  // does not.
  draw(keys_[kKeyS], in.held(key::kS) || g().p1ki < g().p1skill1cost);
  for (int i : {kKeyQ, kKeyW}) draw(keys_[i], in.held(keys_[i].code));
  if (g().p1inventoryslot != 0 && g().itemusado == 0) {
    const ScreenKey& e = keys_[kKeyE];
    draw(e, in.held(key::kE));
    // Drawn after the key's own picture so that the item lies on top of it.
    r->sprite_stretched(static_cast<SpriteId>(g().p1inventoryspr), 0, e.x, e.y, e.size, e.size);
  }
  for (int i : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) draw(keys_[i], in.held(keys_[i].code));
}

void AndroidControl::visit_vars(VarVisitor& v) {
  v("keysize", keysize_);
  v("keysize2", keysize2_);
  // Row i names the corner of keys_[i], so a reordered row would expose a key's position under
  // another key's name.
  static constexpr const char* kCorners[kScreenKeyCount][2] = {
      {"xleft", "yleft"}, {"xright", "yright"}, {"xup", "yup"}, {"xdown", "ydown"},
      {"xzz", "yzz"},     {"xxx", "yxx"},       {"xcc", "ycc"}, {"xaa", "yaa"},
      {"xss", "yss"},     {"xqq", "yqq"},       {"xww", "yww"}, {"xee", "yee"}};
  for (int i = 0; i < kScreenKeyCount; ++i) {
    v(kCorners[i][0], keys_[i].x);
    v(kCorners[i][1], keys_[i].y);
  }
}

}  // namespace qv
