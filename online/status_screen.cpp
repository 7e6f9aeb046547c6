/*
 * Draws the server's figures as text, reading them from the GameServer on every call and keeping
 * nothing in between. Fixed lines go down the left side, and the pings fill a grid to their right
 * whose cells come from ping_place.
 */
#include "online/status_screen.h"

#include <algorithm>
#include <string>

namespace qv {
namespace {

constexpr FontId kFont2 = 2;
constexpr std::size_t kColumnRows = 12, kLastColumn = 5;

}  // namespace

PingPlace ping_place(std::size_t position) {
  // The cap sends every later position to the last column, which grows downwards. Position 13
  // gives column 1, row 1: x 350, y 26. Position 75 would be column 6, is held at 5 and gets row
  // 15: x 550, y 362.
  std::size_t column = std::min(position / kColumnRows, kLastColumn);
  std::size_t first = column * kColumnRows;
  return {300.0 + 50.0 * static_cast<double>(column),
          2.0 + 24.0 * static_cast<double>(position - first)};
}

void draw_status_screen(Renderer& r, const GameServer& server, bool official) {
  TextStyle style;
  style.font = kFont2;
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  auto line = [&](double y, const std::string& text) { r.text(16, y, text, style); };
  line(32, "Players online: " + std::to_string(server.clients().size()));
  line(64, "Total players: " + std::to_string(server.total_players()));
  line(128, "Players waiting: " + std::to_string(server.players_waiting()));
  line(160, "Players fighting: " + std::to_string(server.players_fighting()));
  if (official) {
    const auto& winners = server.boss_winners();
    line(224, "Boss level: " + std::to_string(server.boss_level()));
    line(256, "Boss killed by: " + winners[0] + " " + winners[1] + " " + winners[2]);
  }
  for (std::size_t k = 0; k < server.ping_positions(); ++k) {
    PingPlace at = ping_place(k);
    r.text(at.x, at.y, std::to_string(server.ping_at(k)), style);
  }
}

}  // namespace qv
