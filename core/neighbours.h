// What the match needs of the areas around it, as small interfaces those areas implement and
// register while they exist. An empty slot is a plain state, never a fault: no partner means
// an offline match, no tournament means none is running, no advert controller or money popup
// means nothing is shown.
#pragma once

#include <cstdint>
#include <span>

namespace qv {

class World;

// The online client while connected: the partner of an online match.
class MatchPartner {
 public:
  virtual ~MatchPartner() = default;
  // The partner's life in percent of its maximum; 0 or less: the partner is knocked out.
  virtual double life_percent() const = 0;
  // The partner's energy in percent of its maximum, as last received.
  virtual double energy_percent() const = 0;
  // The side whose spawn marker this client fights from: 1 left (o_p1_spawn), 2 right.
  virtual int spawn_side() const = 0;
  // A new online fight: the partner's life and energy read 1 % until its first state arrives.
  virtual void fight_started() = 0;
  // Tells the server that this client's fight is over.
  virtual void send_fight_over() = 0;
};

// The online client while connected (boss event included): the way to the game server.
class ServerLink {
 public:
  virtual ~ServerLink() = default;
  // Reports go out only while the server's last ping is recent (at most 3 periods ago).
  virtual bool reports_open() const = 0;
  // Sends one whole message (id first) as one packet to the server.
  virtual void send_to_server(std::span<const std::uint8_t> message) = 0;
};

// The advert controller, all game long.
class AdvertRequests {
 public:
  virtual ~AdvertRequests() = default;
  // Asks for an interstitial advert after an offline match; it shows when the service is ready.
  virtual void request_advert() = 0;
};

// The front end's money display.
class MoneyPopup {
 public:
  virtual ~MoneyPopup() = default;
  // Shows `amount` (money just paid) over the fight in `world`.
  virtual void show_gain(World& world, double amount) = 0;
};

// The running tournament.
class Tournament {
 public:
  virtual ~Tournament() = default;
  virtual int entrants() const = 0;  // 4, 8 or 16
  // The player won the bracket's current fight; the bracket advances once its room is back.
  virtual void fight_won() = 0;
};

// One registration: the implementation attaches itself while it exists and detaches when it
// goes (destroy, room clean-up, game end). Detaching someone else's registration does nothing.
template <typename Interface>
class NeighbourSlot {
 public:
  Interface* get() const { return impl_; }
  explicit operator bool() const { return impl_ != nullptr; }
  void attach(Interface& impl) { impl_ = &impl; }
  void detach(const Interface& impl) {
    if (impl_ == &impl) impl_ = nullptr;
  }

 private:
  Interface* impl_ = nullptr;
};

struct Neighbours {
  NeighbourSlot<MatchPartner> partner;
  NeighbourSlot<ServerLink> server;
  NeighbourSlot<AdvertRequests> adverts;
  NeighbourSlot<MoneyPopup> money_popup;
  NeighbourSlot<Tournament> tournament;
};

}  // namespace qv
