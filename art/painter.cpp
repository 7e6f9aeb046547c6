// Paints a sprite frame by the kind of its look; the kinds live in the *_looks.cpp files.
#include "art/painter.h"

#include <utility>

#include "art/figure_table.h"
#include "art/looks.h"

namespace qv {

namespace {

using art::Look;
using PaintFn = Image (*)(const SpriteInfo&, const Look&, int);

// Both look_is_known and paint_sprite_frame search this list, so one row adds a kind to both;
// "empty" is handled outside it. Kinds sharing a painter can still be told apart there by
// look.kind.
constexpr std::pair<std::string_view, PaintFn> kKinds[] = {
    {"pose", art::paint_pose},         {"face", art::paint_face},
    {"teleport", art::paint_teleport}, {"placeholder", art::paint_placeholder},
    {"blast", art::paint_blast},       {"blast2", art::paint_blast},
    {"aura", art::paint_aura},         {"seedaura", art::paint_aura},
    {"beam", art::paint_beam},         {"shot", art::paint_shot},
    {"rayos", art::paint_lightning},   {"lightwall", art::paint_lightwall},
    {"glow", art::paint_glow},         {"effect", art::paint_effect},
    {"dust", art::paint_dust},         {"keys", art::paint_keys},
    {"banner", art::paint_banner},     {"hud", art::paint_hud},
    {"button", art::paint_button},     {"seed", art::paint_seed},
    {"bk", art::paint_scenery},        {"floor", art::paint_floor},
};

// An unknown look: a magenta box, easy to spot on a sheet.
Image placeholder(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The last test draws a diagonal scaled to the box: at 40 x 20, row 10 marks x = 20.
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

Image paint_sprite_frame(const SpriteInfo& sprite, int frame) {
  const int w = sprite.width > 0 ? sprite.width : 1;
  const int h = sprite.height > 0 ? sprite.height : 1;
  const int frames = sprite.frames > 0 ? sprite.frames : 1;
  // The remainder of a negative number is negative in C++, hence the second step: frame -1 of 4
  // gives -1, then 3.
  frame = ((frame % frames) + frames) % frames;
  Look look = art::parse_look(sprite.look);
  if (look.kind == "empty") return Image(w, h);
  // Painters get a copy with the corrected sizes, so they see at least 1 x 1 px and one frame.
  SpriteInfo sized = sprite;
  sized.width = w;
  sized.height = h;
  sized.frames = frames;
  for (const auto& [kind, fn] : kKinds) {
    if (kind == look.kind) {
      Image img = fn(sized, look, frame);
      // A picture of the wrong size is dropped for the placeholder, so callers can count on w x h.
      if (img.w == w && img.h == h) return img;
      break;
    }
  }
  return placeholder(w, h);
}

void load_figures(const std::string& path) {
  // Loading into a local table first means that a throw leaves the shared one untouched.
  art::FigureTable table;
  table.load_tsv(path);
  art::set_figures(std::move(table));
}

}  // namespace qv
