// The save file quarvexgame.ini: its keys, and an access (open, read or write, close).
#pragma once

#include <string>
#include <string_view>

#include "engine/ini/ini_store.h"

namespace qv {

class Game;

// A key of the save file: section and key names exactly as the file has them.
struct SaveKey {
  std::string_view section;
  std::string key;
};

namespace save {
inline const SaveKey kMoney{"Stats", "Money"};                    // whole number, default 500
inline const SaveKey kName{"Stats", "Name"};                      // text, default "Nameless"
inline const SaveKey kCurrentItem{"Stats", "Currentitem"};        // equipped item 0..8, default 0
inline const SaveKey kCurrentItemSpr{"Stats", "Currentitemspr"};  // written, never read
inline const SaveKey kDifficulty{"Settings", "difficulty"};       // 1..3, default 2
inline const SaveKey kControls{"Settings", "controls"};           // 1 or 2, default 2
inline const SaveKey kMusic{"Settings", "musica"};                // 1 or 0, default 1
inline const SaveKey kAppSurface{"Settings", "appsurface"};       // 1 or 0, default 0
inline const SaveKey kBossDeaths{"Server", "bossdeaths"};         // 0..300, default 0
inline const SaveKey kLastKillName{"Server", "lastkillname"};     // texts, default ""
inline const SaveKey kLastKillName2{"Server", "lastkillname2"};
inline const SaveKey kLastKillName3{"Server", "lastkillname3"};
// The largest money or item stock read from the file: nine digits, far past any player's
// earnings, and exact in the double the game keeps them in.
inline constexpr double kMaxAmount = 999'999'999;
// Chars/"1".."44": owned flag of a fighter, default 0.
inline SaveKey chars(int fighter) {
  return {"Chars", std::to_string(fighter)};
}
// Objitems/"1".."8": stock of an item, default 0.
inline SaveKey objitems(int item) {
  return {"Objitems", std::to_string(item)};
}
}  // namespace save

// The save file's path: global.savename in the game's save folder; empty when there is no
// save folder.
std::string save_file_path(const Game& game);

// One access: opens the save file when made and closes it when it goes, so it lives inside
// the event that reads or writes. Every write reaches the disk at that close, atomically.
// Nothing is cached between accesses. Without a usable file, reads give their defaults and
// writes are dropped (the store logs why).
class SaveAccess {
 public:
  explicit SaveAccess(const Game& game);
  ~SaveAccess() { store_.close(); }
  SaveAccess(const SaveAccess&) = delete;
  SaveAccess& operator=(const SaveAccess&) = delete;

  double read(const SaveKey& k, double def) const {
    return store_.read_real(k.section, k.key, def);
  }
  // Money, an item's stock, the equipped item's number: a whole number 0..kMaxAmount (rounded
  // down and brought into range, with a log line).
  double read_amount(const SaveKey& k, double def) const {
    return store_.read_whole(k.section, k.key, def, 0, save::kMaxAmount);
  }
  std::string read_text(const SaveKey& k, std::string_view def) const {
    return store_.read_string(k.section, k.key, def);
  }
  void write(const SaveKey& k, double value) { store_.write_real(k.section, k.key, value); }
  void write_text(const SaveKey& k, std::string_view value) {
    store_.write_string(k.section, k.key, value);
  }
  // Ends the access now: true only when every write of it reached the disk (false without a
  // usable file). A purchase is taken only on true.
  bool close() { return store_.close(); }

 private:
  IniStore store_;
};

// One access that writes one number: money after a reward or a purchase, a setting on a click.
void save_write(const Game& game, const SaveKey& key, double value);

}  // namespace qv
