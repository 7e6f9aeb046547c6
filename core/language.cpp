#include "core/language.h"

namespace qv {

double language_from_code(std::string_view code) {
  if (code.starts_with("es")) return kLangSpanish;
  if (code.starts_with("pt")) return kLangPortuguese;
  return kLangEnglish;
}

}  // namespace qv
