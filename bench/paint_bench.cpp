// Cost of painting the art: every frame of every sprite, and the frames a first fight
// frame needs (the painter runs lazily, on a sprite's first use).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "art/painter.h"
#include "engine/sprite_table.h"

namespace {

const qv::SpriteTable& table() {
  static const qv::SpriteTable t = [] {
    qv::SpriteTable s;
    s.load_tsv(std::string(QV_DATA_DIR) + "/sprites.tsv");
    return s;
  }();
  return t;
}

const qv::art::FigureTable& figures() {
  static const qv::art::FigureTable t = [] {
    qv::art::FigureTable f;
    f.load_tsv(std::string(QV_DATA_DIR) + "/figures.tsv");
    return f;
  }();
  return t;
}

void BM_PaintEverySprite(benchmark::State& state) {
  std::size_t frames = 0;
  for (auto _ : state) {
    frames = 0;
    for (const qv::SpriteInfo& s : table().all()) {
      for (int f = 0; f < s.frames; ++f) {
        benchmark::DoNotOptimize(qv::paint_sprite_frame(s, f, figures()));
        ++frames;
      }
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PaintEverySprite)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the first frame of a fight on map 1 draws: the room's layers and floors, both
// fighters' stand pose and auras, the faces, the on-screen keys and the start banner.
void BM_PaintFirstFightFrame(benchmark::State& state) {
  const char* names[] = {"s_bk_1a",
                         "s_bk_1b",
                         "s_bk_1c",
                         "s_bk_1",
                         "s_floor_1",
                         "s_arvel_stand",
                         "s_arvel_aura",
                         "s_korlin_airstand",
                         "s_korlin_aura_charge",
                         "s_ef_rayos_rojo",
                         "s_arvel_face",
                         "s_korlin_face",
                         "s_android_buttons",
                         "s_android_buttons_alpha",
                         "s_hud_txt_start",
                         "s_button_pause"};
  std::vector<const qv::SpriteInfo*> sprites;
  for (const char* n : names) {
    if (const qv::SpriteInfo* s = table().find(std::string_view(n))) sprites.push_back(s);
  }
  for (auto _ : state) {
    for (const qv::SpriteInfo* s : sprites) {
      // Keys are drawn from all their frames at once; the others from frame 0.
      int frames = s->name.rfind("s_android", 0) == 0 ? s->frames : 1;
      for (int f = 0; f < frames; ++f)
        benchmark::DoNotOptimize(qv::paint_sprite_frame(*s, f, figures()));
    }
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_PaintFirstFightFrame)->Unit(benchmark::kMillisecond);

// One fighter pose frame, the common case of lazy painting during a fight.
void BM_PaintOnePose(benchmark::State& state) {
  const qv::SpriteInfo* s = table().find(std::string_view("s_arvel_move"));
  for (auto _ : state) benchmark::DoNotOptimize(qv::paint_sprite_frame(*s, 1, figures()));
}
BENCHMARK(BM_PaintOnePose)->Unit(benchmark::kMicrosecond);

}  // namespace
