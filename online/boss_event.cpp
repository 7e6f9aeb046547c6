/*
 * Runs an online boss fight around one persistent controller, which forces the difficulty to 3,
 * asks the server for the boss level and holds it until the fight is over. The Play button appears
 * once that level is known; its release loads the boss's stats, and its timer adds the level's
 * bonus and moves to rm_map_3. The controller follows into that room, where its own timer 1
 * reports a win and pays the reward. Reaching any other room destroys it, which gives the old
 * difficulty back.
 */
#include "online/boss_event.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fighter/fight_types.h"
#include "core/fighter_data.h"
#include "core/game.h"
#include "core/match/control.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "core/room_numbers.h"
#include "engine/log.h"
#include "engine/var_visitor.h"
#include "online/client.h"
#include "online/online_numbers.h"
#include "protocol/messages.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;
using proto::MsgId;

constexpr std::string_view kTag = "event";
constexpr int kBossDifficulty = 3;
constexpr FontId kFont2 = 2;

// How much each boss level adds to the boss's record.
constexpr double kLifePerLevel = 12, kDmgPerLevel = 0.2, kSkillPerLevel = 1;

// Sends one message of `Id` to the server, in a small buffer of its own.
template <MsgId Id>
void send_to_server(Game& game, const proto::RecordOf<Id>& record = {}) {
  // Without a link only the message is dropped: won() still pays its reward.
  ServerLink* link = game.neighbours.server.get();
  if (!link) {
    log_warn(kTag, "no server connection: nothing sent");
    return;
  }
  std::vector<std::uint8_t> buffer;
  // A starting capacity, not a limit: a record with a long name makes the vector grow.
  buffer.reserve(16);
  proto::encode<Id>(record, buffer);
  link->send_to_server(buffer);
}

// Draws the text twice, black first so that the white copy lies on top. `dy` moves only the
// shadow: 1 puts it down and to the right, 0 just to the right.
void shadowed(Renderer& r, double x, double y, const std::string& text, HAlign align, double dy) {
  TextStyle style;
  style.font = kFont2;
  style.halign = align;
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  r.text(x + 1, y + dy, text, style);
  std::fill(std::begin(style.colours), std::end(style.colours), kWhite);
  r.text(x, y, text, style);
}

// The cast cuts off the fraction and keeps std::to_string from printing a double's six decimals:
// 41.0 gives "41", not "41.000000".
std::string level_text(double level) {
  return std::to_string(static_cast<long long>(level));
}

}  // namespace

// Adding 0.5 before the floor rounds halves up: level 7 makes 40.5 and pays 41, while level 4
// makes exactly 36.
double boss_reward(double level) {
  return std::floor(30 + 1.5 * level + 0.5);
}

void BossEvent::on_create() {
  Globals& gl = g();
  // Must be read before the forced difficulty overwrites it, since on_destroy() hands this value
  // back.
  playerpcdifficult = gl.pcdifficulty;
  gl.pcdifficulty = kBossDifficulty;
  // -1 is kept apart from a real level 0: on_step() hides the Play button for -1 and shows it for
  // 0.
  bossdeaths = -1;
  const TextTable& t = texts();
  txt1 = t.get("event_level", gl.lang);
  txt2 = t.get("event_winners", gl.lang);
  txt3 = t.get("event_rules", gl.lang);
  self().set_timer(0, 1);
}

void BossEvent::on_destroy() {
  // Restores once only, so a repeated call cannot overwrite a difficulty set since then.
  if (restored_) return;
  restored_ = true;
  g().pcdifficulty = playerpcdifficult;
}

void BossEvent::on_timer(int k) {
  if (k == 0) send_to_server<MsgId::BossInfoRequest>(game());
  if (k == 1) won();
}

void BossEvent::won() {
  proto::RecordOf<MsgId::BossKilled> m;
  m.name = g().name;
  send_to_server<MsgId::BossKilled>(game(), m);
  // A win while the level is still -1 counts as level 0 and pays 30; unclamped it would pay 29.
  const double reward = boss_reward(std::max(bossdeaths, 0.0));
  log_info(kTag,
           "boss level " + level_text(bossdeaths) + " beaten: " + level_text(reward) + " money");
  g().money += reward;
  save_money(game());
  if (MoneyPopup* popup = neighbours().money_popup.get()) popup->show_gain(world(), reward);
}

void BossEvent::on_step() {
  World& w = world();
  if (w.room() != room::rm_event && w.room() != room::rm_map_3) {
    w.destroy(self());
    return;
  }
  // Set again on each step in this room, so the button appears on the first step after boss_info()
  // has replaced the -1. Its press, release and draw handlers test the same flag.
  if (w.room() == room::rm_event)
    w.with(o_button_play_event, [&](Instance& b) { b.visible = bossdeaths != -1; });
}

void BossEvent::on_room_start() {
  // The boss speaks through the whole fight.
  World& w = world();
  if (w.room() == room::rm_map_3 && !w.exists(o_pc_nolvek_quotes))
    w.create(o_pc_nolvek_quotes, 0, 0);
}

void BossEvent::boss_info(double level, std::string last, std::string second, std::string third) {
  bossdeaths = level;
  lastkill = std::move(last);
  lastkill2 = std::move(second);
  lastkill3 = std::move(third);
}

void BossEvent::on_draw() {
  World& w = world();
  Renderer* r = w.renderer();
  if (!r) return;
  if (w.room() == room::rm_event) draw_record(*r);
  if (w.exists(o_parent_pc)) draw_fight_level(*r);
}

void BossEvent::draw_record(Renderer& r) {
  const double x = self().x, y = self().y;
  shadowed(r, x, y, txt1 + level_text(bossdeaths), HAlign::Left, 1);
  shadowed(r, x, y + 24, txt2, HAlign::Left, 1);
  shadowed(r, x, y + 44, "1 - " + lastkill, HAlign::Left, 1);
  shadowed(r, x, y + 64, "2 - " + lastkill2, HAlign::Left, 1);
  shadowed(r, x, y + 84, "3 - " + lastkill3, HAlign::Left, 1);
  shadowed(r, 400, y - 32, txt3, HAlign::Left, 1);
}

void BossEvent::draw_fight_level(Renderer& r) {
  // Measured from the view, so the label keeps its place on screen when the view moves. Right
  // alignment fixes its end 50 px from the edge and lets longer numbers grow to the left.
  const View& v = world().view();
  shadowed(r, v.x + v.w - 50, v.y + 31, "Level " + level_text(bossdeaths), HAlign::Right, 0);
}

void BossEvent::visit_vars(VarVisitor& v) {
  v("playerpcdifficult", playerpcdifficult);
  v("bossdeaths", bossdeaths);
  v("lastkill", lastkill);
  v("lastkill2", lastkill2);
  v("lastkill3", lastkill3);
  v("txt1", txt1);
  v("txt2", txt2);
  v("txt3", txt3);
}

// Returns before the base class's set-up, which is meant for a button that stays.
void EventButton::on_create() {
  if (g().servoficial != 1) {
    world().destroy(self());
    return;
  }
  OnlineButton::on_create();
}

void PlayEventButton::on_create() {
  if (g().servoficial != 1) {
    world().destroy(self());
    return;
  }
  self().image_speed = 0;
  self().visible = false;  // until the level is known
  caption_ = texts().get("btn_event_play", g().lang);
}

void PlayEventButton::on_press(const Touch&) {
  if (self().visible) self().image_index = 1;
}

void PlayEventButton::on_release(const Touch&) {
  self().image_index = 0;
  // A running timer 1 means a release was already taken, and another would load the stats and
  // start the timer again. The image is reset before this test, so an ignored release does not
  // leave the button looking pressed.
  if (!self().visible || self().timer(1) > 0) return;
  call_fighter_script(game(), "scr_nerrick_stats", 2);
  self().set_timer(1, 1);
}

void PlayEventButton::on_timer(int k) {
  if (k != 1) return;
  World& w = world();
  auto* event = w.first_behaviour<BossEvent>(o_event);
  // With no controller, or at -1, the boss gets no bonus; a negative level would weaken it.
  const double level = event ? std::max(event->bossdeaths, 0.0) : 0;
  Globals& gl = g();
  // These add to the record that on_release() loaded, so the load has to come first. Level 10 adds
  // 120 life, 2 damage and 10 skill damage.
  gl.pcmaxhp += kLifePerLevel * level;
  gl.pcdmg += kDmgPerLevel * level;
  gl.pcskill1dmg += kSkillPerLevel * level;
  log_info(kTag,
           "the boss at level " + level_text(level) + ": " + level_text(gl.pcmaxhp) + " life");
  w.goto_room(room::rm_map_3);
}

void PlayEventButton::on_draw() {
  if (!self().visible) return;
  world().draw_self(self());
  draw_online_caption(world(), self().x, self().y, caption_);
}

namespace {

void enter_event(OnlineButton& b) {
  World& w = b.world();
  if (auto* c = w.first_behaviour<OnlineClient>(o_client)) c->spawnpos = 0;
  w.goto_room(room::rm_event);
}

// clang-format off
const OnlineButtonRow kEventButton =
//  type           name              sprite              gate                      click caption      action
  {o_button_event, "o_button_event", spr::s_button_small, OnlineGate::ReleaseOnly, true, "btn_event", enter_event};
// clang-format on

}  // namespace

void boss_event_types(TypeTables& tables) {
  // o_event's number is the core's: the match tests for it.
  // clang-format off
  static constexpr TypeRow kRows[] = {
  //  number              name                   parent sprite               depth flags
    {o_event,             "o_event",             kNone, kNone,               -50,  kPersistent},
    {o_button_event,      "o_button_event",      kNone, spr::s_button_small, 0,    0},
    {o_button_play_event, "o_button_play_event", kNone, spr::s_button_menu,  0,    0},
  };
  // clang-format on
  tables.rows("online", kRows);
  tables.bind(o_event, make_behaviour<BossEvent>());
  tables.bind(o_button_event, make_behaviour<EventButton>(&kEventButton));
  tables.bind(o_button_play_event, make_behaviour<PlayEventButton>());
}

}  // namespace qv
