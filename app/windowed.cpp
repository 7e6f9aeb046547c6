// Windowed runs: an SDL window, a fixed 60 frames per second, keyboard, mouse and touch, sound.
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>

#include "app/run.h"
#include "core/game.h"
#include "engine/log.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sound_table.h"

namespace qv {
namespace {

// SDL from SDL_Init to SDL_Quit; everything made with it is gone before it ends.
struct SdlSession {
  bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlSession() { SDL_Quit(); }
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

bool open_window(const CliOptions& options, Window& w) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w.window = SDL_CreateWindow("Quarvex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              options.display_w, options.display_h, flags);
  if (!w.window) {
    log_error("app", std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  // No vsync: the frame pacer keeps the game's 60 frames per second on any monitor.
  w.renderer =
      SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    log_error("app", std::string("cannot draw in the window: ") + SDL_GetError());
    return false;
  }
  return true;
}

SoundTable load_sounds(const std::string& data_dir) {
  SoundTable sounds;
  std::string path = data_dir + "/sounds.tsv";
  if (std::filesystem::exists(path)) {
    sounds.load_tsv(path);
  } else {
    log_warn("audio", "no sound manifest at " + path + "; the game is silent");
  }
  return sounds;
}

// Takes every waiting SDL event: window changes, quitting, input. False once the player
// closed the window.
bool pump_events(World& world, SdlInput& input, SdlRenderer& renderer) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      world.set_display(std::max(1, e.window.data1), std::max(1, e.window.data2));
    } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      renderer.lost_textures();
    }
    input.handle(e, world.input(), world.display_w(), world.display_h());
  }
  return open;
}

}  // namespace

int run_windowed(const CliOptions& options, std::optional<InputScript> script) {
  SdlInput::set_hints();
  SdlSession sdl;
  if (!sdl.ok) {
    log_error("app", std::string("SDL_Init: ") + SDL_GetError());
    return 1;
  }
  Window w;
  if (!open_window(options, w)) return 1;
  GameConfig config = game_config(options);
  Random random, cosmetic;
  if (options.seed) {
    random.seed(*options.seed);
    cosmetic.seed(*options.seed + 1);
  }
  // Renderer and audio draw on the game's manifests, so they are made after it.
  Game game(config, WorldServices{nullptr, nullptr, &random, &cosmetic});
  SdlRenderer renderer(w.renderer, game.sprites);
  game.world.set_renderer(&renderer);
  SoundTable sounds = load_sounds(config.data_dir);
  RecordingAudio silent;
  std::unique_ptr<SdlAudio> sdl_audio;
  if (!options.mute) sdl_audio = std::make_unique<SdlAudio>(sounds);
  bool sound_on = sdl_audio && sdl_audio->ok();
  game.world.set_audio(sound_on ? static_cast<Audio*>(sdl_audio.get()) : &silent);
  int dw = options.display_w, dh = options.display_h;
  SDL_GetWindowSize(w.window, &dw, &dh);
  game.world.set_display(dw, dh);
  SdlInput input;
  game.start();

  FramePacer pacer(60);
  bool ok = true;
  for (long long n = 0; options.frames < 0 || n < options.frames; ++n) {
    if (!pump_events(game.world, input, renderer)) break;
    long long next = game.world.frame() + 1;
    if (script) {
      if (script->quit_at(next)) break;
      script->feed(next, game.world.input());
    }
    bool capture = false;
    for (const Shot& shot : options.shots) {
      if (shot.frame != next) continue;
      renderer.capture_next_frame(shot.path);
      capture = true;
    }
    game.world.step_frame();
    if (capture) ok &= renderer.last_capture_ok();
    // Blocking prompts (the ModalHost of the services layer) run here, between frames:
    // the prompt pumps events with pump_events() and draws over the last frame until it
    // is answered; script answers come from script->take_answer(next).
    pacer.wait();
  }
  if (!options.dump.empty()) ok &= write_dump(game, options.dump);
  game.world.end_game();
  game.world.set_renderer(nullptr);
  game.world.set_audio(nullptr);
  return ok ? 0 : 1;
}

}  // namespace qv
