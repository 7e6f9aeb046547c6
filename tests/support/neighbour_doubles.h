// Stand-ins for the areas around the match, played by the test: the server link, the online
// partner and the tournament.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/neighbours.h"

namespace qv::test {

// The online client's link to the server as a recorder of every message sent.
struct RecordingLink final : ServerLink {
  bool open = true;
  std::vector<std::vector<std::uint8_t>> sent;
  bool reports_open() const override { return open; }
  void send_to_server(std::span<const std::uint8_t> m) override {
    sent.emplace_back(m.begin(), m.end());
  }
};

// The online client as the match sees it, played by the test.
struct TestPartner final : MatchPartner {
  double life = 100, energy = 100;  // percent
  int spawn = 1;
  int fights_started = 0, fight_overs = 0;
  double life_percent() const override { return life; }
  double energy_percent() const override { return energy; }
  int spawn_side() const override { return spawn; }
  void fight_started() override {
    life = energy = 1;
    ++fights_started;
  }
  void send_fight_over() override { ++fight_overs; }
};

struct TestTournament final : Tournament {
  int players = 4;
  int wins = 0;
  int entrants() const override { return players; }
  void fight_won() override { ++wins; }
};

}  // namespace qv::test
