// The game's prompts: what its events get from the --input script, or the defaults, and when
// an asynchronous answer arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/game.h"
#include "engine/async_event.h"
#include "engine/log.h"
#include "engine/prompt/overlay_prompts.h"
#include "engine/prompt/script_first_host.h"
#include "engine/prompt/scripted_prompts.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv {
namespace {

// What the test object saw.
struct Seen {
  std::string name;
  double port = 0;
  int request = 0;
  std::optional<AsyncEvent> answer;
  long long answer_frame = -1;
  long long last_begin_step = -1;  // at the answer: the async phase comes before begin step
};

// Opens a text, a number and a message box in frame 2, then an asynchronous prompt.
class PromptingObject : public GameBehaviour {
 public:
  explicit PromptingObject(Seen& seen) : seen_(seen) {}
  void on_begin_step() override { last_begin_step_ = world().frame(); }
  void on_step() override {
    if (world().frame() != 2) return;
    Prompts& p = game().prompts();
    seen_.name = p.get_text("Please enter your nick-name:", "Nameless");
    seen_.port = p.get_number("Port: ", 8636);
    p.show_message("Welcome");
    seen_.request = p.get_text_async("Password: ", "none");
  }
  void on_async(const AsyncEvent& e) override {
    if (e.kind != AsyncKind::Dialog || e.request != seen_.request) return;
    seen_.answer = e;
    seen_.answer_frame = world().frame();
    seen_.last_begin_step = last_begin_step_;
  }

 private:
  Seen& seen_;
  long long last_begin_step_ = -1;
};

struct PromptGame {
  PromptGame() : game(dir.path().string()) {
    ObjectType t;
    for (const ObjectType& row : game.game.types.all()) t.number = std::max(t.number, row.number);
    t.number += 1;
    t.name = "o_test_prompts";
    t.persistent = true;
    t.make = [this] { return std::make_unique<PromptingObject>(seen); };
    game.game.types.add(t);
    type = t.number;
  }
  // Starts the game with the prompting object and runs `frames` frames.
  void run(int frames) {
    game.start();
    ASSERT_NE(game.game.world.create(type, 0, 0), nullptr);
    game.frames(frames);
  }
  test::TempDir dir;
  test::HeadlessGame game;
  Seen seen;
  TypeId type = kNone;
};

TEST(GamePrompts, ScriptAnswersReachTheGameAndTheAsyncOneArrivesInALaterAsyncPhase) {
  PromptGame f;
  InputScript script = InputScript::parse(
      "1 key down z\n2 answer Zoë\n2 answer 9000\n2 answer\n4 answer s3cret\n", "test");
  ScriptedPrompts prompts(&script,
                          [&] { return static_cast<long long>(f.game.game.world.frame()); });
  f.game.game.set_prompts(&prompts);
  LogCapture log;
  f.run(6);
  EXPECT_EQ(f.seen.name, "Zoë");
  EXPECT_EQ(f.seen.port, 9000);
  EXPECT_TRUE(log.contains("message box 'Welcome' closed by the script")) << log.text();
  ASSERT_TRUE(f.seen.answer.has_value());
  EXPECT_TRUE(f.seen.answer->status);
  EXPECT_EQ(f.seen.answer->result, "s3cret");
  EXPECT_EQ(f.seen.answer_frame, 4);     // the frame its answer is stamped with
  EXPECT_EQ(f.seen.last_begin_step, 3);  // before that frame's begin step
  ASSERT_EQ(prompts.records().size(), 4u);
  f.game.game.set_prompts(nullptr);
}

TEST(GamePrompts, WithoutARunsPromptsEveryPromptGetsItsDefaultWithALogLine) {
  PromptGame f;
  LogCapture log;
  f.run(4);
  EXPECT_EQ(f.seen.name, "Nameless");
  EXPECT_EQ(f.seen.port, 8636);
  EXPECT_TRUE(
      log.contains("text prompt 'Please enter your nick-name:': no scripted answer, "
                   "using the default 'Nameless'"))
      << log.text();
  EXPECT_TRUE(log.contains("message box 'Welcome' closed: no scripted answer")) << log.text();
  ASSERT_TRUE(f.seen.answer.has_value());
  EXPECT_EQ(f.seen.answer->result, "none");
  EXPECT_EQ(f.seen.answer_frame, 3);  // answered at once, delivered in the next async phase
  EXPECT_EQ(f.seen.last_begin_step, 2);
}

// A player who answers by typing: counts the pumps and types `text` then Enter.
struct TypingPlayer : ModalHost {
  std::string text;
  int pumps = 0;
  bool pump_modal(PromptOverlay& overlay) override {
    ++pumps;
    overlay.set_text(text);
    overlay.key(key::kEnter);
    return true;
  }
};

TEST(ScriptFirstHost, TheScriptAnswersFirstThenThePlayer) {
  InputScript script = InputScript::parse("3 answer 42\n3 answer\n9 answer Kim\n", "test");
  long long frame = 3;
  TypingPlayer player;
  player.text = "typed";
  ScriptFirstHost host(player, &script, [&] { return frame; });
  OverlayPrompts prompts(host);
  LogCapture log;
  EXPECT_EQ(prompts.get_number("Port: ", 8636), 42);
  EXPECT_EQ(prompts.get_text("Nick: ", "Nameless"), "Nameless");  // "answer" alone cancels
  EXPECT_TRUE(log.contains("'Nick: ' cancelled by the script")) << log.text();
  EXPECT_EQ(player.pumps, 0);
  EXPECT_EQ(prompts.get_text("Nick: ", "Nameless"), "typed");  // the frame-9 answer is not due
  EXPECT_EQ(player.pumps, 1);

  // The asynchronous prompt: the script answers it once its answer is due.
  int request = prompts.get_text_async("Password: ", "none");
  ASSERT_NE(prompts.active(), nullptr);
  EXPECT_FALSE(host.answer_from_script(*prompts.active(), 8));
  EXPECT_TRUE(host.answer_from_script(*prompts.active(), 9));
  auto e = prompts.next_result();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->request, request);
  EXPECT_TRUE(e->status);
  EXPECT_EQ(e->result, "Kim");
  EXPECT_EQ(prompts.active(), nullptr);
}

}  // namespace
}  // namespace qv
