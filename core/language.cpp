#include "core/language.h"

#include <cstdlib>

namespace qv {

double language_from_code(std::string_view code) {
  if (code.starts_with("es")) return kLangSpanish;
  if (code.starts_with("pt")) return kLangPortuguese;
  return kLangEnglish;
}

std::string environment_language_code() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view locale(value);
    return std::string(locale.substr(0, locale.find_first_of("_.@")));
  }
  return {};
}

}  // namespace qv
