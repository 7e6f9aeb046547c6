// o_client's drawing: the lobby's ping, player count and loading veil, and the waiting text.
#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/text_table.h"
#include "online/client.h"

#include <algorithm>

#include "core/fighter/fight_types.h"
#include "core/object_numbers.h"
#include "engine/prompt/prompts.h"
#include "online/lobby.h"
#include "online/online_numbers.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

constexpr FontId kFont2 = 2;
// The low byte is red and the third byte is blue, the reverse of the usual web order: 0x00FF14 has
// red 0x14 = 20 and green 255.
constexpr Colour kYellow = 0x00FFFF;    // RGB 255, 255, 0
constexpr Colour kPingGood = 0x00FF14;  // RGB 20, 255, 0
constexpr Colour kPingFair = 0x0064FF;  // RGB 255, 100, 0
constexpr Colour kPingBad = 0x0000FF;   // RGB 255, 0, 0

// The shadow is drawn first so that the coloured text covers it. The style is taken by value, so
// the colours changed here do not reach the caller's copy.
void text_with_shadow(Renderer& r, double x, double y, std::string_view text, TextStyle style,
                      Colour colour, double offset) {
  std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
  r.text(x + offset, y + offset, text, style);
  std::fill(std::begin(style.colours), std::end(style.colours), colour);
  r.text(x, y, text, style);
}

}  // namespace

void OnlineClient::on_draw() {
  World& w = world();
  Renderer* r = w.renderer();
  if (!r) return;
  // Lobby figures and the waiting text are placed relative to the view, so they stay put on the
  // screen when the view moves within the room.
  const View& v = w.view();
  TextStyle style;
  style.font = kFont2;
  if (in_lobby(w)) {
    style.halign = HAlign::Right;
    const double right = v.x + v.w - 2;
    // 149 is still good, 150 to 299 is fair, and 300 or more is bad.
    const Colour pc = ping < 150 ? kPingGood : ping < 300 ? kPingFair : kPingBad;
    text_with_shadow(*r, right, v.y + 2, "Ping: " + format_prompt_number(ping), style, pc, 1);
    text_with_shadow(*r, right, v.y + 26,
                     texts().get("online_players", g().lang) + format_prompt_number(playersonline),
                     style, kYellow, 1);
    // The same test sets the pace of the lobby requests in on_timer: while this veil shows, they
    // go out at the faster rate. Text and veil use room coordinates, unlike the lines above.
    if (!w.exists(obj::o_client_arena)) {
      style.halign = HAlign::Left;
      std::fill(std::begin(style.colours), std::end(style.colours), kBlack);
      r->text(16, 16, "Loading arenas...", style);
      r->rectangle(0, 0, w.room_width(), w.room_height(), kBlack, 0.5);
    }
  }
  // A boss event has no partner to wait for; on_step stops at the same test.
  if (w.exists(obj::o_event)) return;
  Instance* pc = w.first(obj::o_parent_pc);
  if (pc && pc->sprite_index == spr::s_online_player) {
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    text_with_shadow(*r, v.x + v.w / 2, v.y + v.h / 2, texts().get("online_waiting", g().lang),
                     style, kYellow, 2);
  }
}

}  // namespace qv
