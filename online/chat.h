// The lobby's chat: a button opens a text prompt, the typed line goes to the server, which
// sends it to every client; the display shows the ten newest lines while the lobby is shown.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/game_behaviour.h"
#include "core/globals.h"

namespace qv {

inline constexpr std::size_t kChatTextLength = 32;  // characters of a typed line that are sent

// Sends "name: text" as msg_chat on the client's connection (nothing without a client).
void scr_chat_clientsend(Game& game, std::string_view text);
// The chat button's action: opens the prompt unless one is open.
void open_chat_prompt(Game& game);
// The first `n` characters (code points) of `text`.
std::string first_characters(std::string_view text, std::size_t n);

// o_online_chat_draw: slot 0 the newest line, drawn lowest; older lines rise by 24 px.
class ChatDisplay final : public GameBehaviour {
 public:
  static constexpr int chatmaxlines = 10;
  static constexpr double kChatRightMargin = 8;  // px kept free at the view's right edge
  std::array<std::string, chatmaxlines> chatline;
  void add_line(const std::string& line);
  void on_draw() override;
  void visit_vars(VarVisitor& v) override;
};

// o_online_chat_input: one open asynchronous prompt; the menus take no clicks meanwhile.
class ChatInput final : public GameBehaviour {
 public:
  int txtid = -1;
  void on_create() override;
  void on_async(const AsyncEvent& e) override;
  void on_destroy() override { g().usemenu = 1; }
  void on_clean_up() override { g().usemenu = 1; }
};

}  // namespace qv
