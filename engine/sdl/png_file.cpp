#include "engine/sdl/png_file.h"

#include <zlib.h>

#include <string_view>

#include "engine/log.h"
#include "engine/output_file.h"

namespace qv {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: its length, type and data, and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
               std::size_t n) {
  put_u32(out, static_cast<std::uint32_t>(n));
  const std::size_t from = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + n);
  put_u32(out, static_cast<std::uint32_t>(
                   crc32(0, out.data() + from, static_cast<uInt>(out.size() - from))));
}

}  // namespace

std::vector<std::uint8_t> encode_png_rgb(const std::uint32_t* pixels, int w, int h, int pitch) {
  if (!pixels || w <= 0 || h <= 0 || pitch < w) return {};
  z_stream z{};
  // The fastest level: a shot is mostly flat colour, which it still packs well after the
  // "up" filter; the default level costs several times as long for a few per cent.
  if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  const std::size_t row_bytes = static_cast<std::size_t>(w) * 3 + 1;
  // The packed stream grows as it comes: a shot packs to a small part of its size.
  std::vector<std::uint8_t> idat(std::size_t{1} << 16);
  // Each row as its difference from the row above ("up"; the first against zeros).
  std::vector<std::uint8_t> row(row_bytes), above(row_bytes - 1, 0), here(row_bytes - 1);
  int status = Z_OK;
  for (int y = 0; y < h && status == Z_OK; ++y) {
    const std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      here[3 * x] = static_cast<std::uint8_t>(p[x] >> 16);
      here[3 * x + 1] = static_cast<std::uint8_t>(p[x] >> 8);
      here[3 * x + 2] = static_cast<std::uint8_t>(p[x]);
    }
    row[0] = 2;
    for (std::size_t i = 0; i < here.size(); ++i)
      row[i + 1] = static_cast<std::uint8_t>(here[i] - above[i]);
    here.swap(above);
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
    while (true) {
      if (z.total_out == idat.size()) idat.resize(idat.size() * 2);
      z.next_out = idat.data() + z.total_out;
      z.avail_out = static_cast<uInt>(idat.size() - z.total_out);
      status = deflate(&z, flush);
      if (status == Z_BUF_ERROR) status = Z_OK;  // no progress to make: the row is taken in
      if (status != Z_OK || (flush == Z_NO_FLUSH && z.avail_in == 0 && z.avail_out > 0)) break;
    }
  }
  const std::size_t packed = z.total_out;
  deflateEnd(&z);
  if (status != Z_STREAM_END) return {};

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.reserve(packed + 64);
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(w));
  put_u32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
  put_chunk(out, "IHDR", header.data(), header.size());
  put_chunk(out, "IDAT", idat.data(), packed);
  put_chunk(out, "IEND", nullptr, 0);
  return out;
}

bool write_png_rgb(const std::string& path, const std::uint32_t* pixels, int w, int h, int pitch) {
  const std::vector<std::uint8_t> png = encode_png_rgb(pixels, w, h, pitch);
  const std::string error =
      png.empty()
          ? "no picture to encode"
          : write_output_file(
                path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!error.empty()) log_error("shot", "cannot write " + path + ": " + error);
  return error.empty();
}

}  // namespace qv
