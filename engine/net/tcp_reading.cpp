// Reading: the ready connections take turns within the call's byte and event budgets, their
// bytes are split into Data events, and the flood limits are applied.
#include <algorithm>
#include <span>

#include "engine/log.h"
#include "engine/net/tcp_service_impl.h"

namespace qv {
namespace {

using asio::ip::tcp;

// Each round of a call's reading gives every ready connection an equal share of what is left of
// the budgets, but at least this much, so a crowd of peers cannot shrink the reads to nothing.
constexpr std::size_t kMinByteShare = 512;
constexpr std::size_t kMinEventShare = 8;

}  // namespace

void TcpService::Impl::make_ready(const ConnPtr& c) {
  if (c->in.ready || c->state == State::Dead) return;
  c->in.ready = true;
  ready.push_back(c);
}

void TcpService::Impl::wait_readable(const ConnPtr& c) {
  if (c->in.waiting || c->state == State::Dead) return;
  c->in.waiting = true;
  // A read rather than a bare wait for readability: Asio keeps a pending read registered with
  // the reactor as it is, while every wait would register the socket anew (one more system
  // call for each message). Nothing is held while it waits, so the read may fill rx.
  c->sock.async_read_some(asio::buffer(c->in.rx.data(), kWaitingRead),
                          [this, c](asio::error_code ec, std::size_t n) {
                            c->in.waiting = false;
                            if (ec == asio::error::operation_aborted || c->state == State::Dead)
                              return;
                            if (took(c, n, kWaitingRead, ec) != Took::Gone) make_ready(c);
                          });
}

TcpService::Impl::Took TcpService::Impl::took(const ConnPtr& c, std::size_t n, std::size_t want,
                                              const asio::error_code& ec) {
  call.bytes -= std::min(n, call.bytes);
  // A short read emptied the socket, so the next turn waits for readiness instead of asking
  // again for nothing: one receive call per arrival, not two. Bytes that come in meanwhile
  // are not missed: the waiting read looks at the socket's state anew.
  c->in.drained = !ec && n < want;
  if (c->state == State::Closing) {  // discarding until the peer's end
    c->in.discarded += n;
    if (!ec && c->in.discarded <= kLingerDiscard) {
      if (!c->in.drained) return Took::More;
      wait_readable(c);
      return Took::Gone;
    }
    hard_close(*c);
    return Took::Gone;
  }
  if (ec) {
    lost(c, ec == asio::error::eof ? "" : ec.message());
    return Took::Gone;
  }
  if (c->server >= 0 &&
      !c->in.byte_rate.take(static_cast<double>(n),
                            static_cast<double>(opts.flood_bytes_per_second), call.now)) {
    flooded(c, "flood-bytes", std::to_string(opts.flood_bytes_per_second) + " bytes");
    return Took::Gone;
  }
  c->in.hold(n);
  return Took::Held;
}

void TcpService::Impl::read_pass() {
  while (!ready.empty() && call.events > 0 && !queue_full()) {
    const std::size_t n = ready.size(), bytes_before = call.bytes, events_before = call.events;
    const std::size_t byte_share = std::clamp(call.bytes / n, kMinByteShare, kTcpReadChunk);
    const std::size_t event_share = std::max(call.events / n, kMinEventShare);
    for (std::size_t k = 0; k < n && call.events > 0 && !queue_full(); ++k) {
      ConnPtr c = std::move(ready.front());
      ready.pop_front();
      if (serve(c, byte_share, event_share))
        ready.push_back(std::move(c));
      else
        c->in.ready = false;
    }
    bool progress = ready.size() < n || call.bytes < bytes_before || call.events < events_before;
    if (!progress) break;
  }
}

bool TcpService::Impl::serve(const ConnPtr& c, std::size_t byte_share, std::size_t event_share) {
  if (c->state == State::Dead) return false;
  if (c->in.holds()) return split_held(c, event_share);
  if (call.bytes == 0) return true;
  asio::error_code ec;
  std::size_t want = std::min(byte_share, call.bytes);
  std::size_t n = c->sock.read_some(asio::buffer(c->in.rx.data(), want), ec);
  if (ec == asio::error::would_block || ec == asio::error::try_again) {
    wait_readable(c);
    return false;
  }
  switch (took(c, n, want, ec)) {
    case Took::Gone:
      return false;
    case Took::More:
      return true;
    case Took::Held:
      break;
  }
  return split_held(c, event_share);
}

bool TcpService::Impl::split_held(const ConnPtr& c, std::size_t share) {
  if (!split(c, share)) return false;
  if (c->in.holds() || !c->in.drained) return true;
  wait_readable(c);
  return false;
}

bool TcpService::Impl::split(const ConnPtr& c, std::size_t share) {
  std::size_t room = opts.event_queue_limit - std::min(events.size(), opts.event_queue_limit);
  std::size_t most = std::min({share, call.events, room});
  bool flood = false;
  const bool stranger = c->server >= 0;  // the flood limits are for accepted peers only
  FrameReader::Result r =
      c->in.frames.feed(c->in.held(), most, [&](std::span<const std::uint8_t> body) {
        if (stranger && !c->in.message_rate.take(1, opts.flood_messages_per_second, call.now)) {
          flood = true;
          return false;
        }
        raise(NetEventType::Data, *c, false,
              std::make_unique<ByteBuffer>(body.data(), body.size()));
        return true;
      });
  c->in.rx_pos += r.consumed;
  if (r.bad) {
    log_warn_limited(kNetTag, "bad-frame",
                     "frame of " + std::to_string(r.length) + " bytes from " +
                         endpoint_text(c->ip, c->port) + " is outside 1.." +
                         std::to_string(opts.max_message) + "; closing that connection");
    lost(c, "");
    return false;
  }
  if (flood) {
    flooded(c, "flood-messages", std::to_string(opts.flood_messages_per_second) + " messages");
    return false;
  }
  return true;
}

void TcpService::Impl::flooded(const ConnPtr& c, std::string_view key, const std::string& limit) {
  log_warn_limited(kNetTag, key,
                   "peer " + endpoint_text(c->ip, c->port) + " sent more than " + limit +
                       " in a second (flood); dropping it");
  lost(c, "");
}

}  // namespace qv
