/*
 * Sends log lines to the installed sink, or to stderr when there is none. One mutex guards the
 * sink and the table of limited warnings, and it is released before a line goes out. LogCapture
 * builds on this by swapping in a sink that appends to its own text and putting the earlier one
 * back.
 */
#include "engine/log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/assert.h"

namespace qv {
namespace {

std::mutex g_mutex;
LogSink g_sink;

const char* level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warn:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

struct Limited {
  std::chrono::steady_clock::time_point last{};
  int suppressed = 0;
};

}  // namespace

void log_line(LogLevel level, std::string_view tag, std::string_view text) {
  LogSink sink;
  {
    std::lock_guard lock(g_mutex);
    // The copy is called outside the lock, so a sink may itself log without deadlocking.
    sink = g_sink;
  }
  if (sink) {
    sink(level, tag, text);
    return;
  }
  std::fprintf(stderr, "[%s %.*s] %.*s\n", level_name(level), static_cast<int>(tag.size()),
               tag.data(), static_cast<int>(text.size()), text.data());
}

void log_warn_limited(std::string_view tag, std::string_view key, std::string_view text,
                      int interval_ms) {
  static std::map<std::string, Limited, std::less<>> entries;
  std::string line;
  {
    std::lock_guard lock(g_mutex);
    // The separator keeps tag "a" with key "bc" apart from "ab" with "c".
    auto& e = entries[std::string(tag) + '\x1f' + std::string(key)];
    auto now = std::chrono::steady_clock::now();
    // A default time marks a key not written yet. At 1000 ms, calls at 0, 300, 600 and 1200 write
    // the first and the last, which reports 2 suppressed.
    if (e.last != std::chrono::steady_clock::time_point{} &&
        now - e.last < std::chrono::milliseconds(interval_ms)) {
      ++e.suppressed;
      return;
    }
    line = std::string(text);
    if (e.suppressed > 0) line += " (" + std::to_string(e.suppressed) + " more suppressed)";
    e.suppressed = 0;
    e.last = now;
  }
  log_line(LogLevel::Warn, tag, line);
}

void set_log_sink(LogSink sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

LogCapture::LogCapture() {
  {
    std::lock_guard lock(g_mutex);
    previous_ = g_sink;
  }
  // The sink holds this, so nested captures must end in reverse order.
  set_log_sink([this](LogLevel, std::string_view tag, std::string_view text) {
    text_.append(tag).append(": ").append(text).append("\n");
  });
}

LogCapture::~LogCapture() {
  set_log_sink(previous_);
}

namespace detail {
void assert_failed(const char* cond, const char* file, int line, const char* msg) {
  std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", cond, msg, file, line);
  std::abort();
}
}  // namespace detail

}  // namespace qv
