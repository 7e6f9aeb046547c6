// Paints a sprite frame by the kind of its look; the kinds live in the *_looks.cpp files.
#include "art/painter.h"

#include <utility>

#include "art/figure_table.h"
#include "art/looks.h"

namespace qv {

namespace {

using art::FigureTable;
using art::Look;
using PaintFn = Image (*)(const SpriteInfo&, const Look&, int, const FigureTable&);

// A look that dresses no figure.
template <Image (*Paint)(const SpriteInfo&, const Look&, int)>
Image plain(const SpriteInfo& s, const Look& look, int frame, const FigureTable&) {
  // Drops the figure table so that a three-argument painter fits PaintFn.
  return Paint(s, look, frame);
}

// look_is_known and paint_sprite_frame both search this table, so a new kind needs just a row
// here. "empty" is absent because both handle it before searching.
constexpr std::pair<std::string_view, PaintFn> kKinds[] = {
    {"pose", art::paint_pose},
    {"face", art::paint_face},
    {"teleport", plain<art::paint_teleport>},
    {"placeholder", plain<art::paint_placeholder>},
    {"blast", plain<art::paint_blast>},
    {"blast2", plain<art::paint_blast>},
    {"aura", plain<art::paint_aura>},
    {"seedaura", plain<art::paint_aura>},
    {"beam", plain<art::paint_beam>},
    {"shot", plain<art::paint_shot>},
    {"rayos", plain<art::paint_lightning>},
    {"lightwall", plain<art::paint_lightwall>},
    {"glow", plain<art::paint_glow>},
    {"effect", plain<art::paint_effect>},
    {"dust", plain<art::paint_dust>},
    {"keys", plain<art::paint_keys>},
    {"banner", plain<art::paint_banner>},
    {"hud", plain<art::paint_hud>},
    {"button", plain<art::paint_button>},
    {"seed", plain<art::paint_seed>},
    {"bk", plain<art::paint_scenery>},
    {"floor", plain<art::paint_floor>},
};

// An unknown look: a magenta box, easy to spot on a sheet.
Image placeholder(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Marks the border and one diagonal: in a 32 x 16 box, row 8 crosses at x = 8 * 32 / 16 =
      // 16. h must not be 0, which the caller ensures.
      bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == y * w / h;
      img.at(x, y) = edge ? 0xFFFF00FFu : 0x60FF00FFu;
    }
  }
  return img;
}

}  // namespace

bool look_is_known(std::string_view look) {
  Look l = art::parse_look(look);
  if (l.kind == "empty") return true;
  for (const auto& [kind, fn] : kKinds) {
    if (kind == l.kind) return true;
  }
  return false;
}

Image paint_sprite_frame(const SpriteInfo& sprite, int frame, const FigureTable& figures) {
  // Sizes and frame counts of zero or less become 1, so the modulo below never divides by zero.
  const int w = sprite.width > 0 ? sprite.width : 1;
  const int h = sprite.height > 0 ? sprite.height : 1;
  const int frames = sprite.frames > 0 ? sprite.frames : 1;
  // In C++ the remainder of a negative number is negative or zero, hence the second step: frame -1
  // of 4 becomes -1 + 4 = 3.
  frame = ((frame % frames) + frames) % frames;
  Look look = art::parse_look(sprite.look);
  if (look.kind == "empty") return Image(w, h);
  // Painters read size and frame count from the SpriteInfo they get, so they are given a copy with
  // the corrected values.
  SpriteInfo sized = sprite;
  sized.width = w;
  sized.height = h;
  sized.frames = frames;
  for (const auto& [kind, fn] : kKinds) {
    if (kind == look.kind) {
      Image img = fn(sized, look, frame, figures);
      // A painter that returns another size is treated like an unknown look, so the result has the
      // expected w x h either way.
      if (img.w == w && img.h == h) return img;
      break;
    }
  }
  return placeholder(w, h);
}

}  // namespace qv
