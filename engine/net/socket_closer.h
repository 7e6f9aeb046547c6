// Closes sockets on a thread of its own, so that the kernel's work of ending a connection is not
// done inside the frame loop's network poll.
//
// Closing a socket that still holds unread bytes resets the connection, and on loopback (and in
// general when the packet is handled at once) the kernel processes that reset for the peer inside
// the close call: it frees everything the peer had queued to send, and now and then returns a
// large batch of pages to the allocator while it is at it. A peer that floods and is dropped,
// or one turned away from a full server, can so cost one close several milliseconds. The peer
// sees the same reset or end either way, only a moment later.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class SocketCloser {
 public:
  // At most `max_waiting` sockets wait to be closed at once; past that (a flood of closes the
  // thread cannot keep up with) close() closes on the caller's thread, so a stranger can never
  // make us hold more sockets open than that. 0: always close at once.
  explicit SocketCloser(std::size_t max_waiting = 256);
  ~SocketCloser();  // closes whatever still waits, then ends the thread
  SocketCloser(const SocketCloser&) = delete;
  SocketCloser& operator=(const SocketCloser&) = delete;

  // Takes ownership of the descriptor `fd` and closes it soon; a negative one is ignored. The
  // thread starts with the first socket handed over; if it cannot start, sockets close here.
  void close(int fd);

 private:
  void run();

  const std::size_t max_waiting_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<int> waiting_;    // guarded by mutex_
  std::size_t in_hand_ = 0;     // taken by the thread and not closed yet; guarded by mutex_
  bool stopping_ = false;       // guarded by mutex_
  bool thread_failed_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace qv
