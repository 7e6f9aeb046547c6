// Files the automation flags write (--dump, --shot): written whole or reported as failed.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Writes `bytes` to `path`, replacing what it held, and checks every step up to the close,
// where a full disk may first show. Empty on success, else why it failed; a regular file left
// half-written is removed, so that no truncated output passes for a good one.
std::string write_output_file(const std::string& path, std::string_view bytes);

}  // namespace qv
