// One whole fight frame headless (both fighters, the computer deciding at level 3, blasts and
// a player skill in flight, effects), the same under a flood of blasts, and consecutive fight
// frames drawn by the software renderer at 1280x720 as --shot draws them, the camera moving:
// the drawing alone, then the PNG alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <vector>

#include "app/fight_launch.h"
#include "art/painted_artwork.h"
#include "bench/bench_game.h"
#include "core/fighter/fight_types.h"
#include "core/game.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/shot.h"

namespace qv {
namespace {

// A fight of fighter 1 against the computer's fighter 1 in rm_map_1, past its start banner.
// Lives are topped up before every frame so that it never ends.
struct BenchFight : BenchGame {
  BenchFight() : BenchGame("qv_fight_bench") {
    launch_fight(game, FightRequest{1, 1, "rm_map_1", 3});
    for (int i = 0; i < 200; ++i) frame();
  }
  // The player walks at the computer, fires and punches; a skill of the player stays up. With
  // `run_across` the player runs right for two seconds and back for two instead, so that the
  // camera moves over the scenery. Flooded, the player fires every other frame and both sides
  // keep full energy, so blasts pile up as fast as the fight lets them.
  void frame(bool flood = false) {
    Globals& g = game.g;
    g.p1hp = g.p1maxhp;
    g.pchp = g.pcmaxhp;
    World& w = game.world;
    Instance* p = w.first(obj::o_parent_p1);
    Instance* c = w.first(obj::o_parent_pc);
    const bool right = run_across ? n % 240 < 120 : p && c && c->x > p->x;
    const bool walk = run_across || n % 60 < 20;
    InputState& in = w.input();
    in.key_event(key::kRight, right && walk);
    in.key_event(key::kLeft, !right && walk);
    in.key_event(key::kC, flood ? n % 2 == 0 : n % 12 == 0);
    in.key_event(key::kZ, n % 90 == 45);
    g.p1ki = g.p1maxki;
    if (flood) {
      g.pcki = g.pcmaxki;
    } else {
      if (!w.exists(obj::o_parent_p1_skill) && p) w.create(obj::o_p1_skill1, p->x, p->y - 26);
      // Keep a handful of blasts per side, so every frame of the run carries a similar load.
      for (TypeId side : {obj::o_parent_p1_bola, obj::o_parent_pc_bola})
        while (w.count(side) > 4) w.destroy(*w.first(side));
    }
    w.step_frame();
    ++n;
  }

  long long n = 0;
  bool run_across = false;
};

// Consecutive frames of a fight as the recording renderer kept them, the camera moving.
struct FightRun {
  struct Frame {
    std::vector<DrawCall> calls;
    View view;
    Colour clear;
  };
  explicit FightRun(BenchFight& fight, int count = 240) {
    fight.run_across = true;
    for (int i = 0; i < count; ++i) {
      fight.frame();
      frames.push_back(
          {fight.renderer.last(), fight.renderer.view(), fight.renderer.clear_colour()});
    }
  }
  // Draws every frame once (painting the textures), then one frame after another for `state`.
  void draw(ShotRenderer& shots, benchmark::State& state) const {
    for (const Frame& f : frames) shots.render(f.calls, f.view, f.clear);
    std::size_t i = 0;
    for (auto _ : state) {
      const Frame& f = frames[i++ % frames.size()];
      shots.render(f.calls, f.view, f.clear);
    }
    std::set<double> camera;
    for (const Frame& f : frames) camera.insert(f.view.x);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["camera_x_positions"] = static_cast<double>(camera.size());
  }
  std::vector<Frame> frames;
};

void BM_FightFrameHeadless(benchmark::State& state) {
  BenchFight fight;
  for (auto _ : state) fight.frame();
  state.counters["instances"] = static_cast<double>(fight.game.world.all_instances().size());
}
BENCHMARK(BM_FightFrameHeadless)->Unit(benchmark::kMicrosecond);

// Consecutive frames of the flood; `instances` is how many live at the end.
void BM_FightFrameHeadlessBlastFlood(benchmark::State& state) {
  BenchFight fight;
  for (auto _ : state) fight.frame(true);
  state.counters["instances"] = static_cast<double>(fight.game.world.all_instances().size());
}
BENCHMARK(BM_FightFrameHeadlessBlastFlood)->Unit(benchmark::kMicrosecond);

void BM_FightFrameDrawn1280x720(benchmark::State& state) {
  BenchFight fight;
  const FightRun run(fight);
  PaintedArtwork art(fight.game.config.data_dir);
  ShotRenderer shots(1280, 720, fight.game.sprites, art);
  run.draw(shots, state);
  state.counters["textures_dropped"] =
      static_cast<double>(shots.renderer()->textures().budget().dropped());
}
BENCHMARK(BM_FightFrameDrawn1280x720)->Unit(benchmark::kMillisecond);

// The same frames with every quad drawn as triangles: what the plain copies and fills save.
void BM_FightFrameDrawnAsTriangles1280x720(benchmark::State& state) {
  BenchFight fight;
  const FightRun run(fight);
  PaintedArtwork art(fight.game.config.data_dir);
  ShotRenderer shots(1280, 720, fight.game.sprites, art);
  shots.renderer()->set_geometry_only(true);
  run.draw(shots, state);
}
BENCHMARK(BM_FightFrameDrawnAsTriangles1280x720)->Unit(benchmark::kMillisecond);

void BM_ShotPngEncode1280x720(benchmark::State& state) {
  BenchFight fight;
  fight.frame();
  PaintedArtwork art(fight.game.config.data_dir);
  ShotRenderer shots(1280, 720, fight.game.sprites, art);
  shots.render(fight.renderer.last(), fight.renderer.view(), fight.renderer.clear_colour());
  const std::string path = (fight.save_dir / "bench_shot.png").string();
  for (auto _ : state) shots.write_png(path);
}
BENCHMARK(BM_ShotPngEncode1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
