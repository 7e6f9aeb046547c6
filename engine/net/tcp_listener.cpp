#include "engine/net/tcp_listener.h"

#include <chrono>

#include "engine/log.h"

namespace qv {

using asio::ip::tcp;

void TcpListener::listen(const tcp::endpoint& ep, asio::error_code& ec) {
  acceptor.open(ep.protocol(), ec);
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(ep, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
}

void TcpListener::start_accept() {
  if (accepts_left_ <= 0) {  // the rest wait in the listen queue for a later call
    paused = true;
    return;
  }
  acceptor.async_accept([l = shared_from_this()](asio::error_code ec, tcp::socket s) {
    if (!l->open) return;
    if (ec) {
      if (ec == asio::error::operation_aborted) return;
      log_warn_limited(kNetTag, "accept", "accept failed: " + ec.message());
      l->retry.expires_after(std::chrono::milliseconds(100));
      l->retry.async_wait([l](asio::error_code e) {
        if (!e && l->open) l->start_accept();
      });
      return;
    }
    --l->accepts_left_;
    l->accepted_(l, std::move(s));
    l->start_accept();
  });
}

void TcpListener::resume() {
  if (!paused) return;
  paused = false;
  start_accept();
}

}  // namespace qv
