/*
 * Runs the lobby's scrolling arena list, the leave button of the waiting room and the partner's
 * seed aura. The list's state lives in OnlineClient: spawnarenay is the first row's y, the
 * arenaspawn band limits which rows show and react, and clickarena lets one join through. A
 * rebuild creates the rows from spawnarenay, and the arrows shift that value together with the
 * live rows, so a later rebuild keeps the scroll position. Code here looks the client up on each
 * use and copes with there being none.
 */
#include "online/lobby.h"

#include <algorithm>

#include "core/fighter/fight_types.h"
#include "core/game.h"
#include "core/items/seed_items.h"
#include "core/match/match_types.h"
#include "core/room_numbers.h"
#include "core/save_file.h"
#include "engine/audio.h"
#include "engine/var_visitor.h"
#include "online/chat.h"
#include "online/client.h"
#include "online/online_numbers.h"
#include "qv_sound_ids.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

// kRowStep is both the distance between rows and the distance of one arrow click; the two must
// stay equal for rows to land on each other's places.
constexpr double kRowX = 55, kRowStep = 33;
constexpr std::size_t kNameLength = 17;
// Colours hold blue in the high byte and red in the low one, the reverse of the usual RGB
// notation.
constexpr Colour kWaitingBlue = 0xFF0000, kOpenGreen = 0x008000, kClosedRed = 0x0000FF;

OnlineClient* client_of(World& w) {
  return w.first_behaviour<OnlineClient>(obj::o_client);
}

// Both bounds are exclusive: a row exactly on an edge counts as outside.
bool in_band(const OnlineClient& c, double y) {
  return y > c.arenaspawn_ytop && y < c.arenaspawn_ybottom;
}

void click(World& w) {
  w.audio().play(snd::sn_click, 1000, false);
}

}  // namespace

RoomId map_room_of(int map) {
  switch (map) {
    case 1:
      return room::rm_map_1;
    case 3:
      return room::rm_map_3;
    case 4:
      return room::rm_map_4;
    default:
      return room::rm_map_2;
  }
}

// The list is made anew rather than updated, so the arena count may change between calls. Map
// numbers run 1, 2, 3, 4 and round again: six arenas get 1, 2, 3, 4, 1, 2, which agrees with
// map_of_arena.
void rebuild_arena_list(World& w, OnlineClient& client, const std::vector<proto::ArenaState>& a) {
  w.with(obj::o_client_arena, [&](Instance& i) { w.destroy(i); });
  for (std::size_t k = 0; k < a.size(); ++k) {
    Instance* i = w.create(obj::o_client_arena, kRowX, client.spawnarenay + kRowStep * k);
    auto* b = w.behaviour_of<ArenaButton>(i);
    if (!b) continue;
    b->arenaid = static_cast<double>(k);
    b->open = a[k].open ? 1 : 0;
    b->plrwaiting = a[k].waiting ? 1 : 0;
    b->map = client.arena_mapnumber;
    client.arena_mapnumber = client.arena_mapnumber >= 4 ? 1 : client.arena_mapnumber + 1;
  }
  // Back to 1 for the next rebuild; otherwise six arenas would leave it at 3 and every arena would
  // change its map.
  client.arena_mapnumber = 1;
}

void ArenaButton::on_step() {
  Instance& s = self();
  const OnlineClient* c = client_of(world());
  s.visible = c && in_band(*c, s.y);
  // Closed wins over waiting, the same precedence on_draw uses for the text and its colour.
  s.sprite_index = open == 0         ? spr::s_hud_server_closed
                   : plrwaiting != 0 ? spr::s_hud_server_waiting
                                     : spr::s_hud_server_open;
}

void ArenaButton::on_release(const Touch&) {
  Instance& s = self();
  s.image_index = 0;
  OnlineClient* c = client_of(world());
  // The band is tested here too, so a row scrolled out of view cannot be joined by a touch where
  // it stands.
  if (!c || g().usemenu == 0 || !in_band(*c, s.y) || c->clickarena == 0) return;
  g().online_maptogo = map_room_of(static_cast<int>(map));
  // One join per lock: with clickarena at 0 the other rows ignore releases as well, and all of
  // them draw at half opacity.
  c->clickarena = 0;
  c->send<proto::MsgId::JoinArena>({.arena = static_cast<std::uint8_t>(arenaid)});
}

void ArenaButton::on_draw() {
  Instance& s = self();
  World& w = world();
  const OnlineClient* c = client_of(w);
  if (!c || !in_band(*c, s.y)) return;
  const double alpha = c->clickarena == 1 ? 1 : 0.5;
  s.image_alpha = alpha;
  w.draw_self(s);
  Renderer* r = w.renderer();
  if (!r) return;
  const TextTable& t = texts();
  const double lang = g().lang;
  const char* state = open == 0 ? "arena_closed" : plrwaiting != 0 ? "arena_waiting" : "arena_open";
  const Colour colour = open == 0 ? kClosedRed : plrwaiting != 0 ? kWaitingBlue : kOpenGreen;
  const std::string label =
      t.get("arena_label", lang) + std::to_string(static_cast<int>(arenaid)) + t.get(state, lang);
  TextStyle style;
  style.font = 2;
  style.valign = VAlign::Middle;
  style.alpha = alpha;
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  // The black copy goes down first and the coloured one over it, 1 px right and down, leaving a
  // dark edge at the upper left.
  r->text(s.x + 16, s.y, label, style);
  std::fill(std::begin(style.colours), std::end(style.colours), colour);
  r->text(s.x + 17, s.y + 1, label, style);
}

void ArenaButton::visit_vars(VarVisitor& v) {
  v("arenaid", arenaid);
  v("open", open);
  v("plrwaiting", plrwaiting);
  v("map", map);
}

void ArenaArrow::on_begin_step() {
  World& w = world();
  // The limit follows the current arena count and is kept in the down arrow alone; on_release
  // reads it from there for both. With 5 arenas the list can move 5 rows, 165 px.
  if (down_) clicksmax = w.count(obj::o_client_arena);
  double max = clicksmax;
  if (!down_) {
    if (auto* d = w.first_behaviour<ArenaArrow>(obj::o_arenas_down)) max = d->clicksmax;
  }
  const bool can_move = down_ ? clicks < max : clicks > 0;
  self().image_alpha = can_move ? 1 : 0.5;
}

// Both arrows carry the same clicks value, the number of rows the list has moved up, so a change
// has to reach both. After two clicks down, clicks is 2 in each and spawnarenay is 66 px less than
// at the start; the up arrow then allows two clicks back.
void ArenaArrow::on_release(const Touch&) {
  World& w = world();
  self().image_index = 0;
  if (g().usemenu == 0) return;
  // Every release clicks, also one that cannot move the list.
  click(w);
  OnlineClient* c = client_of(w);
  auto* down = w.first_behaviour<ArenaArrow>(obj::o_arenas_down);
  if (!c || !down || !w.exists(obj::o_client_arena)) return;
  if (down_ ? clicks >= down->clicksmax : clicks <= 0) return;
  const double step = down_ ? -kRowStep : kRowStep;
  // Without this the next rebuild would put the rows back at their unscrolled places while clicks
  // still counted the move.
  c->spawnarenay += step;
  for (TypeId t : {obj::o_arenas_up, obj::o_arenas_down}) {
    if (auto* a = w.first_behaviour<ArenaArrow>(t)) a->clicks += down_ ? 1 : -1;
  }
  w.with(obj::o_client_arena, [&](Instance& i) { i.y += step; });
}

void ArenaArrow::visit_vars(VarVisitor& v) {
  v("clicks", clicks);
  v("clicksmax", clicksmax);
}

void WaitingBackButton::on_step() {
  const OnlineClient* c = client_of(world());
  if (c && c->started == 1) world().destroy(self());
}

// Placed anew each step so that it stays at the bottom centre of a moving view: a view at x 100,
// 640 wide, gives x 420.
void WaitingBackButton::on_end_step() {
  const View& v = world().view();
  self().x = v.x + v.w / 2;
  self().y = v.y + v.h - 48;
}

void WaitingBackButton::on_release(const Touch&) {
  World& w = world();
  self().image_index = 0;
  if (g().usemenu == 0) return;
  click(w);
  // The message goes out before the room changes; without a client the player still returns to the
  // lobby.
  if (OnlineClient* c = client_of(w)) c->send<proto::MsgId::LeaveArena>();
  w.goto_room(room::rm_client);
}

void PartnerSeedAura::on_create() {
  self().image_speed = kSeedAuraSpeed;
  world().audio().play(snd::sn_seed, kSeedSoundPriority, false);
}

// Keeps an id and not a pointer, so a destroyed fighter is noticed at the next call instead of
// being read. After a failed search at, say, 40 created instances, it returns null until that
// count changes. The test against 0 lets the first call search in any case.
Instance* PartnerSeedAura::fighter() {
  World& w = world();
  if (Instance* f = w.find(fighter_)) return f;
  if (looked_at_ == w.created_count() && looked_at_ != 0) return nullptr;
  looked_at_ = w.created_count();
  Instance* f = w.first(obj::o_parent_pc);
  fighter_ = f ? f->id : InstanceId{};
  return f;
}

// Nothing in this class starts timer 0; whoever creates the aura has to set it, or it does not end
// by itself.
void PartnerSeedAura::on_timer(int k) {
  if (k == 0) world().destroy(self());
}

// Copied at the end of the step, after the fighter's own step movement, so the aura does not trail
// it.
void PartnerSeedAura::on_end_step() {
  if (Instance* f = fighter()) {
    self().x = f->x;
    self().y = f->y;
  }
}

// Only on a fighter: with no computer-side fighter in the room it would hang where one last stood.
void PartnerSeedAura::on_draw() {
  if (fighter()) world().draw_self(self());
}

void change_nick_name(Game& game) {
  const std::string typed =
      game.prompts().get_text(game.texts.get("prompt_name", game.g.lang), game.g.name);
  // Cut on a character boundary: a nick-name never ends in half a letter.
  game.g.name = first_characters(typed, kNameLength);
  SaveAccess save(game);
  save.write_text(save::kName, game.g.name);
}

void change_fighter(Game& game) {
  if (OnlineClient* c = client_of(game.world)) c->spawnpos = 0;
  game.world.goto_room(room::rm_char_sel);
}

}  // namespace qv
