// quarvex_gallery: lays every sprite of the manifest out on sheets with its number and name,
// every frame side by side, and writes them as PNG pages for people to look at. The usage
// text below says what each option does.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/painter.h"
#include "art/pixel_font.h"
#include "engine/sdl/shot.h"
#include "engine/sound_table.h"
#include "engine/sprite_table.h"

namespace {

using qv::Image;
using qv::SpriteInfo;

// kPad is both the page margin and the gap between cells, so a row offers x from 8 to 1792.
constexpr int kPageW = 1800, kPageH = 1300, kPad = 8;
constexpr std::uint32_t kLabel = 0xFFFFFFFFu, kBack = 0xFF2A2838u;

// The defaults and ranges named here are repeated in Options and in main's calls to whole(); a
// change to one needs the other.
constexpr const char* kUsage =
    "usage: quarvex_gallery [--out DIR] [--data DIR] [--from N] [--to N] [--look KIND]\n"
    "                       [--scale S] [--lineup SUFFIX] [--frame F] [--scene MAP] [--sounds]\n"
    "  --out DIR        folder the pictures go to (default ./gallery)\n"
    "  --data DIR       folder of sprites.tsv, sounds.tsv and figures.tsv\n"
    "  --from, --to N   only the sprites numbered N and up, N and down\n"
    "  --look KIND      only the sprites whose look starts with KIND\n"
    "  --scale S        1 to 16: how large the sheets draw each frame (default 2)\n"
    "  --lineup SUFFIX  frame F (default 0) of every sprite named ...SUFFIX, or ...SUFFIX_r\n"
    "                   for a sprite drawn apart for each facing, side by side, large:\n"
    "                   --lineup _stand shows every fighter\n"
    "  --scene MAP      map room MAP (1 to 4) as a fight shows it\n"
    "  --sounds         every sound as a WAV file, and a sheet of their waveforms\n";

struct Options {
  std::string out = "gallery";
  std::string data = QV_DATA_DIR;
  // Both ends count as inside. Without --to, numbers up to 1 << 30 pass.
  int from = 0, to = 1 << 30;
  std::string look, lineup;
  int scale = 2, frame = 0;
  // 0 means no scene was asked for; --scene accepts only 1 to 4, so the two can't be confused.
  int scene = 0;
  bool sounds = false;
  qv::art::FigureTable figures;  // from the data folder's figures.tsv
};

// Checkerboard so transparency shows.
Image blank(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = ((x / 8 + y / 8) % 2) ? 0xFF5A5868u : 0xFF4A4858u;
  return img;
}

// Draws src over dst with its top left corner at (x0, y0), scale times larger and shrink times
// smaller. Pixels that fall outside dst are skipped, so callers may place pictures partly or
// wholly off the edge.
void blit(Image& dst, const Image& src, int x0, int y0, int scale, int shrink) {
  for (int y = 0; y < src.h / shrink * scale; ++y) {
    for (int x = 0; x < src.w / shrink * scale; ++x) {
      int dx = x0 + x, dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
      // Nearest pixel, no smoothing: at scale 2 column 5 reads source column 2, at shrink 3 it
      // reads column 15.
      std::uint32_t s = src.at(x * shrink / scale, y * shrink / scale);
      std::uint32_t a = s >> 24;
      if (a == 0) continue;
      std::uint32_t d = dst.at(dx, dy), out = 0xFF000000u;
      for (int sh = 0; sh < 24; sh += 8) {
        std::uint32_t sc = (s >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
        // Each channel is weighted by the source's alpha and the result is opaque. For example 200
        // at alpha 128 over 100 gives (25600 + 12700) / 255 = 150.
        out |= ((sc * a + dc * (255 - a)) / 255) << sh;
      }
      dst.at(dx, dy) = out;
    }
  }
}

// Pages filled cell by cell. place() writes a full page out by itself, but nothing writes the last
// one on destruction: the owner must call flush() at the end.
class Sheet {
 public:
  explicit Sheet(std::string prefix) : prefix_(std::move(prefix)) { start(); }
  // Places a cell of w x h, flowing left to right and onto new pages.
  std::pair<int, int> place(int w, int h) {
    // The next row starts below the tallest cell of this one. Two cells 600 wide sit at x 8 and
    // 616; a third at 1224 would end at 1824, past 1792, so it wraps.
    if (x_ + w > kPageW - kPad) {
      x_ = kPad;
      y_ += row_h_ + kPad;
      row_h_ = 0;
    }
    // Checked after the wrap, as that may have moved y_ down. The y_ > kPad test keeps a cell
    // taller than a page from flushing while still on the top row, which could write out an empty
    // page.
    if (y_ + h > kPageH - kPad && y_ > kPad) {
      flush();
      start();
    }
    auto at = std::make_pair(x_, y_);
    x_ += w + kPad;
    row_h_ = std::max(row_h_, h);
    return at;
  }
  // Ask for it after place(), which may have written the old page and begun a blank one.
  Image& page() { return page_; }
  void flush() {
    char name[32];
    // The number goes up even when the write fails, so later pages keep their own names: _00, _01
    // and on.
    std::snprintf(name, sizeof name, "_%02d.png", pages_++);
    std::string path = prefix_ + name;
    if (!qv::write_image_png(page_, path))
      std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
    else
      std::printf("%s\n", path.c_str());
  }

 private:
  // Clears the page and returns to its top left corner; pages_ is left alone so that numbering
  // runs on.
  void start() {
    page_ = Image(kPageW, kPageH);
    std::fill(page_.pixels.begin(), page_.pixels.end(), kBack);
    x_ = y_ = kPad;
    row_h_ = 0;
  }
  std::string prefix_;
  Image page_;
  int x_ = 0, y_ = 0, row_h_ = 0, pages_ = 0;
};

void draw_sprite_cell(Sheet& sheet, const SpriteInfo& s, const Options& o, bool all_frames) {
  // At least 1 pixel each way, so the divisions below and the cell picture have a size to work
  // with.
  int w = std::max(1, s.width), h = std::max(1, s.height);
  int shrink = 1, scale = o.scale;
  // Brings a frame to at most 420 wide, first by less enlarging, then by shrinking. With scale 2,
  // a width of 300 ends at scale 1; 1000 goes on to shrink 3 and 333 pixels. Shrinking starts only
  // at scale 1, which keeps fw and fh equal to the size blit() works out in its own order of
  // division.
  while (w * scale / shrink > 420) {
    if (scale > 1)
      --scale;
    else
      ++shrink;
  }
  int fw = w * scale / shrink, fh = h * scale / shrink;
  // The strip stays within about 1200 pixels so that it fits a page: at fw 333 that is 1200 / 335
  // = 3 frames, and further ones are not drawn.
  int frames = all_frames ? std::min(s.frames, std::max(1, 1200 / (fw + 2))) : 1;
  std::string label = std::to_string(s.number) + " " + s.name;
  int label_w = static_cast<int>(qv::art::pixel_text_width(label, 1)) + 2;
  // The 12 extra rows are 10 for the label above the frames and 2 below them.
  int cell_w = std::max(label_w, frames * (fw + 2)), cell_h = fh + 12;
  auto [x, y] = sheet.place(cell_w, cell_h);
  qv::art::pixel_text(sheet.page(), x, y, label, 1, kLabel);
  for (int f = 0; f < frames; ++f) {
    Image frame = qv::paint_sprite_frame(s, all_frames ? f : o.frame, o.figures);
    // Each frame gets its own small picture first, so the origin cross is cut off at the frame's
    // edge and can't run into its neighbour.
    Image cell = blank(fw, fh);
    blit(cell, frame, 0, 0, scale, shrink);
    // The origin as a small cross, so offsets can be checked by eye.
    int ox = static_cast<int>(s.xorigin) * scale / shrink,
        oy = static_cast<int>(s.yorigin) * scale / shrink;
    // Every pixel of the cross is tested by itself: an origin at ox == fw still shows the two
    // pixels of its left arm.
    for (int k = -2; k <= 2; ++k) {
      if (ox + k >= 0 && ox + k < fw && oy >= 0 && oy < fh) cell.at(ox + k, oy) = 0xFFFF4040u;
      if (oy + k >= 0 && oy + k < fh && ox >= 0 && ox < fw) cell.at(ox, oy + k) = 0xFFFF4040u;
    }
    blit(sheet.page(), cell, x + f * (fw + 2), y + 10, 1, 1);
  }
}

// A fight as the camera would show it: the map's layers with their parallax, the floor,
// fighters standing on it, a beam, a shot and effects. Scaled 2x like a 1422 x 800 display.
void draw_scene(const qv::SpriteTable& t, const qv::art::FigureTable& figures, int map,
                const std::string& out) {
  const int vw = 711, vh = 400, room_w = 1600, ground = 540;
  // The view's top left corner in the room. The ground at 540 therefore lies at row 340 of the
  // picture.
  const double vx = 420, vy = 200;
  Image view(vw, vh);
  // Takes room coordinates of the sprite's origin and turns them into view pixels. A name the
  // table doesn't hold draws nothing.
  auto put = [&](const char* name, double x, double y, int frame = 0, bool tiled = false) {
    const SpriteInfo* s = t.find(std::string_view(name));
    if (!s) return;
    Image img = qv::paint_sprite_frame(*s, frame, figures);
    int px = static_cast<int>(x - s->xorigin - vx), py = static_cast<int>(y - s->yorigin - vy);
    if (!tiled) return blit(view, img, px, py, 1, 1);
    // Starts one copy to the left of px and repeats until past the right edge.
    for (int k = -1; k * img.w + px < vw; ++k) blit(view, img, px + k * img.w, py, 1, 1);
  };
  auto layer = [&](const char* name) {
    const SpriteInfo* s = t.find(std::string_view(name));
    // A layer slides by the share of its spare width that vx is of the room. One 1111 wide has 400
    // to spare, so at vx 420 it is shifted 420 / 1600 * 400 = 105 pixels.
    if (s) put(name, vx - vx / room_w * (s->width - vw), 0);
  };
  const char* maps[4][6] = {{"s_bk_1a", "s_bk_1b", "s_bk_1c", "s_bk_1", "s_floor_1", ""},
                            {"s_bk_2a", "", "", "s_bk_2", "s_floor_2", ""},
                            {"s_bk_clouds", "s_bk_4b", "s_bk_4c", "s_bk_4", "s_floor_3", ""},
                            {"s_bk_clouds", "", "", "s_bk_3", "s_floor_4", ""}};
  const char** m = maps[(map - 1) & 3];
  // From here on things are painted back to front, each covering what came before. Map 2 also
  // shifts its backdrop vertically, by 200 / 600 * 120 = 40 pixels.
  put(m[0], vx - vx / room_w * 400, map == 2 ? vy - vy / 600 * 120 : 0, 0, true);
  if (*m[1]) layer(m[1]);
  if (*m[2]) layer(m[2]);
  put(m[3], 0, 0);
  for (int x = 0; x < room_w; x += 400) put(m[4], x, ground);
  const char* cast[] = {"s_arvel_stand",  "s_braskel_airstand", "s_pellar_charge",
                        "s_korlin_block", "s_xandor_stand_l",   "s_mirdane_hurt"};
  for (int i = 0; i < 6; ++i) {
    double x = vx + 60 + 110 * i;
    // Before the fighter, so the aura lies behind it; the effect for i == 4 comes after its
    // fighter and lies in front.
    if (i == 2) put("s_pellar_aura_charge", x, ground, 1);
    put(cast[i], x, ground - (i == 1 ? 60 : 0), i == 5 ? 1 : 0);
    if (i == 4) put("s_ef_rayos_azul", x, ground, 2);
  }
  // A beam from the first fighter: back, a stretched body, the head.
  double bx = vx + 60 + 22, by = ground - 26;
  if (const SpriteInfo* body = t.find(std::string_view("s_beam_971_body"))) {
    Image img = qv::paint_sprite_frame(*body, 0, figures);
    // The body is painted once and stamped 160 times, one pixel apart, to stretch it; the back and
    // head then cover its two ends.
    for (int k = 0; k < 160; ++k)
      blit(view, img, static_cast<int>(bx - vx) + k, static_cast<int>(by - body->yorigin - vy), 1,
           1);
  }
  put("s_beam_971_back", bx, by);
  put("s_beam_971_head", bx + 160, by);
  put("s_shot_989", vx + 500, ground - 90, 1);
  put("s_arvel_bola", vx + 420, ground - 30);
  put("s_ef_punch1", vx + 280, ground - 46, 1);
  put("s_ef_punch2", vx + 620, ground - 40, 2);
  put("s_ef_explosion_piso", vx + 660, ground, 1);
  Image shown(vw * 2, vh * 2);
  blit(shown, view, 0, 0, 2, 1);
  std::string path = out + "/scene_" + std::to_string(map) + ".png";
  if (qv::write_image_png(shown, path)) std::printf("%s\n", path.c_str());
}

// Every sound as a WAV file to listen to, and one sheet of their waveforms to look at.
void write_sounds(const std::string& data, const std::string& out) {
  qv::SoundTable sounds;
  sounds.load_tsv(data + "/sounds.tsv");
  const int row_h = 48, width = 1200;
  Image sheet(width, static_cast<int>(sounds.all().size()) * row_h + 8);
  std::fill(sheet.pixels.begin(), sheet.pixels.end(), kBack);
  int row = 0;
  for (const qv::SoundInfo& s : sounds.all()) {
    qv::Pcm pcm = qv::synth_sound(s);
    std::string path = out + "/" + std::to_string(s.number) + "_" + s.name + ".wav";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      // WAV numbers are little-endian and these go out as they lie in memory, so this relies on a
      // little-endian machine.
      auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
      auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
      std::uint32_t bytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
      // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
      // the data header make 36, plus the samples.
      std::fwrite("RIFF", 1, 4, f), u32(36 + bytes), std::fwrite("WAVEfmt ", 1, 8, f);
      // Format chunk of 16 bytes: PCM, one channel, rate, bytes per second, 2 bytes per sample, 16
      // bits.
      u32(16), u16(1), u16(1), u32(pcm.rate), u32(pcm.rate * 2), u16(2), u16(16);
      std::fwrite("data", 1, 4, f), u32(bytes);
      std::fwrite(pcm.samples.data(), 2, pcm.samples.size(), f);
      std::fclose(f);
    }
    // Peak envelope, one column per slice, with the length in seconds.
    int y0 = 4 + row++ * row_h, mid = y0 + 26;
    std::size_t n = pcm.samples.size(), cols = width - 220;
    // An empty sound has no slices to measure: it gets its labels and 0.00S but no waveform.
    for (std::size_t c = 0; c < cols && n; ++c) {
      int peak = 0;
      // Slices meet without gap or overlap: 44100 samples over 980 columns make 45 each. With
      // fewer samples than columns some slices are empty and show as the middle line.
      for (std::size_t i = c * n / cols; i < (c + 1) * n / cols; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
      // At most 20 pixels, for a peak of 32768, so the bar stays within its row of 48.
      int h = peak * 20 / 32768;
      for (int y = mid - h; y <= mid + h; ++y) sheet.at(static_cast<int>(210 + c), y) = 0xFF70D0F0u;
    }
    char secs[16];
    std::snprintf(secs, sizeof secs, "%.2fS", static_cast<double>(n) / pcm.rate);
    qv::art::pixel_text(sheet, 4, y0 + 10, std::to_string(s.number) + " " + s.name, 1, kLabel);
    qv::art::pixel_text(sheet, 4, y0 + 22, s.look + " " + secs, 1, 0xFFA0A0B0u);
  }
  std::string path = out + "/sounds.png";
  if (qv::write_image_png(sheet, path)) std::printf("%s\n", path.c_str());
}

bool ends_with(const std::string& s, const std::string& suffix) {
  // The length test must come first: with a longer suffix the unsigned subtraction would wrap and
  // compare() would throw.
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A fighter drawn apart for each facing has no plain SUFFIX picture: its right-facing one
// stands in the lineup.
bool in_lineup(const std::string& name, const std::string& suffix) {
  // For _stand this takes names ending in _stand or _stand_r, but not s_xandor_stand_l.
  return ends_with(name, suffix) || ends_with(name, suffix + "_r");
}

// The whole of `text` as a number from lo to hi, or a message and exit code 2.
int whole(const std::string& flag, const std::string& text, int lo, int hi) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character that is no digit, so "12abc" reads as 12; comparing p
  // with the end rejects it. Overflow comes back in ec.
  if (ec != std::errc() || p != text.data() + text.size() || text.empty() || v < lo || v > hi) {
    std::fprintf(stderr, "gallery: %s takes a number from %d to %d, not \"%s\"\n%s", flag.c_str(),
                 lo, hi, text.c_str(), kUsage);
    std::exit(2);
  }
  return v;
}

}  // namespace

// Exit codes: 0 when done, 1 when the tables can't be loaded, 2 for a bad option or value.
int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on, so the loop won't read the value as an option. The next argument is taken
    // whatever it looks like, even with leading dashes.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gallery: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--out")
      o.out = next();
    else if (a == "--data")
      o.data = next();
    else if (a == "--from")
      o.from = whole(a, next(), 0, INT_MAX);
    else if (a == "--to")
      o.to = whole(a, next(), 0, INT_MAX);
    else if (a == "--look")
      o.look = next();
    else if (a == "--scale")
      o.scale = whole(a, next(), 1, 16);
    else if (a == "--lineup")
      o.lineup = next();
    else if (a == "--frame")
      o.frame = whole(a, next(), 0, INT_MAX);
    else if (a == "--scene")
      o.scene = whole(a, next(), 1, 4);
    else if (a == "--sounds")
      o.sounds = true;
    else {
      std::fprintf(stderr, "gallery: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  qv::SpriteTable table;
  try {
    // Loaded before a mode is chosen, so --sounds passes through here too.
    table.load_tsv(o.data + "/sprites.tsv");
    o.figures.load_tsv(o.data + "/figures.tsv");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gallery: %s\n", e.what());
    return 1;
  }
  std::filesystem::create_directories(o.out);
  // A scene or the sounds replace the sheets and ignore the sprite filters; given both, only the
  // scene is drawn.
  if (o.scene) {
    draw_scene(table, o.figures, o.scene, o.out);
    return 0;
  }
  if (o.sounds) {
    write_sounds(o.data, o.out);
    return 0;
  }
  std::vector<SpriteInfo> rows = table.all();
  // Sheets follow the sprite numbers, whatever order the table keeps.
  std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.number < b.number; });
  Sheet sheet(o.out + "/" + (o.lineup.empty() ? "sheet" : "lineup"));
  int count = 0;
  for (const SpriteInfo& s : rows) {
    if (s.number < o.from || s.number > o.to) continue;
    // rfind() from position 0 can match only at the start, which makes this a prefix test.
    if (!o.look.empty() && s.look.rfind(o.look, 0) != 0) continue;
    if (!o.lineup.empty() && !in_lineup(s.name, o.lineup)) continue;
    draw_sprite_cell(sheet, s, o, o.lineup.empty());
    ++count;
  }
  // The last page is still unwritten here, as place() flushes only when a further cell doesn't
  // fit. With no sprite chosen no blank page is written.
  if (count) sheet.flush();
  std::printf("%d sprites\n", count);
  return 0;
}
