/*
 * Takes events one at a time, so closing a socket in a handler still drops its queued ones.
 */
#include "engine/net/tcp_async_source.h"

#include "engine/world.h"

namespace qv {

void TcpAsyncSource::poll(World& world) {
  tcp_.run(0);
  while (auto e = tcp_.next_event()) world.dispatch_async(e->event);
}

}  // namespace qv
