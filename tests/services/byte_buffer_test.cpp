// Byte buffers: the bytes of every field type, rounding and wrap on write, short reads.
#include "engine/net/byte_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace qv {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const ByteBuffer& b) {
  return Bytes(b.bytes().begin(), b.bytes().end());
}

TEST(ByteBuffer, EachWriteGivesItsLittleEndianBytes) {
  using Write = void (ByteBuffer::*)(double);
  struct Case {
    const char* type;
    Write write;
    double value;
    Bytes bytes;
  } cases[] = {
      {"u8", &ByteBuffer::write_u8, 0, {0x00}},
      {"u8", &ByteBuffer::write_u8, 255, {0xFF}},
      {"u8", &ByteBuffer::write_u8, 256, {0x00}},  // low 8 bits
      {"u8", &ByteBuffer::write_u8, 300, {0x2C}},
      {"u8", &ByteBuffer::write_u8, -1, {0xFF}},
      {"u8", &ByteBuffer::write_u8, 2.5, {0x03}},  // halves away from zero
      {"u8", &ByteBuffer::write_u8, 2.49, {0x02}},
      {"s8", &ByteBuffer::write_s8, -128, {0x80}},
      {"s8", &ByteBuffer::write_s8, 127, {0x7F}},
      {"s8", &ByteBuffer::write_s8, -1.6, {0xFE}},
      {"s8", &ByteBuffer::write_s8, 128, {0x80}},  // arrives as -128
      {"u16", &ByteBuffer::write_u16, 1053, {0x1D, 0x04}},
      {"u16", &ByteBuffer::write_u16, 65535, {0xFF, 0xFF}},
      {"u16", &ByteBuffer::write_u16, 65536, {0x00, 0x00}},
      {"u16", &ByteBuffer::write_u16, 70000.4, {0x70, 0x11}},
      {"u16", &ByteBuffer::write_u16, -1, {0xFF, 0xFF}},
      {"s16", &ByteBuffer::write_s16, -2, {0xFE, 0xFF}},
      {"s16", &ByteBuffer::write_s16, -32768, {0x00, 0x80}},
      {"s16", &ByteBuffer::write_s16, 32768, {0x00, 0x80}},
      {"s16", &ByteBuffer::write_s16, 1e12 + 1, {0x01, 0x10}},  // 1e12 = 0xE8D4A51000
      {"s16", &ByteBuffer::write_s16, NAN, {0x00, 0x00}},
      {"s16", &ByteBuffer::write_s16, INFINITY, {0x00, 0x00}},
  };
  for (const Case& c : cases) {
    ByteBuffer b;
    (b.*c.write)(c.value);
    EXPECT_EQ(bytes_of(b), c.bytes) << c.type << " " << c.value;
    EXPECT_EQ(b.tell(), c.bytes.size());
  }
}

TEST(ByteBuffer, AnEmptyTextIntoAnEmptyBufferIsItsZeroByte) {
  ByteBuffer b;  // no storage yet: nothing may be copied to or from a null pointer
  b.write_text("");
  b.write_text(std::string_view());
  EXPECT_EQ(bytes_of(b), (Bytes{0, 0}));
}

TEST(ByteBuffer, FieldsReadBackInOrder) {
  ByteBuffer b(4);  // a reused buffer: the message overwrites from offset 0
  b.write_u8(101);
  b.write_s8(-1);
  b.write_u16(65535);
  b.write_s16(-300);
  b.write_flag(true);
  b.write_flag(false);
  b.write_text("Zoë");
  b.write_text("");
  b.write_text(std::string_view("ab\0cd", 5));  // stops at the NUL
  Bytes expect = {101, 0xFF, 0xFF, 0xFF, 0xD4, 0xFE, 1, 0, 'Z', 'o', 0xC3, 0xAB, 0, 0, 'a', 'b', 0};
  EXPECT_EQ(bytes_of(b), expect);
  EXPECT_EQ(b.written().size(), expect.size());

  b.seek(0);
  EXPECT_EQ(b.read_u8(), 101);
  EXPECT_EQ(b.read_s8(), -1);
  EXPECT_EQ(b.read_u16(), 65535);
  EXPECT_EQ(b.read_s16(), -300);
  EXPECT_TRUE(b.read_flag());
  EXPECT_FALSE(b.read_flag());
  EXPECT_EQ(b.read_text(), "Zoë");
  EXPECT_EQ(b.read_text(), "");
  EXPECT_EQ(b.read_text(), "ab");
  EXPECT_EQ(b.tell(), b.size());
  EXPECT_FALSE(b.short_read());
}

TEST(ByteBuffer, AnyNonZeroByteIsTrue) {
  const std::uint8_t raw[] = {0, 1, 2, 255};
  ByteBuffer b(raw, sizeof raw);
  EXPECT_FALSE(b.read_flag());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.read_flag()) << i;
}

TEST(ByteBuffer, ReadsPastTheEndGiveZeroAndStayShort) {
  struct Case {
    const char* what;
    Bytes raw;
    std::function<bool(ByteBuffer&)> read;  // true when the read gave the empty value
  } cases[] = {
      {"u8 of nothing", {}, [](ByteBuffer& b) { return b.read_u8() == 0; }},
      {"u16 of one byte", {0x7F}, [](ByteBuffer& b) { return b.read_u16() == 0; }},
      {"s16 of one byte", {0xFF}, [](ByteBuffer& b) { return b.read_s16() == 0; }},
      {"s8 of nothing", {}, [](ByteBuffer& b) { return b.read_s8() == 0; }},
      {"flag of nothing", {}, [](ByteBuffer& b) { return !b.read_flag(); }},
      {"text without zero", {'a', 'b'}, [](ByteBuffer& b) { return b.read_text().empty(); }},
      {"text of nothing", {}, [](ByteBuffer& b) { return b.read_text().empty(); }},
  };
  for (const Case& c : cases) {
    ByteBuffer b(c.raw.data(), c.raw.size());
    EXPECT_TRUE(c.read(b)) << c.what;
    EXPECT_TRUE(b.short_read()) << c.what;
    EXPECT_EQ(b.tell(), b.size()) << c.what;
    // Sticky: a later read that fits does not clear it.
    b.write_u8(9);
    b.seek(b.size() - 1);
    EXPECT_EQ(b.read_u8(), 9) << c.what;
    EXPECT_TRUE(b.short_read()) << c.what;
  }
}

TEST(ByteBuffer, SeekTellAndResize) {
  ByteBuffer b;
  b.write_u16(0x0201);
  b.write_u8(3);
  b.seek(1);
  EXPECT_EQ(b.tell(), 1u);
  b.write_u8(9);  // overwrites in place
  EXPECT_EQ(bytes_of(b), (Bytes{1, 9, 3}));
  b.seek(100);  // clamped to the end
  EXPECT_EQ(b.tell(), 3u);
  b.resize(5);  // grows with zeros, position kept
  EXPECT_EQ(bytes_of(b), (Bytes{1, 9, 3, 0, 0}));
  EXPECT_EQ(b.tell(), 3u);
  b.resize(2);  // shrinks, position clamped
  EXPECT_EQ(b.tell(), 2u);
  EXPECT_EQ(b.read_u8(), 0);
  EXPECT_TRUE(b.short_read());
  b.clear_short_read();
  EXPECT_FALSE(b.short_read());
  // A 128-byte view of a short message reads its missing fields as zero without a short read.
  b.resize(128);
  b.seek(0);
  b.read_u16();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(b.read_u16(), 0);
  EXPECT_FALSE(b.short_read());
}

}  // namespace
}  // namespace qv
