/*
 * Asynchronous answers pass through one queue: finish_async appends an event, and poll or
 * next_result hands events out in order of arrival. Both can call advance() first, which lets an
 * implementation settle its open prompts. The two number helpers convert between typed text and a
 * double.
 */
#include "engine/prompt/prompts.h"

#include <charconv>
#include <cmath>

#include "engine/world.h"

namespace qv {

int Prompts::get_text_async(std::string_view caption, std::string_view def) {
  // The id is taken before open_async runs, because an implementation may call finish_async from
  // inside it.
  int request = next_request_++;
  open_async(request, caption, def);
  return request;
}

void Prompts::finish_async(int request, bool confirmed, std::string text) {
  AsyncEvent e;
  e.kind = AsyncKind::Dialog;
  e.request = request;
  e.status = confirmed;
  e.result = std::move(text);
  results_.push_back(std::move(e));
}

std::optional<AsyncEvent> Prompts::next_result() {
  if (results_.empty()) advance();
  if (results_.empty()) return std::nullopt;
  AsyncEvent e = std::move(results_.front());
  results_.pop_front();
  return e;
}

void Prompts::poll(World& world) {
  advance();
  while (!results_.empty()) {
    AsyncEvent e = std::move(results_.front());
    results_.pop_front();
    world.dispatch_async(e);
  }
}

std::optional<double> parse_prompt_number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts no leading '+', so "+5" is read as "5"; "+-5" keeps its plus and fails.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  double out = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Stopping short of the end rejects "12abc", and isfinite rejects "inf" and "nan", which
  // from_chars reads.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(out))
    return std::nullopt;
  return out;
}

std::string format_prompt_number(double value) {
  char buf[64];
  std::to_chars_result r{};
  // The bound keeps the cast inside long long, whose maximum is about 9.22e18.
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e18)
    r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
  else
    r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace qv
