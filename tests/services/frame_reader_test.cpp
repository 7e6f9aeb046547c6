// Splitting a byte stream into frames, however the reads cut it.
#include "engine/net/frame_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes stream_of(const std::vector<Bytes>& frames) {
  Bytes out;
  for (const Bytes& f : frames) {
    out.push_back(static_cast<std::uint8_t>(f.size() & 0xFF));
    out.push_back(static_cast<std::uint8_t>(f.size() >> 8));
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}

// Feeds `in` in pieces of at most `piece` bytes, taking at most `per_call` frames a call.
std::vector<Bytes> split(FrameReader& reader, const Bytes& in, std::size_t piece,
                         std::size_t per_call) {
  std::vector<Bytes> got;
  std::size_t at = 0;
  while (at < in.size()) {
    std::size_t n = std::min(piece, in.size() - at);
    FrameReader::Result r =
        reader.feed(std::span(in.data() + at, n), per_call, [&](std::span<const std::uint8_t> f) {
          got.emplace_back(f.begin(), f.end());
          return true;
        });
    EXPECT_FALSE(r.bad);
    EXPECT_LE(r.frames, per_call);
    at += r.consumed;
  }
  return got;
}

TEST(FrameReader, EveryCutOfTheStreamGivesTheSameFrames) {
  Bytes big(1024);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<Bytes> frames = {{1}, {2, 3, 4, 5, 6}, big, {9, 9, 9}, {0}};
  const Bytes in = stream_of(frames);
  struct Case {
    std::size_t piece, per_call;
  };
  for (Case c : {Case{in.size(), 100}, Case{1, 100}, Case{2, 1}, Case{3, 2}, Case{700, 1},
                 Case{1025, 100}, Case{1026, 3}}) {
    FrameReader reader(1024);
    EXPECT_EQ(split(reader, in, c.piece, c.per_call), frames)
        << "pieces of " << c.piece << ", " << c.per_call << " a call";
  }
}

TEST(FrameReader, ABadLengthStopsAtItsHeaderAndARefusedFrameCountsAsConsumed) {
  for (std::size_t bad : {std::size_t{0}, std::size_t{1025}}) {
    FrameReader reader(1024);
    Bytes in = stream_of({{5}});
    in.push_back(static_cast<std::uint8_t>(bad & 0xFF));
    in.push_back(static_cast<std::uint8_t>(bad >> 8));
    in.push_back(1);
    int frames = 0;
    FrameReader::Result r = reader.feed(in, 100, [&](auto) { return ++frames, true; });
    EXPECT_TRUE(r.bad);
    EXPECT_EQ(r.length, bad);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(r.consumed, 5u);  // the good frame and the bad header
  }
  FrameReader reader(1024);
  const Bytes in = stream_of({{1}, {2}, {3}});
  FrameReader::Result r = reader.feed(in, 100, [](auto f) { return f[0] != 2; });
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.frames, 2u);
  EXPECT_EQ(r.consumed, 6u);
}

}  // namespace
}  // namespace qv
