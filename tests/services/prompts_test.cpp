// Prompts: scripted answers and defaults, the overlay's typing and drawing, the modal loop.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/prompt/overlay_prompts.h"
#include "engine/prompt/scripted_prompts.h"

namespace qv {
namespace {

// Members are built in declared order, so script and frame exist before prompts takes hold of
// them. The lambda reads frame at each call, so a test moves time by assigning it. As prompts
// keeps a pointer to script and the lambda one to the fixture, the fixture must stay where it was
// built.
struct ScriptedFixture {
  explicit ScriptedFixture(std::string_view text)
      : script(InputScript::parse(text, "test.script")),
        prompts(&script, [this] { return frame; }) {}
  InputScript script;
  long long frame = 0;
  ScriptedPrompts prompts;
};

TEST(ScriptedPrompts, BlockingPromptsTakeTheScriptsAnswersInOrder) {
  ScriptedFixture f(
      "0 answer 9000\n"
      "0 answer   Zoë the 1st  \n"
      "0 answer\n"      // closes the box
      "0 answer abc\n"  // no number: the default
      "5 answer later\n");
  LogCapture log;
  EXPECT_EQ(f.prompts.get_number("Port: ", 8636), 9000);
  // One blank after "answer" is the separator. The other two belong to the text and stay, while
  // blanks at the end of the line are dropped.
  EXPECT_EQ(f.prompts.get_text("Please enter your nick-name:", "Nameless"), "  Zoë the 1st");
  // A message box also takes an answer. If it did not, the next prompt would get the bare one and
  // "abc" would be left over.
  f.prompts.show_message("Full arena");
  EXPECT_EQ(f.prompts.get_number("Arenas: ", 5), 5);
  EXPECT_TRUE(log.contains("is no number")) << log.text();
  // The answer of frame 5 is not there yet at frame 4: the default, with a log line.
  f.frame = 4;
  // An answer that is not yet due stays in the script, so the same prompt gets it once the frame
  // reaches 5.
  EXPECT_EQ(f.prompts.get_text("IP: ", ""), "");
  EXPECT_TRUE(log.contains("no scripted answer")) << log.text();
  f.frame = 5;
  EXPECT_EQ(f.prompts.get_text("IP: ", ""), "later");

  const auto& r = f.prompts.records();
  // Six calls, six records: message boxes and prompts that fell back to their default are recorded
  // too.
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].kind, PromptRecord::Number);
  EXPECT_EQ(r[0].def, "8636");
  EXPECT_TRUE(r[0].confirmed);
  EXPECT_EQ(r[2].kind, PromptRecord::Message);
  EXPECT_EQ(r[2].caption, "Full arena");
  // This is the "abc" prompt: an answer that does not parse counts as unconfirmed.
  EXPECT_FALSE(r[3].confirmed);
  EXPECT_EQ(r[4].frame, 4);
}

TEST(ScriptedPrompts, ACancelledTextPromptGivesItsDefault) {
  ScriptedFixture f("0 answer\n");
  // A bare "answer" line means cancel, so the default "x" comes back rather than an empty text.
  EXPECT_EQ(f.prompts.get_text("Password: ", "x"), "x");
  EXPECT_FALSE(f.prompts.records()[0].confirmed);
}

TEST(ScriptedPrompts, WithoutAScriptEveryPromptGetsItsDefault) {
  ScriptedPrompts prompts(nullptr, [] { return 0LL; });
  LogCapture log;
  prompts.show_message("Error creating the server.");
  EXPECT_EQ(prompts.get_number("Players: ", 50), 50);
  EXPECT_EQ(prompts.get_number("Ratio: ", 2.5), 2.5);
  EXPECT_EQ(prompts.get_text("IP: ", "127.0.0.1"), "127.0.0.1");
  int id = prompts.get_text_async("Chat:", "");
  auto e = prompts.next_result();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, AsyncKind::Dialog);
  EXPECT_EQ(e->request, id);
  // With no script at all, an async prompt counts as confirmed with its default. A bare answer
  // line, in contrast, reports status false.
  EXPECT_TRUE(e->status);
  EXPECT_EQ(e->result, "");
  EXPECT_FALSE(prompts.next_result());
  EXPECT_TRUE(log.contains("message box 'Error creating the server.' closed: no scripted answer"))
      << log.text();
  EXPECT_TRUE(log.contains("using the default '50'")) << log.text();
}

TEST(ScriptedPrompts, AnAsyncPromptWaitsForItsAnswerFrameByFrame) {
  ScriptedFixture f("10 answer hola a todos\n20 answer\n");
  int first = f.prompts.get_text_async("Chat:", "");
  // Both requests wait together, and answers go to them in the order they were asked.
  int second = f.prompts.get_text_async("Chat:", "");
  EXPECT_NE(first, second);
  // The loop leaves frame at 10, the frame on which the call below finds its answer.
  for (f.frame = 0; f.frame < 10; ++f.frame) EXPECT_FALSE(f.prompts.next_result()) << f.frame;
  auto a = f.prompts.next_result();  // frame 10
  ASSERT_TRUE(a);
  EXPECT_EQ(a->request, first);
  EXPECT_TRUE(a->status);
  EXPECT_EQ(a->result, "hola a todos");
  f.frame = 20;
  auto b = f.prompts.next_result();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->request, second);
  EXPECT_FALSE(b->status);  // cancelled
}

TEST(PromptNumber, ParsesOnlyWholeNumbers) {
  // The whole text has to be one number, fractions included, with blanks around it allowed. "12ab"
  // is not cut down to 12, and 1e999 is refused because it exceeds the range of a double.
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"8636", 8636}, {" 42 ", 42}, {"+7", 7},   {"-3", -3},  {"2.5", 2.5},
               {"", {}},       {"12ab", {}}, {"+-1", {}}, {"nan", {}}, {"1e999", {}}};
  for (const Case& c : cases) EXPECT_EQ(parse_prompt_number(c.text), c.value) << c.text;
  EXPECT_EQ(format_prompt_number(8636), "8636");
  EXPECT_EQ(format_prompt_number(0.5), "0.5");
}

TEST(PromptOverlay, TypingBackspaceEnterAndEscape) {
  PromptOverlay o;
  // The default is placed in the field as text to edit, so typing adds to its end instead of
  // replacing it.
  o.open(PromptOverlay::Kind::Text, "Please enter your nick-name:", "Nameless");
  EXPECT_TRUE(o.is_open());
  EXPECT_EQ(o.text(), "Nameless");
  o.key(key::kBackspace);
  o.type("ñ\x01\xff");  // a control character and a bad byte are dropped
  // Backspace took the last "s", leaving "Nameles", and of the typed characters "ñ" alone got in.
  EXPECT_EQ(o.text(), "Namelesñ");
  o.key(key::kBackspace);  // the whole two-byte character
  EXPECT_EQ(o.text(), "Nameles");
  o.key(key::kA);  // keys are not typing; text comes through type()
  o.key(key::kEnter);
  EXPECT_FALSE(o.is_open());
  EXPECT_TRUE(o.confirmed());
  // The text stays readable after closing, which is how the result is fetched.
  EXPECT_EQ(o.text(), "Nameles");
  o.type("x");  // closed: nothing changes
  EXPECT_EQ(o.text(), "Nameles");

  o.open(PromptOverlay::Kind::Number, "Port: ", "8636");
  o.type("1a2-");
  // The filter looks at single characters: the "a" is dropped, while a "-" passes even at the end.
  // Whether the whole is a number is for parse_prompt_number to say.
  EXPECT_EQ(o.text(), "863612-");
  o.key(key::kEscape);
  EXPECT_FALSE(o.is_open());
  EXPECT_FALSE(o.confirmed());

  o.open(PromptOverlay::Kind::Message, "Full arena");
  o.type("ignored");
  EXPECT_EQ(o.text(), "");
  o.key(key::kEscape);
  EXPECT_FALSE(o.is_open());

  o.open(PromptOverlay::Kind::Text, "Chat:");
  // The limit counts bytes. Each 'a' is one byte, so the text fills it exactly and the last 10 are
  // dropped.
  o.type(std::string(PromptOverlay::kMaxTextBytes + 10, 'a'));
  EXPECT_EQ(o.text().size(), PromptOverlay::kMaxTextBytes);
}

TEST(PromptOverlay, DrawsAModalBoxOverTheWholeDisplay) {
  RecordingRenderer r;
  PromptOverlay o;
  o.open(PromptOverlay::Kind::Text, "Port: ", "8636");
  o.draw(r, 1280, 720);
  const auto& calls = r.calls();
  ASSERT_FALSE(calls.empty());
  // First the dimmed display, then the box; the caption and the typed text with a caret.
  EXPECT_EQ(calls[0].kind, DrawCall::Rectangle);
  EXPECT_EQ(calls[0].x, 0);
  EXPECT_EQ(calls[0].y, 0);
  EXPECT_EQ(calls[0].x2, 1280);
  EXPECT_EQ(calls[0].y2, 720);
  std::vector<std::string> texts;
  for (const DrawCall& c : calls)
    if (c.kind == DrawCall::Text) texts.push_back(c.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Port:", "8636|", "Esc: Cancel", "Enter: OK"}));

  r.clear();
  o.key(key::kEnter);
  o.draw(r, 1280, 720);
  EXPECT_TRUE(r.calls().empty()) << "a closed overlay draws nothing";
}

// The box and its texts grow with a display larger than 1280 x 720 and keep their size on
// smaller ones; the box stays inside a narrow display.
TEST(PromptOverlay, GrowsWithATallDisplay) {
  struct Case {
    int w, h;
    double box_w, scale;
  };
  for (const Case& c : {Case{1280, 720, 640, 1}, Case{2400, 1080, 960, 1.5}, Case{640, 360, 608, 1},
                        Case{1080, 2400, 640, 1}, Case{3840, 2160, 1920, 3}}) {
    RecordingRenderer r;
    PromptOverlay o;
    o.open(PromptOverlay::Kind::Text, "IP: ");
    o.draw(r, c.w, c.h);
    const auto& calls = r.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_NEAR(calls[1].x2 - calls[1].x, c.box_w, 1e-6) << c.w << "x" << c.h;
    EXPECT_GE(calls[1].x, 0) << c.w << "x" << c.h;
    for (const DrawCall& d : calls) {
      if (d.kind != DrawCall::Text) continue;
      EXPECT_NEAR(d.xscale, c.scale, 1e-9) << d.text;
      EXPECT_NEAR(d.yscale, c.scale, 1e-9) << d.text;
      EXPECT_LE(d.x + r.text_width(d.text, 0) * d.xscale * (d.halign == HAlign::Right ? 0 : 1),
                calls[1].x2)
          << d.text;
    }
  }
}

// The keys are buttons a finger or the mouse can press: OK confirms, Cancel cancels (a message
// box has only OK), a tap elsewhere does nothing, and nothing answers before the first draw.
TEST(PromptOverlay, TapsOnItsButtonsAnswerIt) {
  struct Case {
    PromptOverlay::Kind kind;
    const char* label;  // tapped at its middle; "" taps the box's top left corner
    bool open, confirmed;
  };
  using enum PromptOverlay::Kind;
  const Case cases[] = {
      {Text, "Enter: OK", false, true},
      {Text, "Esc: Cancel", false, false},
      {Number, "Enter: OK", false, true},
      {Message, "Enter: OK", false, true},
      {Text, "", true, false},
      {Message, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " on kind " + std::to_string(static_cast<int>(c.kind)));
    RecordingRenderer r;
    PromptOverlay o;
    o.open(c.kind, "Port: ", "8636");
    o.tap(640, 360);
    ASSERT_TRUE(o.is_open()) << "not drawn yet, so there is nothing to tap";
    o.draw(r, 1280, 720);
    double x = 0, y = 0;
    for (const DrawCall& call : r.calls()) {
      if (call.kind == DrawCall::Rectangle && call.alpha < 1 && call.x > 0 && x == 0)
        x = call.x + 2, y = call.y + 2;  // the box
      if (call.kind == DrawCall::Text && call.text == c.label)
        x = call.x + r.text_width(call.text, 0) / 2, y = call.y + 4;
    }
    ASSERT_GT(x, 0);
    o.tap(x, y);
    EXPECT_EQ(o.is_open(), c.open);
    EXPECT_EQ(o.confirmed(), c.confirmed);
  }
}

TEST(PromptOverlay, LongTextsWrapInsideTheBox) {
  RecordingRenderer r;  // 8 px per character
  PromptOverlay o;
  // The 100 letters at the end have no blank to break at, so the word itself must be split: 336 px
  // hold 42 characters of 8 px, which gives lines of 42, 42 and 16.
  std::string text =
      "PLEASE NOTE: Online mode is in early development stage, you may find LAG or the servers "
      "may be down (temporary). " +
      std::string(100, 'W');
  o.open(PromptOverlay::Kind::Message, text);
  o.draw(r, 400, 300);  // a box of 400 - 32 px, text within 336 px
  std::string joined;
  int lines = 0;
  for (const DrawCall& c : r.calls()) {
    if (c.kind != DrawCall::Text || c.text == "Enter: OK") continue;
    EXPECT_LE(r.text_width(c.text, 0), 336) << c.text;
    // Lines are joined with blanks, so the phrase looked for below is found even if a line ends
    // inside it.
    joined += (joined.empty() ? "" : " ") + c.text;
    ++lines;
  }
  EXPECT_GE(lines, 5);
  EXPECT_NE(joined.find("Online mode is in early"), std::string::npos);
  // '#' is a forced line break: "a#b" would fit in 100 px but still gives two lines.
  EXPECT_EQ(wrap_text(r, "a#b", 0, 100), (std::vector<std::string>{"a", "b"}));

  // The typed field keeps its end in view.
  RecordingRenderer r2;
  // At 203 characters the text is far wider than the box, so its start has to be cut off for the
  // caret to show.
  o.open(PromptOverlay::Kind::Text, "Chat:", std::string(200, 'x') + "END");
  o.draw(r2, 400, 300);
  bool shown = false;
  for (const DrawCall& c : r2.calls())
    shown |= c.kind == DrawCall::Text && c.text.ends_with("END|");
  EXPECT_TRUE(shown);
}

// A window stand-in: each pump plays the next scripted step on the overlay and redraws.
class FakeHost : public ModalHost {
 public:
  std::vector<std::function<bool(PromptOverlay&)>> steps;
  int pumps = 0;
  RecordingRenderer renderer;
  bool pump_modal(PromptOverlay& overlay) override {
    renderer.clear();
    // Drawing comes before the step, so the overlay is drawn while still open.
    overlay.draw(renderer, 800, 400);
    // Returning false ends the modal loop. It also stops a test whose steps leave the box
    // unanswered from running on forever.
    if (pumps >= static_cast<int>(steps.size())) return false;  // the window closes
    // pumps is both the count and the index of the next step, so a test that assigns new steps
    // sets it back to 0 to play them from the start.
    return steps[pumps++](overlay);
  }
};

TEST(OverlayPrompts, BlockingPromptsRunTheHostUntilAnswered) {
  FakeHost host;
  OverlayPrompts prompts(host);
  // In these steps the comma operator acts on the overlay first and then returns true, which keeps
  // the host running.
  host.steps = {
      [](PromptOverlay& o) { return o.type("0"), true; },  // 8636 -> 86360
      [](PromptOverlay& o) { return o.key(key::kBackspace), o.key(key::kEnter), true; },
  };
  // "8636" becomes "86360", the backspace takes the 0 off again, and Enter confirms the rest.
  EXPECT_EQ(prompts.get_number("Port: ", 8636), 8636);
  EXPECT_EQ(host.pumps, 2);

  host.pumps = 0;
  host.steps = {[](PromptOverlay& o) { return o.type("9x"), o.key(key::kEnter), true; }};
  // The 9 lands behind the default: "5" turns into "59".
  EXPECT_EQ(prompts.get_number("Arenas: ", 5), 59);  // the letter is not typed
  host.pumps = 0;
  host.steps = {[](PromptOverlay& o) { return o.key(key::kEscape), true; }};
  EXPECT_EQ(prompts.get_text("IP: ", "10.0.0.1"), "10.0.0.1");
  host.pumps = 0;
  host.steps = {};  // the window closes at once: the box ends, the prompt gets its default
  prompts.show_message("Wrong password");
  EXPECT_EQ(prompts.get_text("Password: ", "d"), "d");
  EXPECT_EQ(prompts.active(), nullptr);
}

// An access code: the overlay shows one '*' per character, the answer is never logged, and a
// cancel gives an empty text.
TEST(OverlayPrompts, AMaskedPromptShowsStarsAndLogsNothingOfTheText) {
  FakeHost host;
  OverlayPrompts prompts(host);
  RecordingRenderer r;
  host.steps = {[&](PromptOverlay& o) {
    o.type("2468\xc3\xa9");
    o.draw(r, 1280, 720);
    return o.key(key::kEnter), true;
  }};
  LogCapture log;
  EXPECT_EQ(prompts.get_masked_text("Password: "), "2468\xc3\xa9");
  std::vector<std::string> texts;
  for (const DrawCall& c : r.calls())
    if (c.kind == DrawCall::Text) texts.push_back(c.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Password:", "*****|", "Esc: Cancel", "Enter: OK"}));
  host.steps = {[](PromptOverlay& o) { return o.type("13"), o.key(key::kEscape), true; }};
  EXPECT_EQ(prompts.get_masked_text("Password: "), "");

  ScriptedFixture f("0 answer 97531\n");
  EXPECT_EQ(f.prompts.get_masked_text("Password: "), "97531");
  EXPECT_EQ(f.prompts.records().back().answer, "");
  EXPECT_EQ(log.text().find("97531"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("2468"), std::string::npos) << log.text();
}

TEST(OverlayPrompts, AnAsyncPromptStaysOpenAcrossFramesAndAnswersOnce) {
  FakeHost host;
  OverlayPrompts prompts(host);
  int chat = prompts.get_text_async("Chat:", "");
  // One overlay is open at a time: this request waits until the first has been answered.
  int later = prompts.get_text_async("Chat:", "keep");
  ASSERT_NE(prompts.active(), nullptr);
  EXPECT_EQ(prompts.active()->caption(), "Chat:");
  EXPECT_FALSE(prompts.next_result());  // still open: the game runs on
  prompts.active()->type("gg");
  prompts.active()->key(key::kEnter);
  // Collecting the answer also makes room for the waiting request, so active() is set again right
  // after.
  auto a = prompts.next_result();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->request, chat);
  EXPECT_TRUE(a->status);
  EXPECT_EQ(a->result, "gg");
  // The next one opens in its turn; a blocking prompt meanwhile comes on top of it.
  ASSERT_NE(prompts.active(), nullptr);
  EXPECT_EQ(prompts.active()->text(), "keep");
  host.steps = {[&](PromptOverlay& o) {
    // During the blocking prompt active() is the message box on top. Once that closes, the async
    // one is back, and the Escape below goes to it.
    EXPECT_EQ(&o, prompts.active());
    return o.key(key::kEnter), true;
  }};
  prompts.show_message("Full arena");
  prompts.active()->key(key::kEscape);
  auto b = prompts.next_result();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->request, later);
  // The status tells a cancel from a confirmed answer; the result still carries "keep".
  EXPECT_FALSE(b->status);
  EXPECT_EQ(b->result, "keep");
  EXPECT_FALSE(prompts.next_result());
  EXPECT_EQ(prompts.active(), nullptr);
}

}  // namespace
}  // namespace qv
