#include "engine/sdl/texture_budget.h"

namespace qv {

TextureBudget::Handle TextureBudget::add(std::size_t bytes, Drop drop) {
  lru_.push_front(Entry{bytes, frame_, std::move(drop)});
  bytes_ += bytes;
  ++made_;
  const Handle h = lru_.begin();
  trim();
  return h;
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
