/*
 * Takes a chat line from a text prompt to the server and draws the lines handed to the display.
 * The prompt's object switches the menus off while it waits; its answer is shortened, sent under
 * the player's name, and the object then destroys itself, which switches them on again.
 */
#include "online/chat.h"

#include <algorithm>
#include <string>

#include "core/game.h"
#include "core/match/match_types.h"
#include "engine/var_visitor.h"
#include "online/client.h"
#include "online/online_numbers.h"

namespace qv {

// Takes UTF-8 continuation bytes (10xxxxxx) along with the byte they follow, so no character is
// split: "né!" with n = 2 gives 3 bytes.
std::string first_characters(std::string_view text, std::size_t n) {
  std::size_t cut = 0, letters = 0;
  while (cut < text.size() && letters < n) {
    ++cut;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    ++letters;
  }
  return std::string(text.substr(0, cut));
}

void scr_chat_clientsend(Game& game, std::string_view text) {
  auto* client = game.world.first_behaviour<OnlineClient>(obj::o_client);
  if (!client) return;
  proto::ChatLine m;
  m.line = game.g.name + ": " + std::string(text);
  client->send<proto::MsgId::Chat>(m);
}

void open_chat_prompt(Game& game) {
  if (!game.world.exists(obj::o_online_chat_input))
    game.world.create(obj::o_online_chat_input, 0, 0);
}

void ChatDisplay::add_line(const std::string& line) {
  // Shifts from the back so that no line is overwritten before it has moved; the oldest, in slot
  // 9, drops out.
  std::move_backward(chatline.begin(), chatline.end() - 1, chatline.end());
  chatline[0] = line;
}

void ChatDisplay::on_draw() {
  Renderer* r = world().renderer();
  if (!r) return;
  // A full line (a 17-letter name, ": " and 32 letters) is wider than the room beside the arena
  // list: such a line is narrowed to end inside the view instead of running off its edge.
  const View& view = world().view();
  const double room = view.x + view.w - kChatRightMargin - self().x;
  for (int i = 0; i < chatmaxlines; ++i) {
    if (chatline[i].empty()) continue;
    TextStyle style;
    style.font = 2;
    const double w = r->text_width(chatline[i], style.font);
    if (room > 0 && w > room) style.xscale = room / w;
    r->text(self().x, self().y - 24 * i, chatline[i], style);
  }
}

void ChatDisplay::visit_vars(VarVisitor& v) {
  for (int i = 0; i < chatmaxlines; ++i) v("chatline" + std::to_string(i), chatline[i]);
}

void ChatInput::on_create() {
  txtid = game().prompts().get_text_async("Chat:", "");
  g().usemenu = 0;
}

void ChatInput::on_async(const AsyncEvent& e) {
  if (e.kind != AsyncKind::Dialog || e.request != txtid) return;
  if (e.status && !e.result.empty())
    scr_chat_clientsend(game(), first_characters(e.result, kChatTextLength));
  // Also reached by a cancelled or empty prompt; otherwise the menus would stay off and
  // open_chat_prompt() would open nothing more.
  world().destroy(self());
}

}  // namespace qv
