// Sprite pictures painted ahead on a worker thread, so that the thread that owns the renderer
// only uploads them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/artwork.h"
#include "engine/image.h"
#include "engine/sdl/copy_plan.h"
#include "engine/sprite_table.h"

namespace qv {

class SpritePainter {
 public:
  // A frame ready to become a texture: its picture with the edges bled and where it has ink.
  struct Picture {
    Image image;
    Coverage cover;
    std::size_t bytes() const { return image.pixels.size() * 4; }
  };
  // Sprite number in the high word, frame in the low word.
  static std::uint64_t key(SpriteId sprite, int frame) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sprite)) << 32) |
           static_cast<std::uint32_t>(frame);
  }
  // Frame `frame` of `sprite` painted and prepared, on the caller's thread: what the worker
  // makes too, byte for byte.
  static Picture paint_now(const Artwork& art, const SpriteInfo& sprite, int frame);
  // What a texture needs of a painted picture.
  static Picture prepare(Image painted);

  // `art` must outlive the painter. `workers` threads paint; together they hold at most
  // `max_ready_bytes` of pictures not taken (and always one, however large) and wait while
  // they do.
  SpritePainter(const SpriteTable& sprites, const Artwork& art, std::size_t max_ready_bytes,
                int workers = 1);
  ~SpritePainter();  // stops after the pictures being painted
  SpritePainter(const SpritePainter&) = delete;
  SpritePainter& operator=(const SpritePainter&) = delete;

  // Paints these frames next, in this order, before anything asked for earlier; frames ready
  // or being painted already, or outside the manifest, are skipped.
  void ask(const std::vector<std::uint64_t>& keys);
  // The picture of `key` if it is painted (waiting for it while it is being painted, which
  // has begun); nullopt if the worker has not begun it: it leaves the queue, and the caller
  // paints it at once.
  std::optional<Picture> take(std::uint64_t key);
  // Any ready picture, the first painted first; nullopt when none is ready.
  std::optional<std::pair<std::uint64_t, Picture>> take_any();
  // Pictures ready since the last call and not taken yet, with their bytes.
  std::vector<std::pair<std::uint64_t, std::size_t>> newly_ready();
  // Lets a ready picture go (no-op for another key).
  void drop(std::uint64_t key);
  // Waits until the workers have nothing they may paint: the queue is empty, or the allowance
  // is full, and none is painting (tests, tools).
  void wait_idle();

 private:
  void work();
  bool is_painting(std::uint64_t key) const;

  const SpriteTable& sprites_;
  const Artwork& art_;
  const std::size_t max_ready_bytes_;

  std::mutex mutex_;
  std::condition_variable wake_;     // the workers: something to paint, room for it, or stop
  std::condition_variable painted_;  // take(): the picture being painted is ready
  std::list<std::uint64_t> queue_;   // front first
  std::unordered_map<std::uint64_t, std::list<std::uint64_t>::iterator> queued_;
  struct Ready {
    Picture picture;
    std::list<std::uint64_t>::iterator order;
  };
  std::unordered_map<std::uint64_t, Ready> ready_;
  std::list<std::uint64_t> ready_order_;  // ready_'s keys, the first painted first
  std::vector<std::uint64_t> fresh_;      // ready, not yet handed out by newly_ready()
  // Takes a ready picture out (the lock held).
  Picture remove_ready(std::unordered_map<std::uint64_t, Ready>::iterator r);
  std::size_t ready_bytes_ = 0;
  std::vector<std::uint64_t> painting_;  // one per worker at most
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace qv
