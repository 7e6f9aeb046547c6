#include "core/language.h"

#include <cctype>

namespace qv {

double language_from_code(std::string_view code) {
  // The language is the code's leading letters: "es_MX.UTF-8" is "es", but "est" is not.
  std::size_t n = 0;
  while (n < code.size() && std::isalpha(static_cast<unsigned char>(code[n]))) ++n;
  std::string_view language = code.substr(0, n);
  if (language == "es") return kLangSpanish;
  if (language == "pt") return kLangPortuguese;
  return kLangEnglish;
}

}  // namespace qv
