// Growable byte buffer with one position for reads and writes, little-endian wire fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Writes round a number to the nearest whole number (halves away from zero) and keep the low 8
// or 16 bits of its two's-complement form, so 256 written as u8 arrives as 0 and -1 as u16 as
// 65535; NaN and infinities are written as 0. Writing past the end grows the buffer.
//
// Reads never leave the buffer: a field that does not fit, or a text without its zero byte,
// reads as 0 or the empty text, moves the position to the end and sets the sticky `short_read`
// flag, so a decoder reads every field and checks once.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(std::size_t size) : bytes_(size, 0) {}  // `size` zero bytes, position 0
  ByteBuffer(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {}

  // --- position and size
  std::size_t tell() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }  // clamped
  std::size_t size() const { return bytes_.size(); }
  // New bytes are zero; the position is clamped to the new size.
  void resize(std::size_t size);
  void clear() { bytes_.clear(), pos_ = 0, short_ = false; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  // The bytes from offset 0 up to the position: what a send after writing a message takes.
  std::span<const std::uint8_t> written() const { return {bytes_.data(), pos_}; }

  // --- writes at the position, which moves past them
  void write_u8(double value);
  void write_s8(double value);
  void write_u16(double value);
  void write_s16(double value);
  void write_flag(bool value);
  // The text's bytes up to its first NUL, then one zero byte.
  void write_text(std::string_view text);

  // --- reads at the position, which moves past them
  int read_u8();            // 0..255
  int read_s8();            // -128..127
  int read_u16();           // 0..65535
  int read_s16();           // -32768..32767
  bool read_flag();         // any non-zero byte is true
  std::string read_text();  // the bytes before the zero; not checked for UTF-8

  bool short_read() const { return short_; }
  void clear_short_read() { short_ = false; }

 private:
  void put(const std::uint8_t* src, std::size_t n);
  // True and the bytes when `n` bytes lie at the position; else marks the read short.
  const std::uint8_t* take(std::size_t n);

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool short_ = false;
};

// The low 16 bits of `value` rounded to the nearest whole number (two's complement); exposed for
// the protocol's tests.
std::uint16_t wire_wrap16(double value);

}  // namespace qv
