// The fight HUD the match controller draws: both sides' life and energy bars with their faces,
// and in an online match the names. Points are HUD points (a, b) drawn at (view x + a,
// view y + b), so the HUD stays fixed on the screen.
#pragma once

#include <string>

#include "engine/renderer.h"

namespace qv {

struct Globals;

// Fill corner colours, top and bottom (0xBBGGRR).
inline constexpr Colour kLifeTop = 0xC8FFC8;       // light green (200, 255, 200)
inline constexpr Colour kLifeBottom = 0x00FF00;    // green (0, 255, 0)
inline constexpr Colour kEnergyTop = 0xFFFFC8;     // light cyan (200, 255, 255)
inline constexpr Colour kEnergyBottom = 0xFFFF00;  // cyan (0, 255, 255)

// What an online match adds: the partner's bars in percent, the names ("#" breaks a line).
struct OnlineHud {
  double partner_life_percent = 1, partner_energy_percent = 1;
  std::string player_name;
  const std::string* partner_name = nullptr;  // nullptr while no partner fighter exists
};

// The part of a full fill that `value` of `max` shows, clamped to [0, 1]; 0 when max <= 0.
double fill_ratio(double value, double max);
// The length of a full fill, px: half the view width less 66.
inline double bar_length(double view_w) {
  return view_w / 2 - 66;
}

// Draws the bars and faces of both sides (offline), or the player's and the partner's with
// the names (online: `online` set).
void draw_fight_hud(Renderer& r, const View& view, const Globals& g, const OnlineHud* online);

// A text with a black copy 1 px to the right, then in white; font2.
void draw_shadowed_name(Renderer& r, double x, double y, const std::string& text);

}  // namespace qv
