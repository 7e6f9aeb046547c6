// Fuzzes the --input script reader with any text a file could hold. Properties: a script is
// either read or refused with an error (never a crash); an error's echo of the line holds no
// control byte; a script that was read feeds its events, gives its answers and checks its
// frames without fault, and reads back the same way when parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input.h"
#include "engine/input_script.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_printable(const std::string& message) {
  for (char c : message) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qv::InputScript script;
  try {
    script = qv::InputScript::parse(text, "fuzz.in");
  } catch (const std::runtime_error& e) {
    check_printable(e.what());
    return 0;
  }
  qv::InputScript again = qv::InputScript::parse(text, "fuzz.in");
  check(again.events().size() == script.events().size());

  for (long long frames : {-1LL, 0LL, 100LL}) {
    try {
      script.check_reachable(frames, {5, 60});
    } catch (const std::runtime_error& e) {
      check_printable(e.what());
    }
  }
  // Feed the frames the events name, and a few around them, as a run would.
  qv::InputState input;
  input.add_virtual_key(0, 0, 100, 100, 90);
  const long long last = script.events().empty() ? 0 : script.events().back().frame;
  long long frame = 0;
  for (int steps = 0; steps < 64; ++steps) {
    if (script.quit_at(frame)) break;
    script.feed(frame, input);
    input.sample();
    while (script.take_answer(frame)) {
    }
    if (frame >= last) break;
    // Jump over long quiet stretches, since frames can be far apart.
    frame = steps < 32 ? frame + 1 : frame + 1 + (last - frame - 1) / 2;
  }
  script.feed(last, input);  // whatever is left, then the taps' releases
  script.feed(last, input);
  input.sample();
  return 0;
}
