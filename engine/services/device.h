// What the game asks of the device: its language.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The language code of a locale name: "es_ES.UTF-8" gives "es", "pt-BR" gives "pt"; "", "C"
// and "POSIX" give "en". Lower case, letters only.
std::string language_code(std::string_view locale);
// From the environment: LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
std::string device_language();

// The display size is the World's (World::display_w/h): the window's size, or --display.

}  // namespace qv
