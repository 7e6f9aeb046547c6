// UTF-8 checks for the texts that arrive from the network.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::proto {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool valid_utf8(std::string_view text);

// The text with every ill-formed byte and every control character (U+0000..U+001F, U+007F,
// U+0080..U+009F) removed, cut on a character boundary to at most `max_code_points` code
// points and `max_bytes` bytes.
std::string clean_text(std::string_view text, std::size_t max_code_points, std::size_t max_bytes);

}  // namespace qv::proto
