// One-line log messages to standard error, with a subsystem tag; tests can capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

enum class LogLevel { Debug, Info, Warn, Error };

void log_line(LogLevel level, std::string_view tag, std::string_view text);
inline void log_debug(std::string_view tag, std::string_view text) {
  log_line(LogLevel::Debug, tag, text);
}
inline void log_info(std::string_view tag, std::string_view text) {
  log_line(LogLevel::Info, tag, text);
}
inline void log_warn(std::string_view tag, std::string_view text) {
  log_line(LogLevel::Warn, tag, text);
}
inline void log_error(std::string_view tag, std::string_view text) {
  log_line(LogLevel::Error, tag, text);
}

// Like log_warn, but a line with the same key is written at most once per `interval_ms`
// (counted on the wall clock); suppressed repeats are counted into the next line.
void log_warn_limited(std::string_view tag, std::string_view key, std::string_view text,
                      int interval_ms = 1000);

// Where lines go. The default writes "[level tag] text" to stderr.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;
void set_log_sink(LogSink sink);  // empty sink restores the default

// Captures every line while alive (tests); restores the previous sink on destruction.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  bool contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }

 private:
  std::string text_;
  LogSink previous_;
};

}  // namespace qv
