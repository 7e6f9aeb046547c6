/*
 * Walks text one sequence at a time through sequence_at, which decides what counts as well-formed.
 * valid_utf8 gives up at the first ill-formed sequence, while clean_text steps over it and goes on
 * until a limit is reached.
 */
#include "protocol/utf8.h"

#include <cstdint>

namespace qv::proto {
namespace {

// Length of the well-formed sequence at `i` and its code point, or 0 when it is ill-formed.
std::size_t sequence_at(std::string_view s, std::size_t i, char32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b0 = byte(i);
  std::size_t len;
  char32_t min;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Catches overlong forms: C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is
  // refused.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool is_control(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

bool valid_utf8(std::string_view text) {
  char32_t cp;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequence_at(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string clean_text(std::string_view text, std::size_t max_code_points, std::size_t max_bytes) {
  std::string out;
  std::size_t code_points = 0;
  char32_t cp;
  for (std::size_t i = 0; i < text.size() && code_points < max_code_points;) {
    std::size_t n = sequence_at(text, i, cp);
    if (n == 0) {
      // Skips a single byte, so a good character straight after a broken lead byte is kept.
      ++i;
      continue;
    }
    if (!is_control(cp)) {
      // Stops instead of trying later, shorter characters, so the result has no gap where one did
      // not fit.
      if (out.size() + n > max_bytes) break;
      out.append(text.substr(i, n));
      ++code_points;
    }
    i += n;
  }
  return out;
}

}  // namespace qv::proto
