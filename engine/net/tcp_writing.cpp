// Writing: one write per connection and call, the in-flight remainder, and our own close with
// its linger.
#include <chrono>

#include "engine/net/tcp_service_impl.h"

namespace qv {

using asio::ip::tcp;

// Only one write is under way per connection. Asio needs `in_flight` unchanged until the handler
// runs, so newer messages gather in `queued`, and the handler starts the next write.
void TcpService::Impl::start_write(const ConnPtr& c) {
  if (c->out.writing || c->out.queued.empty()) return;
  if (!c->out.wrote) {
    c->out.wrote = true;
    wrote.push_back(c);
  }
  asio::error_code ec;
  std::size_t n = c->sock.write_some(asio::buffer(c->out.queued), ec);
  if (ec == asio::error::would_block || ec == asio::error::try_again) ec = {}, n = 0;
  if (ec) {
    write_failed(c, ec);
    return;
  }
  if (n == c->out.queued.size()) {
    c->out.queued.clear();
    if (c->state == State::Closing) finish_close(c);
    return;
  }
  // If 300 bytes were queued and the socket took 200, the last 100 move here. After would_block n
  // is 0 and all 300 do.
  c->out.in_flight.assign(c->out.queued.begin() + static_cast<std::ptrdiff_t>(n),
                          c->out.queued.end());
  c->out.queued.clear();
  c->out.writing = true;
  asio::async_write(c->sock, asio::buffer(c->out.in_flight),
                    [this, c](asio::error_code ec, std::size_t) {
                      c->out.writing = false;
                      c->out.in_flight.clear();
                      if (c->state == State::Dead) return;
                      if (ec) {
                        write_failed(c, ec);
                        return;
                      }
                      if (!c->out.queued.empty())
                        start_write(c);
                      else if (c->state == State::Closing)
                        finish_close(c);
                    });
}

// A closing connection is already detached and its owner expects no event, so it is just closed.
void TcpService::Impl::write_failed(const ConnPtr& c, const asio::error_code& ec) {
  c->out.queued.clear();
  if (c->state == State::Open)
    lost(c, ec.message());
  else
    hard_close(*c);
}

void TcpService::Impl::flush_queued() {
  std::vector<ConnPtr> last;
  // start_write() appends to `wrote`, which must not grow while it is being looped over.
  last.swap(wrote);
  for (const ConnPtr& c : last) {
    c->out.wrote = false;
    if (c->state == State::Open || c->state == State::Closing) start_write(c);
  }
}

void TcpService::Impl::close_with_linger(const ConnPtr& c) {
  c->state = State::Closing;
  c->in.forget();
  c->timer.expires_after(std::chrono::milliseconds(kLingerMs));
  // The handler's copy of `c` keeps the detached connection alive.
  c->timer.async_wait([this, c](asio::error_code ec) {
    if (!ec && c->state == State::Closing) hard_close(*c);
  });
  if (c->out.writing) return;  // the write's end finishes the close
  if (c->out.queued.empty())
    finish_close(c);
  else
    start_write(c);  // finishes the close once all is out
}

// Only the sending side is shut down. Closing outright with unread input could reset the
// connection and lose the last messages, so the connection goes back to reading until the peer
// ends too.
void TcpService::Impl::finish_close(const ConnPtr& c) {
  asio::error_code ec;
  c->sock.shutdown(tcp::socket::shutdown_send, ec);
  if (ec) {
    hard_close(*c);
    return;
  }
  make_ready(c);
}

}  // namespace qv
