#include "engine/ini/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Used header-only: text is kept as UTF-8 bytes and the store checks UTF-8 itself, so the
// packaged library (built for wide text on ICU) is not needed.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace qv {
namespace {

constexpr std::string_view kTag = "save";

std::string errno_text(int err) {
  return std::strerror(err);
}

// Checks UTF-8 byte structure (no overlong forms, no surrogates, at most U+10FFFF).
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0)
      len = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
      len = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
      len = 4, cp = c & 0x07, min = 0x10000;
    else
      return false;
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Why `text` is not an INI file we can trust, or empty when it is one.
std::string invalid_reason(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return "it holds a NUL byte";
  std::string_view body = text;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  if (!valid_utf8(body)) return "it is not valid UTF-8";
  int line_no = 0;
  std::size_t pos = 0;
  while (pos < body.size()) {
    auto end = body.find('\n', pos);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = trim(body.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() > 2) continue;
    auto eq = line.find('=');
    if (eq != std::string_view::npos && eq > 0 && line.front() != '[') continue;
    return "line " + std::to_string(line_no) + " is no section, key or comment";
  }
  return {};
}

// A name we can write without changing the file's structure.
bool writable_name(std::string_view name) {
  if (name.empty() || trim(name).size() != name.size()) return false;
  for (char c : name) {
    if (c == '\n' || c == '\r' || c == '\0' || c == '=' || c == '[' || c == ']') return false;
  }
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool fsync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes `bytes` to `path` so that a reader sees either the old file or the new one, whole.
bool save_atomically(const std::string& path, std::string_view bytes) {
  std::filesystem::path target(path);
  std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  std::string temp = path + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    log_warn(kTag,
             "cannot save " + path + ": cannot create a temporary file: " + errno_text(errno));
    return false;
  }
  bool ok = write_all(fd, bytes);
  int err = errno;
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    log_warn(kTag, "cannot save " + path + ": " + errno_text(err) + "; the old file is kept");
    return false;
  }
  if (!fsync_folder(folder)) log_warn(kTag, "cannot sync the folder of " + path);
  return true;
}

}  // namespace

struct IniStore::Data {
  CSimpleIniCaseA ini{/*utf8=*/true, /*multikey=*/false, /*multiline=*/false};
};

std::string format_ini_number(double value) {
  char buf[64];
  std::to_chars_result r;
  // Whole numbers within the exact range of long long get no decimals and no exponent.
  if (std::trunc(value) == value && std::fabs(value) < 9.0e18) {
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
  if (!std::filesystem::is_directory(dir, ec)) {
    log_warn(kTag, "cannot create the save folder " + dir.string());
    return {};
  }
  return dir.string();
}

IniStore::IniStore() : data_(std::make_unique<Data>()) {}

IniStore::~IniStore() {
  if (open_) close();
}

bool IniStore::open(const std::string& path) {
  if (open_) {
    log_warn(kTag, "cannot open " + path + ": " + path_ + " is still open");
    return false;
  }
  data_->ini.Reset();
  dirty_ = false;
  path_ = path;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {  // first launch: an empty store
      open_ = true;
      return true;
    }
  }
  std::string text, why;
  if (in) {
    std::stringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
      why = "it cannot be read";
    } else {
      text = buf.str();
      why = invalid_reason(text);
    }
  } else {
    why = "it cannot be opened";
  }
  if (why.empty() && data_->ini.LoadData(text) < 0) why = "it cannot be parsed";
  if (!why.empty()) {
    data_->ini.Reset();
    std::string bad = path + ".bad";
    if (::rename(path.c_str(), bad.c_str()) != 0) {
      log_warn(kTag, path + " is unreadable (" + why +
                         ") and cannot be moved aside: " + errno_text(errno) + "; using defaults");
      return false;
    }
    log_warn(kTag,
             path + " is unreadable (" + why + "); moved aside to " + bad + ", using defaults");
  }
  open_ = true;
  return true;
}

double IniStore::read_real(std::string_view section, std::string_view key, double def) const {
  if (!open_) return def;
  const char* v = data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
  if (!v) return def;
  std::string_view text = trim(v);
  double out = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(out))
    return def;
  return out;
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
  if (!open_) {
    log_warn(kTag, "write of " + std::string(section) + "/" + std::string(key) +
                       " dropped: no file is open");
    return;
  }
  if (!writable_name(section) || !writable_name(key)) {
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
  std::string trimmed(trim(clean));
  data_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), trimmed.c_str());
  dirty_ = true;
}

bool IniStore::close() {
  if (!open_) return false;
  bool ok = true;
  if (dirty_) {
    std::string out;
    if (data_->ini.Save(out) < 0) {
      log_warn(kTag, "cannot save " + path_ + ": the store cannot be written out");
      ok = false;
    } else {
      ok = save_atomically(path_, out);
    }
  }
  data_->ini.Reset();
  open_ = false;
  dirty_ = false;
  return ok;
}

}  // namespace qv
