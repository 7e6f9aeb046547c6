// The store's file work: a bounded read, an atomic save, and the clean-up of killed saves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

struct FileRead {
  enum class Status {
    Missing,  // no file at the path
    Ok,       // `bytes` holds the whole file
    TooBig,   // larger than the limit; nothing was kept in memory
    Failed,   // exists but cannot be opened or read (`error` says why)
  };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;
  bool read_only = false;  // the file has no write permission bit set
};

// Reads the regular file at `path` whole when it holds at most `limit` bytes. Never blocks on
// a FIFO or a device: anything but a regular file is Failed.
FileRead read_bounded(const std::string& path, std::size_t limit);

// Writes `bytes` to `path` so that a reader sees either the old file or the new one, whole:
// a temporary file in the same folder (<path>.tmpXXXXXX), flushed, synced and renamed over the
// old one, then the folder synced. False with a log line when it fails; the old file is kept.
bool save_atomically(const std::string& path, std::string_view bytes);

// Removes the temporary files a save killed half-way left next to `path`, one log line each.
void remove_stale_temporaries(const std::string& path);

// Writes all of `bytes` to `fd`, retrying short writes; false on an error (errno is set).
bool write_whole(int fd, std::string_view bytes);

// fsync of the folder holding `path`, so that a rename or a new name in it lasts.
bool sync_folder_of(const std::string& path);

std::string errno_text(int err);

}  // namespace qv
