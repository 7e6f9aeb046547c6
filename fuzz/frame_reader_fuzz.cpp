// Fuzzes the engine's frame reader, which splits every TCP stream into messages: an input is a
// few setting bytes and then the stream, fed in uneven chunks with changing frame budgets and
// a callback that now and then refuses a frame, checked against a plain reading of the stream.
// fuzz-seconds: 30
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/net/frame_reader.h"

namespace {

[[noreturn]] void fail(const char* what, int line) {
  std::fprintf(stderr, "frame reader disagrees with its model at line %d: %s\n", line, what);
  std::abort();
}
#define EXPECT(cond) \
  if (!(cond)) fail(#cond, __LINE__)

using Bytes = std::vector<std::uint8_t>;

// The stream read in one go: its whole frames, and the length that stops it, if any.
struct Model {
  std::vector<Bytes> frames;
  bool bad = false;
  std::size_t bad_length = 0;
};

Model read_plainly(std::span<const std::uint8_t> s, std::size_t max_message) {
  Model m;
  std::size_t i = 0;
  while (i + 2 <= s.size()) {
    std::size_t len = s[i] | (s[i + 1] << 8);
    if (len == 0 || len > max_message) {
      m.bad = true;
      m.bad_length = len;
      return m;
    }
    if (i + 2 + len > s.size()) break;  // the tail: a frame not yet whole
    m.frames.emplace_back(s.begin() + static_cast<std::ptrdiff_t>(i + 2),
                          s.begin() + static_cast<std::ptrdiff_t>(i + 2 + len));
    i += 2 + len;
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t max_message = 1 + (data[0] | (data[1] << 8)) % 1024;
  std::size_t chunk = data[2] % 61 + 1;
  unsigned refusals = data[3];  // bit k set: the callback refuses its k-th frame (mod 8)
  std::span<const std::uint8_t> stream(data + 4, size - 4);
  const Model model = read_plainly(stream, max_message);

  qv::FrameReader reader(max_message);
  std::size_t at = 0, seen = 0, budget = 1;
  bool bad = false;
  while (at < stream.size() && !bad) {
    std::span<const std::uint8_t> in = stream.subspan(at, std::min(chunk, stream.size() - at));
    std::size_t calls = 0;
    bool refused = false;
    qv::FrameReader::Result r = reader.feed(in, budget, [&](std::span<const std::uint8_t> f) {
      EXPECT(!refused);  // nothing follows a refusal in the same feed
      EXPECT(!f.empty() && f.size() <= max_message);
      EXPECT(seen < model.frames.size());
      EXPECT(Bytes(f.begin(), f.end()) == model.frames[seen]);
      ++seen;
      ++calls;
      refused = (refusals >> (seen % 8)) & 1;
      return !refused;
    });
    EXPECT(r.frames == calls && r.frames <= budget);
    EXPECT(r.consumed <= in.size());
    EXPECT(r.stopped == refused);
    if (r.bad) {
      EXPECT(model.bad && r.length == model.bad_length);
      EXPECT(seen == model.frames.size());  // every whole frame before it was handed over
      bad = true;
    } else if (!r.stopped && r.frames < budget) {
      EXPECT(r.consumed == in.size());  // nothing is left behind without a reason
    }
    at += r.consumed;
    chunk = chunk * 7 % 131 + 1;
    budget = budget % 5 + 1;
  }
  EXPECT(bad == model.bad);
  EXPECT(seen == model.frames.size());

  // After a reset a good frame reads alone, whatever partial frame was held.
  if (!bad) {
    reader.reset();
    const std::uint8_t one[] = {1, 0, 0x42};
    std::size_t got = 0;
    qv::FrameReader::Result r = reader.feed(one, 4, [&](std::span<const std::uint8_t> f) {
      EXPECT(f.size() == 1 && f[0] == 0x42);
      ++got;
      return true;
    });
    EXPECT(got == 1 && r.consumed == 3 && !r.bad);
  }
  return 0;
}
