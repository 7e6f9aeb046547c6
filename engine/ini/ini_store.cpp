/*
 * Holds one INI file in memory between open() and close(): reads and writes touch that copy alone,
 * and new content reaches the disk only when close() calls save(). open() fetches the bytes,
 * load() runs them through parse_ini and fills SimpleIni with the entries, and save() parses its
 * own output the same way before letting it out. Two members decide how an access ends: dirty_
 * says there is something to save, and a non-empty left_alone_ forbids saving whatever dirty_
 * says. Trouble with the file is logged and answered with defaults or false.
 */
#include "engine/ini/ini_store.h"

// Used header-only: text is kept as UTF-8 bytes and the store checks UTF-8 itself, so the
// packaged library (built for wide text on ICU) is not needed.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/ini/ini_files.h"
#include "engine/ini/ini_text.h"
#include "engine/ini/kept_copies.h"
#include "engine/log.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "save";
constexpr std::size_t kLinesLogged = 10;  // a damaged file must not flood the log

std::string key_name(std::string_view section, std::string_view key) {
  return std::string(section) + "/" + std::string(key);
}

}  // namespace

struct IniStore::Data {
  CSimpleIniCaseA ini{/*utf8=*/true, /*multikey=*/false, /*multiline=*/false};

  // A section without keys still gets an entry, as in IniParse::keys(), so save() can compare the
  // two results directly.
  IniKeys keys() const {
    IniKeys out;
    CSimpleIniCaseA::TNamesDepend sections, names;
    ini.GetAllSections(sections);
    for (const auto& s : sections) {
      auto& section = out[s.pItem];
      names.clear();
      ini.GetAllKeys(s.pItem, names);
      for (const auto& k : names) section[k.pItem] = ini.GetValue(s.pItem, k.pItem, "");
    }
    return out;
  }
};

std::string format_ini_number(double value) {
  char buf[64];
  std::to_chars_result r;
  // Whole numbers within the exact range of long long get no decimals and no exponent.
  if (std::trunc(value) == value && std::fabs(value) < 9.0e18) {
    // The cast is undefined for a double outside long long, so 1e300 has to take the other branch,
    // where it keeps its exponent.
    r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
  } else {
    r = std::to_chars(buf, buf + sizeof buf, value);  // shortest form that reads back equal
  }
  return std::string(buf, r.ptr);
}

std::string resolve_save_dir(const std::string& flag_value) {
  std::filesystem::path dir;
  if (!flag_value.empty()) {
    dir = flag_value;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    dir = std::filesystem::path(xdg) / "quarvex";
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    dir = std::filesystem::path(home) / ".local" / "share" / "quarvex";
  } else {
    log_warn(kTag, "no save folder: neither --save-dir, XDG_DATA_HOME nor HOME is set");
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error from create_directories is not looked at: what counts is that a folder stands there
  // now, so an existing one passes and a plain file of that name fails.
  if (!std::filesystem::is_directory(dir, ec)) {
    log_warn(kTag, "cannot create the save folder " + dir.string());
    return {};
  }
  return dir.string();
}

IniStore::IniStore() : data_(std::make_unique<Data>()) {}

IniStore::~IniStore() {
  // The result of close() is lost here, so a failed save shows only in the log.
  if (open_) close();
}

bool IniStore::open(const std::string& path) {
  if (open_) {
    log_warn(kTag, "cannot open " + path + ": " + path_ + " is still open");
    return false;
  }
  data_->ini.Reset();
  dirty_ = write_dropped_ = false;
  left_alone_.clear();
  // Path and flag are set before the file is read: load() and set_aside() name path_ in their log
  // lines, and after a failed read the store still counts as open, gives defaults and needs a
  // close() before the next open().
  path_ = path;
  open_ = true;

  remove_stale_temporaries(path);
  FileRead file = read_bounded(path, kIniMaxBytes);
  if (file.status == FileRead::Status::Missing) return true;  // first launch: an empty store
  if (file.status == FileRead::Status::Failed) {
    log_warn(kTag, path + " cannot be read (" + file.error +
                       "); it is left alone and this access uses defaults");
    left_alone_ = "it cannot be read";
    return false;
  }
  // Has to come before the size check and load(), because set_aside() moves nothing once
  // left_alone_ is filled.
  if (file.read_only) left_alone_ = "it is read-only";
  if (file.status == FileRead::Status::TooBig) {
    set_aside("it is larger than " + std::to_string(kIniMaxBytes >> 20) + " MiB");
    // Still empty when the move worked: the path is free then, and this access can save a new file
    // there.
    return left_alone_.empty();
  }
  if (!load(file.bytes)) {
    set_aside("nothing in it can be read");
  } else if (dirty_ && left_alone_.empty()) {
    // Lines were dropped: keep the bytes before the cleaned file replaces them.
    std::string error, copy = copy_aside(path, file.bytes, error);
    if (copy.empty()) {
      log_warn(kTag, "cannot keep a copy of " + path + " (" + error + ")");
      // Saving now would destroy the only record of the dropped lines, so this access gives up
      // writing; the keys already loaded can still be read.
      left_alone_ = "its damaged lines could not be kept aside";
    } else {
      log_warn(kTag, "kept a copy of " + path + " as " + copy);
    }
  }
  return left_alone_.empty();
}

// Fills the store from `text`; false when nothing usable was in it (and it was not empty).
// Marks the store written when the file would change by more than its layout.
bool IniStore::load(const std::string& text) {
  IniParse parse = parse_ini(text);
  // An empty file, or one with nothing but comments and good section lines, skips no line and so
  // loads as a valid store without keys.
  if (parse.key_count == 0 && !parse.skipped.empty()) return false;
  std::vector<std::pair<int, std::string>> notes;  // line, what happened to it
  for (const IniSkippedLine& s : parse.skipped) notes.emplace_back(s.line, "skipped: " + s.reason);
  for (int line : parse.replaced)
    notes.emplace_back(line, "is replaced by a later value of the same key");
  // Sorting brings both kinds of note into file order. With 13 notes the first ten are logged and
  // the summary line counts the other 3.
  std::sort(notes.begin(), notes.end());
  for (std::size_t i = 0; i < notes.size() && i < kLinesLogged; ++i) {
    log_warn(kTag,
             "line " + std::to_string(notes[i].first) + " of " + path_ + " " + notes[i].second);
  }
  if (notes.size() > kLinesLogged) {
    log_warn(kTag, std::to_string(notes.size() - kLinesLogged) + " more lines of " + path_ +
                       " skipped or replaced");
  }
  // Entries go in by file order and multikey is off, so the last value of a repeated key wins, as
  // in IniParse::keys(). A null key creates the section alone.
  for (const IniEntry& e : parse.entries) {
    const char* comment = e.comment.empty() ? nullptr : e.comment.c_str();
    data_->ini.SetValue(e.section.c_str(), e.key ? e.key->c_str() : nullptr, e.value.c_str(),
                        comment);
  }
  // Makes close() write the cleaned file even when nothing is written during this access.
  dirty_ = !parse.skipped.empty() || !parse.replaced.empty();
  return true;
}

// Starts over with an empty store and moves the useless file away, so that a later save cannot
// overwrite it. If the move fails, left_alone_ protects the file instead by blocking the save.
void IniStore::set_aside(const std::string& why) {
  data_->ini.Reset();
  dirty_ = false;
  if (!left_alone_.empty()) {  // a read-only file stays where it is
    log_warn(kTag, path_ + " is unreadable (" + why + "); using defaults");
    return;
  }
  std::string error, copy = move_aside(path_, error);
  if (copy.empty()) {
    log_warn(kTag, path_ + " is unreadable (" + why + ") and cannot be moved aside: " + error +
                       "; using defaults");
    left_alone_ = "it could not be moved aside";
    return;
  }
  log_warn(kTag,
           path_ + " is unreadable (" + why + "); moved aside to " + copy + ", using defaults");
}

double IniStore::read_real(std::string_view section, std::string_view key, double def) const {
  if (!open_) return def;
  const char* v = data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
  if (!v) return def;
  std::string_view text = ini_trim(v);
  double out = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be one finite number: "12abc" stops at the 'a' and gives `def`, and so do
  // "inf" and "+5", since from_chars takes no plus sign.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(out))
    return def;
  return out;
}

double IniStore::read_whole(std::string_view section, std::string_view key, double def, double lo,
                            double hi) const {
  // NaN can stand for "nothing stored" because read_real never returns one from the file.
  const double stored = read_real(section, key, std::nan(""));
  if (std::isnan(stored)) return def;  // absent, or no finite number
  // With 0 to 99, a stored 2.7 gives 2, -0.5 is floored to -1 and raised to 0, and 250 gives 99.
  // `lo` must not exceed `hi`, or std::clamp is undefined.
  const double whole = std::clamp(std::floor(stored), lo, hi);
  if (whole != stored) {
    log_warn(kTag, key_name(section, key) + " of " + path_ + " is " + format_ini_number(stored) +
                       ", not a whole number from " + format_ini_number(lo) + " to " +
                       format_ini_number(hi) + ": read as " + format_ini_number(whole));
  }
  return whole;
}

std::string IniStore::read_string(std::string_view section, std::string_view key,
                                  std::string_view def) const {
  if (!open_) return std::string(def);
  const char* v = data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
  return v ? std::string(v) : std::string(def);
}

void IniStore::write_real(std::string_view section, std::string_view key, double value) {
  if (!std::isfinite(value)) {
    log_warn(kTag, "refused to write a non-finite number to " + std::string(section) + "/" +
                       std::string(key));
    return;
  }
  write_string(section, key, format_ini_number(value));
}

void IniStore::write_string(std::string_view section, std::string_view key,
                            std::string_view value) {
  if (!open_ || !left_alone_.empty()) {
    if (!write_dropped_) {
      log_warn(kTag, "write of " + key_name(section, key) + " dropped: " +
                         (open_ ? path_ + " is left alone, " + left_alone_ : "no file is open"));
    }
    // For an open store this silences further log lines and makes close() return false. With no
    // file open it stays false, so each such write is logged.
    write_dropped_ = open_;
    return;
  }
  // A name the parser refuses is stopped here, since in save() it would hold back the whole file
  // and not just this key.
  if (!ini_name_ok(section) || !ini_name_ok(key)) {
    log_warn(kTag, "write dropped: bad section or key name '" + std::string(section) + "/" +
                       std::string(key) + "'");
    return;
  }
  std::string clean;
  clean.reserve(value.size());
  for (char c : value) {
    if (c != '\n' && c != '\r' && c != '\0') clean.push_back(c);
  }
  // Invalid UTF-8 would make the file unreadable on the next launch.
  if (!valid_utf8(clean)) {
    log_warn(kTag, "write of " + std::string(section) + "/" + std::string(key) +
                       " dropped: the text is not valid UTF-8");
    return;
  }
  // parse_ini trims values too: with the spaces kept, save() would read back a different value and
  // refuse to write.
  std::string trimmed(ini_trim(clean));
  data_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), trimmed.c_str());
  dirty_ = true;
}

bool IniStore::close() {
  if (!open_) return false;
  bool ok = !write_dropped_;
  // save() stands left of the && so that an earlier dropped write cannot keep the accepted ones
  // from being saved. dirty_ alone is not enough, as a read-only file with skipped lines is dirty
  // from load().
  if (dirty_ && left_alone_.empty()) ok = save() && ok;
  // The store is emptied even after a failed save, so the writes of this access are gone and a
  // second close() cannot retry them.
  data_->ini.Reset();
  open_ = dirty_ = write_dropped_ = false;
  left_alone_.clear();
  return ok;
}

bool IniStore::save() {
  std::string out;
  if (data_->ini.Save(out) < 0) {
    log_warn(kTag, path_ + " not saved: the store cannot be written out");
    return false;
  }
  // What the loader would make of these bytes must be exactly what the store holds.
  std::string why;
  if (out.size() > kIniMaxBytes) {
    why = "it would be larger than " + std::to_string(kIniMaxBytes >> 20) + " MiB";
  } else {
    // The comparison covers sections, key names and values; comments are not part of it.
    IniParse back = parse_ini(out);
    if (!back.skipped.empty())
      why = "line " + std::to_string(back.skipped.front().line) + " would not load back";
    else if (!back.replaced.empty() || back.keys() != data_->keys())
      why = "it would load back to other keys";
  }
  if (!why.empty()) {
    log_warn(kTag, path_ + " not saved: " + why + "; the old file is kept");
    return false;
  }
  return save_atomically(path_, out);
}

}  // namespace qv
