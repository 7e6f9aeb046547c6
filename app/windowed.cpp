// Windowed runs: an SDL window, a fixed 60 frames per second, keyboard, mouse and touch, sound.
#include <SDL2/SDL.h>

#include <memory>

#include "app/content.h"
#include "app/fight_launch.h"
#include "app/frame_driver.h"
#include "app/run.h"
#include "art/painted_artwork.h"
#include "core/game.h"
#include "engine/log.h"
#include "engine/prompt/overlay_prompts.h"
#include "engine/prompt/script_first_host.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_modal_host.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/software_gl.h"
#include "engine/tee_renderer.h"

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

SDL_Window* make_window(const CliOptions& options) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Quarvex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        options.display_w, options.display_h, flags);
  if (!window) log_error("app", std::string("cannot open a window: ") + SDL_GetError());
  return window;
}

bool open_window(const CliOptions& options, Window& w) {
  w.window = make_window(options);
  if (!w.window) return false;
  // Without a GPU any GL is drawn by the CPU, so it is not even tried: a GL context alone keeps
  // some 60 MB resident after it is gone. With one, the GL is asked what it is.
  std::string gl, why_software;
  if (!gpu_device_present()) {
    why_software = "no GPU, so a GL would be drawn by the CPU";
  } else {
    // No vsync: the frame pacer keeps the game's 60 frames per second on any monitor.
    w.renderer =
        SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    gl = gl_renderer_name(w.renderer);
    SDL_RendererInfo info{};
    if (w.renderer && SDL_GetRendererInfo(w.renderer, &info) == 0 &&
        (is_software_gl(info.name ? info.name : "") || is_software_gl(gl))) {
      why_software = "the GL (" + gl + ") is drawn by the CPU";
      // Made again without GL, so that nothing of it is left.
      SDL_DestroyRenderer(w.renderer);
      SDL_DestroyWindow(w.window);
      w.renderer = nullptr;
      w.window = make_window(options);
      if (!w.window) return false;
    }
  }
  if (!w.renderer) {
    // A GL drawn by the CPU costs several cores where SDL's own software renderer costs a
    // fraction of one, as long as its frames go straight to the window's pixels: SDL would
    // otherwise present them through GL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (why_software.empty()) why_software = "no accelerated renderer";
  }
  if (!w.renderer) {
    log_error("app", std::string("cannot draw in the window: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  const std::string name =
      SDL_GetRendererInfo(w.renderer, &info) == 0 && info.name ? info.name : "?";
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    log_info("app", "drawing with SDL's " + name + " renderer: " + why_software);
  } else {
    log_info("app", "drawing with the " + name + " renderer" + (gl.empty() ? "" : " (" + gl + ")"));
  }
  return true;
}

// One event for the game: window changes and input.
void handle_event(const SDL_Event& e, World& world, SdlInput& input, SdlRenderer& renderer) {
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    world.set_display(std::max(1, e.window.data1), std::max(1, e.window.data2));
  } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    renderer.lost_textures();
  }
  input.handle(e, world.input(), world.display_w(), world.display_h());
}

// Takes every waiting SDL event: window changes, quitting, input. While `prompt` (an open
// asynchronous prompt) is shown, it takes the keys and typed text and the game gets only
// releases. False once the player closed the window.
bool pump_events(World& world, SdlInput& input, SdlRenderer& renderer, PromptOverlay* prompt) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
    } else if (prompt && prompt->is_open()) {
      if (!SdlModalHost::give_to_overlay(e, *prompt) && SdlModalHost::reaches_game_behind_prompt(e))
        handle_event(e, world, input, renderer);
    } else {
      handle_event(e, world, input, renderer);
    }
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
  PaintedArtwork art(game.config.data_dir);
  register_content(game);
  if (options.fight && !fight_room_ok(game, *options.fight)) return 2;
  SdlRenderer renderer(w.renderer, game.sprites, art);
  // A room's pictures are painted while the room before it still runs: never on its frame.
  renderer.textures().paint_ahead();
  // The game draws through `picture`, which keeps the last frame for the blocking prompts.
  TeeRenderer picture(renderer);
  game.world.set_renderer(&picture);
  RecordingAudio silent;
  std::unique_ptr<SdlAudio> sdl_audio;
  if (!options.mute) sdl_audio = std::make_unique<SdlAudio>(game.sounds, art);
  bool sound_on = sdl_audio && sdl_audio->ok();
  // The music tracks take a good part of a second to make: never on a frame.
  if (sound_on) sdl_audio->make_ahead();
  game.world.set_audio(sound_on ? static_cast<Audio*>(sdl_audio.get()) : &silent);
  int dw = options.display_w, dh = options.display_h;
  SDL_GetWindowSize(w.window, &dw, &dh);
  game.world.set_display(dw, dh);
  SdlInput input;

  FrameDriver driver(options, std::move(script));
  // Prompts are overlays drawn by the game; the --input script answers them first.
  SdlModalHost player(renderer, picture);
  player.pass_on = [&](const SDL_Event& e) { handle_event(e, game.world, input, renderer); };
  ScriptFirstHost host(player, driver.script(),
                       [&game] { return static_cast<long long>(game.world.frame()); });
  OverlayPrompts prompts(host);
  game.set_prompts(&prompts);
  picture.over_frame = [&prompts](Renderer& out, int dw, int dh) {
    if (PromptOverlay* open = prompts.active()) open->draw(out, dw, dh);
  };
  SdlModalHost::want_text_input(false);
  // The fight asked for comes right after start-up: its pictures are painted meanwhile.
  if (options.fight) game.world.expect_room(game.rooms.number_of(options.fight->room));
  game.start();

  FramePacer pacer(60);
  bool ok = true;
  for (long long n = 0; options.frames < 0 || n < options.frames; ++n) {
    if (player.closed()) break;  // closed while a prompt was open
    PromptOverlay* open = prompts.active();
    if (!pump_events(game.world, input, renderer, open)) break;  // the window was closed
    // The frame about to run takes the script's answers stamped up to it.
    if (open) host.answer_from_script(*open, game.world.frame() + 1);
    FrameDriver::Next next = driver.before_frame(game);
    if (next == FrameDriver::Next::Quit) break;
    if (next == FrameDriver::Next::FightFailed) {
      game.world.end_game();
      game.set_prompts(nullptr);
      game.world.set_renderer(nullptr);
      return 2;
    }
    std::vector<std::string> shots = driver.shots_at(game.world.frame() + 1);
    for (std::string& path : shots) renderer.capture_next_frame(std::move(path));
    game.world.step_frame();
    if (!shots.empty()) ok &= renderer.last_capture_ok();
    SdlModalHost::want_text_input(prompts.active() != nullptr);
    // Pictures painted ahead become textures while the game waits, not on a frame.
    pacer.wait([&renderer] { return renderer.textures().make_one_ahead(); });
  }
  if (!options.dump.empty()) ok &= write_dump(game, options.dump);
  game.world.end_game();
  game.set_prompts(nullptr);
  game.world.set_renderer(nullptr);
  game.world.set_audio(nullptr);
  return ok ? 0 : 1;
}

}  // namespace qv
