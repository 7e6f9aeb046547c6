/*
 * Puts a save file aside under the next numbered name, either by renaming it or by writing its
 * bytes to a new file. Both ways share place_copy, which picks the number from a folder scan,
 * retries when the name turns out to be taken, and trims old copies after a success. The callback
 * it is given returns 0, EEXIST for "try the next number", or another errno that ends the attempt.
 */
#include "engine/ini/kept_copies.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/ini/ini_files.h"
#include "engine/log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTag = "save";
constexpr std::string_view kMark = ".bad";
constexpr int kNameTries = 100;  // names taken meanwhile by someone else

struct Copy {
  long number;
  fs::path path;
};

// The copy number of `name`: 1 for <base>.bad, N for <base>.bad.N; 0 when it is no copy.
long copy_number(std::string_view name, std::string_view base) {
  if (name.substr(0, base.size()) != base) return 0;
  name.remove_prefix(base.size());
  if (name.substr(0, kMark.size()) != kMark) return 0;
  name.remove_prefix(kMark.size());
  if (name.empty()) return 1;
  // The size counts the dot, so at most nine digits pass and `n` fits even a 32-bit long. A
  // leading zero is refused: ".02" is not copy 2.
  if (name.front() != '.' || name.size() < 2 || name.size() > 10 || name[1] == '0') return 0;
  long n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<Copy> copies_of(const std::string& path) {
  fs::path target(path);
  // A bare file name has an empty parent path, which cannot be listed, so the current folder is
  // named outright.
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string base = target.filename().string();
  std::vector<Copy> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (long n = copy_number(it->path().filename().string(), base)) out.push_back({n, it->path()});
  }
  // Sorted by number, since by name ".bad.10" would come before ".bad.2". The callers take the
  // front as oldest and the back as newest.
  std::sort(out.begin(), out.end(),
            [](const Copy& a, const Copy& b) { return a.number < b.number; });
  return out;
}

std::string copy_name(const std::string& path, long number) {
  return path + std::string(kMark) + (number == 1 ? "" : "." + std::to_string(number));
}

void drop_oldest(const std::string& path) {
  std::vector<Copy> copies = copies_of(path);
  // Adding on the left avoids an unsigned underflow with few copies. With 12 copies and a limit of
  // 10, indexes 0 and 1 go; with 3, none do.
  for (std::size_t i = 0; i + kMaxKeptCopies < copies.size(); ++i) {
    std::error_code ec;
    if (fs::remove(copies[i].path, ec)) {
      log_info(kTag, "removed the oldest kept copy " + copies[i].path.string());
    }
  }
}

// Tries `place` on fresh copy names until one is free; returns the name used, or "".
std::string place_copy(const std::string& path, std::string& error,
                       const std::function<int(const std::string&)>& place) {
  std::vector<Copy> copies = copies_of(path);
  // One above the highest number, not the first gap: after 3 to 12 comes 13, so a higher number
  // stays the newer copy.
  long number = copies.empty() ? 1 : copies.back().number + 1;
  for (int tries = 0; tries < kNameTries; ++tries, ++number) {
    std::string name = copy_name(path, number);
    int err = place(name);
    if (err == 0) {
      sync_folder_of(path);
      drop_oldest(path);
      return name;
    }
    if (err != EEXIST) {
      error = errno_text(err);
      return {};
    }
  }
  error = "no free name for a copy";
  return {};
}

}  // namespace

std::string move_aside(const std::string& path, std::string& error) {
  return place_copy(path, error, [&](const std::string& name) {
    // The flag makes the check and the rename one step, so a file that appears after the folder
    // scan yields EEXIST and is not overwritten.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
      return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames: the name was free a moment ago.
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symlink also counts as a taken
    // name.
    if (fs::exists(fs::symlink_status(name, ec))) return EEXIST;
    return ::rename(path.c_str(), name.c_str()) == 0 ? 0 : errno;
  });
}

std::string copy_aside(const std::string& path, std::string_view bytes, std::string& error) {
  return place_copy(path, error, [&](const std::string& name) {
    // O_EXCL fails with EEXIST on a taken name, which place_copy answers with the next number.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    bool ok = write_whole(fd, bytes) && ::fsync(fd) == 0;
    // errno is saved before close can change it, and a close error counts only when nothing failed
    // earlier, so the first cause is the one reported.
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) err = errno;
    if (err != 0) ::unlink(name.c_str());
    return err;
  });
}

}  // namespace qv
