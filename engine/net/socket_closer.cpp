/*
 * Passes descriptors from close() to one worker thread through waiting_, under mutex_. run() takes
 * the whole list at once and closes it with the mutex released, so callers don't wait on the
 * kernel. The destructor sets stopping_, wakes the worker and joins it.
 */
#include "engine/net/socket_closer.h"

#include <unistd.h>

#include <system_error>

#include "engine/log.h"

namespace qv {

SocketCloser::SocketCloser(std::size_t max_waiting) : max_waiting_(max_waiting) {}

SocketCloser::~SocketCloser() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();  // the thread ends once all it was given is closed
}

void SocketCloser::close(int fd) {
  if (fd < 0) return;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable() && !thread_failed_ && max_waiting_ > 0) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (const std::system_error& e) {
        thread_failed_ = true;
        log_warn("net", std::string("sockets close on the poll's thread: ") + e.what());
      }
    }
    // The batch in hand still holds open descriptors, so it counts too: with a limit of 256, 200
    // in hand and 56 waiting, the next one closes on the caller's thread.
    if (thread_.joinable() && waiting_.size() + in_hand_ < max_waiting_) {
      waiting_.push_back(fd);
      lock.unlock();
      wake_.notify_one();
      return;
    }
  }
  ::close(fd);
}

void SocketCloser::run() {
  std::vector<int> batch;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, and all is closed
    batch.swap(waiting_);
    in_hand_ = batch.size();
    lock.unlock();
    for (int fd : batch) ::close(fd);
    batch.clear();
    lock.lock();
    in_hand_ = 0;
  }
}

}  // namespace qv
