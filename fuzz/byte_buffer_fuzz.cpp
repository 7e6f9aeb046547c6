// Fuzzes the byte buffer: an input is a script of writes, reads, seeks and resizes on a buffer
// that may start as a received message, checked after every step against a plain model of the
// bytes, the position and the short-read flag.
// fuzz-seconds: 30
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/byte_buffer.h"

namespace {

[[noreturn]] void fail(const char* what, int line) {
  std::fprintf(stderr, "byte buffer disagrees with its model at line %d: %s\n", line, what);
  std::abort();
}
#define EXPECT(cond) \
  if (!(cond)) fail(#cond, __LINE__)

// The script: bytes taken from the front; past the end everything reads as 0.
struct Script {
  const std::uint8_t* p;
  std::size_t left;
  bool done() const { return left == 0; }
  std::uint8_t byte() {
    if (left == 0) return 0;
    --left;
    return *p++;
  }
  double number() {  // any double, NaN and infinities included
    std::uint8_t raw[8] = {};
    for (auto& r : raw) r = byte();
    double d;
    std::memcpy(&d, raw, sizeof d);
    return d;
  }
  std::string text() {  // may hold zero bytes: only the part before the first goes out
    std::string s(byte() % 24, '\0');
    for (char& c : s) c = static_cast<char>(byte());
    return s;
  }
};

// The low 16 bits of `v` rounded half away from zero, the long way; nullopt past the model's
// reach (the buffer must then still be deterministic).
std::optional<std::uint16_t> model_wrap(double v) {
  if (!std::isfinite(v)) return 0;
  double r = std::round(v);
  if (std::fabs(r) >= 9.0e18) return std::nullopt;
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(r)));
}

struct Model {
  std::vector<std::uint8_t> bytes;
  std::size_t pos = 0;
  bool short_read = false;

  void put(const std::vector<std::uint8_t>& b) {
    if (pos + b.size() > bytes.size()) bytes.resize(pos + b.size(), 0);
    for (std::size_t i = 0; i < b.size(); ++i) bytes[pos + i] = b[i];
    pos += b.size();
  }
  // The bytes of a fixed-size read, or nothing (and the short flag) when they do not fit.
  std::optional<std::vector<std::uint8_t>> take(std::size_t n) {
    if (bytes.size() - pos < n) {
      pos = bytes.size();
      short_read = true;
      return std::nullopt;
    }
    std::vector<std::uint8_t> out(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    return out;
  }
};

// Writes `v` as a 1- or 2-byte field into both; checks the bytes where the model can tell.
void write_number(qv::ByteBuffer& b, Model& m, double v, int kind) {
  std::size_t at = b.tell();
  bool wide = kind >= 2;
  switch (kind) {
    case 0:
      b.write_u8(v);
      break;
    case 1:
      b.write_s8(v);
      break;
    case 2:
      b.write_u16(v);
      break;
    default:
      b.write_s16(v);
      break;
  }
  EXPECT(b.tell() == at + (wide ? 2u : 1u));
  std::uint16_t got = b.bytes()[at] | (wide ? b.bytes()[at + 1] << 8 : 0);
  if (auto want = model_wrap(v)) EXPECT(got == (wide ? *want : (*want & 0xFF)));
  EXPECT((wide ? qv::wire_wrap16(v) : (qv::wire_wrap16(v) & 0xFF)) == got);
  std::vector<std::uint8_t> field = {static_cast<std::uint8_t>(got & 0xFF)};
  if (wide) field.push_back(static_cast<std::uint8_t>(got >> 8));
  m.put(field);
}

void read_number(qv::ByteBuffer& b, Model& m, int kind) {
  bool wide = kind >= 2;
  int got = 0;
  switch (kind) {
    case 0:
      got = b.read_u8();
      break;
    case 1:
      got = b.read_s8();
      break;
    case 2:
      got = b.read_u16();
      break;
    default:
      got = b.read_s16();
      break;
  }
  auto field = m.take(wide ? 2 : 1);
  if (!field) {
    EXPECT(got == 0);
    return;
  }
  unsigned raw = (*field)[0] | (wide ? (*field)[1] << 8 : 0);
  int want = static_cast<int>(raw);
  if (kind == 1) want = raw >= 0x80 ? want - 0x100 : want;
  if (kind == 3) want = raw >= 0x8000 ? want - 0x10000 : want;
  EXPECT(got == want);
}

void read_text(qv::ByteBuffer& b, Model& m) {
  std::string got = b.read_text();
  std::size_t end = m.pos;
  while (end < m.bytes.size() && m.bytes[end] != 0) ++end;
  if (end >= m.bytes.size()) {  // no zero byte: nothing, and the read is short
    m.pos = m.bytes.size();
    m.short_read = true;
    EXPECT(got.empty());
    return;
  }
  EXPECT(got == std::string(m.bytes.begin() + static_cast<std::ptrdiff_t>(m.pos),
                            m.bytes.begin() + static_cast<std::ptrdiff_t>(end)));
  m.pos = end + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script s{data, size};
  qv::ByteBuffer b;
  Model m;
  // Odd first byte: the buffer starts as a received message of the next bytes.
  if (std::uint8_t first = s.byte(); first & 1) {
    std::size_t n = std::min<std::size_t>(first >> 1, s.left);
    b = qv::ByteBuffer(s.p, n);
    m.bytes.assign(s.p, s.p + n);
    s.p += n;
    s.left -= n;
  }
  constexpr std::size_t kMaxSize = 4096;
  while (!s.done()) {
    std::uint8_t op = s.byte();
    switch (op % 12) {
      case 0:
      case 1:
      case 2:
      case 3:
        if (b.size() < kMaxSize) write_number(b, m, s.number(), op % 4);
        break;
      case 4:
        if (b.size() < kMaxSize) {
          bool flag = s.byte() & 1;
          b.write_flag(flag);
          m.put({static_cast<std::uint8_t>(flag)});
        }
        break;
      case 5:
        if (b.size() < kMaxSize) {
          std::string t = s.text();
          b.write_text(t);
          std::string sent = t.substr(0, t.find('\0'));
          std::vector<std::uint8_t> field(sent.begin(), sent.end());
          field.push_back(0);
          m.put(field);
        }
        break;
      case 6:
        read_number(b, m, s.byte() % 4);
        break;
      case 7: {
        bool got = b.read_flag();
        auto field = m.take(1);
        EXPECT(got == (field && (*field)[0] != 0));
        break;
      }
      case 8:
        read_text(b, m);
        break;
      case 9: {
        std::size_t to = s.byte() | (s.byte() << 8);
        b.seek(to);
        m.pos = std::min(to, m.bytes.size());
        break;
      }
      case 10: {
        std::size_t to = (s.byte() | (s.byte() << 8)) % (kMaxSize + 1);
        b.resize(to);
        m.bytes.resize(to, 0);
        m.pos = std::min(m.pos, to);
        break;
      }
      default:
        if (op & 0x80) {
          b.clear();
          m = Model{};
        } else {
          b.clear_short_read();
          m.short_read = false;
        }
        break;
    }
    EXPECT(b.tell() == m.pos);
    EXPECT(b.tell() <= b.size());
    EXPECT(b.short_read() == m.short_read);
    EXPECT(b.size() == m.bytes.size());
    EXPECT(std::equal(m.bytes.begin(), m.bytes.end(), b.bytes().begin()));
    EXPECT(b.written().size() == m.pos);
  }
  return 0;
}
