/*
 * Draws the player's money as an outlined amount, posts two money achievements from a repeating
 * timer, and pays the reward that a watched-video event reports. MoneyDisplay only reads
 * global.money; RewardReceiver checks the event's amount and hands it to pay_money. Both write
 * their text in the same gradient style and turn amounts into text with the popup's money_text, so
 * the display, the popup and the log agree on the form of a number.
 */
#include "frontend/money_display.h"

#include <cmath>

#include "core/globals.h"
#include "core/object_numbers.h"
#include "engine/async_event.h"
#include "engine/log.h"
#include "engine/services/achievements.h"
#include "engine/var_visitor.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_text.h"
#include "frontend/money.h"
#include "frontend/money_popup.h"
#include "qv_build_settings.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

constexpr Colour kYellow = 0x00FFFF;     // (255, 255, 0) as 0xBBGGRR
constexpr Colour kOrange = 0x40A0FF;     // (255, 160, 64)
constexpr int kAchievementPeriod = 500;  // frames between the achievement posts
constexpr double kMaxReward = 1000;      // the most one watched video may pay

// Text in the money gradient, yellow at the top to orange at the bottom.
TextStyle money_style(double alpha) {
  TextStyle s;
  s.font = kButtonFont;
  s.colours[0] = s.colours[1] = kYellow;
  s.colours[2] = s.colours[3] = kOrange;
  s.alpha = alpha;
  return s;
}

}  // namespace

void MoneyDisplay::on_create() {
  self().image_speed = 0;
  self().set_timer(0, 1);
}

// Timer 0 starts itself again before anything else, which keeps the check repeating. The two tests
// are independent: 7000 posts only the first achievement, 12000 posts both, and each is posted
// again on every later round while the amount stays that high.
void MoneyDisplay::on_timer(int k) {
  if (k != 0) return;
  self().set_timer(0, kAchievementPeriod);
  const double money = g().money;
  LocalAchievements& ach = achievements();
  if (money >= 5000) ach.post(build::kAchMoney5000, 100);
  if (money >= 10000) ach.post(build::kAchMoney10000, 100);
}

void MoneyDisplay::on_draw() {
  World& w = world();
  Instance& me = self();
  w.draw_self(me);
  Renderer* r = w.renderer();
  if (!r) return;
  // The fraction is dropped for the picture alone: 1234.9 reads 1234, and global.money keeps its
  // value.
  const std::string text = money_text(std::floor(g().money));
  TextStyle shadow;
  shadow.font = kButtonFont;
  for (Colour& c : shadow.colours) c = kBlack;
  const double x = me.x, y = me.y;  // the coin's origin puts it left of the amount
  // Four black copies, each one pixel off to one side, make an outline. The gradient copy has to
  // come last, or they would cover it.
  for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
    r->text(x + dx, y + dy, text, shadow);
  r->text(x, y, text, money_style(1));
}

void RewardReceiver::on_create() {
  self().image_speed = 0;
  alpha = 0;
}

void RewardReceiver::on_press(const Touch&) {
  self().image_index = 1;
}

// Listens for a release anywhere, so a touch that slides off the button before lifting does not
// leave it on the pressed frame.
void RewardReceiver::on_release_anywhere(const Touch&) {
  self().image_index = 0;
}

void RewardReceiver::on_async(const AsyncEvent& event) {
  if (event.kind != AsyncKind::Social || event.type != "video_watched") return;
  // Every receiver hears the event; the oldest alone pays it.
  if (world().first(o_b_reward) != &self()) return;
  const double reward = event.value;
  // Comparisons with NaN are false, so the negated range test refuses NaN too; 2.5 passes the
  // range and is refused by the floor test. The message spells out the limit as text, so it must
  // change together with kMaxReward.
  if (!(reward >= 1 && reward <= kMaxReward) || reward != std::floor(reward)) {
    log_warn("reward", "a watched video's reward of " + money_text(reward) +
                           " is not a whole amount from 1 to 1000; ignored");
    return;
  }
  pay_money(game(), reward);
}

void RewardReceiver::on_draw() {
  World& w = world();
  Instance& me = self();
  Renderer* r = w.renderer();
  if (!r || alpha <= 0) return;
  r->sprite(me.sprite_index, me.image_index, me.x, me.y, 1, 1, 0, kWhite, alpha);
  r->sprite(spr::s_hud_money, 0, me.x + 15, me.y + 40, 1, 1, 0, kWhite, alpha);
  TextStyle shadow;
  shadow.font = kButtonFont;
  shadow.alpha = alpha;
  for (Colour& c : shadow.colours) c = kBlack;
  r->text(me.x + 15, me.y + 40, "+$125", shadow);
  r->text(me.x + 16, me.y + 41, "+$125", money_style(alpha));
}

void RewardReceiver::visit_vars(VarVisitor& v) {
  v("alpha", alpha);
}

void money_display_types(TypeTables& tables) {
  // clang-format off
  static constexpr TypeRow kRows[] = {
  //  number      name           parent  sprite              depth  flags
    {o_hud_money, "o_hud_money", kNone, spr::s_hud_money,   -900, 0},
    {o_b_reward,  "o_b_reward",  kNone, spr::s_button_small,   0, 0},
  };
  const TypeBinding bindings[] = {
    {o_hud_money, make_behaviour<MoneyDisplay>()},
    {o_b_reward,  make_behaviour<RewardReceiver>()},
  };
  // clang-format on
  tables.rows("front end", kRows);
  tables.bind(bindings);
}

}  // namespace qv
