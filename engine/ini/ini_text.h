// The INI text form, read leniently line by line; the store's loader and its save check share it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Largest file the store loads; anything bigger cannot be one it wrote.
inline constexpr std::size_t kIniMaxBytes = std::size_t{1} << 20;

// Section → key → value. A section with no keys maps to an empty map.
using IniKeys = std::map<std::string, std::map<std::string, std::string>>;

struct IniEntry {
  int line = 0;                    // 1-based line number in the text
  std::string section;             // "" for keys before the first section line
  std::optional<std::string> key;  // absent: the section line itself
  std::string value;
  std::string comment;  // comment lines just above, joined by '\n' ("" when none)
};

struct IniSkippedLine {
  int line = 0;
  std::string reason;
};

struct IniParse {
  std::vector<IniEntry> entries;        // in file order; a later key replaces an earlier one
  std::vector<IniSkippedLine> skipped;  // lines that are no section, key, comment or blank
  std::vector<int> replaced;            // lines whose key comes again later with another value
  std::size_t key_count = 0;            // keys in entries (a replaced key counts each time)

  IniKeys keys() const;  // what the text holds once later keys have replaced earlier ones
};

// Lines end at LF; one CR just before it (or before the end) belongs to the line end. A UTF-8
// byte-order mark at the very start is ignored. A line is skipped when it holds a NUL, any
// other CR or invalid UTF-8, or is no "[section]", "key = value", ';' / '#' comment or blank.
// After a skipped line that was meant as a section line (it opens with '[', or closes with ']'
// and has no '='), every key is skipped up to the next good section line. Names and values are
// trimmed of spaces and tabs; a name must pass ini_name_ok.
IniParse parse_ini(std::string_view text);

// A section or key name the file can hold and read back unchanged: not empty, valid UTF-8,
// no U+FEFF, no line break, NUL, '=', '[' or ']', no leading ';' or '#', and no spaces or tabs
// at either end.
bool ini_name_ok(std::string_view name);

// UTF-8 byte structure: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

// `text` without leading and trailing spaces and tabs.
std::string_view ini_trim(std::string_view text);

}  // namespace qv
