// Fuzzes the deframer and the decoder with whatever a peer could put on the stream.
// fuzz-seconds: 60
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "protocol/framing.h"
#include "protocol/messages.h"
#include "protocol/utf8.h"

namespace {

using namespace qv::proto;

void check(bool ok) {
  if (!ok) std::abort();
}

// Whatever decodes must encode back to a message that decodes to the same value.
void decode_and_reencode(std::span<const std::uint8_t> message) {
  for (Direction dir : {Direction::ToServer, Direction::ToClient}) {
    Decoded d = decode(message, dir);
    check(!describe(d).empty());
    if (!d.ok()) continue;
    std::vector<std::uint8_t> again;
    std::visit(
        [&](const auto& record) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
            encode_record(static_cast<std::uint8_t>(d.message.id), record, again);
        },
        d.message.body);
    check(!again.empty() && again.size() <= message.size() + 3 * 255);
    Decoded back = decode(again, dir);
    check(back.ok() && back.message.id == d.message.id && back.message.body == d.message.body);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  // The whole input as one message, as a datagram-like read would give it.
  decode_and_reencode(input);

  // The input as a stream, fed in uneven chunks.
  Deframer deframer;
  std::size_t at = 0, chunk = 1;
  while (at < size && !deframer.broken()) {
    std::size_t n = std::min(chunk, size - at);
    deframer.feed(input.subspan(at, n), [](std::span<const std::uint8_t> m) {
      check(!m.empty() && m.size() <= kMaxMessageBytes);
      decode_and_reencode(m);
    });
    check(deframer.buffered() <= kMaxMessageBytes + 2);
    at += n;
    chunk = chunk * 3 % 97 + 1;
  }

  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string clean = clean_text(text, 17, 68);
  check(valid_utf8(clean) && clean.size() <= 68);
  return 0;
}
