// Golden runs: scripted runs whose every frame is compared with a committed trace. A trace
// holds, frame by frame, the fields that changed (globals, the view, and each live instance's
// position, picture and variables), so a mismatch names the first frame and field that moved.
// A change that moves a trace must be meant: rewrite it with QV_GOLDEN_UPDATE=1 and say why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/fight_launch.h"
#include "core/game.h"
#include "engine/input_script.h"
#include "engine/var_visitor.h"
#include "tests/support/files.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

using State = std::map<std::string, std::string>;

std::string number_text(double v) {
  std::ostringstream s;
  // 17 significant digits tell two different doubles apart, so a drift in the last bit shows as a
  // changed field; 0.1 is written as 0.10000000000000001.
  s.precision(17);
  s << v;
  return s.str();
}

// Splits a flat JSON object into its top-level members, values kept as written.
void add_json_members(const std::string& json, const std::string& prefix, State& out) {
  int depth = 0;
  bool in_text = false;
  // The scan starts members at 1 to step over the opening brace, so the text must begin with it
  // and have no spaces between members.
  std::size_t start = 1;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (in_text) {
      // An escaped character is skipped whole, so \" does not end the text and a brace or comma
      // inside a text is never counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_text = false;
      continue;
    }
    if (c == '"')
      in_text = true;
    else if (c == '{' || c == '[')
      ++depth;
    else if (c == '}' || c == ']')
      --depth;
    // A member ends at a comma of the outer object or at its closing brace. In {"a":1,"b":[2,3]}
    // the comma between 2 and 3 stands at depth 2, so b keeps the value [2,3].
    if ((c == ',' && depth == 1) || (depth == 0 && c == '}')) {
      const std::string member = json.substr(start, i - start);
      const std::size_t colon = member.find("\":");
      // An empty object yields an empty member without a colon, which adds nothing.
      if (colon != std::string::npos)
        out[prefix + member.substr(1, colon - 1)] = member.substr(colon + 2);
      start = i + 1;
    }
  }
}

// Writes into the caller's map by reference, so that map must outlive the visitor. The visited
// variables are only read, although they arrive as mutable references.
class Flatten final : public VarVisitor {
 public:
  Flatten(State& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}
  void number(std::string_view name, double& value) override {
    out_[prefix_ + std::string(name)] = number_text(value);
  }
  void text(std::string_view name, std::string& value) override {
    // The quotes keep the text "5" distinct from the number 5 in a trace.
    out_[prefix_ + std::string(name)] = "\"" + value + "\"";
  }

 private:
  State& out_;
  std::string prefix_;
};

// Flattens the game into sorted keys, so equal states give equal traces line for line. Instance
// fields are keyed by id: a run that creates instances in another order moves the trace even if
// the picture is the same.
State capture(Game& game) {
  State s;
  World& w = game.world;
  s["room"] = w.room_def().name;
  s["view.x"] = number_text(w.view().x);
  s["view.y"] = number_text(w.view().y);
  JsonWriter globals;
  // The braces are needed by add_json_members, which skips the first character and closes the last
  // member at the final one.
  globals.begin_object();
  game.g.write_json(globals);
  globals.end_object();
  add_json_members(globals.str(), "g.", s);
  for (Instance* i : w.all_instances()) {
    const std::string p = "i" + std::to_string(i->id.value) + ".";
    s[p + "object"] = std::string(w.types().name_of(i->type));
    s[p + "x"] = number_text(i->x);
    s[p + "y"] = number_text(i->y);
    s[p + "hspeed"] = number_text(i->hspeed());
    s[p + "vspeed"] = number_text(i->vspeed());
    s[p + "sprite"] = number_text(i->sprite_index);
    s[p + "image_index"] = number_text(i->image_index);
    s[p + "image_xscale"] = number_text(i->image_xscale);
    s[p + "visible"] = i->visible ? "1" : "0";
    // A timer below 0 has no key, so stopping one appears in the trace as a "-key" line.
    for (int t = 0; t < Instance::kTimerCount; ++t)
      if (i->timer(t) >= 0) s[p + "timer" + std::to_string(t)] = std::to_string(i->timer(t));
    // The "v." part keeps a behaviour's variable named x apart from the instance's own x.
    Flatten vars(s, p + "v.");
    i->behaviour()->visit_vars(vars);
  }
  return s;
}

// A trace: per frame, "@ N" then "key=value" for changed fields and "-key" for gone ones.
void append_delta(std::ostream& out, long long frame, const State& before, const State& now) {
  // The frame line is written even when nothing changed, so compare() still checks that frame.
  out << "@ " << frame << '\n';
  for (const auto& [k, v] : now) {
    auto it = before.find(k);
    if (it == before.end() || it->second != v) out << k << '=' << v << '\n';
  }
  for (const auto& [k, v] : before)
    if (!now.count(k)) out << '-' << k << '\n';
}

// Replays a committed trace and compares every frame with the run's; "" when they agree.
std::string compare(const std::string& golden, const std::vector<State>& run) {
  std::istringstream in(golden);
  std::string line;
  State expected;
  // -1 means that no "@" line has been read yet; check() accepts it without comparing.
  long long frame = -1;
  // Compares the whole accumulated state in both directions, not just the fields that this frame's
  // lines changed.
  auto check = [&](long long f) -> std::string {
    if (f < 0) return "";
    if (static_cast<std::size_t>(f) >= run.size())
      return "the run ended before frame " + std::to_string(f);
    const State& got = run[static_cast<std::size_t>(f)];
    for (const auto& [k, v] : expected) {
      auto it = got.find(k);
      if (it == got.end())
        return "frame " + std::to_string(f) + ": " + k + " missing (golden " + v + ")";
      if (it->second != v)
        return "frame " + std::to_string(f) + ": " + k + " = " + it->second + ", golden " + v;
    }
    for (const auto& [k, v] : got)
      if (!expected.count(k)) return "frame " + std::to_string(f) + ": new field " + k + " = " + v;
    return "";
  };
  while (std::getline(in, line)) {
    if (line.rfind("@ ", 0) == 0) {
      // The lines after "@ N" belong to frame N, so it is complete only at the next "@" line, and
      // the last frame only after the loop.
      if (std::string diff = check(frame); !diff.empty()) return diff;
      frame = std::stoll(line.substr(2));
    } else if (!line.empty() && line[0] == '-') {
      expected.erase(line.substr(1));
    } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
      // Splits at the first '=', so a value may contain more of them.
      expected[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  if (std::string diff = check(frame); !diff.empty()) return diff;
  // Frames count from 0: a trace ending in "@ 120" stands for 121 states.
  if (static_cast<std::size_t>(frame + 1) != run.size())
    return "the run has " + std::to_string(run.size()) + " frames, the trace " +
           std::to_string(frame + 1);
  return "";
}

// Builds the trace text first, with frame 0 set against an empty state so that it lists its fields
// in full, then either writes it or compares the run with the committed one.
void expect_golden(const std::string& name, const std::vector<State>& run) {
  const std::string path = std::string(QV_SOURCE_DIR) + "/tests/golden/" + name + ".trace";
  std::ostringstream trace;
  for (std::size_t f = 0; f < run.size(); ++f)
    append_delta(trace, static_cast<long long>(f), f ? run[f - 1] : State{}, run[f]);
  // Setting the variable is enough, whatever its value: QV_GOLDEN_UPDATE=0 rewrites too.
  if (std::getenv("QV_GOLDEN_UPDATE")) {
    std::ofstream(path, std::ios::binary) << trace.str();
    GTEST_SKIP() << "rewrote " << path;
  }
  const std::string golden = read_file(path);
  ASSERT_FALSE(golden.empty()) << "no trace at " << path << " (QV_GOLDEN_UPDATE=1 writes it)";
  const std::string diff = compare(golden, run);
  EXPECT_EQ(diff, "") << name << " moved; if that is meant, rerun with QV_GOLDEN_UPDATE=1";
}

TEST(GoldenRun, StartUp) {
  TempDir dir;
  HeadlessGame h(dir.path().string());
  h.start();
  // Entry 0 is the state before the first counted frame, so run[f] is the state after f frames.
  std::vector<State> run{capture(h.game)};
  for (int f = 1; f <= 120; ++f) {
    h.frames(1);
    run.push_back(capture(h.game));
  }
  expect_golden("startup", run);
}

TEST(GoldenRun, FighterOneAgainstFighterOne) {
  TempDir dir;
  HeadlessGame h(dir.path().string());
  InputScript script =
      InputScript::load(std::string(QV_SOURCE_DIR) + "/tools/scripts/fight_chain.input");
  h.start();
  std::vector<State> run{capture(h.game)};
  bool launched = false;
  for (long long f = 1; f <= 420; ++f) {
    // The fight is launched once, in the first pass that finds start-up done; the script's frame
    // numbers go on counting from the start of the loop, not from the launch.
    if (!launched && start_up_done(h.game)) {
      ASSERT_TRUE(launch_fight(h.game, FightRequest{1, 1, "rm_map_1", 2, true}));
      launched = true;
    }
    // Input is fed before the frame runs, so what the script sets for frame f is there when frame
    // f is played.
    script.feed(f, h.w().input());
    h.frames(1);
    run.push_back(capture(h.game));
  }
  expect_golden("fight_chain", run);
}

}  // namespace
}  // namespace qv::test
