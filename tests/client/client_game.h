// A headless game for the client tests: prompts answer from an --input script and every box
// is recorded; helpers connect it to a server and tap the menus.
#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/fighter_data.h"
#include "core/match/match_types.h"
#include "core/object_numbers.h"
#include "core/room_numbers.h"
#include "engine/input_script.h"
#include "engine/prompt/scripted_prompts.h"
#include "online/client.h"
#include "online/connect.h"
#include "server/game_server.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv::test {

// A headless game whose prompts answer from an --input script and record every box.
class ClientGame {
 public:
  ClientGame()
      : script_(InputScript::parse("", "test")),
        prompts_(&script_, [this] { return static_cast<long long>(h.w().frame()); }) {
    h.set_prompts(&prompts_);
    h.start();
    h.frames(2);  // on to the main menu
  }
  ~ClientGame() { h.set_prompts(nullptr); }

  OnlineClient* client() { return h.w().first_behaviour<OnlineClient>(obj::o_client); }
  bool boxed(std::string_view text) const {
    for (const PromptRecord& r : prompts_.records())
      if (r.kind == PromptRecord::Message && r.caption == text) return true;
    return false;
  }
  // Connected, fighter 1 chosen, in the lobby.
  void into_lobby(int port) {
    ASSERT_TRUE(scr_connect_to_server(h.game, "127.0.0.1", port));
    EXPECT_EQ(h.room(), "rm_char_sel");
    scr_fighter_stats(h.game, 1, Side::Player);
    h.w().goto_room(room::rm_client);
  }
  void tap_room(double x, double y) {  // the menus' 800 by 400 view over 1280 by 720
    h.w().input().touch_down(0, x * 1.6, y * 1.8);
    h.frames(1);
    h.w().input().touch_up(0);
    h.frames(1);
  }

  HeadlessGame h;

 private:
  InputScript script_;
  ScriptedPrompts prompts_;
};

// An official game server on 127.0.0.1 with a client game, stepped together frame by frame.
class OfficialServerGame {
 public:
  // `record`: the Server section the server starts from, as save-file text.
  void start_server(const std::string& record) {
    std::ofstream(save_path_) << "[Server]\n" << record;
    ServerSettings s;
    s.port = 0;
    s.bind = "127.0.0.1";
    s.official = true;
    s.save_path = save_path_;
    server_ = std::make_unique<GameServer>(tcp_, s);
    ASSERT_TRUE(server_->start());
  }
  // Frames of the server and the game until `done`, at most `max_frames` or 5 s.
  template <class Done>
  bool until(Done done, int max_frames = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; i < max_frames && !done(); ++i) {
      if (std::chrono::steady_clock::now() > deadline) break;
      tcp_.run(1);
      server_->handle_ready_events();
      server_->step();
      a_.h.frames(1);
    }
    return done();
  }

 protected:
  TempDir dir_;
  std::string save_path_ = dir_.file("server.ini");
  TcpService tcp_;
  std::unique_ptr<GameServer> server_;
  ClientGame a_;
};

}  // namespace qv::test
