// What o_client does with each message from the server: decoded once, bounded, then acted on.
#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/neighbours.h"
#include "engine/prompt/prompts.h"
#include "engine/sprite_table.h"
#include "online/client.h"

#include <algorithm>

#include "core/fighter/fight_types.h"
#include "core/fighter/projectile.h"
#include "core/match/remote_fighter.h"
#include "core/room_numbers.h"
#include "core/save_file.h"
#include "engine/log.h"
#include "engine/net/byte_buffer.h"
#include "online/boss_event.h"
#include "online/chat.h"
#include "online/connect.h"
#include "online/lobby.h"
#include "online/online_numbers.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "client";
constexpr std::string_view kUpdate =
    "There is an update available, please update your game to the latest version to play the "
    "online mode.";
constexpr std::string_view kFullArena = "Full arena";
constexpr std::string_view kPartnerLeft = "The other player leaved the arena. Going back to lobby";
constexpr std::string_view kTimedOut = "Lost connection to server. (Timeout)";

constexpr double kAbove = 26;           // px: relayed blasts and skills start above the feet
constexpr double kSkillLength = 600;    // px: a relayed skill's length limit
constexpr double kPartnerLeftPay = 30;  // money for a partner who walked out

// A sprite number from the wire, or kNone when the manifest has no such sprite.
SpriteId known_sprite(const SpriteTable& sprites, std::uint16_t number) {
  // Callers compare the result with kNone before they create or change anything, so a number from
  // the wire never reaches an instance unchecked.
  const auto id = static_cast<SpriteId>(number);
  return sprites.find(id) ? id : kNone;
}

// ": why" for a connection that ended in a failure, nothing for an orderly close.
std::string reason(const AsyncEvent& e) {
  return e.why.empty() ? "" : ": " + e.why;
}

}  // namespace

// Entry point for network events. A message is decoded here, then either handled at once or queued
// for drain(), which on_begin_step calls in later frames. Once ended_ is set, further events are
// ignored.
void OnlineClient::on_async(const AsyncEvent& e) {
  if (e.kind != AsyncKind::Network || ended_) return;
  // Events still queued for an earlier socket must not end or feed the present connection.
  if (e.socket != static_cast<int>(g().clientsocket)) {
    log_debug(kTag, "network event of another connection: dropped");
    return;
  }
  if (e.net_type == NetEventType::Disconnect) {
    // Whether lobby info has arrived decides the way out: before it, the server never took the
    // player in, so the game restarts with the server-closed box; after it, the player goes to the
    // main menu as for a time-out.
    if (!heard_lobby_) {
      // Closed before it ever told us its lobby: full, or not a game server at all.
      log_warn(kTag, "the server closed the connection before its lobby info" + reason(e));
      end();
      prompts().show_message(kServerClosed);
      world().restart_game();
    } else {
      connection_lost("the server closed the connection" + reason(e));
    }
    return;
  }
  if (e.net_type != NetEventType::Data || !e.buffer) return;
  proto::Decoded d = proto::decode(e.buffer->bytes(), proto::Direction::ToClient);
  // A message that does not decode is dropped and the connection stays up. Unknown ids are logged
  // at debug level only; other errors give a rate-limited warning.
  if (!d.ok()) {
    if (d.error == proto::DecodeError::UnknownId)
      log_debug(kTag, "message id " + std::to_string(d.id) + " ignored");
    else
      log_warn_limited(kTag, "bad message", "dropped: " + proto::describe(d));
    return;
  }
  drain();  // what waits goes first
  // A message handled in drain() may have ended the client, for example a Timeout; the new one
  // must then be left alone.
  if (ended_) return;
  // A message may skip the queue only when nothing is waiting, which keeps the order of arrival.
  // If 130 arrive in one frame, 128 are handled and the last two wait for the next frame. With
  // 2048 already waiting, one more ends the connection.
  if (waiting_.empty() && take_turn()) {
    handle(d.message);
  } else if (waiting_.size() >= kServerMessagesWaiting) {
    connection_lost("more than " + std::to_string(kServerMessagesWaiting) +
                    " messages from the server waiting");
  } else {
    waiting_.push_back(std::move(d.message));
  }
}

// The count belongs to a frame number and starts over when that number changes. on_async and
// drain() both draw on it, so together they handle at most 128 messages in a frame.
bool OnlineClient::take_turn() {
  const std::int64_t frame = world().frame();
  if (frame != turn_frame_) {
    turn_frame_ = frame;
    turns_ = 0;
  }
  if (turns_ >= kServerMessagesPerFrame) return false;
  ++turns_;
  return true;
}

void OnlineClient::drain() {
  // take_turn() stands last because it spends a turn: it must run only when there is a message to
  // handle. ended_ is tested on every round, since the message just handled may have closed the
  // connection.
  while (!ended_ && !waiting_.empty() && take_turn()) {
    proto::Message m = std::move(waiting_.front());
    waiting_.pop_front();
    handle(m);
  }
}

// The cause goes to the log alone; the player sees the time-out text. Clearing the queue keeps
// drain() from acting on messages of the lost connection.
void OnlineClient::connection_lost(std::string_view why) {
  log_warn(kTag, std::string("lost the connection to the server: ") + std::string(why));
  waiting_.clear();
  leave_for_menu(kTimedOut);
}

void OnlineClient::handle(const proto::Message& m) {
  using proto::MsgId;
  World& w = world();
  switch (m.id) {
    case MsgId::LobbyInfoMsg:
      // Set in whatever room the message arrives, because it records that the server accepted the
      // player. The contents are used only in the lobby, so a late answer cannot rebuild the arena
      // list during a fight.
      heard_lobby_ = true;
      if (in_lobby(w)) lobby_info(m.as<MsgId::LobbyInfoMsg>());
      break;
    case MsgId::ArenaJoined: {
      // The join has its answer, so another click on an arena is allowed again; ArenaFull does the
      // same.
      clickarena = 1;
      spawnpos = m.as<MsgId::ArenaJoined>().slot;
      const auto target = static_cast<RoomId>(g().online_maptogo);
      // online_maptogo is a plain global number, so it is held to the four map rooms; anything
      // else leads to rm_map_2 instead of an arbitrary room.
      const bool map = target >= room::rm_map_1 && target <= room::rm_map_4;
      w.goto_room(map ? target : room::rm_map_2);
      break;
    }
    case MsgId::ArenaFull:
      clickarena = 1;
      prompts().show_message(kFullArena);
      break;
    case MsgId::PartnerLeft:
      partner_left();
      break;
    case MsgId::PartnerState:
      partner_state(m.as<MsgId::PartnerState>());
      break;
    case MsgId::PartnerBlast:
      partner_blast(m.as<MsgId::PartnerBlast>());
      break;
    case MsgId::Ping:
      // Restarts the watchdog that timer 2 advances, which also lets state reports and the like
      // resume if they had stopped.
      lastping = 0;
      send<MsgId::Pong>();
      break;
    case MsgId::Timeout:
      leave_for_menu(kTimedOut);
      break;
    case MsgId::PingValueMsg:
      ping = m.as<MsgId::PingValueMsg>().ms;
      break;
    case MsgId::PartnerSkill:
      partner_skill(m.as<MsgId::PartnerSkill>());
      break;
    case MsgId::BossInfoMsg:
      // The event may have gone by the time the answer arrives, so its absence is normal and not
      // an error.
      if (auto* event = w.first_behaviour<BossEvent>(obj::o_event)) {
        const proto::BossInfo& b = m.as<MsgId::BossInfoMsg>();
        event->boss_info(b.level, b.last, b.second, b.third);
      } else {
        log_debug(kTag, "boss info without a boss event here: ignored");
      }
      break;
    case MsgId::PartnerSeedAura:
      partner_seed_aura(m.as<MsgId::PartnerSeedAura>());
      break;
    case MsgId::ChatLineMsg:
      if (auto* chat = w.first_behaviour<ChatDisplay>(obj::o_online_chat_draw))
        chat->add_line(m.as<MsgId::ChatLineMsg>().line);
      break;
    default:
      break;
  }
}

void OnlineClient::lobby_info(const proto::LobbyInfo& info) {
  // Checked before anything is taken from the message: on a mismatch the player count and arena
  // list stay untouched and the player is sent to the menu.
  if (info.version != g().gameversion) {
    log_warn(kTag, "the server runs version " + std::to_string(info.version) + ", this game " +
                       format_prompt_number(g().gameversion));
    leave_for_menu(kUpdate);
    return;
  }
  playersonline = info.playernum;
  rebuild_arena_list(world(), *this, info.arenas);
}

// end() closes the socket and detaches before the room change. Destroying the instance then leads
// to on_destroy and a second end(), which returns at once because ended_ is set.
void OnlineClient::leave_for_menu(std::string_view text) {
  prompts().show_message(text);
  end();
  world().goto_room(room::rm_menu);
  world().destroy(self());
}

// The connection stays open here, unlike in leave_for_menu: the player is paid, the new total is
// saved at once, and clearing started readies the client for another fight.
void OnlineClient::partner_left() {
  prompts().show_message(kPartnerLeft);
  Globals& gl = g();
  gl.money += kPartnerLeftPay;
  save_write(game(), save::kMoney, gl.money);
  if (MoneyPopup* popup = neighbours().money_popup.get())
    popup->show_gain(world(), kPartnerLeftPay);
  started = 0;
  world().goto_room(room::rm_client);
}

void OnlineClient::partner_state(const proto::FighterState& s) {
  const SpriteId spr = known_sprite(sprites(), s.spr);
  const SpriteId aura = known_sprite(sprites(), s.spraura);
  // Both sprites are checked before any field is written, so a rejected report leaves life,
  // energy, aura and fighter as they were.
  if (spr == kNone || aura == kNone) {
    log_warn_limited(kTag, "bad state", "partner state with a sprite not in the manifest: dropped");
    return;
  }
  World& w = world();
  p2hp = s.hp;
  p2ki = s.ki;
  w.with(obj::o_online_player2_aura, [&](Instance& a) { a.sprite_index = aura; });
  auto* remote = w.first_behaviour<RemoteFighterFields>(obj::o_parent_pc);
  // Life, energy and aura are already updated at this point; only the fighter's own report needs a
  // remote fighter in the room.
  if (!remote) return;
  RemoteFighterFields::Report r;
  r.xscale = s.xscale < 0 ? -1 : 1;
  r.hurtother = s.hurtother ? 1 : 0;
  r.dmg = s.dmg;
  r.hspdother = s.hspdother;
  r.vspdother = s.vspdother;
  // A live attack always stuns for at least a frame: the hurt state's timer must fire.
  r.cooldownother = s.hurtother ? std::max<double>(s.cooldownother, 1) : s.cooldownother;
  // The wire allows up to 65535, so the position is held inside the room: in a room 640 wide, an x
  // of 2000 becomes 640.
  r.xx = std::clamp<double>(s.xx, 0, w.room_width());
  r.yy = std::clamp<double>(s.yy, 0, w.room_height());
  r.spr = spr;
  r.name = s.name;
  remote->apply(r);
}

// The blast starts from where the remote fighter stands on this device; the message supplies only
// its picture, side, speed and damage. A zero speed or side is refused because it gives the blast
// no way to travel.
void OnlineClient::partner_blast(const proto::Blast& b) {
  World& w = world();
  Instance* remote = w.first(obj::o_parent_pc);
  const SpriteId spr = known_sprite(sprites(), b.spr);
  if (!remote) return;
  if (spr == kNone || b.spd == 0 || b.dir == 0) {
    log_warn_limited(kTag, "bad blast", "partner blast with a bad sprite, speed or side: dropped");
    return;
  }
  // y grows downwards, so subracting moves the start up: a fighter at y 200 fires from 174.
  Instance* blast = w.create(obj::o_pc_bola, remote->x, remote->y - kAbove);
  auto* s = w.behaviour_of<BlastState>(blast);
  if (!s) return;
  blast->sprite_index = spr;
  s->dir = b.dir;
  s->spd = b.spd;
  s->dmg = b.dmg;
}

void OnlineClient::partner_skill(const proto::Skill& k) {
  World& w = world();
  Instance* remote = w.first(obj::o_parent_pc);
  if (!remote) return;
  const SpriteId body = known_sprite(sprites(), k.spr);
  const SpriteId back = known_sprite(sprites(), k.sprback);
  const SpriteId head = known_sprite(sprites(), k.sprhead);
  // The skill is drawn from three sprites, and one unknown number is enough to drop the message
  // before an instance is created.
  if (body == kNone || back == kNone || head == kNone || k.spd == 0) {
    log_warn_limited(kTag, "bad skill", "partner skill with a bad sprite or speed: dropped");
    return;
  }
  Instance* skill = w.create(obj::o_pc_skill1, remote->x, remote->y - kAbove);
  auto* s = w.behaviour_of<SkillState>(skill);
  if (!s) return;
  skill->sprite_index = body;
  // Ties the skill to the remote fighter by its id number.
  s->obj = id_number(*remote);
  s->dmg = k.dmg;
  s->tipo = k.tipo;
  s->sprback = back;
  s->sprhead = head;
  s->spd = k.spd;
  s->dist = kSkillLength;
  // The direction follows the way the remote fighter faces on this device: 0 degrees is right, 180
  // is left.
  skill->set_direction(remote->image_xscale >= 0 ? 0 : 180);
}

void OnlineClient::partner_seed_aura(const proto::SeedAura& a) {
  const SpriteId spr = known_sprite(sprites(), a.seedspr);
  if (spr == kNone) {
    log_warn_limited(kTag, "bad seed", "partner seed aura with a sprite not in the manifest");
    return;
  }
  // One partner seed aura at most: a new one takes the place of the old, which keeps its parent.
  Instance* aura = world().find(partner_seed_aura_);
  // The stored id may belong to an aura that is already gone; find() then gives null and a new one
  // is created and remembered. A living aura is reused with its animation set back to the first
  // image.
  if (aura) {
    aura->image_index = 0;
  } else {
    aura = world().create(obj::o_semilla_aura_pc, 0, 0);
    if (!aura) return;
    partner_seed_aura_ = aura->id;
  }
  // Runs for new and reused auras alike, so a repeated message also starts the time over. A
  // seedduration of 5 sets 300 frames; 0 is raised to 1 and sets 60.
  aura->sprite_index = spr;
  // A seed reported with no whole second left still shows for one, so that it ends.
  aura->set_timer(0, std::max<int>(a.seedduration, 1) * 60);
}

}  // namespace qv
