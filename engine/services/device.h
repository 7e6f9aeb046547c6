// What the game asks of the device: language, real frame rate, time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace qv {

// The language code of a locale name: "es_ES.UTF-8" gives "es", "pt-BR" gives "pt"; "", "C"
// and "POSIX" give "en". Lower case, letters only.
std::string language_code(std::string_view locale);
// From the environment: LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty).
std::string device_language();

// Milliseconds on a steady clock from an arbitrary start (for ping times and timeouts).
std::int64_t time_ms();

// The frame rate the device really achieves: frames per second over the last second of frames.
// Until a quarter of a second has been measured it reports the nominal rate. Headless runs,
// whose frames run as fast as the CPU allows, should not tick it and so report the nominal rate.
class FrameRateMeter {
 public:
  explicit FrameRateMeter(double nominal = 60) : nominal_(nominal) {}
  void tick();                   // once per frame, on the steady clock
  void tick_at(double seconds);  // the same at a given time (tests)
  double real_fps() const;

 private:
  double nominal_;
  std::deque<double> times_;  // seconds, the last second of ticks
};

// The display size is the World's (World::display_w/h): the window's size, or --display.

}  // namespace qv
