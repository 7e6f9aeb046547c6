#include "frontend/settings_buttons.h"

#include "core/globals.h"
#include "core/match/match_types.h"
#include "core/save_file.h"
#include "core/text_table.h"
#include "engine/prompt/prompts.h"
#include "frontend/front_end_numbers.h"
#include "frontend/menu_button.h"
#include "qv_sprite_ids.h"

namespace qv {
namespace {

using namespace obj;

std::string text(MenuButton& b, const char* key) {
  return b.texts().get(key, b.g().lang);
}

// Controls layout: 1 inverted T, 2 cross; a stored value out of range shows as it is.
void step_controls(MenuButton& b) {
  Globals& g = b.g();
  g.controles = g.controles == 1 ? 2 : 1;
  save_write(b.game(), save::kControls, g.controles);
}
std::string controls_caption(MenuButton& b) {
  return text(b, "set_controls") + format_prompt_number(b.g().controles);
}

// Difficulty: 1 Easy, 2 Normal, 3 Hard; any other stored value steps to Easy.
void step_difficulty(MenuButton& b) {
  Globals& g = b.g();
  g.pcdifficulty = g.pcdifficulty == 1 ? 2 : g.pcdifficulty == 2 ? 3 : 1;
  save_write(b.game(), save::kDifficulty, g.pcdifficulty);
}
std::string difficulty_caption(MenuButton& b) {
  // Connected to a server, the difficulty is not the player's to change.
  if (b.world().exists(o_client)) {
    b.world().destroy(b.self());
    return b.txt;
  }
  static constexpr const char* kNames[] = {"diff_1", "diff_2", "diff_3"};
  const double d = b.g().pcdifficulty;
  std::string name = d == 1 || d == 2 || d == 3 ? text(b, kNames[static_cast<int>(d) - 1]) : "";
  return text(b, "set_difficulty") + name;
}

// Fast graphics is the drawing surface switched off; the room starts again under the new mode.
void step_fast_graphics(MenuButton& b) {
  World& w = b.world();
  const bool on = !surface_on(w);
  if (Renderer* r = w.renderer()) r->set_surface_enabled(on);
  save_write(b.game(), save::kAppSurface, on ? 1 : 0);
  w.restart_room();
}
std::string fast_graphics_caption(MenuButton& b) {
  return text(b, "set_fastgfx") + text(b, surface_on(b.world()) ? "state_OFF" : "state_ON");
}

// Music off silences everything at once, the click just started included.
void step_music(MenuButton& b) {
  Globals& g = b.g();
  if (g.musica == 1) {
    g.musica = 0;
    b.world().audio().stop_all();
  } else {
    g.musica = 1;
  }
  save_write(b.game(), save::kMusic, g.musica);
}
std::string music_caption(MenuButton& b) {
  return text(b, "set_music") + text(b, b.g().musica == 1 ? "state_On" : "state_Off");
}

constexpr SpriteId kButton = spr::s_button_menu;

// clang-format off
const ButtonRow kSettingsRows[] = {
//  type                name                   sprite   gate        click          look           caption action              live caption
  {o_button_controles,  "o_button_controles",  kButton, Gate::None, Click::Always, Look::Caption, "",     step_controls,      controls_caption},
  {o_button_difficulty, "o_button_difficulty", kButton, Gate::None, Click::Always, Look::Caption, "",     step_difficulty,    difficulty_caption},
  {o_button_apsurface,  "o_button_apsurface",  kButton, Gate::None, Click::Always, Look::Caption, "",     step_fast_graphics, fast_graphics_caption},
  {o_button_volmusica,  "o_button_volmusica",  kButton, Gate::None, Click::Always, Look::Caption, "",     step_music,         music_caption},
};
// clang-format on

}  // namespace

bool surface_on(World& world) {
  Renderer* r = world.renderer();
  return r && r->surface_enabled();
}

void settings_types(TypeTables& tables) {
  add_button_rows(tables, kSettingsRows);
}

}  // namespace qv
