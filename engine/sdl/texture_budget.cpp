#include "engine/sdl/texture_budget.h"

#include <iterator>

namespace qv {

TextureBudget::Handle TextureBudget::add(std::size_t bytes, Drop drop) {
  lru_.push_front(Entry{bytes, frame_, std::move(drop)});
  bytes_ += bytes;
  ++made_;
  const Handle h = lru_.begin();
  trim();
  return h;
}

std::optional<TextureBudget::Handle> TextureBudget::add_unused(std::size_t bytes, Drop drop) {
  if (bytes > limit_ || bytes_ > limit_ - bytes) return std::nullopt;
  // Last in the list, so that the next entry over the limit drops it before any in use.
  lru_.push_back(Entry{bytes, frame_ - 1, std::move(drop)});
  bytes_ += bytes;
  ++made_;
  return std::prev(lru_.end());
}

void TextureBudget::use(Handle h) {
  h->frame = frame_;
  lru_.splice(lru_.begin(), lru_, h);
}

void TextureBudget::forget(Handle h) {
  bytes_ -= h->bytes;
  lru_.erase(h);
}

void TextureBudget::set_limit(std::size_t limit) {
  limit_ = limit;
  trim();
}

void TextureBudget::trim() {
  while (bytes_ > limit_ && !lru_.empty() && lru_.back().frame != frame_) {
    // Out of the list before the owner hears of it: dropping a texture may let its copies go.
    Entry e = std::move(lru_.back());
    lru_.pop_back();
    bytes_ -= e.bytes;
    ++dropped_;
    e.drop();
  }
}

}  // namespace qv
