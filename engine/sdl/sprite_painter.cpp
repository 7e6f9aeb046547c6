/*
 * Paints sprite frames on worker threads and holds the pictures until they are taken. A key moves
 * from queue_ to painting_ to ready_, all guarded by mutex_, while the painting itself runs
 * unlocked. wake_ tells workers of new keys, freed room or stopping; painted_ tells waiting
 * callers that a picture is done. Workers pause while the ready pictures fill the byte allowance,
 * so take(), take_any() and drop() are what keep them going.
 */
#include "engine/sdl/sprite_painter.h"

#include <algorithm>

namespace qv {
namespace {

// Gives fully transparent pixels the colour of their opaque neighbours (alpha stays 0), so
// that filtered scaling fades edges out instead of darkening them towards black. In place: only
// pixels without alpha change, and only pixels with alpha are read as neighbours.
void bleed_edges(Image& img) {
  const Image& src = img;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      if (src.at(x, y) >> 24) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
          std::uint32_t p = src.at(nx, ny);
          if (!(p >> 24)) continue;
          r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
        }
      }
      // The channel average is cut to whole numbers: reds 255 and 100 give 177. A pixel with no
      // visible neighbour keeps its colour, so the bleed reaches one pixel out.
      if (n) img.at(x, y) = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  }
}

}  // namespace

SpritePainter::Picture SpritePainter::prepare(Image painted) {
  Picture p{std::move(painted), {}};
  // The pixel count must match the size, since the steps below go by w and h. The cast keeps the
  // product from overflowing int.
  if (p.image.w <= 0 || p.image.h <= 0 ||
      p.image.pixels.size() != static_cast<std::size_t>(p.image.w) * p.image.h) {
    p.image = Image{};  // nothing to draw
    return p;
  }
  bleed_edges(p.image);
  p.cover = coverage_of(p.image);
  return p;
}

SpritePainter::Picture SpritePainter::paint_now(const Artwork& art, const SpriteInfo& sprite,
                                                int frame) {
  return prepare(art.paint(sprite, frame));
}

SpritePainter::SpritePainter(const SpriteTable& sprites, const Artwork& art,
                             std::size_t max_ready_bytes, int workers)
    : sprites_(sprites), art_(art), max_ready_bytes_(max_ready_bytes) {
  // At least one worker starts, even for 0 or less. With more, art.paint() runs on several threads
  // at once.
  for (int n = 0; n < std::max(1, workers); ++n) workers_.emplace_back([this] { work(); });
}

SpritePainter::~SpritePainter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Pictures being painted are finished first; keys still queued are dropped.
  for (std::thread& t : workers_) t.join();
}

bool SpritePainter::is_painting(std::uint64_t key) const {
  return std::find(painting_.begin(), painting_.end(), key) != painting_.end();
}

void SpritePainter::ask(const std::vector<std::uint64_t>& keys) {
  {
    std::lock_guard lock(mutex_);
    // With A, B, C queued, asking for C, D gives C, D, A, B: `at` stays on A while both go in
    // before it.
    auto at = queue_.begin();  // the new ones go before what was queued, in their order
    for (std::uint64_t k : keys) {
      if (ready_.count(k) || is_painting(k)) continue;
      // work() dereferences the sprite it finds, so unknown ones must not enter the queue.
      if (!sprites_.find(static_cast<SpriteId>(k >> 32))) continue;
      if (auto q = queued_.find(k); q != queued_.end()) {
        // Already in its place: step past it, as erasing it would invalidate `at`.
        if (q->second == at) {
          ++at;
          continue;
        }
        queue_.erase(q->second);
        queued_.erase(q);
      }
      queued_.emplace(k, queue_.insert(at, k));
    }
  }
  wake_.notify_all();
}

void SpritePainter::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // One picture may always be ready, so that one larger than the allowance is painted too.
    wake_.wait(lock, [this] {
      // The allowance is tested before painting, so it can be overshot: with 100 bytes allowed and
      // 90 ready, a 30-byte picture still starts and leaves 120.
      return stopping_ || (!queue_.empty() && (ready_.empty() || ready_bytes_ < max_ready_bytes_));
    });
    if (stopping_) return;
    const std::uint64_t k = queue_.front();
    queue_.pop_front();
    queued_.erase(k);
    // The key holds the sprite in its high 32 bits and the frame in the low 32: sprite 7, frame 3
    // is (7 << 32) | 3.
    const SpriteInfo* info = sprites_.find(static_cast<SpriteId>(k >> 32));
    // Marks the key while it is in neither queue_ nor ready_, so that ask() does not queue it
    // twice and take() waits for it.
    painting_.push_back(k);
    lock.unlock();
    Picture p = paint_now(art_, *info, static_cast<int>(k & 0xFFFFFFFFu));
    lock.lock();
    painting_.erase(std::find(painting_.begin(), painting_.end(), k));
    ready_bytes_ += p.bytes();
    ready_.emplace(k, Ready{std::move(p), ready_order_.insert(ready_order_.end(), k)});
    fresh_.push_back(k);
    painted_.notify_all();
  }
}

// The caller must hold mutex_, and wake the workers afterwards, since room was freed.
SpritePainter::Picture SpritePainter::remove_ready(
    std::unordered_map<std::uint64_t, Ready>::iterator r) {
  Picture p = std::move(r->second.picture);
  ready_order_.erase(r->second.order);
  ready_.erase(r);
  ready_bytes_ -= p.bytes();
  return p;
}

std::optional<SpritePainter::Picture> SpritePainter::take(std::uint64_t k) {
  std::unique_lock lock(mutex_);
  painted_.wait(lock, [&] { return !is_painting(k); });
  if (auto r = ready_.find(k); r != ready_.end()) {
    Picture p = remove_ready(r);
    lock.unlock();
    wake_.notify_all();  // room for the next one
    return p;
  }
  // Nobody has begun it: the key leaves the queue, so no worker paints it after the caller was
  // told there is no picture.
  if (auto q = queued_.find(k); q != queued_.end()) {
    queue_.erase(q->second);
    queued_.erase(q);
  }
  return std::nullopt;
}

std::optional<std::pair<std::uint64_t, SpritePainter::Picture>> SpritePainter::take_any() {
  std::unique_lock lock(mutex_);
  if (ready_order_.empty()) return std::nullopt;
  // The picture that has been ready longest goes first; this never waits for one being painted.
  const std::uint64_t k = ready_order_.front();
  std::pair<std::uint64_t, Picture> out{k, remove_ready(ready_.find(k))};
  lock.unlock();
  wake_.notify_all();
  return out;
}

std::vector<std::pair<std::uint64_t, std::size_t>> SpritePainter::newly_ready() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::uint64_t, std::size_t>> out;
  for (std::uint64_t k : fresh_) {
    // Pictures taken or dropped since they were painted are left out.
    if (auto r = ready_.find(k); r != ready_.end()) out.emplace_back(k, r->second.picture.bytes());
  }
  fresh_.clear();
  return out;
}

void SpritePainter::drop(std::uint64_t k) {
  {
    std::lock_guard lock(mutex_);
    auto r = ready_.find(k);
    // Only a ready picture is dropped; a queued key or one being painted carries on.
    if (r == ready_.end()) return;
    remove_ready(r);
  }
  wake_.notify_all();
}

void SpritePainter::wait_idle() {
  std::unique_lock lock(mutex_);
  painted_.wait(lock, [this] {
    // The reverse of the workers' own test: with the allowance full they sleep on a non-empty
    // queue, and waiting for it to empty could last forever.
    const bool full = !ready_.empty() && ready_bytes_ >= max_ready_bytes_;
    return painting_.empty() && (queue_.empty() || full);
  });
}

}  // namespace qv
