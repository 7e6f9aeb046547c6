/*
 * Encodes numbers, flags and text into a byte vector and decodes them again. Every write goes
 * through put(), and the fixed-size reads through take(); both start at the shared position and
 * advance it. The position never exceeds the size, which the bounds checks rely on. A failed read
 * leaves it at the end, so the reads that follow fail too unless it is moved back.
 */
#include "engine/net/byte_buffer.h"

#include <cmath>
#include <cstring>

namespace qv {

std::uint16_t wire_wrap16(double value) {
  if (!std::isfinite(value)) return 0;
  double r = std::fmod(std::round(value), 65536.0);  // exact for every double
  // -1 becomes 65535, and 70000 has already come down to 4464.
  if (r < 0) r += 65536.0;
  return static_cast<std::uint16_t>(r);
}

void ByteBuffer::resize(std::size_t size) {
  bytes_.resize(size, 0);
  if (pos_ > size) pos_ = size;
}

void ByteBuffer::put(const std::uint8_t* src, std::size_t n) {
  if (n == 0) return;  // an empty buffer or text may have no storage at all
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n, 0);
  std::memcpy(bytes_.data() + pos_, src, n);
  pos_ += n;
}

const std::uint8_t* ByteBuffer::take(std::size_t n) {
  // The subtraction cannot wrap, as the position stays within the size, whereas pos_ + n could for
  // a huge n.
  if (n > bytes_.size() - pos_) {
    pos_ = bytes_.size();
    short_ = true;
    return nullptr;
  }
  const std::uint8_t* p = bytes_.data() + pos_;
  pos_ += n;
  return p;
}

void ByteBuffer::write_u8(double value) {
  auto b = static_cast<std::uint8_t>(wire_wrap16(value) & 0xFF);
  put(&b, 1);
}

void ByteBuffer::write_s8(double value) {
  // Signed and unsigned values share the same low bits; only the read restores the sign.
  write_u8(value);
}

void ByteBuffer::write_u16(double value) {
  std::uint16_t v = wire_wrap16(value);
  std::uint8_t b[2] = {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
  put(b, 2);
}

void ByteBuffer::write_s16(double value) {
  write_u16(value);
}

void ByteBuffer::write_flag(bool value) {
  std::uint8_t b = value ? 1 : 0;
  put(&b, 1);
}

void ByteBuffer::write_text(std::string_view text) {
  // A NUL inside would end the text early and leave its rest to be read as the next field.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::uint8_t zero = 0;
  put(&zero, 1);
}

int ByteBuffer::read_u8() {
  const std::uint8_t* p = take(1);
  return p ? p[0] : 0;
}

int ByteBuffer::read_s8() {
  const std::uint8_t* p = take(1);
  return p ? static_cast<std::int8_t>(p[0]) : 0;
}

int ByteBuffer::read_u16() {
  const std::uint8_t* p = take(2);
  return p ? p[0] | (p[1] << 8) : 0;
}

int ByteBuffer::read_s16() {
  const std::uint8_t* p = take(2);
  return p ? static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8))) : 0;
}

bool ByteBuffer::read_flag() {
  const std::uint8_t* p = take(1);
  return p && p[0] != 0;
}

std::string ByteBuffer::read_text() {
  // Checked before memchr, since an empty vector may have no storage to point at.
  if (pos_ >= bytes_.size()) {
    short_ = true;
    return {};
  }
  const std::uint8_t* begin = bytes_.data() + pos_;
  const void* zero = std::memchr(begin, 0, bytes_.size() - pos_);
  if (!zero) {
    pos_ = bytes_.size();
    short_ = true;
    return {};
  }
  auto n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - begin);
  std::string out(reinterpret_cast<const char*>(begin), n);
  pos_ += n + 1;
  return out;
}

}  // namespace qv
