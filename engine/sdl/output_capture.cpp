/*
 * Turns a surface into PNG bytes in memory, then hands them to write_output_file, so encoding and
 * file errors end in the same log line. A renderer's output is first read into one surface and
 * made opaque. That surface is then encoded afresh for each path, and one failure makes the whole
 * result false.
 */
#include "engine/sdl/output_capture.h"

#include <SDL2/SDL_image.h>

#include "engine/log.h"
#include "engine/output_file.h"

namespace qv {
namespace {

// An SDL stream over a growing string, for encoders that write, tell and seek back.
struct StringStream {
  std::string bytes;
  // Next byte to write; seek keeps it within 0 to bytes.size().
  std::size_t at = 0;
};

StringStream* stream_of(SDL_RWops* rw) {
  return static_cast<StringStream*>(rw->hidden.unknown.data1);
}

// `out` is borrowed through data1, so it must outlive the stream.
SDL_RWops* string_stream(StringStream& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(stream_of(r)->bytes.size()); };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    StringStream* s = stream_of(r);
    Sint64 base = whence == RW_SEEK_CUR   ? static_cast<Sint64>(s->at)
                  : whence == RW_SEEK_END ? static_cast<Sint64>(s->bytes.size())
                                          : 0;
    // The end itself is allowed, since appending starts there; going past it is an error and
    // leaves `at` unmoved.
    if (base + offset < 0 || base + offset > static_cast<Sint64>(s->bytes.size()))
      return SDL_SetError("seek outside the picture");
    s->at = static_cast<std::size_t>(base + offset);
    return base + offset;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
    StringStream* s = stream_of(r);
    const std::size_t n = size * count;
    // Grows only for the part past the end: with 10 bytes and at 8, writing 4 resizes to 12, while
    // at 2 it overwrites bytes 2 to 5.
    if (s->bytes.size() < s->at + n) s->bytes.resize(s->at + n);
    s->bytes.replace(s->at, n, static_cast<const char*>(data), n);
    s->at += n;
    return count;
  };
  // Frees only the stream; the string stays with its owner, which reads it after closing.
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  return rw;
}

}  // namespace

bool save_png_file(SDL_Surface* picture, const std::string& path) {
  StringStream png;
  SDL_RWops* stream = picture ? string_stream(png) : nullptr;
  std::string error;
  // freedst makes the encoder close the stream, so `png` is complete here and nothing is left to
  // free.
  if (!stream || IMG_SavePNG_RW(picture, stream, /*freedst=*/1) != 0) {
    error = picture ? SDL_GetError() : "no picture";
  } else {
    error = write_output_file(path, png.bytes);
  }
  if (!error.empty()) log_error("shot", "cannot write " + path + ": " + error);
  return error.empty();
}

bool write_output_png(SDL_Renderer* renderer, int w, int h, const std::vector<std::string>& paths) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok_so_far = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                shot->pixels, shot->pitch) == 0;
  if (ok_so_far) {
    // The window's alpha is meaningless; a screenshot is opaque.
    for (int y = 0; y < shot->h; ++y) {
      // Rows are stepped by pitch in bytes, which may exceed w * 4.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
  }
  bool ok = ok_so_far;
  for (const std::string& path : paths) {
    if (!ok_so_far) {
      log_error("shot", "cannot write " + path + ": " + SDL_GetError());
      continue;
    }
    // The save stands left of && so that an earlier failure cannot skip it.
    ok = save_png_file(shot, path) && ok;  // each path is tried: one full disk is not all
  }
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace qv
