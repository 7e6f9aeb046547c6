// Copies of damaged save files kept aside: <path>.bad, then <path>.bad.2, .bad.3 ... each
// number used once; at most kMaxKeptCopies are kept, the oldest removed first.
#pragma once

#include <string>
#include <string_view>

namespace qv {

inline constexpr int kMaxKeptCopies = 10;

// Renames the file at `path` to the next copy name, never over an existing file. Returns the
// copy's path, or "" with `error` set when it cannot be moved.
std::string move_aside(const std::string& path, std::string& error);

// Writes `bytes` (the file as it was read) to the next copy name, synced. Returns the copy's
// path, or "" with `error` set when it cannot be written (nothing partial is left).
std::string copy_aside(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace qv
