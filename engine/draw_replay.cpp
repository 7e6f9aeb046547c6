/*
 * Feeds recorded draw calls back into a renderer by mapping each record's fields to the matching
 * method. replay_frame wraps the calls in one frame, while replay_calls leaves the frame to its
 * caller. Blend and screen-space records change how later calls are drawn, so the recorded order
 * must be kept.
 */
#include "engine/draw_replay.h"

#include <algorithm>

namespace qv {

void replay_frame(const std::vector<DrawCall>& calls, const View& view, int display_w,
                  int display_h, Colour clear, Renderer& out) {
  out.begin_frame(view, display_w, display_h, clear);
  replay_calls(calls, out);
  out.end_frame();
}

void replay_calls(const std::vector<DrawCall>& calls, Renderer& out) {
  for (const DrawCall& c : calls) {
    switch (c.kind) {
      case DrawCall::Sprite:
        out.sprite(c.sprite, c.frame, c.x, c.y, c.xscale, c.yscale, c.angle, c.colours[0], c.alpha);
        break;
      case DrawCall::SpriteStretched:
        // x2 and y2 hold the far corner, but the call takes a size: x 10 and x2 74 give width 64.
        out.sprite_stretched(c.sprite, c.frame, c.x, c.y, c.x2 - c.x, c.y2 - c.y, c.colours[0],
                             c.alpha);
        break;
      case DrawCall::Rectangle:
        out.rectangle(c.x, c.y, c.x2, c.y2, c.colours[0], c.colours[1], c.colours[2], c.colours[3],
                      c.alpha, c.outline);
        break;
      case DrawCall::Line:
        out.line(c.x, c.y, c.x2, c.y2, c.xscale, c.colours[0], c.alpha);
        break;
      // The braces limit the scope of style; without them the later case labels would jump past
      // its initialisation, which C++ rejects.
      case DrawCall::Text: {
        TextStyle style;
        style.font = c.font;
        style.halign = c.halign;
        style.valign = c.valign;
        std::copy(std::begin(c.colours), std::end(c.colours), std::begin(style.colours));
        style.alpha = c.alpha;
        style.xscale = c.xscale;
        style.yscale = c.yscale;
        style.angle = c.angle;
        out.text(c.x, c.y, c.text, style);
        break;
      }
      case DrawCall::Blend:
        out.set_blend(c.blend);
        break;
      case DrawCall::ScreenSpace:
        out.begin_screen_space();
        break;
    }
  }
}

}  // namespace qv
