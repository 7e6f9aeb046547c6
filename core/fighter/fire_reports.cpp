/*
 * Turns a blast or skill fired by the player into a wire message and sends it to the game server.
 * Both senders take the same path: open_link yields the link or null, wire fits each number into
 * its field, and the encoded message goes out.
 */
#include "core/fighter/fire_reports.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/neighbours.h"
#include "protocol/messages.h"

namespace qv {
namespace {

// A game number as a wire field: rounded, clamped into the field's range (NaN: the lowest).
template <typename T>
T wire(double v, double lo, double hi) {
  // NaN is caught first because std::clamp would let it through and its rounding has no defined
  // result. Clamping comes before rounding, so the cast cannot overflow: 300 in a field of 0..255
  // is sent as 255.
  if (std::isnan(v)) return static_cast<T>(lo);
  return static_cast<T>(std::lround(std::clamp(v, lo, hi)));
}
constexpr double kU8 = 255, kU16 = 65535;

ServerLink* open_link(Game& game) {
  ServerLink* link = game.neighbours.server.get();
  return link && link->reports_open() ? link : nullptr;
}

}  // namespace

void scr_online_proyectil_create(Game& game, const BlastReport& b) {
  ServerLink* link = open_link(game);
  if (!link) return;
  proto::Blast m;
  m.spr = wire<std::uint16_t>(b.sprite, 0, kU16);
  m.dir = wire<std::int16_t>(b.dir, -1, 1);
  m.spd = wire<std::uint8_t>(b.spd, 0, kU8);
  m.dmg = wire<std::uint16_t>(b.dmg, 0, kU16);
  link->send_to_server(proto::encode<proto::MsgId::BlastMsg>(m));
}

void scr_online_skill_create(Game& game, const SkillReport& s) {
  ServerLink* link = open_link(game);
  if (!link) return;
  proto::Skill m;
  m.dmg = wire<std::uint16_t>(s.dmg, 0, kU16);
  // A tipo of 0 goes out as 1, and 5 as 2.
  m.tipo = wire<std::uint8_t>(s.tipo, 1, 2);
  m.spr = wire<std::uint16_t>(s.sprite, 0, kU16);
  m.sprback = wire<std::uint16_t>(s.sprback, 0, kU16);
  m.sprhead = wire<std::uint16_t>(s.sprhead, 0, kU16);
  m.spd = wire<std::uint8_t>(s.spd, 0, kU8);
  link->send_to_server(proto::encode<proto::MsgId::SkillMsg>(m));
}

}  // namespace qv
