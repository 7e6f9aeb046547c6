// Fitting the camera view to the display: the fight's aspect-kept view, the menus' fixed one.
#pragma once

namespace qv {

class World;

struct ViewSize {
  double w = 0, h = 0;  // room px shown
};

// The menus' view, whatever the display.
inline constexpr ViewSize kMenuView{800, 400};

// The display's aspect kept on a base of 800 by 400: a portrait display (w < h) shows at most
// 800 columns, any other at most 400 rows. Not rounded. Display size in px, both >= 1.
ViewSize aspect_kept_view(double display_w, double display_h);

// The fight's view: the aspect-kept size rounded down to whole px (711 by 400 on 16:9).
ViewSize fight_view_size(double display_w, double display_h);

// scr_screen_size_fight: sets the world's view to fight_view_size of its display. The view
// is always drawn over the whole display, and the drawing surface takes the view's size.
void scr_screen_size_fight(World& world);
// scr_screen_size_char_sel: sets the world's view to 800 by 400.
void scr_screen_size_char_sel(World& world);

}  // namespace qv
