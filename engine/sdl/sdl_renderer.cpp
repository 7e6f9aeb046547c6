/*
 * Draws the game's frame through SDL, turning sprites, rectangles, lines and text into quads that
 * all go through draw_quad(). begin_frame() chooses the target, either the window or a surface of
 * the view's size, and sets transform_ to match. begin_screen_space() puts the surface on the
 * window and switches to display px; end_frame() makes sure that has happened, then writes any
 * capture and presents. Blend mode and transform are state that later draws use, and begin_frame()
 * resets both.
 */
#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/output_capture.h"
#include "engine/sdl/polygon_clip.h"

namespace qv {
namespace {

// Colour keeps red in its lowest byte, so 0x0000FF is red. An alpha of 0.5 becomes 128.
SDL_Color to_sdl(Colour c, double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);  // above 1 is opaque
  return {static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
          static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>(std::lround(alpha * 255))};
}

void set_draw_colour(SDL_Renderer* r, Colour c) {
  SDL_SetRenderDrawColor(r, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
}

// Corners TL, TR, BR, BL of [l, r) x [t, b) under `m`.
void corners(const Affine& m, double l, double t, double r, double b, Point out[4]) {
  out[0] = m({l, t});
  out[1] = m({r, t});
  out[2] = m({r, b});
  out[3] = m({l, b});
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SpriteTable& sprites, const Artwork& art)
    : renderer_(renderer),
      sprites_(sprites),
      textures_(renderer, sprites, art),
      copies_(renderer, textures_),
      text_(renderer),
      invert_(renderer) {
  // One minus the destination colour for the source, zero for the destination: a white
  // source turns every channel under it into one minus its value, whatever the alpha.
  invert_mode_ = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // Setting the mode is the test for it: a renderer that cannot compose these factors returns an
  // error. The normal mode is put back below.
  invert_supported_ = SDL_SetRenderDrawBlendMode(renderer_, invert_mode_) == 0;
  SDL_RendererInfo info;
  // Checked for a window too, as begin_frame() asks for the window's surface when this is set.
  window_software_ = SDL_RenderGetWindow(renderer_) && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                     (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  if (surface_) SDL_DestroyTexture(surface_);
}

// Drops everything held in textures; they are made again when next needed. Belongs between frames,
// since surface_active_ is worked out anew in begin_frame().
void SdlRenderer::lost_textures() {
  copies_.clear();
  textures_.clear();
  text_.clear();
  if (surface_) SDL_DestroyTexture(surface_);
  invert_.clear();
  surface_ = nullptr;
  surface_w_ = surface_h_ = 0;
}

// Keeps the surface while the size stays the same and makes it anew when it changes. On failure
// begin_frame() draws straight to the window, and the next frame tries again.
bool SdlRenderer::ensure_surface(int w, int h) {
  if (surface_ && surface_w_ == w && surface_h_ == h) return true;
  if (surface_) SDL_DestroyTexture(surface_);
  surface_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!surface_) {
    log_warn_limited("render", "surface", std::string("no drawing surface: ") + SDL_GetError());
    surface_w_ = surface_h_ = 0;
    return false;
  }
  SDL_SetTextureBlendMode(surface_, SDL_BLENDMODE_NONE);
  // The surface is stretched from view size to window size, and linear sampling smooths that step.
  SDL_SetTextureScaleMode(surface_, SDL_ScaleModeLinear);
  surface_w_ = w;
  surface_h_ = h;
  return true;
}

void SdlRenderer::begin_frame(const View& view, int display_w, int display_h, Colour clear) {
  textures_.begin_frame();
  view_ = view;
  // At least 1, as the transform below divides by the view's size and the surface takes its size
  // from it.
  view_.w = std::max(1.0, view.w);
  view_.h = std::max(1.0, view.h);
  display_w_ = std::max(1, display_w);
  display_h_ = std::max(1, display_h);
  clear_ = clear;
  // Must come before the size is asked for: with a texture as target, SDL would report that
  // texture's size.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (window_software_) {
    // The software renderer draws into the window's surface, which a resize makes anew.
    copies_.set_direct_target(SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_)));
  }
  if (SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_) != 0 || out_w_ < 1 || out_h_ < 1) {
    out_w_ = display_w_;
    out_h_ = display_h_;
  }
  blend_ = BlendMode::Normal;
  screen_space_ = false;
  surface_active_ = surface_wanted_ && ensure_surface(static_cast<int>(std::lround(view_.w)),
                                                      static_cast<int>(std::lround(view_.h)));
  if (surface_active_) {
    SDL_SetRenderTarget(renderer_, surface_);
    // The surface is drawn unscaled and unturned; composite_surface() applies scale and angle to
    // the whole picture at once.
    transform_ = Affine::translate(-view_.x, -view_.y);
  } else {
    // Read from right to left: move, scale, then turn about the window's centre. For a view of 320
    // x 240 at (100, 50) on 640 x 480, the point (260, 170) becomes (160, 120), then (320, 240),
    // the centre, which no angle moves.
    transform_ = Affine::rotate_about(view_.angle, out_w_ / 2.0, out_h_ / 2.0) *
                 Affine::scale(out_w_ / view_.w, out_h_ / view_.h) *
                 Affine::translate(-view_.x, -view_.y);
  }
  set_draw_colour(renderer_, clear);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::composite_surface() {
  SDL_SetRenderTarget(renderer_, nullptr);
  set_draw_colour(renderer_, clear_);
  // A turned surface leaves the window's corners uncovered, so they get the clear colour first.
  SDL_RenderClear(renderer_);
  SDL_FRect whole{0, 0, static_cast<float>(out_w_), static_cast<float>(out_h_)};
  // SDL turns clockwise; the view angle is counter-clockwise.
  SDL_RenderCopyExF(renderer_, surface_, nullptr, &whole, -view_.angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::begin_screen_space() {
  // A second call in the same frame does nothing, so end_frame() can call this whether or not the
  // game did.
  if (screen_space_) return;
  if (surface_active_) composite_surface();
  screen_space_ = true;
  // Display px and output px can differ: an output 1600 wide for a display of 800 doubles every x.
  transform_ = Affine::scale(static_cast<double>(out_w_) / display_w_,
                             static_cast<double>(out_h_) / display_h_);
}

void SdlRenderer::end_frame() {
  begin_screen_space();
  // Read before presenting, since the back buffer's contents are not to be relied on afterwards.
  if (!capture_paths_.empty()) write_capture();
  SDL_RenderPresent(renderer_);
  text_.end_frame();
}

void SdlRenderer::write_capture() {
  // Takes the list over, so one request is written once and later frames capture nothing until
  // asked again.
  std::vector<std::string> paths = std::move(capture_paths_);
  capture_paths_.clear();
  capture_ok_ = write_output_png(renderer_, out_w_, out_h_, paths);
}

void SdlRenderer::set_blend(BlendMode mode) {
  blend_ = mode;
}

SDL_BlendMode SdlRenderer::sdl_blend() const {
  switch (blend_) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Invert:
      // Without custom blending this fallback serves textured quads; draw_quad() sends plain ones
      // to draw_quad_inverted().
      return invert_supported_ ? invert_mode_ : SDL_BLENDMODE_BLEND;
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Maps the quad to the target, snaps it to whole pixels where that keeps it sharp, and then takes
// one of three ways: clipped when far off, through copies_ as a rectangle, or as four triangles
// around a centre vertex.
void SdlRenderer::draw_quad(SDL_Texture* texture, const Quad& q) {
  if (blend_ == BlendMode::Invert && !invert_supported_ && !texture) {
    draw_quad_inverted(q);
    return;
  }
  SDL_Vertex v[5];
  for (int i = 0; i < 4; ++i) {
    Point p = transform_(q.p[i]);
    v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
    v[i].color = q.c[i];
    v[i].tex_coord = q.uv[i];
  }
  // A texture shown pixel for pixel lands on whole pixels, so that it stays sharp.
  int tw = 0, th = 0;
  // Holds for an upright quad whose size on the target equals the texture's; the absolute values
  // let mirrored ones through. All corners move by the same amount, so the size stays: a left edge
  // at 10.3 moves everything by -0.3.
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
      v[0].position.y == v[1].position.y && v[0].position.x == v[3].position.x &&
      std::abs(std::abs(v[1].position.x - v[0].position.x) - tw) < 1e-3f &&
      std::abs(std::abs(v[3].position.y - v[0].position.y) - th) < 1e-3f) {
    float dx = std::round(v[0].position.x) - v[0].position.x;
    float dy = std::round(v[0].position.y) - v[0].position.y;
    for (int i = 0; i < 4; ++i) v[i].position.x += dx, v[i].position.y += dy;
  }
  // The centre vertex carries the mean of the corners.
  float cx = 0, cy = 0, u = 0, w = 0;
  // Summed as int, since four channels of 255 make 1020, far beyond a Uint8.
  int r = 0, g = 0, b = 0, a = 0;
  for (int i = 0; i < 4; ++i) {
    cx += v[i].position.x, cy += v[i].position.y, u += v[i].tex_coord.x, w += v[i].tex_coord.y;
    r += v[i].color.r, g += v[i].color.g, b += v[i].color.b, a += v[i].color.a;
  }
  v[4].position = {cx / 4, cy / 4};
  v[4].tex_coord = {u / 4, w / 4};
  v[4].color = {static_cast<Uint8>(r / 4), static_cast<Uint8>(g / 4), static_cast<Uint8>(b / 4),
                static_cast<Uint8>(a / 4)};
  if (texture) {
    SDL_SetTextureBlendMode(texture, sdl_blend());
  } else {
    // With no texture, SDL_RenderGeometry takes its blend mode from the renderer.
    SDL_SetRenderDrawBlendMode(renderer_, sdl_blend());
  }
  // Quads reaching far off the target are cut to it first: a rasteriser in fixed point
  // (the software one) draws garbage or nothing for coordinates in the millions.
  const float limit = 4.0f * static_cast<float>(std::max(out_w_, out_h_)) + 4096;
  bool far = false;
  for (const SDL_Vertex& p : v) {
    // One infinite or undefined corner drops the whole quad, as neither clipping nor rasterising
    // could place it.
    if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y)) return;
    far = far || std::abs(p.position.x) > limit || std::abs(p.position.y) > limit;
  }
  if (far) {
    int tw = on_surface() ? surface_w_ : out_w_, th = on_surface() ? surface_h_ : out_h_;
    // The extra pixel on each side keeps the cut edges themselves off the target.
    std::vector<SDL_Vertex> poly =
        clip_polygon({v[0], v[1], v[2], v[3]}, -1.0f, -1.0f, tw + 1.0f, th + 1.0f);
    // A convex polygon splits into triangles from its first vertex: five vertices give 0 1 2, 0 2
    // 3 and 0 3 4. Fewer than three leave the list empty and nothing is drawn.
    std::vector<int> fan;
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
      fan.insert(fan.end(), {0, i, i + 1});
    if (!fan.empty()) {
      SDL_RenderGeometry(renderer_, texture, poly.data(), static_cast<int>(poly.size()), fan.data(),
                         static_cast<int>(fan.size()));
    }
    return;
  }
  // True from draw_as_rect() means the quad is already drawn; otherwise it falls through to the
  // triangles.
  if (!geometry_only_ &&
      copies_.draw_as_rect(texture, v, q.sprite_texture,
                           {blend_, sdl_blend(), on_surface() ? surface_h_ : out_h_})) {
    return;
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the colour
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // One triangle per side, meeting at vertex 4. Two triangles would blend four different corner
  // colours unevenly, with a crease along the diagonal.
  static const int kIndices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
  SDL_RenderGeometry(renderer_, texture, v, 5, kIndices, 12);
}

void SdlRenderer::draw_quad_inverted(const Quad& q) {
  // Renderers without custom blend factors (the software one): read the pixels under the
  // quad's bounding box back and invert them by hand.
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  for (const Point& p0 : q.p) {
    Point p = transform_(p0);
    l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
  }
  int tw = on_surface() ? surface_w_ : out_w_, th = on_surface() ? surface_h_ : out_h_;
  SDL_Rect rect;
  // Both edges are clamped before the size is taken, so a box from -5.2 to 10.4 becomes x 0 and
  // width 10, and one wholly outside becomes empty.
  rect.x = std::clamp(static_cast<int>(std::lround(l)), 0, tw);
  rect.y = std::clamp(static_cast<int>(std::lround(t)), 0, th);
  rect.w = std::clamp(static_cast<int>(std::lround(r)), 0, tw) - rect.x;
  rect.h = std::clamp(static_cast<int>(std::lround(b)), 0, th) - rect.y;
  if (rect.w <= 0 || rect.h <= 0) return;
  // One colour serves the whole box: that of the first corner.
  invert_.invert(rect, q.c[0]);
}

void SdlRenderer::sprite(SpriteId sprite, double frame, double x, double y, double xscale,
                         double yscale, double angle, Colour blend, double alpha) {
  if (alpha <= 0) return;
  const SpriteInfo* info = sprites_.find(sprite);
  SDL_Texture* tex = textures_.frame(sprite, frame);
  if (!info || !tex) return;
  int w = info->width, h = info->height;
  // Without a size in the table, the texture's own is used.
  if (w <= 0 || h <= 0) SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  // Scales and turns about the sprite's origin, which then lands on (x, y). With a width of 32 and
  // an origin at 16, the corners run from -16 to 16 before scaling.
  Affine m = Affine::translate(x, y) * Affine::rotate(angle) * Affine::scale(xscale, yscale);
  Quad q;
  corners(m, -info->xorigin, -info->yorigin, w - info->xorigin, h - info->yorigin, q.p);
  std::fill(std::begin(q.c), std::end(q.c), to_sdl(blend, alpha));
  q.sprite_texture = true;
  draw_quad(tex, q);
}

void SdlRenderer::sprite_stretched(SpriteId sprite, double frame, double x, double y, double w,
                                   double h, Colour blend, double alpha) {
  if (alpha <= 0) return;
  SDL_Texture* tex = textures_.frame(sprite, frame);
  if (!tex) return;
  Quad q;
  // The sprite's origin plays no part here: (x, y) is the top left corner.
  corners(Affine{}, x, y, x + w, y + h, q.p);
  std::fill(std::begin(q.c), std::end(q.c), to_sdl(blend, alpha));
  q.sprite_texture = true;
  draw_quad(tex, q);
}

void SdlRenderer::rectangle(double x1, double y1, double x2, double y2, Colour c1, Colour c2,
                            Colour c3, Colour c4, double alpha, bool outline) {
  // The corners may come in any order. The colours stay with the sorted places, so c1 is at the
  // top left even when x1 is greater than x2.
  double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  SDL_Color tl = to_sdl(c1, alpha), tr = to_sdl(c2, alpha), br = to_sdl(c3, alpha),
            bl = to_sdl(c4, alpha);
  auto fill = [&](double fl, double ft, double fr, double fb, SDL_Color a, SDL_Color b2,
                  SDL_Color c, SDL_Color d) {
    Quad q;
    corners(Affine{}, fl, ft, fr, fb, q.p);
    q.c[0] = a, q.c[1] = b2, q.c[2] = c, q.c[3] = d;
    draw_quad(nullptr, q);
  };
  // At 2 px or less, opposite edges would meet or overlap with nothing between them, so the whole
  // is filled.
  if (!outline || r - l <= 2 || b - t <= 2) {
    fill(l, t, r, b, tl, tr, br, bl);
    return;
  }
  // One px wide edges inside the rectangle; the sides leave the corners to the top and bottom.
  fill(l, t, r, t + 1, tl, tr, tr, tl);
  fill(l, b - 1, r, b, bl, br, br, bl);
  // Shortened by a pixel at both ends, since a corner drawn twice would show with a translucent,
  // additive or inverting blend.
  fill(l, t + 1, l + 1, b - 1, tl, tl, bl, bl);
  fill(r - 1, t + 1, r, b - 1, tr, tr, br, br);
}

void SdlRenderer::line(double x1, double y1, double x2, double y2, double width, Colour c,
                       double alpha) {
  double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // Lines thinner than 1 px are drawn 1 px wide.
  double half = std::max(1.0, width) / 2;
  Quad q;
  // A line without length has no direction to divide by, so it becomes a square of the line's
  // width.
  if (len < 1e-9) {
    corners(Affine{}, x1 - half, y1 - half, x1 + half, y1 + half, q.p);
  } else {
    // The normal, half the width long. From (0, 0) to (10, 0) with width 4 it is (0, 2), giving
    // corners at y 2 and -2; the ends are cut flat at the two points.
    double nx = -dy / len * half, ny = dx / len * half;
    q.p[0] = {x1 + nx, y1 + ny};
    q.p[1] = {x2 + nx, y2 + ny};
    q.p[2] = {x2 - nx, y2 - ny};
    q.p[3] = {x1 - nx, y1 - ny};
  }
  std::fill(std::begin(q.c), std::end(q.c), to_sdl(c, alpha));
  draw_quad(nullptr, q);
}

void SdlRenderer::text(double x, double y, std::string_view text, const TextStyle& style) {
  if (style.alpha <= 0) return;
  SdlText::Picture pic = text_.picture(text, style.font, style.halign);
  if (!pic.texture) return;
  // The anchor within the picture, which lands on (x, y) and is the point the text turns and
  // scales about. A centred picture 100 wide runs from -50 to 50.
  double ax = style.halign == HAlign::Left ? 0 : style.halign == HAlign::Center ? pic.w / 2 : pic.w;
  double ay = style.valign == VAlign::Top ? 0 : style.valign == VAlign::Middle ? pic.h / 2 : pic.h;
  Affine m = Affine::translate(x, y) * Affine::rotate(style.angle) *
             Affine::scale(style.xscale, style.yscale);
  Quad q;
  corners(m, -ax, -ay, pic.w - ax, pic.h - ay, q.p);
  for (int i = 0; i < 4; ++i) q.c[i] = to_sdl(style.colours[i], style.alpha);
  draw_quad(pic.texture, q);
}

double SdlRenderer::text_width(std::string_view text, FontId font) {
  return text_.width(text, font);
}

double SdlRenderer::text_height(std::string_view text, FontId font) {
  return text_.height(text, font);
}

}  // namespace qv
