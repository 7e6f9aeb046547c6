/*
 * Reduces a locale name to its leading letters, and picks the environment variable that supplies
 * the name.
 */
#include "engine/services/device.h"

#include <cstdlib>

namespace qv {

std::string language_code(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The first character that is no ASCII letter ends the code: "PT_br" gives "pt", "_x" leaves
    // nothing and becomes "en".
    if (c < 'a' || c > 'z') break;
    code.push_back(c);
  }
  if (code.empty() || code == "c" || code == "posix") return "en";
  return code;
}

std::string device_language() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && v[0] != '\0') return language_code(v);
  }
  return "en";
}

}  // namespace qv
