/*
 * Carries one prompt from open() to a confirmed or cancelled close, holding its text and drawing
 * it. Default, typed and replaced text pass through one filter, so the stored text is whole UTF-8
 * characters, which deletion, masking and trimming rely on. draw() is const yet records where it
 * put the buttons, and tap() turns a hit on one into the matching key. The answer stays readable
 * until the next open().
 */
#include "engine/prompt/prompt_overlay.h"

#include <algorithm>

#include "engine/input.h"

namespace qv {
namespace {

// Length of the UTF-8 sequence starting with `lead`, or 0 for a byte that cannot start one.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they are refused.
  if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

// The well-formed characters of `s`, each as its bytes.
std::vector<std::string_view> characters(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = utf8_length(static_cast<unsigned char>(s[i]));
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k)
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    // Only one byte is dropped, so scanning resumes inside the broken sequence: E2 41 loses E2 but
    // keeps the "A".
    if (!ok) {
      ++i;  // skip the bad byte
      continue;
    }
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

void remove_last_character(std::string& s) {
  if (s.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a two-byte character such as C3 A9
  // goes in one press.
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

}  // namespace

void PromptOverlay::open(Kind kind, std::string caption, std::string def, bool masked) {
  kind_ = kind;
  masked_ = masked;
  caption_ = std::move(caption);
  text_.clear();
  open_ = true;
  confirmed_ = false;
  ok_ = cancel_ = {};  // nothing to tap until it is drawn
  // Comes last because type() reads open_ and kind_; a default is thus filtered and capped like
  // typed text, and a message box ignores it.
  type(def);
}

void PromptOverlay::type(std::string_view utf8) {
  if (!open_ || kind_ == Kind::Message) return;
  for (std::string_view c : characters(utf8)) {
    if (c.size() == 1) {
      char ch = c[0];
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) continue;
      if (kind_ == Kind::Number && !((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' ||
                                     ch == '.' || ch == 'e' || ch == 'E'))
        continue;
    } else if (kind_ == Kind::Number) {
      continue;
    }
    // Stops at the first character that would not fit rather than trying later ones: at 1023 bytes
    // a two-byte character ends the input though a digit after it would fit.
    if (text_.size() + c.size() > kMaxTextBytes) return;
    text_.append(c);
  }
}

void PromptOverlay::set_text(std::string_view utf8) {
  if (!open_ || kind_ == Kind::Message) return;
  text_.clear();
  type(utf8);
}

void PromptOverlay::key(int code) {
  if (!open_) return;
  if (code == key::kBackspace) {
    remove_last_character(text_);
  } else if (code == key::kEnter) {
    open_ = false;
    confirmed_ = true;
  } else if (code == key::kEscape) {
    cancel();
  }
}

// The text is left as it was, so callers must look at confirmed() before using text().
void PromptOverlay::cancel() {
  open_ = false;
  confirmed_ = false;
}

std::vector<std::string> wrap_text(Renderer& r, std::string_view text, FontId font, double width) {
  std::vector<std::string> lines;
  auto fits = [&](const std::string& s) { return r.text_width(s, font) <= width; };
  std::size_t start = 0;
  // The <= lets a trailing "#" yield a last empty line: "a#" gives "a" and "", and an empty text
  // gives one empty line.
  while (start <= text.size()) {
    std::size_t hash = text.find('#', start);
    std::string_view para =
        text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
      while (i < para.size() && para[i] == ' ') ++i;
      std::size_t j = para.find(' ', i);
      if (j == std::string_view::npos) j = para.size();
      std::string word(para.substr(i, j - i));
      i = j;
      if (word.empty()) continue;
      std::string joined = line.empty() ? word : line + " " + word;
      if (fits(joined)) {
        line = std::move(joined);
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      // A word longer than a line is cut between characters.
      for (std::string_view c : characters(word)) {
        std::string longer = line + std::string(c);
        // The empty check avoids pushing a blank line when even a single character is wider than
        // the line.
        if (!line.empty() && !fits(longer)) {
          lines.push_back(std::move(line));
          line = std::string(c);
        } else {
          line = std::move(longer);
        }
      }
    }
    lines.push_back(std::move(line));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return lines;
}

void PromptOverlay::draw(Renderer& r, int display_w, int display_h) const {
  if (!open_) return;
  const PromptStyle& s = style;
  // The box and its texts grow with the display, as the game's own picture does, so that a
  // tall phone display does not shrink them to a small box in the middle.
  const double k = std::max(1.0, std::min(display_w / s.reference_w, display_h / s.reference_h));
  const double pad = s.padding * k;
  // With the default style at 1920x1080, k is 1.5 and pad 24, so w is min(960, 1872) = 960 and
  // inner is 912.
  double w = std::min<double>(s.max_box_width * k, display_w - 2 * pad);
  double inner = w - 2 * pad;
  double line_h = r.text_height("A", s.font) * k;
  // wrap_text() measures unscaled text, so the inner width is divided by k: 912 / 1.5 = 608.
  auto lines = wrap_text(r, caption_, s.font, inner / k);
  bool field = kind_ != Kind::Message;
  // Must cover the steps cy takes below; a change to the field or button spacing needs the same
  // change here.
  double h = pad * 2 + line_h * static_cast<double>(lines.size()) +
             (field ? line_h * 1.5 + pad : 0) + line_h + pad * 1.25;
  double x = (display_w - w) / 2, y = std::max(0.0, (display_h - h) / 2);

  r.rectangle(0, 0, display_w, display_h, s.dim, s.dim_alpha);
  r.rectangle(x, y, x + w, y + h, s.box, 0.95);
  r.rectangle(x, y, x + w, y + h, s.border, 1, true);
  TextStyle ts;
  ts.font = s.font;
  ts.xscale = ts.yscale = k;
  std::fill(std::begin(ts.colours), std::end(ts.colours), s.text);
  double cy = y + pad;
  for (const std::string& line : lines) {
    r.text(x + pad, cy, line, ts);
    cy += line_h;
  }
  if (field) {
    cy += pad / 2;
    double fh = line_h * 1.5;
    r.rectangle(x + pad, cy, x + w - pad, cy + fh, s.field, 1);
    r.rectangle(x + pad, cy, x + w - pad, cy + fh, s.border, 1, true);
    // The end of the text stays in view: leading characters go while it is too wide.
    std::string shown = (masked_ ? std::string(characters(text_).size(), '*') : text_) + "|";
    // The size test keeps the caret even when nothing else fits.
    while (shown.size() > 1 && r.text_width(shown, s.font) * k > inner - 8 * k) {
      std::size_t n = utf8_length(static_cast<unsigned char>(shown[0]));
      shown.erase(0, n ? n : 1);
    }
    r.text(x + pad + 4 * k, cy + line_h * 0.25, shown, ts);
    cy += fh + pad / 2;
  }
  // The keys as buttons along the bottom right, so that a finger or the mouse can answer too.
  ok_ = cancel_ = {};
  double right = x + w - pad;
  const double top = cy + pad / 4, bottom = top + line_h + pad / 2;
  auto button = [&](const char* label, Area& area) {
    const double bw = r.text_width(label, s.font) * k + pad;
    area = {right - bw, top, right, bottom};
    r.rectangle(area.x1, area.y1, area.x2, area.y2, s.border, 1, true);
    r.text(area.x1 + pad / 2, top + pad / 4, label, ts);
    right = area.x1 - pad;
  };
  // Buttons are placed from the right edge leftwards, so Cancel is outermost with OK to its left.
  if (field) button("Esc: Cancel", cancel_);
  button("Enter: OK", ok_);
}

void PromptOverlay::tap(double x, double y) {
  if (!open_) return;
  // Areas not yet drawn are all zero, and with half-open bounds they contain no point.
  if (ok_.contains(x, y)) {
    key(key::kEnter);
  } else if (kind_ != Kind::Message && cancel_.contains(x, y)) {
    key(key::kEscape);
  }
}

}  // namespace qv
