/*
 * Turns INI text into entries line by line and never gives up on the whole: a line it cannot use
 * goes to `skipped` with a reason, and reading carries on. Between lines it remembers the current
 * section, the comment waiting for the next entry, and whether the last section line was damaged.
 * The name, trim and UTF-8 checks are shared with the store's write side, so both judge names and
 * text by the same rules.
 */
#include "engine/ini/ini_text.h"

namespace qv {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Why `line` (line end removed) cannot be read as text at all, or empty when it can.
std::string unreadable_bytes(std::string_view line) {
  // parse_ini has already removed the '\r' of a CRLF line end, so one found here stands inside the
  // line.
  if (line.find('\0') != std::string_view::npos) return "it holds a NUL byte";
  if (line.find('\r') != std::string_view::npos) return "it holds a carriage return";
  if (!valid_utf8(line)) return "it is not valid UTF-8";
  return {};
}

// A line that was meant as a section line: it opens with '[' or, without any '=', closes with
// ']'.
bool looks_like_section(std::string_view line) {
  if (line.empty()) return false;
  // "[gold" and "gold]" count as section lines; "gold=5]" does not, being a key whose value ends
  // in a bracket.
  return line.front() == '[' || (line.back() == ']' && line.find('=') == std::string_view::npos);
}

}  // namespace

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    // `min` is the smallest code point that needs this length; it exposes overlong forms such as
    // C0 80, which decodes to 0, below 0x80.
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0)
      len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
      len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
      len = 4, cp = c & 0x07, min = 0x10000;
    else
      return false;
    // Checked before the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view ini_trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ini_name_ok(std::string_view name) {
  if (name.empty() || ini_trim(name).size() != name.size()) return false;
  if (name.front() == ';' || name.front() == '#') return false;  // would read as a comment
  if (name.find(kBom) != std::string_view::npos) return false;
  // These characters would change how the line is read: a key "a=b" with value 1 would come back
  // as key "a" with value "b=1".
  for (char c : name) {
    if (c == '\n' || c == '\r' || c == '\0' || c == '=' || c == '[' || c == ']') return false;
  }
  return valid_utf8(name);
}

IniKeys IniParse::keys() const {
  IniKeys out;
  for (const IniEntry& e : entries) {
    auto& section = out[e.section];
    if (e.key) section[*e.key] = e.value;
  }
  return out;
}

IniParse parse_ini(std::string_view text) {
  IniParse out;
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::map<std::pair<std::string, std::string>, std::size_t> seen;  // key → its entry
  std::string section, comment;
  int line_no = 0;
  int lost_at = 0;  // the damaged section line that the keys now read belong to; 0: none
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    // For a last line without '\n' this lands one past the size, which ends the loop.
    pos = end + 1;
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    auto skip = [&](std::string reason) { out.skipped.push_back({line_no, std::move(reason)}); };
    // A damaged section line leaves its keys without a section: read into the section before,
    // they would change its values (an item's stock taken for an owned fighter). They are
    // skipped up to the next good section line.
    auto lose_section = [&](std::string reason) {
      skip(std::move(reason));
      lost_at = line_no;
    };
    if (std::string why = unreadable_bytes(raw); !why.empty()) {
      // A section line with bad bytes must also drop the keys below it, so it is recognised before
      // the line is given up.
      if (looks_like_section(ini_trim(raw))) {
        lose_section(why);
      } else {
        skip(why);
      }
      continue;
    }
    std::string_view line = ini_trim(raw);
    if (line.empty()) continue;
    if (line.front() == ';' || line.front() == '#') {
      // Comment lines gather here until the next accepted section or key takes them; a skipped
      // line in between does not clear them.
      if (!comment.empty()) comment += '\n';
      comment += line;
      continue;
    }
    if (line.front() == '[') {
      std::string_view name = line.back() == ']' && line.size() >= 2
                                  ? ini_trim(line.substr(1, line.size() - 2))
                                  : std::string_view();
      if (!ini_name_ok(name)) {
        lose_section("it is no section line");
        continue;
      }
      section = name;
      lost_at = 0;
      // An entry without a key keeps a section that has no keys, along with its comment.
      out.entries.push_back({line_no, section, std::nullopt, "", std::move(comment)});
      comment.clear();
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string_view::npos && looks_like_section(line)) {
      lose_section("it is no section line");
      continue;
    }
    std::string_view key = ini_trim(line.substr(0, eq));
    if (eq == std::string_view::npos || !ini_name_ok(key)) {
      skip(eq == std::string_view::npos ? "it is no section, key or comment" : "bad key name");
      continue;
    }
    if (lost_at != 0) {
      skip("its section line (line " + std::to_string(lost_at) + ") is damaged");
      continue;
    }
    // The first '=' divides the line, so "a = b = c" gives key "a" and value "b = c".
    std::string value(ini_trim(line.substr(eq + 1)));
    // The index is that of the entry pushed below, so nothing may be added to `entries` in
    // between.
    auto [it, fresh] = seen.try_emplace({section, std::string(key)}, out.entries.size());
    if (!fresh) {
      if (out.entries[it->second].value != value)
        out.replaced.push_back(out.entries[it->second].line);
      it->second = out.entries.size();
    }
    out.entries.push_back(
        {line_no, section, std::string(key), std::move(value), std::move(comment)});
    comment.clear();
    // Repeats count too. load() only needs to know whether this is zero.
    ++out.key_count;
  }
  return out;
}

}  // namespace qv
