// The game's text language (global.lang) from the device's language code.
#pragma once

#include <string>
#include <string_view>

namespace qv {

inline constexpr double kLangSpanish = 1, kLangEnglish = 2, kLangPortuguese = 3;

// "es..." gives Spanish, "pt..." Portuguese, every other code (and none) English.
double language_from_code(std::string_view code);

// The environment's language code as a phone reports it: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty, cut to its language ("es_ES.UTF-8" is "es"); empty
// when none is set.
std::string environment_language_code();

}  // namespace qv
