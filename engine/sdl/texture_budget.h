// One memory budget for the textures a renderer keeps: past it the least recently used go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>

namespace qv {

// Sprite textures and their scaled copies are counted here with every byte they hold (a kept
// picture too). Once the total passes the limit, the entries least recently used are dropped
// one at a time, oldest first, but never one used in the frame being drawn: a frame that needs
// more than the limit keeps what it draws, and the next frame drops what it did not draw.
class TextureBudget {
 public:
  explicit TextureBudget(std::size_t limit) : limit_(limit) {}
  TextureBudget(const TextureBudget&) = delete;
  TextureBudget& operator=(const TextureBudget&) = delete;

  // Called when the budget drops an entry: its owner lets it go (without calling forget()).
  using Drop = std::function<void()>;
  struct Entry {
    std::size_t bytes;
    std::uint64_t frame;  // the frame it was last used in
    Drop drop;
  };
  using Handle = std::list<Entry>::iterator;

  // Counts a new entry in as used now, then drops others while over the limit.
  Handle add(std::size_t bytes, Drop drop);
  // Counts in an entry not used yet (made ahead of its use) if it fits under the limit as
  // things are: nothing is dropped for it, and such entries are the first to go. nullopt
  // (`drop` not called) when it does not fit.
  std::optional<Handle> add_unused(std::size_t bytes, Drop drop);
  // The entry was used in this frame.
  void use(Handle h);
  // The owner let the entry go itself.
  void forget(Handle h);
  // A new frame begins: what the last one used may be dropped from now on.
  void next_frame() { ++frame_; }

  std::size_t bytes() const { return bytes_; }
  std::size_t limit() const { return limit_; }
  void set_limit(std::size_t limit);
  // Entries ever added and ever dropped by the budget (not those their owner let go).
  std::uint64_t made() const { return made_; }
  std::uint64_t dropped() const { return dropped_; }

  // Sprite textures of a fight, its scenery and the scaled copies SDL's own copies need fit
  // several times over; a phone's memory does not fit much more.
  static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

 private:
  void trim();

  std::list<Entry> lru_;  // most recently used first
  std::size_t limit_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t made_ = 0, dropped_ = 0;
};

}  // namespace qv
