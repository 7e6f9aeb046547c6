/*
 * Reads a file into memory within a limit and replaces a file in one step by way of a temporary
 * beside it. save_atomically names its temporary by the pattern that is_temp_name recognises,
 * which lets remove_stale_temporaries find leftovers later; the two must change together. The
 * temporary shares the folder of the target because a rename cannot cross file systems.
 */
#include "engine/ini/ini_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTag = "save";
constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempRandom = 6;  // the XXXXXX of mkstemp

// A bare file name has no parent path and means the current folder, so "save.ini" gives ".".
std::string folder_of(const std::string& path) {
  fs::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : ".";
}

// Accepts exactly what mkstemp can make for this base: for "save.ini" that is 8 + 4 + 6 = 18
// characters, such as "save.ini.tmpaB3xY9". The length is tested first, which keeps the substr
// calls in range, and neighbours such as "save.ini.bad" are never matched.
bool is_temp_name(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + kTempMark.size() + kTempRandom) return false;
  if (name.substr(0, base.size()) != base) return false;
  if (name.substr(base.size(), kTempMark.size()) != kTempMark) return false;
  for (char c : name.substr(base.size() + kTempMark.size())) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

std::string errno_text(int err) {
  return std::strerror(err);
}

bool write_whole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool sync_folder_of(const std::string& path) {
  int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

FileRead read_bounded(const std::string& path, std::size_t limit) {
  FileRead out;
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The type is then checked
  // on the descriptor, so the file examined is the one that is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Only ENOENT keeps the default Missing. Other errors must stay distinct, since the store
    // takes Missing for a first launch and would start empty.
    if (errno != ENOENT) out.status = FileRead::Status::Failed, out.error = errno_text(errno);
    return out;
  }
  struct stat st {};
  bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    out.status = FileRead::Status::Failed;
    out.error = !stated               ? errno_text(errno)
                : S_ISDIR(st.st_mode) ? "it is a folder"
                                      : "it is not a regular file";
    ::close(fd);
    return out;
  }
  out.read_only = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  out.status = FileRead::Status::Ok;
  if (static_cast<std::size_t>(st.st_size) > limit) out.status = FileRead::Status::TooBig;
  // Sized by the file, one byte more to tell a file that grew while we read it; it may grow
  // up to one byte past the limit, never further.
  std::size_t size = static_cast<std::size_t>(st.st_size);
  // For an unchanged 100-byte file the buffer has 101 bytes: one read brings 100, the next asks
  // for the last byte and gets 0, so no resize is needed.
  std::string buf(out.status == FileRead::Status::Ok ? size + 1 : 0, '\0');
  std::size_t got = 0;
  while (out.status == FileRead::Status::Ok && got <= limit) {
    // The buffer is never empty here, so it grows by at least one byte and read is not asked for
    // zero bytes, which would look like the end of the file.
    if (got == buf.size()) buf.resize(std::min(limit + 1, buf.size() * 2));
    ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.status = FileRead::Status::Failed, out.error = errno_text(errno);
    } else if (n == 0) {
      break;
    } else {
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  if (out.status == FileRead::Status::Ok && got > limit) out.status = FileRead::Status::TooBig;
  if (out.status == FileRead::Status::Ok) buf.resize(got), out.bytes = std::move(buf);
  return out;
}

bool save_atomically(const std::string& path, std::string_view bytes) {
  // mkstemp overwrites the X characters in place, so the string holds the real name afterwards.
  std::string temp = path + std::string(kTempMark) + std::string(kTempRandom, 'X');
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    log_warn(kTag,
             "cannot save " + path + ": cannot create a temporary file: " + errno_text(errno));
    return false;
  }
  bool ok = write_whole(fd, bytes);
  // Saved at once, because the close and unlink below may change errno before it is logged.
  int err = errno;
  // The data must be on disk before the rename; otherwise a crash could leave the new name
  // pointing at incomplete contents.
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  // The descriptor is closed in every case, but its error counts only when no earlier step failed.
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    log_warn(kTag, "cannot save " + path + ": " + errno_text(err) + "; the old file is kept");
    return false;
  }
  // The new file is already in place at this point, so a failed folder sync is logged and the save
  // still counts as done.
  if (!sync_folder_of(path)) log_warn(kTag, "cannot sync the folder of " + path);
  return true;
}

void remove_stale_temporaries(const std::string& path) {
  std::string base = fs::path(path).filename().string();
  std::error_code ec;
  // A folder that cannot be listed ends the loop without a log line.
  for (fs::directory_iterator it(folder_of(path), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!is_temp_name(name, base) || !it->is_regular_file(ec)) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) {
      log_info(kTag, "removed " + it->path().string() + ", left by a save that was cut short");
    }
  }
}

}  // namespace qv
