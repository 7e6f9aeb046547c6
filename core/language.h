// The game's text language (global.lang) from the device's language code.
#pragma once

#include <string_view>

namespace qv {

inline constexpr double kLangSpanish = 1, kLangEnglish = 2, kLangPortuguese = 3;

// "es..." gives Spanish, "pt..." Portuguese, every other code (and none) English.
double language_from_code(std::string_view code);

}  // namespace qv
