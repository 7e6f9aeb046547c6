// Delivers a TcpService's events to a World in the frame's async phase.
#pragma once

#include "engine/async_event.h"
#include "engine/net/tcp_service.h"

namespace qv {

class TcpAsyncSource : public AsyncSource {
 public:
  explicit TcpAsyncSource(TcpService& tcp) : tcp_(tcp) {}
  // Runs the network once without waiting and dispatches each event; a socket that a handler
  // closes gets no later event of the batch.
  void poll(World& world) override;

 private:
  TcpService& tcp_;
};

}  // namespace qv
